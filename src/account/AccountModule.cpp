/*
 * Backs the account page and the sign-in forms. AccountModule describes the dock tile and turns
 * its buttons into coroutines on the account store and the settings sync. SignInModel holds what
 * the user types, decides when it may be sent, and passes e-mail and Google sign-ins through one
 * common ending, finishSignIn. The button handlers start a task and return at once, so what is
 * used after an await travels in the coroutine as a copy or a QPointer and is tested again there.
 */
#include "account/AccountModule.h"

#include "panel/QuickActionCenter.h"
#include "platform/RelativeTime.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace zarn {

namespace {

// Looks a text up at run time in the "Account" context. Callers wrap their literals in
// QT_TRANSLATE_NOOP with the same context, because the translation tools cannot extract a string
// from the variable passed here.
QString accountText(const char* text)
{
    return QCoreApplication::translate("Account", text);
}

} // namespace

// MARK: - The module

AccountModule::AccountModule(AccountStore& account, SettingsSync& sync, QString appVersion, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("account"),
          .title = QCoreApplication::translate("Modules", "Compte"),
          .subtitle = QCoreApplication::translate("Modules", "Connexion et synchronisation"),
          .symbolName = QStringLiteral("person.crop.circle.badge.checkmark"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Dock,
          .tile = TileSize::Small,
          .preferredHeight = 164,
          .isDefaultOnHome = true,
      },
      m_account(account), m_sync(sync), m_appVersion(std::move(appVersion))
{
}

QUrl AccountModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Account/AccountGlyph.qml"));
}

QUrl AccountModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Account/AccountDetail.qml"));
}

void AccountModule::activate()
{
    m_sync.syncIfSignedIn();
}

// After the await only the local outcome and the QPointer parameter are used, not the module's
// members. The pointer turns null if the panel's announcer is destroyed while the sync runs.
QCoro::Task<SettingsSync::Outcome> AccountModule::syncNowTask(QPointer<QuickActionCenter> announcer)
{
    const SettingsSync::Outcome outcome = co_await m_sync.sync(true);
    // Only a sync that reached the backend is announced: one that returned early (no session, no
    // token) used to be announced as done because it left no error.
    if (outcome == SettingsSync::Outcome::Synced && announcer)
        announcer->announce(accountText(QT_TRANSLATE_NOOP("Account", "Synchronisé")));
    co_return outcome;
}

void AccountModule::syncNow(QuickActionCenter* announcer)
{
    syncNowTask(QPointer(announcer)).then([](SettingsSync::Outcome) {});
}

void AccountModule::signOut(QuickActionCenter* announcer)
{
    signOutTask(m_account, QPointer(announcer)).then([] {});
}

// Static, with the store passed in, so that the rest of the coroutine does not depend on the
// module that started it.
QCoro::Task<> AccountModule::signOutTask(AccountStore& account, QPointer<QuickActionCenter> announcer)
{
    co_await account.signOut();
    if (announcer)
        announcer->announce(accountText(QT_TRANSLATE_NOOP("Account", "Déconnecté")));
}

void AccountModule::refreshProfile()
{
    m_account.refreshProfile().then([] {});
}

QString AccountModule::lastSyncText(const QDateTime& lastSync) const
{
    // An invalid date, such as a default-constructed QDateTime, stands for "never synced" and
    // becomes nullopt for the overload below. That one takes the clock and the locale as
    // arguments, so its result does not hang on the current time.
    return lastSyncText(lastSync.isValid() ? std::optional(lastSync) : std::nullopt, QDateTime::currentDateTime(),
                        QLocale());
}

QString AccountModule::lastSyncText(const std::optional<QDateTime>& lastSync, const QDateTime& now,
                                    const QLocale& locale)
{
    if (!lastSync)
        return accountText(QT_TRANSLATE_NOOP("Account", "Jamais synchronisé"));
    return accountText(QT_TRANSLATE_NOOP("Account", "Synchronisé %1")).arg(relativeTime(*lastSync, now, locale, RelativeUnits::Short));
}

