#pragma once

#include "modules/standins/PlaceholderModule.h"

#include <functional>
#include <optional>

namespace zarn {
class Clock;
class Defaults;
}

namespace zarn::standins {

// Stand-in for the focus timer until the focus module exists: it never runs a phase, so it is
// always idle. It accepts the calls the application makes.
class FocusTimer : public QObject {
public:
    enum class Phase { Focus, ShortBreak, LongBreak };
    // How a phase ended.
    struct PhaseEnd {
        Phase finished = Phase::Focus;
        Phase next = Phase::ShortBreak;
        bool nextStarted = false;
        bool wasMissed = false;
        bool isMuted = false;
        bool operator==(const PhaseEnd&) const = default;
    };

    FocusTimer(Defaults& defaults, Clock& clock, QObject* parent = nullptr);

    // Called with the remaining fraction of the running phase, absent while idle.
    std::function<void(std::optional<double>)> onProgress;
    // Called when a phase ends; never called by the stand-in.
    std::function<void(const PhaseEnd&)> onPhaseEnd;

    // Tells onProgress the current reading: absent, since nothing runs.
    void publishProgress();
    void rescheduleTicker() {}
};

// The focus page, reached from its dock glyph.
class FocusModule final : public PlaceholderModule {
public:
    explicit FocusModule(FocusTimer& timer, QObject* parent = nullptr);
    FocusTimer& timer() const { return m_timer; }

private:
    FocusTimer& m_timer;
};

} // namespace zarn::standins
