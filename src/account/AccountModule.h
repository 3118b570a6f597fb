#pragma once

#include "account/AccountStore.h"
#include "account/SettingsSync.h"
#include "panel/PanelTypes.h"
#include "panel/QuickActionCenter.h"
#include "registry/ZarnModule.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zarn {

class QuickActionCenter;

// The account's place in the dock: a glyph on the home, and a page that signs in, shows the
// signed-in account with its sync, signs out and leads to the face lock. Each panel reveal asks
// for an unforced sync.
class AccountModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the registry")
    Q_PROPERTY(zarn::AccountStore* account READ account CONSTANT)
    Q_PROPERTY(zarn::SettingsSync* sync READ sync CONSTANT)
    // The build's short version, which the device row carries.
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    // Where the page announces; null outside the panel.
    Q_PROPERTY(zarn::QuickActionCenter* quickActions READ announcer CONSTANT)
public:
    AccountModule(AccountStore& account, SettingsSync& sync, QString appVersion, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;
    void activate() override;

    // Tells the panel that a field of the page gained or lost the keyboard focus.
    PanelEditingAction panelEditing;
    // Where the page announces; none announces nothing.
    QPointer<QuickActionCenter> quickActions;
    QuickActionCenter* announcer() const { return quickActions; }
    Q_INVOKABLE void setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }
    // The face lock's name fields hold the panel until the pointer leaves it.
    Q_INVOKABLE void setEditing(bool editing, bool untilPointerLeaves)
    {
        panelEditing(editing, untilPointerLeaves ? PanelEditingHold::UntilPointerLeaves : PanelEditingHold::WhileFocused);
    }

    AccountStore* account() const { return &m_account; }
    SettingsSync* sync() const { return &m_sync; }
    QString appVersion() const { return m_appVersion; }

    // The buttons of the signed-in view. Their work outlives the page that started it.
    // A forced sync; "Synchronisé" is announced only when it reached the backend and agreed.
    Q_INVOKABLE void syncNow(zarn::QuickActionCenter* announcer);
    QCoro::Task<SettingsSync::Outcome> syncNowTask(QPointer<QuickActionCenter> announcer);
    // Signs out, then announces "Déconnecté".
    Q_INVOKABLE void signOut(zarn::QuickActionCenter* announcer);
    static QCoro::Task<> signOutTask(AccountStore& account, QPointer<QuickActionCenter> announcer);
    Q_INVOKABLE void refreshProfile();

    // "Jamais synchronisé", or "Synchronisé " and how long ago, in short units.
    Q_INVOKABLE QString lastSyncText(const QDateTime& lastSync) const;
    static QString lastSyncText(const std::optional<QDateTime>& lastSync, const QDateTime& now, const QLocale& locale);

private:
    ModuleDescriptor m_descriptor;
    AccountStore& m_account;
    SettingsSync& m_sync;
    QString m_appVersion;
};

// What a sign-in form keeps while the user types, and what its buttons and keys do. The panel's
// sign-in view and the account page's form each make one. The work a submission starts goes on
// after the view (and this object) have gone: the announcement, the forced sync and the device
// registration follow a successful sign-in all the same.
class SignInModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    enum class Mode { SignIn, SignUp };
    Q_ENUM(Mode)
    enum class Field { None, Email, Password };
    Q_ENUM(Field)

