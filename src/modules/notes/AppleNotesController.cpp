/*
 * Keeps the last reading of Notes and signals only the parts of it that differ from the one
 * before. New data comes in through refresh(): the polling loop awaits it again and again, and
 * creating a note runs it once more outside the loop. Two cancel sources steer the loop, one for
 * its whole life and one for its current pause. The coroutines can outlive the controller, so
 * after an await they test a QPointer before they touch a member again.
 */
#include "modules/notes/AppleNotesController.h"

#include "platform/TextFolding.h"

#include <QPointer>

namespace zarn {

AppleNotesController::AppleNotesController(Clock& clock, std::unique_ptr<AppleNotesBridge> bridge, QObject* parent)
    : QObject(parent), m_clock(clock), m_bridge(std::move(bridge))
{
    m_bridge->onNotesChanged = [this] {
        if (!m_isPolling)
            return;
        // During the loop's own read, m_wake belongs to an earlier pause, so cancelling it cannot
        // shorten the pause to come; the flag carries the change over instead.
        if (m_isLoading)
            m_changedDuringRead = true;
        if (m_wake)
            m_wake->cancel();
    };
}

AppleNotesController::~AppleNotesController() = default;

void AppleNotesController::setFilter(const QString& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
}

void AppleNotesController::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void AppleNotesController::setPolling(bool polling)
{
    if (polling == m_isPolling)
        return;
    m_isPolling = polling;
    emit isPollingChanged();
}

QList<AppleNote> AppleNotesController::filteredNotes() const { return filtered(m_notes, m_filter); }

QList<AppleNote> AppleNotesController::filtered(const QList<AppleNote>& notes, const QString& filter)
{
    const QString wanted = text::trimmedHorizontally(filter);
    if (wanted.isEmpty())
        return notes;
    // No particular locale: the root rules fold every letter alike.
    const QLocale root = QLocale::c();
    // Title and preview are searched separately: a filter running from the end of one into the
    // start of the other matches nothing.
    const QString key = text::fold(wanted, root);
    QList<AppleNote> kept;
    for (const AppleNote& note : notes) {
        if (text::fold(note.title, root).contains(key) || text::fold(note.preview, root).contains(key))
            kept.append(note);
    }
    return kept;
}

QCoro::Task<> AppleNotesController::refresh(CancelToken token)
{
    QPointer<AppleNotesController> self(this);
    setLoading(true);
    auto fetching = m_bridge->fetchNotes(kNoteLimit);
    AppleNotesReading reading = co_await fetching;
    if (!self)
        co_return;
    setLoading(false);
    if (token.isCancelled())
        co_return;
    if (reading.notes && *reading.notes != m_notes) {
        m_notes = std::move(*reading.notes);
        emit notesChanged();
    }
    if (reading.availability != m_availability || reading.reason != m_reason) {
        m_availability = reading.availability;
        m_reason = reading.reason;
        emit availabilityChanged();
    }
    // Raised last, so that whoever hears hasLoadedChanged finds the notes and the availability
    // already stored.
    if (!m_hasLoaded) {
        m_hasLoaded = true;
        emit hasLoadedChanged();
    }
}

void AppleNotesController::startPolling()
{
    // Cancels an earlier loop before a new one starts. m_polling goes before m_wake, so that a
    // loop whose pause ends here already finds its token cancelled.
    m_polling.reset();
    m_wake.reset();
    m_bridge->launchInBackground();
    m_polling = std::make_unique<CancelSource>();
    pollLoop(m_polling->token());
}

void AppleNotesController::stopPolling()
{
    m_polling.reset();
    m_wake.reset();
    setPolling(false);
}

QCoro::Task<> AppleNotesController::pollLoop(CancelToken token)
{
    // The loop holds the controller weakly: it ends when the controller goes.
    QPointer<AppleNotesController> self(this);
    setPolling(true);
    while (!token.isCancelled()) {
        m_changedDuringRead = false;
        auto reading = refresh(token);
        co_await reading;
        if (!self)
            co_return;
        // Leaves m_isPolling alone: stopPolling() clears it itself, and after a restart it belongs
        // to the new loop.
        if (token.isCancelled())
            break;
        // Without any script engine no later read can differ: wait for the next start instead.
        if (m_availability == AppleNotesAvailability::Unavailable) {
            setPolling(false);
            co_return;
        }
        const bool ready = m_availability == AppleNotesAvailability::Ready;
        // Reads again at once, since the reading just stored may predate the change. When Notes is
        // closed or refuses, the loop still pauses first.
        if (ready && m_bridge->announcesChanges() && m_changedDuringRead)
            continue;
        const Duration pause = !ready ? kWaitingPause : m_bridge->announcesChanges() ? kAnnouncedPause : kReadyPause;
        // Stopping the loop, or a change announced meanwhile, ends the pause.
        m_wake = std::make_unique<CancelSource>();
        auto sleeping = m_clock.sleep(pause, m_wake->token());
        co_await sleeping;
        if (!self)
            co_return;
    }
}

void AppleNotesController::create(const QString& text)
{
    const QString title = text.trimmed();
    if (title.isEmpty())
        return;
    createAndRefresh(title);
}

// Takes the title by value: the caller's string is gone by the time the coroutine resumes.
QCoro::Task<> AppleNotesController::createAndRefresh(QString title)
{
    QPointer<AppleNotesController> self(this);
    auto creating = m_bridge->createNote(title, QString());
    const ScriptOutcome result = co_await creating;
    if (!self)
        co_return;
    emit created(title, result);
    // This read is not the loop's: stopping the loop does not cancel it.
    auto reading = refresh();
    co_await reading;
}

} // namespace zarn
