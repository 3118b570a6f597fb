/*
 * Reads and sets the default sink's volume and mute over one short PulseAudio session per call.
 * Each entry point takes the function table from pulse(), gives up when it is null, and opens a
 * PulseSession, whose constructor connects and whose destructor takes everything down. Requests
 * are asynchronous: a callback on the loop's thread fills a struct on the caller's stack and
 * signals, while finish() sleeps until the operation ends or the session's single deadline passes.
 * The loop's lock, held by the caller except while it waits, guards what both threads touch.
 */
#include "modules/system/DesktopServices.h"

#include "platform/LoadableLibrary.h"

#include <pulse/pulseaudio.h>

#include <cmath>
#include <functional>

namespace zarn::desktop {

namespace {

// The sound server's client library, opened at the first reading of the volume: a launch maps
// neither it nor the codecs it pulls in.
struct Pulse {
    // decltype takes each pointer's type from the header, so calls are checked at compile time,
    // yet names no function the linker would have to resolve.
    decltype(&pa_threaded_mainloop_new) threaded_mainloop_new = nullptr;
    decltype(&pa_threaded_mainloop_free) threaded_mainloop_free = nullptr;
    decltype(&pa_threaded_mainloop_start) threaded_mainloop_start = nullptr;
    decltype(&pa_threaded_mainloop_stop) threaded_mainloop_stop = nullptr;
    decltype(&pa_threaded_mainloop_lock) threaded_mainloop_lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) threaded_mainloop_unlock = nullptr;
    decltype(&pa_threaded_mainloop_wait) threaded_mainloop_wait = nullptr;
    decltype(&pa_threaded_mainloop_signal) threaded_mainloop_signal = nullptr;
    decltype(&pa_threaded_mainloop_get_api) threaded_mainloop_get_api = nullptr;
    decltype(&pa_context_new) context_new = nullptr;
    decltype(&pa_context_unref) context_unref = nullptr;
    decltype(&pa_context_connect) context_connect = nullptr;
    decltype(&pa_context_disconnect) context_disconnect = nullptr;
    decltype(&pa_context_get_state) context_get_state = nullptr;
    decltype(&pa_context_set_state_callback) context_set_state_callback = nullptr;
    decltype(&pa_context_rttime_new) context_rttime_new = nullptr;
    decltype(&pa_context_get_sink_info_by_name) context_get_sink_info_by_name = nullptr;
    decltype(&pa_context_set_sink_volume_by_name) context_set_sink_volume_by_name = nullptr;
    decltype(&pa_context_set_sink_mute_by_name) context_set_sink_mute_by_name = nullptr;
    decltype(&pa_operation_get_state) operation_get_state = nullptr;
    decltype(&pa_operation_cancel) operation_cancel = nullptr;
    decltype(&pa_operation_unref) operation_unref = nullptr;
    decltype(&pa_rtclock_now) rtclock_now = nullptr;
    decltype(&pa_cvolume_avg) cvolume_avg = nullptr;
    decltype(&pa_cvolume_set) cvolume_set = nullptr;
};

// The library's functions, or null when it can't be opened (said once in the log). Any thread.
const Pulse* pulse()
{
    return loadableTable<Pulse>(QStringLiteral("pulse"), 0, [](LoadableFunctions& library, Pulse& p) {
        // Each member needs its line here, with the exact exported name; a function added to Pulse
        // without one would stay null.
        library.find(p.threaded_mainloop_new, "pa_threaded_mainloop_new");
        library.find(p.threaded_mainloop_free, "pa_threaded_mainloop_free");
        library.find(p.threaded_mainloop_start, "pa_threaded_mainloop_start");
        library.find(p.threaded_mainloop_stop, "pa_threaded_mainloop_stop");
        library.find(p.threaded_mainloop_lock, "pa_threaded_mainloop_lock");
        library.find(p.threaded_mainloop_unlock, "pa_threaded_mainloop_unlock");
        library.find(p.threaded_mainloop_wait, "pa_threaded_mainloop_wait");
        library.find(p.threaded_mainloop_signal, "pa_threaded_mainloop_signal");
        library.find(p.threaded_mainloop_get_api, "pa_threaded_mainloop_get_api");
        library.find(p.context_new, "pa_context_new");
        library.find(p.context_unref, "pa_context_unref");
        library.find(p.context_connect, "pa_context_connect");
        library.find(p.context_disconnect, "pa_context_disconnect");
        library.find(p.context_get_state, "pa_context_get_state");
        library.find(p.context_set_state_callback, "pa_context_set_state_callback");
        library.find(p.context_rttime_new, "pa_context_rttime_new");
        library.find(p.context_get_sink_info_by_name, "pa_context_get_sink_info_by_name");
        library.find(p.context_set_sink_volume_by_name, "pa_context_set_sink_volume_by_name");
        library.find(p.context_set_sink_mute_by_name, "pa_context_set_sink_mute_by_name");
        library.find(p.operation_get_state, "pa_operation_get_state");
        library.find(p.operation_cancel, "pa_operation_cancel");
        library.find(p.operation_unref, "pa_operation_unref");
        library.find(p.rtclock_now, "pa_rtclock_now");
        library.find(p.cvolume_avg, "pa_cvolume_avg");
        library.find(p.cvolume_set, "pa_cvolume_set");
    }, "the volume can't be read or set");
}

// One short connection to the sound server on a threaded main loop of its own. Every wait ends
// at the deadline, which a timer on the loop itself announces.
class PulseSession {
public:
    // Any failure returns early and leaves m_ready false; the destructor then undoes only the
    // steps that were reached.
    PulseSession(const Pulse& pa, std::chrono::milliseconds timeout) : m_pa(pa)
    {
        m_loop = m_pa.threaded_mainloop_new();
        if (!m_loop)
            return;
        m_context = m_pa.context_new(m_pa.threaded_mainloop_get_api(m_loop), "Zarn+");
        if (!m_context)
            return;
        m_pa.context_set_state_callback(m_context, &PulseSession::wake, this);
        // Taken before the loop's thread starts, so no callback can run until waitUntil() lets go
        // of the lock. It stays held until the destructor.
        m_pa.threaded_mainloop_lock(m_loop);
        m_locked = true;
        if (m_pa.threaded_mainloop_start(m_loop) < 0)
            return;
        m_started = true;
        // The deadline covers the whole session, connection included, not each request: a time-out
        // of 500 ms is 500,000 µs from now, shared by all that follows.
        m_deadline = m_pa.context_rttime_new(m_context, m_pa.rtclock_now() + pa_usec_t(timeout.count()) * PA_USEC_PER_MSEC,
                                           &PulseSession::expire, this);
        // NOAUTOSPAWN: asking for the volume must not start a sound server where none runs.
        if (m_pa.context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        // A failed or ended connection also stops the wait, so a missing server is reported
        // without sitting out the time-out.
        waitUntil([this] {
            const pa_context_state_t state = m_pa.context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        m_ready = m_pa.context_get_state(m_context) == PA_CONTEXT_READY;
    }

    ~PulseSession()
    {
        // The order matters. The timer goes while its loop still exists, and the state callback is
        // removed before disconnecting, which changes the state and would otherwise call back into
        // a session being destroyed.
        if (m_context) {
            if (m_deadline)
                m_pa.threaded_mainloop_get_api(m_loop)->time_free(m_deadline);
            m_pa.context_set_state_callback(m_context, nullptr, nullptr);
            m_pa.context_disconnect(m_context);
            m_pa.context_unref(m_context);
        }
        // Stopping waits for the loop's thread to end, and that thread needs the lock, so it is
        // released first. The loop is freed last, since the context uses its API.
        if (m_locked)
            m_pa.threaded_mainloop_unlock(m_loop);
        if (m_started)
            m_pa.threaded_mainloop_stop(m_loop);
        if (m_loop)
            m_pa.threaded_mainloop_free(m_loop);
    }

    bool isReady() const { return m_ready && !m_expired; }
    const Pulse& functions() const { return m_pa; }
    pa_context* context() const { return m_context; }

    // Waits (the loop's lock held) until done answers true or the deadline passes.
    bool waitUntil(const std::function<bool()>& done)
    {
        // The condition is tested before the deadline, so an answer that arrived just in time
        // still counts. The wait releases the lock while it sleeps and takes it back on waking;
        // any signal can end it, hence the loop.
        while (!done()) {
            if (m_expired)
                return false;
            m_pa.threaded_mainloop_wait(m_loop);
        }
        return true;
    }

    // Waits for an operation to finish; false at the deadline (the operation is cancelled).
    bool finish(pa_operation* operation)
    {
        // No operation is returned when the request could not be issued.
        if (!operation)
            return false;
        // True means only that the operation is no longer running, which includes one cancelled
        // because the connection was lost. Callers therefore also check what the callback
        // recorded.
        const bool done = waitUntil([this, operation] { return m_pa.operation_get_state(operation) != PA_OPERATION_RUNNING; });
        // After the cancel the callback is no longer called, which matters because its data points
        // to a local variable of the caller.
        if (!done)
            m_pa.operation_cancel(operation);
        m_pa.operation_unref(operation);
        return done;
    }

    // Runs on the loop's thread; also called by the request callbacks, so that finish() looks at
    // the operation again.
    static void wake(pa_context*, void* data)
    {
        auto* self = static_cast<PulseSession*>(data);
        self->m_pa.threaded_mainloop_signal(self->m_loop, 0);
    }

private:
    static void expire(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data)
    {
        auto* self = static_cast<PulseSession*>(data);
        // Set under the loop's lock, which the caller holds when it reads the flag.
        self->m_expired = true;
        self->m_pa.threaded_mainloop_signal(self->m_loop, 0);
    }

    const Pulse& m_pa;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_time_event* m_deadline = nullptr;
    // These two record what the destructor has to undo.
    bool m_locked = false;
    bool m_started = false;
    bool m_ready = false;
    bool m_expired = false;
};

// A name the server itself resolves to whichever sink is the default at the time of the request.
constexpr const char* kDefaultSink = "@DEFAULT_SINK@";

struct SinkReading {
    PulseSession* session = nullptr;
    bool done = false;
    std::optional<pa_cvolume> volume;
    bool muted = false;
};

// Called with a sink's info, then once more with eol nonzero and no info. The first info is kept;
// on an error none comes and volume stays empty, which readSink() takes as failure.
void onSinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* data)
{
    auto* reading = static_cast<SinkReading*>(data);
    if (info && !reading->volume) {
        reading->volume = info->volume;
        reading->muted = info->mute != 0;
    }
    if (eol != 0)
        reading->done = true;
    PulseSession::wake(context, reading->session);
}

std::optional<SinkReading> readSink(PulseSession& session)
{
    // The callback writes to this local, so finish() must have completed or cancelled the
    // operation before the function returns.
    SinkReading reading;
    reading.session = &session;
    if (!session.isReady()
        || !session.finish(session.functions().context_get_sink_info_by_name(session.context(), kDefaultSink, &onSinkInfo, &reading))
        || !reading.volume)
        return std::nullopt;
    return reading;
}

struct Acknowledgement {
    PulseSession* session = nullptr;
    // False until the server confirms, so an operation that ends without an answer counts as
    // failed.
    bool success = false;
};

void onSuccess(pa_context* context, int success, void* data)
{
    auto* ack = static_cast<Acknowledgement*>(data);
    ack->success = success != 0;
    PulseSession::wake(context, ack->session);
}

} // namespace

std::optional<VolumeState> readSinkVolume(std::chrono::milliseconds timeout)
{
    const Pulse* pa = pulse();
    if (!pa)
        return std::nullopt;
    PulseSession session(*pa, timeout);
    const std::optional<SinkReading> sink = readSink(session);
    if (!sink)
        return std::nullopt;
    // With PA_VOLUME_NORM at 65536, an average of 32768 gives 50. An amplified sink at 98304 gives
    // 150, which clampLevel() then bounds.
    const double level = std::round(double(pa->cvolume_avg(&*sink->volume)) * 100.0 / double(PA_VOLUME_NORM));
    return VolumeState{SystemBridge::clampLevel(qint64(level)), sink->muted};
}

bool writeSinkVolume(qint64 level, std::chrono::milliseconds timeout)
{
    const Pulse* pa = pulse();
    if (!pa)
        return false;
    PulseSession session(*pa, timeout);
    std::optional<SinkReading> sink = readSink(session);
    if (!sink)
        return false;
    // A copy of the current volume, for its channel count: every channel gets the same value, so a
    // left-right balance is evened out.
    pa_cvolume volume = *sink->volume;
    // Level 50 becomes 32768; level 33 becomes 21626.88, rounded to 21627, which reads back as 33.
    const pa_volume_t value = pa_volume_t(std::llround(double(SystemBridge::clampLevel(level)) * PA_VOLUME_NORM / 100.0));
    pa->cvolume_set(&volume, volume.channels, value);
    Acknowledgement ack{&session};
    if (!session.finish(pa->context_set_sink_volume_by_name(session.context(), kDefaultSink, &volume, &onSuccess, &ack))
        || !ack.success)
        return false;
    // A level that can be heard unmutes the output, as a volume key does: the level alone would
    // stay silent behind the mute.
    if (value == PA_VOLUME_MUTED || !sink->muted)
        return true;
    // Runs on what is left of the same deadline. A false from here means the unmuting was not
    // confirmed, although the new level was already accepted.
    Acknowledgement unmuted{&session};
    return session.finish(pa->context_set_sink_mute_by_name(session.context(), kDefaultSink, false, &onSuccess, &unmuted))
           && unmuted.success;
}

bool writeSinkMute(bool muted, std::chrono::milliseconds timeout)
{
    const Pulse* pa = pulse();
    if (!pa)
        return false;
    PulseSession session(*pa, timeout);
    // Checked here because nothing is read first; the other two functions get this check from
    // readSink().
    if (!session.isReady())
        return false;
    Acknowledgement ack{&session};
    return session.finish(pa->context_set_sink_mute_by_name(session.context(), kDefaultSink, muted, &onSuccess, &ack))
           && ack.success;
}

} // namespace zarn::desktop
