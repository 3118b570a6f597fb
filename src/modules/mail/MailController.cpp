/*
 * Keeps the shown mail state in step with the reader. Showing the panel starts a first read, a
 * poll loop and a file watcher; each of these reads goes through refresh, which hands its result
 * to apply, and apply signals only what changed. m_isReading keeps reads from overlapping, and
 * m_generation discards a read overtaken by a local change. The coroutines can resume after the
 * controller is destroyed, so they test a QPointer before touching a member again.
 */
#include "modules/mail/MailController.h"

#include <QFileInfo>
#include <QPointer>

namespace zarn {

MailController::MailController(Clock& clock, std::unique_ptr<MailReader> reader, QObject* parent)
    : QObject(parent), m_clock(clock), m_reader(std::move(reader))
{
}

MailController::~MailController() = default;

void MailController::activate()
{
    // While the loop runs a second call does nothing, not even a read.
    if (m_poll || m_isInjected)
        return;
    // The first read is not the loop's: hiding the panel before it returns does not drop it.
    refresh();
    m_poll = std::make_unique<CancelSource>();
    pollLoop(m_poll->token());
    m_watch = std::make_unique<QFileSystemWatcher>();
    connect(m_watch.get(), &QFileSystemWatcher::fileChanged, this, &MailController::summaryChanged);
    connect(m_watch.get(), &QFileSystemWatcher::directoryChanged, this, &MailController::summaryChanged);
    watchSummaries();
}

void MailController::deactivate()
{
    // Dropping the source cancels the loop's token, and the null pointer lets activate start
    // afresh. The settle timer is cancelled too, or a recent file change would still cause a read
    // after hiding.
    m_poll.reset();
    m_watch.reset();
    m_settle.cancel();
}

QStringList MailController::watchedPaths() const
{
    return m_watch ? m_watch->files() + m_watch->directories() : QStringList();
}

void MailController::watchSummaries()
{
    if (!m_watch)
        return;
    const QStringList watched = watchedPaths();
    QStringList added;
    // A path that does not exist yet cannot be watched; it is skipped and tried again after the
    // next applied read.
    for (const QString& path : m_reader->watchedPaths()) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            added.append(path);
    }
    // addPaths warns when given an empty list.
    if (!added.isEmpty())
        m_watch->addPaths(added);
}

void MailController::summaryChanged()
{
    // Each change starts the wait again; the read comes once the client has stopped writing.
    m_settle = m_clock.schedule(kWatchSettle, [this] {
        // QFileSystemWatcher forgets a file that is removed or replaced, so the watch is renewed
        // before reading.
        watchSummaries();
        refresh();
    });
}

QCoro::Task<> MailController::pollLoop(CancelToken token)
{
    QPointer<MailController> self(this);
    while (!token.isCancelled()) {
        // The sleep comes first because activate has already read once. A read of 1 s thus makes a
        // turn of 5 s.
        auto sleeping = m_clock.sleep(kPollInterval, token);
        co_await sleeping;
        if (!self || token.isCancelled())
            co_return;
        auto reading = refresh(token);
        co_await reading;
        if (!self)
            co_return;
    }
}

QCoro::Task<> MailController::refresh(CancelToken token)
{
    // A call made during a read is not queued; it returns at once.
    if (m_isReading)
        co_return;
    m_isReading = true;
    // If a read starts at generation 3 and markAllRead moves it to 4, the result is dropped and
    // cannot bring the old count back.
    const int generation = m_generation;
    QPointer<MailController> self(this);
    auto reading = m_reader->read();
    const MailReading result = co_await reading;
    if (!self)
        co_return;
    // Cleared before the drop test: a dropped read that left it set would block every later one.
    m_isReading = false;
    if (token.isCancelled() || generation != m_generation)
        co_return;
    apply(result);
    // A summary that appeared since (an account added, a client started) is watched too.
    watchSummaries();
}

void MailController::apply(const MailReading& reading)
{
    // The first applied read ends loading whatever its availability.
    if (m_isLoading) {
        m_isLoading = false;
        emit isLoadingChanged();
    }
    if (reading.availability != m_availability || reading.reason != m_reason) {
        m_availability = reading.availability;
        m_reason = reading.reason;
        emit availabilityChanged();
    }
    // An absent count or list keeps the shown value.
    if (reading.unread && *reading.unread != m_unread) {
        m_unread = *reading.unread;
        emit unreadChanged();
    }
    if (reading.messages && *reading.messages != m_messages) {
        m_messages = *reading.messages;
        emit messagesChanged();
    }
}

void MailController::markAllRead()
{
    if (m_unread <= 0)
        return;
    m_unread = 0;
    emit unreadChanged();
    bool changed = false;
    for (MailMessage& message : m_messages) {
        changed = changed || message.isUnread;
        message.isUnread = false;
    }
    if (changed)
        emit messagesChanged();
    ++m_generation;
    m_reader->markAllReadInMail();
    refreshAfterMarking();
}

QCoro::Task<> MailController::refreshAfterMarking()
{
    QPointer<MailController> self(this);
    // This uses the controller's lifetime token, not the loop's, so hiding the panel does not cut
    // the wait short.
    auto sleeping = m_clock.sleep(kRefreshAfterMarking, m_lifetime.token());
    co_await sleeping;
    // The read follows even when the sleep was cut short, unless the controller is gone.
    if (!self)
        co_return;
    auto reading = refresh();
    co_await reading;
}

} // namespace zarn
