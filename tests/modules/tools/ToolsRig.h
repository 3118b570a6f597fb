/*
 * Builds a ToolsModule whose collaborators a test can steer and inspect. A request to the fake
 * screen tools is parked until the test finishes it, and time moves on one manual clock shared by
 * the timer, the lamp and the quick actions. The lamp gets its hardware and key source from
 * factories that read the rig's switches when they run and leave a plain pointer behind for the
 * test.
 */
#pragma once

#include "modules/focus/FocusTimer.h"
#include "modules/shelf/ShelfStore.h"
#include "modules/tools/NotesStore.h"
#include "modules/tools/ScreenToolKit.h"
#include "modules/tools/ToolsModule.h"
#include "panel/QuickActionCenter.h"
#include "platform/Clock.h"
#include "services/SignalLamp.h"
#include "support/FakeKeystrokes.h"
#include "support/FakePasteboard.h"
#include "support/RecordingLamp.h"
#include "support/TestDefaults.h"

#include <memory>

namespace zarn::test {

// Screen tools that answer when the test says so.
class FakeScreenTools final : public ScreenToolKit {
public:
    void pickColor(std::function<void(std::optional<QString>)> done) override
    {
        ++picks;
        pending = std::move(done);
    }
    void capture(const QDateTime& date, std::function<void(std::optional<QString>)> done) override
    {
        captureDates << date;
        pending = std::move(done);
    }
    // Empties `pending` before calling it, so a callback that starts another pick or capture keeps
    // its new request. Needs a request waiting: an empty std::function throws when called.
    void finish(std::optional<QString> result) { std::exchange(pending, nullptr)(std::move(result)); }
    int picks = 0;
    QList<QDateTime> captureDates;
    // One slot for picks and captures alike: a second request replaces the first, whose callback
    // is then never called.
    std::function<void(std::optional<QString>)> pending;
};

// The tools module over fakes: a note, a focus timer, a shelf and a lamp on fake time.
struct ToolsRig {
    // Members are built in this order and destroyed in reverse, so the clock and defaults outlive
    // what refers to them, and the module goes before the lamp.
    ManualClock clock;
    TestDefaults defaults;
    NotesStore notes{defaults.get()};
    FocusTimer timer{defaults.get(), clock};
    ShelfStore shelf{*defaults};
    // Null until the lamp asks for its hardware; the lamp's side owns the object.
    RecordingLampHardware* light = nullptr;
    bool lightable = true;
    bool led = true;
    bool refused = false;
    InputAccess access = InputAccess::Granted;
    std::shared_ptr<bool> canArm = std::make_shared<bool>(true);
    FakeKeystrokes* keys = nullptr;
    std::unique_ptr<SignalLamp> lamp;
    FakeScreenTools screen;
    FakePasteboard pasteboard;
    QuickActionCenter actions{clock};
    std::unique_ptr<ToolsModule> module;

    // `tools`: the screen tools the module uses; none: the fake above.
    explicit ToolsRig(ScreenToolKit* tools = nullptr)
    {
        // The factories capture `this`, so the rig must stay at one address.
        lamp = std::make_unique<SignalLamp>(SignalLamp::Dependencies{
            .clock = clock,
            .defaults = defaults.get(),
            .makeHardware =
                [this] {
                    auto hardware = std::make_unique<RecordingLampHardware>(clock);
                    hardware->lightable = lightable;
                    hardware->led = led;
                    hardware->refused = refused;
                    light = hardware.get();
                    return std::unique_ptr<LampHardware>(std::move(hardware));
                },
            .makeKeystrokes =
                [this] {
                    auto source = std::make_unique<FakeKeystrokes>(canArm);
                    keys = source.get();
                    return std::unique_ptr<KeystrokeSource>(std::move(source));
                },
            .accessProbe = [this] { return access; },
            .observesSystem = false,
        });
        module = std::make_unique<ToolsModule>(ToolsModule::Dependencies{
            .notes = notes, .timer = timer, .shelf = shelf, .lamp = *lamp, .clock = clock,
            .defaults = defaults.get(), .screenTools = tools ? tools : &screen, .pasteboard = &pasteboard});
        module->quickActions = &actions;
    }
};

} // namespace zarn::test
