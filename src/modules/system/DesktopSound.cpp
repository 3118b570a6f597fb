#include "modules/system/DesktopServices.h"

#include <pulse/pulseaudio.h>

#include <cmath>
#include <functional>

namespace zarn::desktop {

namespace {

// One short connection to the sound server on a threaded main loop of its own. Every wait ends
// at the deadline, which a timer on the loop itself announces.
class PulseSession {
public:
    explicit PulseSession(std::chrono::milliseconds timeout)
    {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Zarn+");
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, &PulseSession::wake, this);
        pa_threaded_mainloop_lock(m_loop);
        m_locked = true;
        if (pa_threaded_mainloop_start(m_loop) < 0)
            return;
        m_started = true;
        m_deadline = pa_context_rttime_new(m_context, pa_rtclock_now() + pa_usec_t(timeout.count()) * PA_USEC_PER_MSEC,
                                           &PulseSession::expire, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        waitUntil([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        m_ready = pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }

    ~PulseSession()
    {
        if (m_context) {
            if (m_deadline)
                pa_threaded_mainloop_get_api(m_loop)->time_free(m_deadline);
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_locked)
            pa_threaded_mainloop_unlock(m_loop);
        if (m_started)
            pa_threaded_mainloop_stop(m_loop);
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
    }

    bool isReady() const { return m_ready && !m_expired; }
    pa_context* context() const { return m_context; }

    // Waits (the loop's lock held) until done answers true or the deadline passes.
    bool waitUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            if (m_expired)
                return false;
            pa_threaded_mainloop_wait(m_loop);
        }
        return true;
    }

    // Waits for an operation to finish; false at the deadline (the operation is cancelled).
    bool finish(pa_operation* operation)
    {
        if (!operation)
            return false;
        const bool done = waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        if (!done)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return done;
    }

    static void wake(pa_context*, void* self) { pa_threaded_mainloop_signal(static_cast<PulseSession*>(self)->m_loop, 0); }

private:
    static void expire(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data)
    {
        auto* self = static_cast<PulseSession*>(data);
        self->m_expired = true;
        pa_threaded_mainloop_signal(self->m_loop, 0);
    }

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_time_event* m_deadline = nullptr;
    bool m_locked = false;
    bool m_started = false;
    bool m_ready = false;
    bool m_expired = false;
};

constexpr const char* kDefaultSink = "@DEFAULT_SINK@";

struct SinkReading {
    PulseSession* session = nullptr;
    bool done = false;
    std::optional<pa_cvolume> volume;
    bool muted = false;
};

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
    SinkReading reading;
    reading.session = &session;
    if (!session.isReady()
        || !session.finish(pa_context_get_sink_info_by_name(session.context(), kDefaultSink, &onSinkInfo, &reading))
        || !reading.volume)
        return std::nullopt;
    return reading;
}

struct Acknowledgement {
    PulseSession* session = nullptr;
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
    PulseSession session(timeout);
    const std::optional<SinkReading> sink = readSink(session);
    if (!sink)
        return std::nullopt;
    const double level = std::round(double(pa_cvolume_avg(&*sink->volume)) * 100.0 / double(PA_VOLUME_NORM));
    return VolumeState{SystemBridge::clampLevel(qint64(level)), sink->muted};
}

bool writeSinkVolume(qint64 level, std::chrono::milliseconds timeout)
{
    PulseSession session(timeout);
    std::optional<SinkReading> sink = readSink(session);
    if (!sink)
        return false;
    pa_cvolume volume = *sink->volume;
    const pa_volume_t value = pa_volume_t(std::llround(double(SystemBridge::clampLevel(level)) * PA_VOLUME_NORM / 100.0));
    pa_cvolume_set(&volume, volume.channels, value);
    Acknowledgement ack{&session};
    return session.finish(pa_context_set_sink_volume_by_name(session.context(), kDefaultSink, &volume, &onSuccess, &ack))
           && ack.success;
}

bool writeSinkMute(bool muted, std::chrono::milliseconds timeout)
{
    PulseSession session(timeout);
    if (!session.isReady())
        return false;
    Acknowledgement ack{&session};
    return session.finish(pa_context_set_sink_mute_by_name(session.context(), kDefaultSink, muted, &onSuccess, &ack))
           && ack.success;
}

} // namespace zarn::desktop