// MARK: - The sign-in forms

SignInModel::SignInModel(QObject* parent) : QObject(parent) {}

SignInModel::~SignInModel() = default;

// Stores the account and forwards its stateChanged as this object's own, so that errorText,
// isSigningIn and canSubmit are read again when the store moves.
void SignInModel::setAccount(AccountStore* account)
{
    if (m_account == account)
        return;
    // The previous store has to be dropped first, or its changes would go on notifying this form.
    // On the first call the handle is empty and this does nothing.
    disconnect(m_stateConnection);
    m_account = account;
    if (account)
        m_stateConnection = connect(account, &AccountStore::stateChanged, this, &SignInModel::stateChanged);
    emit accountChanged();
    emit stateChanged();
}

void SignInModel::setSync(SettingsSync* sync)
{
    if (m_sync == sync)
        return;
    m_sync = sync;
    emit accountChanged();
}

void SignInModel::setAnnouncer(QuickActionCenter* announcer)
{
    if (m_announcer == announcer)
        return;
    m_announcer = announcer;
    emit accountChanged();
}

void SignInModel::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit fieldsChanged();
    // canSubmit depends on the fields but notifies through stateChanged, so fieldsChanged alone
    // would leave the submit button stale.
    emit stateChanged();
}

void SignInModel::setPassword(const QString& password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit fieldsChanged();
    emit stateChanged();
}

void SignInModel::setFocus(Field field)
{
    if (m_focus == field)
        return;
    // Choosing the e-mail form gives up a Google sign-in left waiting in the browser.
    if (field != Field::None && m_googleInFlight && m_account)
        m_account->cancelGoogleSignIn();
    m_focus = field;
    emit focusChanged();
    emit editingReported(field != Field::None);
}

void SignInModel::setEmailInFlight(bool value)
{
    if (m_emailInFlight == value)
        return;
    m_emailInFlight = value;
    emit stateChanged();
}

void SignInModel::setGoogleInFlight(bool value)
{
    if (m_googleInFlight == value)
        return;
    m_googleInFlight = value;
    emit stateChanged();
}

