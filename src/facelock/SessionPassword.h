#pragma once

#include "facelock/FacePasswordGate.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
#include <QQuickWindow>
class QWindow;

namespace zarn {

// Checks a password with PAM for service and user: pam_authenticate, then pam_acct_mgmt. True only
// when both succeed. The password answers echo-off prompts only, and its bytes are overwritten
// before this returns. Blocks (a wrong password costs pam_unix's delay): call it off the main thread.
bool checkPasswordWithPam(const QString& service, const QString& user, QByteArray& password);

// The name of the user this process runs as (getuid()); empty when the system cannot say.
QString currentUserName();

// Where the user types the session password: answers the password, or none when they cancelled.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    virtual QCoro::Task<std::optional<QByteArray>> ask(QString reason, QString user) = 0;
};

// The small window of the password: the reason, the user's name, a password field and "Annuler".
// It takes the keyboard while it is up and hands it back when it closes.
class SessionPasswordWindow final : public QObject, public PasswordPrompt {
    Q_OBJECT
public:
    struct Keyboard {
        std::function<void(QWindow*)> take;
        std::function<void(QWindow*)> handBack;
    };
    explicit SessionPasswordWindow(Keyboard keyboard = {}, QObject* parent = nullptr);
    ~SessionPasswordWindow() override;

    QCoro::Task<std::optional<QByteArray>> ask(QString reason, QString user) override;

    // The window while it is up (tests type into it); null otherwise.
    QQuickWindow* window() const { return m_window; }

signals:
    // The window has closed with this answer (true: a password was given).
    void answered(bool submitted);

private slots:
    void onSubmitted(const QString& password);
    void onCancelled();

private:
    void finish(std::optional<QByteArray> password);

    Keyboard m_keyboard;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    std::optional<QByteArray> m_answer;
};

// The session password over PAM: the prompt asks, a worker thread checks. Service "zarnplus" (with
// no file of that name PAM falls back to "other"), the user this process runs as.
class SessionPasswordGate final : public FacePasswordGate {
public:
    static inline const QString kService = QStringLiteral("zarnplus");

    explicit SessionPasswordGate(PasswordPrompt& prompt, QString service = kService);

    QCoro::Task<bool> authenticate(QString reason) override;

private:
    PasswordPrompt& m_prompt;
    QString m_service;
};

} // namespace zarn
