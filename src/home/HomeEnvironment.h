#pragma once

#include "services/UpdateWatch.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <utility>

namespace zarn {

// What the home page needs from the application beyond the registry, the presentation and the
// layout: the interface language in effect, the pending update, and the panel's actions (open a
// module, enter or leave arrange mode, ask for the typing hold, change the language, act on the
// update). The application delegate fills the handlers and keeps the values current; an empty
// handler does nothing. Main thread only.
class HomeEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application hands the home its environment")
    // The code of the interface language in effect ("fr", "en", "es", "de", "zh-Hans", "ja").
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageCodeChanged)
    // The flag of the language in effect.
    Q_PROPERTY(QString languageFlag READ languageFlag NOTIFY languageCodeChanged)
    // The six interface languages in menu order, each a map {code, flag, name}.
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    // Whether an update is pending, and how the pill shows it.
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY updateChanged)
    Q_PROPERTY(QString updateVersion READ updateVersion NOTIFY updateChanged)
    Q_PROPERTY(QString updateSymbol READ updateSymbol NOTIFY updateChanged)
    // The pill's tooltip: the status menu's title and subtitle for the update, joined by " · ".
    Q_PROPERTY(QString updateHelp READ updateHelp NOTIFY updateChanged)
    // What opens the panel from the keyboard where it is not the usual Alt+Space (the desktop's
    // key, or the command a compositor's binding runs); empty: Alt+Space.
    Q_PROPERTY(QString hotKeyHint READ hotKeyHint NOTIFY hotKeyHintChanged)
public:
    using Pending = UpdateWatch::Pending;

    struct Language {
        QString code;
        QString flag;
        // In its own language, never translated.
        QString name;
    };
    static const QList<Language>& allLanguages();
    // The flag of a language code; the French flag's place holds for an unknown code.
    static QString flag(const QString& code);
    // The pill's icon for an update at its stage.
    static QString updateSymbol(const Pending& pending);

    explicit HomeEnvironment(QObject* parent = nullptr);

    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString& code);
    QString languageFlag() const { return flag(m_languageCode); }
    QVariantList languages() const;

    const std::optional<Pending>& pendingUpdate() const { return m_pending; }
    void setPendingUpdate(const std::optional<Pending>& pending);
    bool hasUpdate() const { return m_pending.has_value(); }
    QString updateVersion() const { return m_pending ? m_pending->version : QString(); }
    QString updateSymbol() const { return m_pending ? updateSymbol(*m_pending) : QString(); }
    QString updateHelp() const;

    QString hotKeyHint() const { return m_hotKeyHint; }
    void setHotKeyHint(const QString& hint);

    // Opens the module's full page.
    Q_INVOKABLE void openModule(const QString& id) const;
    // Enters (true) or leaves (false) arrange mode.
    Q_INVOKABLE void arrangePanel(bool arranging) const;
    // Asks for (true) or gives back (false) the typing hold while a field has focus.
    Q_INVOKABLE void requestEditing(bool editing) const;
    // Makes `code` the application's language and relaunches it; the language in effect, or an
    // unknown code, changes nothing. Answers whether the application was asked to relaunch.
    Q_INVOKABLE bool pickLanguage(const QString& code) const;
    // The step the pending update's stage calls for.
    Q_INVOKABLE void performPendingUpdate() const;

    std::function<void(const QString&)> onOpenModule;
    std::function<void(bool)> onArrange;
    std::function<void(bool)> onEditing;
    // Stores the language and relaunches.
    std::function<void(const QString&)> onSetLanguage;
    std::function<void()> onPerformUpdate;
    // The status menu's title and subtitle for a pending update.
    std::function<std::pair<QString, QString>(const Pending&)> updateTexts;

signals:
    void languageCodeChanged();
    void updateChanged();
    void hotKeyHintChanged();

private:
    QString m_hotKeyHint;
    QString m_languageCode = QStringLiteral("fr");
    std::optional<Pending> m_pending;
};

} // namespace zarn
