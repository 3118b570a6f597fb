#include "modules/reminders/RemindersStore.h"

#include "platform/Logging.h"
#include "platform/SerialQueue.h"
#include "services/DebugTrace.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <qcoro/qcorofuture.h>

namespace zarn {

namespace {

QCoro::Task<> onQueue(SerialQueue* queue, std::function<void()> work)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    queue->post([promise, work = std::move(work)] {
        work();
        promise->finish();
    });
    co_await future;
}

// A save racing its deadline: whichever ends first decides.
struct AdditionRace {
    QPromise<void> decided;
    bool isDecided = false;
    bool hasAnswered = false;

    void decide()
    {
        if (isDecided)
            return;
        isDecided = true;
        decided.finish();
    }
};

// Waits for the save; one that answers after its deadline runs `late`.
QCoro::Task<> awaitAddition(QCoro::Task<> saving, std::shared_ptr<AdditionRace> race, std::function<void()> late)
{
    co_await saving;
    race->hasAnswered = true;
    if (race->isDecided)
        late();
    race->decide();
}

} // namespace

RemindersStore::RemindersStore(Dependencies d, QObject* parent)
    : QObject(parent),
      m_clock(d.clock),
      m_lists(d.lists),
      m_offload(std::move(d.offload)),
      m_openPrivacySettings(std::move(d.openPrivacySettings)),
      m_timeZone(std::move(d.timeZone))
{
}

RemindersStore::~RemindersStore()
{
    stopObserving();
    // The queue finishes what it holds before it goes; the tasks waiting on it find the store gone.
    m_queue.reset();
}

QTimeZone RemindersStore::timeZone() const { return m_timeZone ? m_timeZone() : QTimeZone::systemTimeZone(); }

QCoro::Task<> RemindersStore::offload(std::function<void()> work)
{
    if (m_offload)
        return m_offload(std::move(work));
    // On the shared workers, which end once the work is done: the reminders hold no thread of their
    // own from one reveal to the next.
    if (!m_queue)
        m_queue = std::make_unique<SerialQueue>(QStringLiteral("zarnplus.reminders"), SerialQueue::Workers::Shared);
    return onQueue(m_queue.get(), std::move(work));
}

void RemindersStore::startObserving()
{
    if (m_observing)
        return;
    m_observing = true;
    refresh();
    m_changeObserver = connect(&m_lists, &SystemTaskLists::changed, this, [this] { refresh(); });
    m_lists.startWatching();
}

void RemindersStore::stopObserving()
{
    if (m_observing) {
        m_observing = false;
        disconnect(m_changeObserver);
        m_changeObserver = {};
        m_lists.stopWatching();
    }
    m_retry.cancel();
    m_retries = 0;
    m_loadTask.reset();
}

