#pragma once

#include "facelock/FacePasswordGate.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
#include <QQuickWindow>
#include <QRect>
class QWindow;

namespace zarn {

// Checks a password with PAM for service and user: pam_authenticate, then pam_acct_mgmt. True only
// when both succeed. The password answers echo-off prompts only, and its bytes are overwritten
// before this returns. Blocks (a wrong password costs pam_unix's delay): call it off the main thread.
bool checkPasswordWithPam(const QString& service, const QString& user, QByteArray& password);

// The name of the user this process runs as (getuid()); empty when the system cannot say.
QString currentUserName();

// Where the user types the session password, as a password prompt does: it answers a password,
// or none when the user cancelled (it is then gone). Having answered it stays up, waiting to hear
// how the password fared: refused, it says so and the next ask takes another try in the same
// place; accepted, it is closed.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    virtual QCoro::Task<std::optional<QByteArray>> ask(QString reason, QString user) = 0;
    // The password answered was wrong; false when the prompt is no longer up (closed meanwhile).
    virtual bool refused() = 0;
    // The asking is over: the prompt goes.
    virtual void close() = 0;
};

// The small window of the password: the reason, the user's name, a password field, the last
// failure and "Annuler". It comes up centred over the panel, on the panel's screen, takes the
// keyboard while it is up and hands it back when it closes.
class SessionPasswordWindow final : public QObject, public PasswordPrompt {
    Q_OBJECT
public:
    struct Keyboard {
        std::function<void(QWindow*)> take;
        std::function<void(QWindow*)> handBack;
        // The window to come up over (the panel's); null, or none, for the screen under the pointer.
        std::function<QWindow*()> placeOver;
    };
    explicit SessionPasswordWindow(Keyboard keyboard = {}, QObject* parent = nullptr);
    ~SessionPasswordWindow() override;

    QCoro::Task<std::optional<QByteArray>> ask(QString reason, QString user) override;
    bool refused() override;
    void close() override;

    // Where a window of `size` comes up: centred over `over`, kept inside `screen` (its available
    // area), both in the desktop's coordinates.
    static QPoint placement(QSize size, const QRect& over, const QRect& screen);

    // The window while it is up (tests type into it); null otherwise.
    QQuickWindow* window() const { return m_window; }

private slots:
    void onSubmitted(const QString& password);
    void onCancelled();

private:
    void finish(std::optional<QByteArray> password);
    void place(QQuickWindow* window) const;
    // The next answer (true: a password was given). Its wait ends even when this object goes first,
    // which a signal's queued delivery to it would not.
    QFuture<bool> nextAnswer();
    void answer(bool submitted);

    Keyboard m_keyboard;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    std::optional<QByteArray> m_answer;
    std::shared_ptr<QPromise<bool>> m_nextAnswer;
};

// The session password over PAM: the prompt asks, a worker thread checks, and a wrong password is
// asked again in the same prompt until it is right or the user cancels. Service "zarnplus" (with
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