private:
    Q_PROPERTY(zarn::AccountStore* account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(zarn::SettingsSync* sync READ sync WRITE setSync NOTIFY accountChanged)
    // Where successes are announced; null: nowhere.
    Q_PROPERTY(zarn::QuickActionCenter* announcer READ announcer WRITE setAnnouncer NOTIFY accountChanged)
    Q_PROPERTY(QString appVersion MEMBER m_appVersion NOTIFY accountChanged)
    // The account page's form counts the store's progress as its own (it has no flags of its own).
    Q_PROPERTY(bool followsStoreProgress MEMBER m_followsStoreProgress NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(zarn::SignInModel::Mode mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(zarn::SignInModel::Field focus READ focus WRITE setFocus NOTIFY focusChanged)
    Q_PROPERTY(bool emailInFlight READ emailInFlight NOTIFY stateChanged)
    Q_PROPERTY(bool googleInFlight READ googleInFlight NOTIFY stateChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged)
    // The store's error text; empty when it has none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool isSigningIn READ isSigningIn NOTIFY stateChanged)
    // The panel form's submit button and mode switch, in the current mode.
    Q_PROPERTY(QString submitTitle READ submitTitleText NOTIFY stateChanged)
    Q_PROPERTY(QString switchTitle READ switchTitleText NOTIFY stateChanged)

public:
    explicit SignInModel(QObject* parent = nullptr);
    ~SignInModel() override;

    AccountStore* account() const { return m_account; }
    void setAccount(AccountStore* account);
    SettingsSync* sync() const { return m_sync; }
    void setSync(SettingsSync* sync);
    QuickActionCenter* announcer() const { return m_announcer; }
    void setAnnouncer(QuickActionCenter* announcer);
    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    Mode mode() const { return m_mode; }
    Field focus() const { return m_focus; }
    // A change reports editing to the panel: a field focused starts it, none ends it.
    void setFocus(Field field);
    bool emailInFlight() const { return m_emailInFlight; }
    bool googleInFlight() const { return m_googleInFlight; }
    bool canSubmit() const;
    QString errorText() const { return m_account ? m_account->errorMessage() : QString(); }
    bool isSigningIn() const { return m_account && m_account->stateKind() == AccountState::Kind::SigningIn; }

    // Return in a field: from the e-mail to the password; from the password, a submission in the
    // form's mode (the page's form only ever signs in).
    Q_INVOKABLE void returnPressed(zarn::SignInModel::Field field);
    // Signs in, or creates the account, with the e-mail trimmed of spaces and tabs.
    Q_INVOKABLE void submit(bool createAccount);
    Q_INVOKABLE void submitInMode() { submit(m_mode == Mode::SignUp); }
    Q_INVOKABLE void startGoogle();
    Q_INVOKABLE void toggleMode();
    // The view leaves the screen: editing ends.
    Q_INVOKABLE void leave();

    // The rule of the fields: an "@" in the e-mail as typed, and at least six user-perceived
    // characters of password.
    static bool fieldsReady(const QString& email, const QString& password);
    static int graphemeCount(const QString& text);
    // Leading and trailing spaces and tabs removed; line breaks stay.
    static QString trimmedEmail(const QString& email);
    // The texts of the panel form's buttons in a mode.
    static QString submitTitle(Mode mode);
    static QString switchTitle(Mode mode);
    QString submitTitleText() const { return submitTitle(m_mode); }
    QString switchTitleText() const { return switchTitle(m_mode); }

    // After a sign-in that left a session: the announcement, a full forced sync, then this
    // machine's registration, one after the other. Nothing without a session.
    static QCoro::Task<> finishSignIn(QPointer<AccountStore> account, QPointer<SettingsSync> sync,
                                      QPointer<QuickActionCenter> announcer, QString announcement, QString appVersion);

signals:
    void accountChanged();
    void fieldsChanged();
    void focusChanged();
    void stateChanged();
    // Editing starts (a field took the focus) or ends.
    void editingReported(bool editing);

private:
    static QCoro::Task<> runSubmit(QPointer<SignInModel> self, QPointer<AccountStore> account,
                                   QPointer<SettingsSync> sync, QPointer<QuickActionCenter> announcer, QString email,
                                   QString password, bool createAccount, QString appVersion);
    static QCoro::Task<> runGoogle(QPointer<SignInModel> self, QPointer<AccountStore> account,
                                   QPointer<SettingsSync> sync, QPointer<QuickActionCenter> announcer,
                                   QString appVersion);
    void setEmailInFlight(bool value);
    void setGoogleInFlight(bool value);

    QPointer<AccountStore> m_account;
    QPointer<SettingsSync> m_sync;
    QPointer<QuickActionCenter> m_announcer;
    QString m_appVersion = QStringLiteral("0.0");
    bool m_followsStoreProgress = false;
    QString m_email;
    QString m_password;
    Mode m_mode = Mode::SignIn;
    Field m_focus = Field::None;
    bool m_emailInFlight = false;
    bool m_googleInFlight = false;
    QMetaObject::Connection m_stateConnection;
};

} // namespace zarn