QCoro::Task<> RemindersStore::refresh()
{
    QPointer<RemindersStore> self(this);
    // A new refresh cancels the one under way, whichever step it is at.
    m_loadTask = std::make_unique<CancelSource>();
    const CancelToken token = m_loadTask->token();
    auto access = std::make_shared<CalendarAccess>();
    // Named: GCC 12 destroys the temporaries of an awaited full-expression twice.
    QCoro::Task<> asking = offload([&lists = m_lists, access] { *access = lists.access(); });
    co_await asking;
    if (!self || token.isCancelled())
        co_return;
    if (access->status == AccessStatus::Unavailable && m_isAuthorized) {
        // The lists' service went away after it answered (its registry stopped): the reminders
        // read from it are still the user's, not gone. They stay, the page says the lists don't
        // answer, and they are read again until the service is back.
        qCWarning(lcModules) << "reminders: the task lists' service is gone (" << access->reason
                             << ") - the last reminders stay";
        m_loadTask.reset();
        setListsUnreachable(true);
        scheduleRetry();
        co_return;
    }
    applyAccess(*access);
    if (!m_isAuthorized) {
        // Access lost while a load was under way: that load is over too.
        m_loadTask.reset();
        m_retry.cancel();
        setItems({});
        setListsUnreachable(false);
        co_return;
    }
    auto loaded = std::make_shared<QList<ReminderItem>>();
    auto unread = std::make_shared<QStringList>();
    const QDateTime now = m_clock.wallNow();
    const QTimeZone zone = timeZone();
    const QLocale locale;
    QCoro::Task<> loading = offload([&lists = m_lists, loaded, unread, previous = m_items, now, zone, locale] {
        TaskReading reading = lists.incompleteTasks();
        loaded->reserve(reading.tasks.size());
        for (const SystemTask& task : std::as_const(reading.tasks))
            loaded->append(ReminderItem::fromTask(task));
        // A list that could not be read keeps the reminders it had: it has not been emptied.
        for (const ReminderItem& item : previous) {
            const auto parts = splitTaskIdentifier(item.id);
            if (parts && reading.unreadLists.contains(parts->first))
                loaded->append(item);
        }
        ReminderOrder(now, zone, locale).sort(*loaded);
        *unread = std::move(reading.unreadLists);
    });
    co_await loading;
    if (!self || token.isCancelled())
        co_return;
    m_loadTask.reset();
    const bool recovered = m_listsUnreachable && unread->isEmpty();
    if (!unread->isEmpty())
        qCWarning(lcModules) << "reminders: could not read the lists" << *unread << "- their last reminders stay";
    // A completion not saved stays marked until its list is read again, which then says whether
    // it still waits to be done.
    QSet<QString> unsaved = m_unsavedCompletions;
    unsaved.removeIf([&](const QString& id) {
        const auto parts = splitTaskIdentifier(id);
        return !parts || !unread->contains(parts->first);
    });
    setItems(std::move(*loaded));
    setUnsavedCompletions(std::move(unsaved));
    setListsUnreachable(!unread->isEmpty());
    if (m_listsUnreachable) {
        scheduleRetry();
    } else {
        m_retry.cancel();
        m_retries = 0;
        // The watches made before the lists' service stopped went with it: they are made afresh.
        if (recovered && m_observing) {
            m_lists.stopWatching();
            m_lists.startWatching();
        }
    }
}

void RemindersStore::scheduleRetry()
{
    if (!m_observing || m_retry.isPending())
        return;
    const Duration wait = kRetryDelays[std::min<std::size_t>(std::size_t(m_retries), kRetryDelays.size() - 1)];
    ++m_retries;
    m_retry = m_clock.schedule(wait, [this] { refresh(); });
}

void RemindersStore::setListsUnreachable(bool unreachable)
{
    if (std::exchange(m_listsUnreachable, unreachable) != unreachable)
        emit listsUnreachableChanged();
}

QCoro::Task<> RemindersStore::requestAccess() { co_await refresh(); }

QCoro::Task<std::optional<TaskAddition>> RemindersStore::add(QString title)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;
    QPointer<RemindersStore> self(this);
    auto outcome = std::make_shared<TaskAddition>(TaskAddition::Failed);
    auto race = std::make_shared<AdditionRace>();
    race->decided.start();
    QFuture<void> decided = race->decided.future();
    awaitAddition(offload([&lists = m_lists, outcome, trimmed] { *outcome = lists.add(trimmed); }), race, [self] {
        // Saved (or refused) at last: the list shows what became of it.
        if (self)
            self->refresh();
    });
    Scheduled deadline = m_clock.schedule(kAddDeadline, [race] { race->decide(); });
    co_await decided;
    deadline.cancel();
    if (!race->hasAnswered) {
        qCWarning(lcModules) << "reminders: the list for new reminders has not answered in"
                             << std::chrono::duration_cast<std::chrono::seconds>(kAddDeadline).count() << "s";
        debugLog(QStringLiteral("reminders: a new reminder has no answer yet"));
        co_return TaskAddition::NoAnswer;
    }
    if (*outcome == TaskAddition::NoDefaultList) {
        qCInfo(lcModules) << "reminders: no default list to add to";
        co_return *outcome;
    }
    if (*outcome == TaskAddition::Failed)
        debugLog(QStringLiteral("reminders: a new reminder was not saved"));
    if (self)
        refresh();
    co_return *outcome;
}