int SignInModel::graphemeCount(const QString& text)
{
    // toNextBoundary() returns -1 past the end, which stops the loop. An "e" followed by a
    // combining accent is two QChars but one boundary step, so it counts as 1; an empty text gives
    // 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool SignInModel::fieldsReady(const QString& email, const QString& password)
{
    return email.contains(u'@') && graphemeCount(password) >= 6;
}

QString SignInModel::trimmedEmail(const QString& email)
{
    // Separator_Space also covers the no-break space. The tab is named apart because Unicode
    // classes it as a control character, as it does the line feed, which is therefore kept.
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype start = 0;
    qsizetype end = email.size();
    while (start < end && blank(email[start]))
        ++start;
    while (end > start && blank(email[end - 1]))
        --end;
    return email.mid(start, end - start);
}

bool SignInModel::canSubmit() const
{
    if (m_emailInFlight || m_googleInFlight)
        return false;
    // Only a form that follows the store is blocked by a sign-in begun elsewhere; the other relies
    // on its two flags above.
    if (m_followsStoreProgress && isSigningIn())
        return false;
    return fieldsReady(m_email, m_password);
}

QString SignInModel::submitTitle(Mode mode)
{
    return mode == Mode::SignUp ? accountText(QT_TRANSLATE_NOOP("Account", "Créer le compte")) : accountText(QT_TRANSLATE_NOOP("Account", "Se connecter"));
}

QString SignInModel::switchTitle(Mode mode)
{
    return mode == Mode::SignUp ? accountText(QT_TRANSLATE_NOOP("Account", "J'ai déjà un compte")) : accountText(QT_TRANSLATE_NOOP("Account", "Créer un compte"));
}

void SignInModel::returnPressed(Field field)
{
    if (field == Field::Email)
        setFocus(Field::Password);
    else if (field == Field::Password && canSubmit())
        submit(!m_followsStoreProgress && m_mode == Mode::SignUp);
}

void SignInModel::toggleMode()
{
    m_mode = m_mode == Mode::SignIn ? Mode::SignUp : Mode::SignIn;
    emit stateChanged();
}

// Reports the end of editing even when no field has the focus, a case in which
// setFocus(Field::None) would return early and emit nothing.
void SignInModel::leave()
{
    emit editingReported(false);
}

void SignInModel::submit(bool createAccount)
{
    // Checked again here because QML can call submit() directly. The account test also guards
    // runSubmit, which uses the pointer before its first await.
    if (!canSubmit() || !m_account)
        return;
    setFocus(Field::None);
    setEmailInFlight(true);
    runSubmit(QPointer(this), m_account, m_sync, m_announcer, trimmedEmail(m_email), m_password, createAccount,
              m_appVersion)
        .then([] {});
}

QCoro::Task<> SignInModel::runSubmit(QPointer<SignInModel> self, QPointer<AccountStore> account,
                                     QPointer<SettingsSync> sync, QPointer<QuickActionCenter> announcer, QString email,
                                     QString password, bool createAccount, QString appVersion)
{
    if (createAccount)
        co_await account->signUp(email, password);
    else
        co_await account->signIn(email, password);
    // The form may have been destroyed during the await. The flag is lowered before the closing
    // sync, so the form does not stay blocked while that runs. The password is cleared only once a
    // session exists; after a failed attempt it stays for another try.
    if (self) {
        self->setEmailInFlight(false);
        if (account && account->hasSession())
            self->setPassword(QString());
    }
    // Chosen before the await: GCC 12 destroys both arms' temporaries of a conditional inside a
    // coroutine's co_await expression.
    QString announcement = accountText(QT_TRANSLATE_NOOP("Account", "Connecté"));
    if (createAccount)
        announcement = accountText(QT_TRANSLATE_NOOP("Account", "Compte créé"));
    co_await finishSignIn(account, sync, announcer, announcement, appVersion);
}

void SignInModel::startGoogle()
{
    // One request at a time: either flag refuses a new start, just as canSubmit() refuses an
    // e-mail submission while Google is pending.
    if (m_googleInFlight || m_emailInFlight || !m_account)
        return;
    setFocus(Field::None);
    setGoogleInFlight(true);
    runGoogle(QPointer(this), m_account, m_sync, m_announcer, m_appVersion).then([] {});
}

QCoro::Task<> SignInModel::runGoogle(QPointer<SignInModel> self, QPointer<AccountStore> account,
                                     QPointer<SettingsSync> sync, QPointer<QuickActionCenter> announcer,
                                     QString appVersion)
{
    co_await account->signInWithGoogle();
    if (self)
        self->setGoogleInFlight(false);
    co_await finishSignIn(account, sync, announcer, accountText(QT_TRANSLATE_NOOP("Account", "Connecté")), appVersion);
}

QCoro::Task<> SignInModel::finishSignIn(QPointer<AccountStore> account, QPointer<SettingsSync> sync,
                                        QPointer<QuickActionCenter> announcer, QString announcement,
                                        QString appVersion)
{
    // A failed or cancelled sign-in that leaves no session ends here, with no announcement, sync
    // or registration.
    if (!account || !account->hasSession())
        co_return;
    if (announcer)
        announcer->announce(announcement);
    if (sync) {
        // Forgetting the last pull has to come before the sync, which is what makes it a full one
        // for the account just signed in.
        sync->lastPull.reset();
        co_await sync->sync(true);
    }
    // Tested a second time because the store may have gone while the sync was awaited. Without a
    // sync object, registration follows the announcement directly.
    if (account)
        co_await account->registerDevice(appVersion);
}

} // namespace zarn
