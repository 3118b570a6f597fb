/*
 * Builds the permission rows from three sources: a snapshot of the system's grants, the last
 * silent automation check, and a child process's answer about input access. A change in one of
 * them leads to rebuildItems(), which signals only when the rows really differ. Requests and
 * polling are coroutines on the main thread that hand slow checks to the offload function and pick
 * up the result afterwards. The centre may be destroyed while one is suspended, so after an await
 * each checks a guarded pointer or the cancel token before touching a member, or uses only its own
 * locals.
 */
#include "services/PermissionCenter.h"

#include "platform/Logging.h"
#include "services/CompanionProbe.h"
#include "services/InputAccessProbe.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <atomic>

namespace zarn {

namespace {

std::atomic<bool> g_onboardingInProgress{false};

// The awaiting thread needs a running event loop, through which QCoro resumes the coroutine once
// the pool has finished.
QCoro::Task<> runOnPool(std::function<void()> work)
{
    QFuture<void> future = QtConcurrent::run(std::move(work));
    co_await future;
}

// Binds the child probe to the centre's time limit, so that it fits the argument-free
// freshInputAccess member.
QCoro::Task<std::optional<InputAccess>> probeChild()
{
    auto task = probeInputAccessInChild(PermissionCenter::kInputProbeTimeout);
    const std::optional<InputAccess> answer = co_await task;
    co_return answer;
}

// "A", "A et B", "A, B et C".
QString nameList(const QList<Permissions::AutomationTarget>& targets)
{
    QStringList names;
    for (const auto& target : targets)
        names << target.name;
    if (names.size() < 2)
        return names.value(0);
    // The last name is taken off before the rest are joined: Messages, Mail and Notes give
    // "Messages, Mail" and "Notes", hence "Messages, Mail et Notes". An empty list has already
    // returned an empty string.
    const QString last = names.takeLast();
    return PermissionCenter::tr("%1 et %2").arg(names.join(QStringLiteral(", ")), last);
}

// None for the rows that no personal store backs; request() then goes on to its other branches.
std::optional<PersonalStore> storeOf(const QString& id)
{
    if (id == u"contacts")
        return PersonalStore::Contacts;
    if (id == u"calendar")
        return PersonalStore::Events;
    if (id == u"reminders")
        return PersonalStore::Reminders;
    return std::nullopt;
}

QString anchorOf(PersonalStore store)
{
    // No default case, so a compiler that checks switches can point out a store added later; until
    // handled, it would get the reminders pane.
    switch (store) {
    case PersonalStore::Contacts:
        return QStringLiteral("Privacy_Contacts");
    case PersonalStore::Events:
        return QStringLiteral("Privacy_Calendars");
    case PersonalStore::Reminders:
        break;
    }
    return QStringLiteral("Privacy_Reminders");
}

} // namespace

bool onboardingInProgress() { return g_onboardingInProgress.load(); }

void setOnboardingInProgress(bool inProgress) { g_onboardingInProgress.store(inProgress); }

PermissionCenter::Environment PermissionCenter::Environment::standard(std::function<AccessStatus()> eventsAccess,
                                                                     std::function<AccessStatus()> remindersAccess)
{
    return {
        .probe = std::make_shared<LinuxPermissionProbe>(std::move(eventsAccess), std::move(remindersAccess)),
        .freshInputAccess = probeChild,
        .messagesDatabase = [] { return probeIMessageDatabase(); },
        .companionInstalled = [] { return probeCompanionInstalled(); },
        .offload = runOnPool,
    };
}

PermissionCenter::PermissionCenter(Clock& clock, Environment environment, QObject* parent)
    : QObject(parent), m_clock(clock), m_env(std::move(environment))
{
    Q_ASSERT(m_env.probe);
    if (!m_env.offload)
        m_env.offload = runOnPool;
    // Fills the rows before the constructor returns. Automation shows as pending until the first
    // check, since its cache starts out true.
    applySnapshot(snapshot());
    // The first silent check runs once the centre is made, on a later turn of the event loop.
    QMetaObject::invokeMethod(this, [this] { refreshAutomation(); }, Qt::QueuedConnection);
}

// Cancelling the token is what tells a suspended pollLoop() not to touch this object when it
// resumes.
PermissionCenter::~PermissionCenter() { stopWatching(); }

QList<PermissionItem> PermissionCenter::pendingItems() const
{
    QList<PermissionItem> pending;
    for (const PermissionItem& item : m_items)
        if (item.state == PermissionState::Pending)
            pending.append(item);
    return pending;
}

InputAccess PermissionCenter::effectiveInputAccess() const
{
    // The child's answer, once there, wins over later snapshots too; only another child answer
    // replaces it.
    if (m_freshInputAccess)
        return *m_freshInputAccess;
    if (m_grants.inputMonitoring)
        return InputAccess::Granted;
    return m_grants.inputMonitoringUndetermined ? InputAccess::Unknown : InputAccess::Denied;
}

// A missing database proves nothing about access, so NoDatabase counts as no access, like
// PermissionDenied and the phone's answers.
bool PermissionCenter::fullDiskAccessOf(MessagesAvailability availability)
{
    // A database busy with its writer, or damaged, was opened all the same: access is there.
    return availability == MessagesAvailability::Ready || availability == MessagesAvailability::Locked
           || availability == MessagesAvailability::Damaged;
}

// Static, and working only on its arguments, so that pollLoop() can run it on another thread
// without reaching into the centre.
PermissionCenter::SystemGrants PermissionCenter::refresh(PermissionProbe& probe,
                                                         const std::function<MessagesAvailability()>& messagesDatabase)
{
    const AccessStatus contacts = probe.status(PersonalStore::Contacts);
    const AccessStatus calendar = probe.status(PersonalStore::Events);
    const AccessStatus reminders = probe.status(PersonalStore::Reminders);
    const InputAccess input = probe.inputAccess();
    // Contacts need Authorized, while calendars and reminders need full event access. A write-only
    // calendar gives calendarUndetermined = false and calendar = false, so its row is pending and
    // leads to the settings.
    return {
        .contactsUndetermined = contacts == AccessStatus::NotDetermined,
        .contacts = contacts == AccessStatus::Authorized,
        .calendarUndetermined = calendar == AccessStatus::NotDetermined,
        .calendar = Permissions::eventAccess(calendar) == Permissions::EventAccess::Full,
        .remindersUndetermined = reminders == AccessStatus::NotDetermined,
        .reminders = Permissions::eventAccess(reminders) == Permissions::EventAccess::Full,
        .inputMonitoringUndetermined = input == InputAccess::Unknown,
        .inputMonitoring = input == InputAccess::Granted,
        .fullDisk = messagesDatabase && fullDiskAccessOf(messagesDatabase()),
    };
}

std::optional<QUrl> PermissionCenter::privacySettingsURL(const QString& anchor)
{
    const QUrl url(QString::fromLatin1(kSettingsPrefix) + anchor, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void PermissionCenter::openPrivacySettings(PermissionProbe& probe, const QString& anchor)
{
    if (const std::optional<QUrl> url = privacySettingsURL(anchor))
        probe.openSettings(*url);
}

// An id outside the table gives an empty text, the same answer as a facility that exists.
QString PermissionCenter::unavailableReason(const QString& id) const
{
    static const std::pair<const char16_t*, PermissionFacility> facilities[] = {
        {u"automation", PermissionFacility::Automation},
        {u"contacts", PermissionFacility::Contacts},
        {u"calendar", PermissionFacility::Calendar},
        {u"reminders", PermissionFacility::Reminders},
        {u"inputMonitoring", PermissionFacility::InputMonitoring},
        {u"fullDisk", PermissionFacility::FullDisk},
    };
    for (const auto& [name, facility] : facilities)
        if (id == QStringView(name))
            return m_env.probe->unavailableReason(facility);
    return {};
}

void PermissionCenter::applySnapshot(const SystemGrants& grants)
{
    // Stored before the signal, so a slot that reads grants() sees the new values.
    if (grants != m_grants) {
        m_grants = grants;
        emit grantsChanged();
    }
    // Done even when the grants are the same: the rows also depend on the child's answer and on
    // whether input access was already asked for.
    rebuildItems();
}

QList<Permissions::AutomationTarget> PermissionCenter::targets() const
{
    // Worked out again on each call, so a companion installed meanwhile joins the next check.
    return Permissions::automationTargets(m_env.companionInstalled && m_env.companionInstalled());
}

QString PermissionCenter::automationDetail() const
{
    if (!m_refusedTargets.isEmpty())
        return tr("Refusé pour %1.").arg(nameList(m_refusedTargets));
    return tr("Pour piloter %1 sans quitter des yeux ce que vous faites.").arg(nameList(targets()));
}

void PermissionCenter::rebuildItems()
{
    using Route = PermissionItem::Route;
    const auto state = [](bool granted) { return granted ? PermissionState::Granted : PermissionState::Pending; };
    const auto route = [](bool undetermined) { return undetermined ? Route::Prompt : Route::Manual; };
    const InputAccess input = effectiveInputAccess();

    // With contacts undetermined the row is Prompt and Pending; after a refusal, Manual and
    // Pending; after a grant, Manual and Granted. Automation keeps the Prompt route throughout,
    // because requestAutomation() opens the settings itself when it needs them.
    QList<PermissionItem> items{
        {QStringLiteral("automation"), tr("Contrôler vos applications"), automationDetail(),
         QStringLiteral("wand.and.rays"), Route::Prompt, state(!m_automationCache)},
        {QStringLiteral("contacts"), tr("Accéder aux contacts"),
         tr("Pour afficher les noms de vos correspondants plutôt que leurs numéros."),
         QStringLiteral("person.crop.circle"), route(m_grants.contactsUndetermined), state(m_grants.contacts)},
        {QStringLiteral("calendar"), tr("Voir votre agenda"),
         tr("Pour afficher vos rendez-vous du jour et le lien de la réunion en cours."), QStringLiteral("calendar"),
         route(m_grants.calendarUndetermined), state(m_grants.calendar)},
        {QStringLiteral("reminders"), tr("Voir vos rappels"),
         tr("Pour afficher vos rappels du jour et en cocher sans ouvrir Rappels."), QStringLiteral("checklist"),
         route(m_grants.remindersUndetermined), state(m_grants.reminders)},
        {QStringLiteral("inputMonitoring"), tr("Voir la frappe, pour le phare"),
         tr("Pour que la LED du clavier puisse clignoter à chaque touche. Zarn+ ne lit jamais ce que vous "
            "tapez : le signal ne porte aucun caractère."),
         QStringLiteral("keyboard"), route(input == InputAccess::Unknown && !m_askedInputMonitoring),
         state(input == InputAccess::Granted)},
        {QStringLiteral("fullDisk"), tr("Lire vos conversations"),
         tr("Messages range ses conversations dans un dossier protégé par le système."), QStringLiteral("lock.open"),
         Route::Manual, state(m_grants.fullDisk)},
    };
    // The poll comes here often; without this test views would be told to reload identical rows.
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit itemsChanged();
}

QCoro::Task<> PermissionCenter::refreshAutomation()
{
    QPointer<PermissionCenter> self(this);
    const QList<Permissions::AutomationTarget> checked = targets();
    // Shared between the worker and this coroutine, so the worker's target does not depend on the
    // centre staying alive.
    auto refused = std::make_shared<QList<Permissions::AutomationTarget>>();
    auto work = m_env.offload([probe = m_env.probe, checked, refused] {
        *refused = Permissions::refusedTargets(*probe, checked);
    });
    co_await work;
    if (!self)
        co_return;
    const bool pending = !refused->isEmpty();
    // At the start the cache is true and the refused list empty. A first check without refusals
    // gives pending = false, which differs, so the row turns to granted.
    if (pending == m_automationCache && *refused == m_refusedTargets)
        co_return;
    m_automationCache = pending;
    m_refusedTargets = *refused;
    rebuildItems();
}

QCoro::Task<> PermissionCenter::requestAutomation()
{
    QStringList ids;
    for (const auto& target : targets())
        ids << target.id;
    // A local copy, since the code after the await must not read a member: the centre may be gone
    // by then.
    auto probe = m_env.probe;
    auto allowed = std::make_shared<bool>(true);
    auto work = m_env.offload([probe, ids, allowed] { *allowed = Permissions::requestAutomation(*probe, ids); });
    co_await work;
    if (!*allowed)
        openPrivacySettings(*probe, QStringLiteral("Privacy_Automation"));
}

QCoro::Task<> PermissionCenter::runFreshInputProbe()
{
    if (!m_env.freshInputAccess)
        co_return;
    QPointer<PermissionCenter> self(this);
    auto task = m_env.freshInputAccess();
    const std::optional<InputAccess> answer = co_await task;
    // No answer keeps the last known one. The pointer has to be tested before m_freshInputAccess
    // is read.
    if (!answer || !self || m_freshInputAccess == answer)
        co_return;
    m_freshInputAccess = answer;
    rebuildItems();
}

// The row is taken by value because callers pass one from m_items, which rebuildItems() replaces
// while this task is still running.
QCoro::Task<> PermissionCenter::request(PermissionItem item)
{
    QPointer<PermissionCenter> self(this);
    auto probe = m_env.probe;
    if (item.id == u"automation") {
        auto task = requestAutomation();
        co_await task;
    } else if (const std::optional<PersonalStore> store = storeOf(item.id)) {
        // The live status decides, not the row: it may have changed since the row was built.
        if (probe->status(*store) == AccessStatus::NotDetermined) {
            auto task = probe->requestAccess(*store);
            co_await task;
        } else {
            openPrivacySettings(*probe, anchorOf(*store));
        }
    } else if (item.id == u"inputMonitoring") {
        // Manual here means the access is already decided or was asked for once; asking goes
        // through the settings from then on.
        if (item.route == PermissionItem::Route::Manual) {
            openPrivacySettings(*probe, QStringLiteral("Privacy_ListenEvent"));
        } else {
            probe->requestInputAccess();
            // Makes the next rebuild give this row the Manual route even while the answer stays
            // Unknown.
            m_askedInputMonitoring = true;
        }
    } else {
        probe->revealApplication();
        openPrivacySettings(*probe, QStringLiteral("Privacy_AllFiles"));
    }
    if (!self)
        co_return;
    // Read at once, so the rows reflect the request without waiting for the poll, which may not be
    // running.
    applySnapshot(snapshot());
    auto again = refreshAutomation();
    co_await again;
}

QCoro::Task<> PermissionCenter::requestAll()
{
    QPointer<PermissionCenter> self(this);
    // A copy, since each request can replace m_items during the loop. One request ends before the
    // next starts.
    const QList<PermissionItem> items = m_items;
    for (const PermissionItem& item : items) {
        if (item.route != PermissionItem::Route::Prompt || item.state != PermissionState::Pending)
            continue;
        auto task = request(item);
        co_await task;
        if (!self)
            co_return;
    }
}

void PermissionCenter::startWatching()
{
    if (m_watch)
        return;
    applySnapshot(snapshot());
    runFreshInputProbe();
    if (!m_permissionsToken) {
        m_permissionsToken = m_env.probe->observeChanges([self = QPointer<PermissionCenter>(this)] {
            if (self)
                self->runFreshInputProbe();
        });
    }
    // Set before the loop starts, because a QCoro task runs at once up to its first suspension.
    // Dropping the returned task does not stop it; the token does.
    m_watch = std::make_unique<CancelSource>();
    pollLoop(m_watch->token());
}

void PermissionCenter::stopWatching()
{
    if (m_watch) {
        m_watch->cancel();
        m_watch.reset();
    }
    // The member is emptied as the token is handed over, so a second stop does nothing and a later
    // start can register again.
    if (m_permissionsToken)
        m_env.probe->stopObserving(*std::exchange(m_permissionsToken, std::nullopt));
}

QCoro::Task<> PermissionCenter::pollLoop(CancelToken token)
{
    auto first = refreshAutomation();
    co_await first;
    // Once cancelled the centre may be gone: touch nothing.
    while (!token.isCancelled()) {
        auto sleep = m_clock.sleep(kPollInterval, token);
        const bool slept = co_await sleep;
        // A sleep cut short ends the loop, and so does a cancellation that arrived just as it
        // finished.
        if (!slept || token.isCancelled())
            co_return;
        auto grants = std::make_shared<SystemGrants>();
        auto work = m_env.offload([probe = m_env.probe, database = m_env.messagesDatabase, grants] {
            *grants = refresh(*probe, database);
        });
        co_await work;
        if (token.isCancelled())
            co_return;
        if (*grants != m_grants)
            applySnapshot(*grants);
        // Awaited before the next sleep, so the loop's rounds never overlap: checks that take 300
        // ms make a round of about 1.2 s, not 0.9 s.
        auto again = refreshAutomation();
        co_await again;
    }
}

QVariantList PermissionCenter::itemsForView() const
{
    QVariantList list;
    for (const PermissionItem& item : m_items)
        list.append(QVariant::fromValue(item));
    return list;
}

QVariantList PermissionCenter::pendingItemsForView() const
{
    QVariantList list;
    for (const PermissionItem& item : pendingItems())
        list.append(QVariant::fromValue(item));
    return list;
}

void PermissionCenter::ask(const QString& id)
{
    for (const PermissionItem& item : m_items)
        if (item.id == id) {
            request(item);
            // Must leave the loop here: a request that opens the settings can rebuild m_items
            // before it returns, which would invalidate the iteration. An unknown id does nothing.
            return;
        }
}

void PermissionCenter::askAll() { requestAll(); }

} // namespace zarn