QCoro::Task<> RemindersStore::complete(ReminderItem item)
{
    QPointer<RemindersStore> self(this);
    QList<ReminderItem> kept = m_items;
    if (kept.removeIf([&](const ReminderItem& held) { return held.id == item.id; }) > 0)
        setItems(std::move(kept));
    auto outcome = std::make_shared<TaskCompletion>(TaskCompletion::Failed);
    QCoro::Task<> saving = offload([&lists = m_lists, outcome, id = item.id] { *outcome = lists.complete(id); });
    co_await saving;
    if (!self)
        co_return;
    if (*outcome == TaskCompletion::Completed) {
        QSet<QString> unsaved = m_unsavedCompletions;
        if (unsaved.remove(item.id))
            setUnsavedCompletions(std::move(unsaved));
        co_return;
    }
    const QString what = *outcome == TaskCompletion::NotFound ? QStringLiteral("no longer exists")
                                                               : QStringLiteral("could not be saved");
    qCWarning(lcModules) << "reminders: the completion of" << item.id << what << "- reloading";
    debugLog(QStringLiteral("reminders: the completion of %1 %2; reloading").arg(item.id, what));
    if (*outcome == TaskCompletion::Failed) {
        // Not done: the row comes back at once, marked as not saved. The reload keeps the reminders
        // of a list it can't read from the rows as they are, which no longer held this one: it
        // vanished, then came back undone at the next good read.
        QList<ReminderItem> back = m_items;
        if (!back.contains(item)) {
            back.append(item);
            ReminderOrder(m_clock.wallNow(), timeZone()).sort(back);
            setItems(std::move(back));
        }
        QSet<QString> unsaved = m_unsavedCompletions;
        unsaved.insert(item.id);
        setUnsavedCompletions(std::move(unsaved));
    }
    refresh();
}

void RemindersStore::setUnsavedCompletions(QSet<QString> ids)
{
    if (ids == m_unsavedCompletions)
        return;
    m_unsavedCompletions = std::move(ids);
    emit unsavedCompletionsChanged();
}

void RemindersStore::openPrivacySettings()
{
    if (!m_openPrivacySettings || !m_openPrivacySettings())
        qCInfo(lcModules) << "reminders: this desktop has no privacy settings for reminders";
}

QList<ReminderSection> RemindersStore::sections() const
{
    return ReminderOrder(m_clock.wallNow(), timeZone()).sections(m_items);
}

void RemindersStore::applyAccess(const CalendarAccess& access)
{
    const Permissions::EventAccess grant = Permissions::eventAccess(access.status);
    const bool authorized = grant == Permissions::EventAccess::Full;
    const QString reason = access.status == AccessStatus::Unavailable ? access.reason : QString();

    // Every field first, then the notices, so that views see the answer as one.
    const bool checkedChanged = !std::exchange(m_hasChecked, true);
    const bool grantChanged = std::exchange(m_grant, grant) != grant;
    const bool authorizedChanged = std::exchange(m_isAuthorized, authorized) != authorized;
    const bool reasonChanged = m_unavailableReason != reason;
    if (reasonChanged)
        m_unavailableReason = reason;

    if (checkedChanged)
        emit hasCheckedChanged();
    if (grantChanged)
        emit this->grantChanged();
    if (authorizedChanged)
        emit isAuthorizedChanged();
    if (reasonChanged)
        emit unavailableReasonChanged();
}

void RemindersStore::setItems(QList<ReminderItem> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit itemsChanged();
}

} // namespace zarn
