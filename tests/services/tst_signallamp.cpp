// The signal lamp in fake time: flashes, the switch, every status, the blink on becoming ready, the
// status log, the watch with its cadences and observers, the shared child probe and the remedies.
#include "platform/Clock.h"
#include "services/SignalLamp.h"
#include "support/FakeKeystrokes.h"
#include "support/RecordingLamp.h"
#include "support/TestDefaults.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Everything the lamp depends on, faked and driven by hand. Tests set the plain fields before
// make() or between steps, and read the counters back. The callbacks capture this, so a World has
// to stay where it was built once make() has run. lamp is declared last and so destroyed first,
// while the clock, the defaults and the fields its callbacks touch still exist.
struct World {
    ManualClock clock;
    TestDefaults defaults;
    InputAccess access = InputAccess::Granted;
    int probes = 0;
    // Shared with the fake key source, so that a test can change whether the tap arms after the
    // lamp has taken ownership of that source.
    std::shared_ptr<bool> canArm = std::make_shared<bool>(true);
    bool led = true;
    bool lightable = true;
    bool secure = false;
    // Borrowed views of objects the lamp owns. They stay null until the lamp asks for its back
    // ends, and dangle once it frees them.
    RecordingLampHardware* light = nullptr;
    FakeKeystrokes* keys = nullptr;
    QStringList log;
    int prompts = 0, settings = 0, relaunches = 0;
    int freshProbes = 0;
    // Empty stands for a child probe that brought back no answer.
    std::optional<InputAccess> freshAnswer;
    // The lamp's handler for application activations, called by tests to imitate a switch of
    // application. It is empty while nothing observes, so it also shows whether an observer is
    // installed.
    std::function<void(const QString&)> activate;
    int observersInstalled = 0;
    std::unique_ptr<SignalLamp> lamp;

    void make()
    {
        lamp = std::make_unique<SignalLamp>(SignalLamp::Dependencies{
            .clock = clock,
            .defaults = defaults.get(),
            .makeHardware =
                [this] {
                    auto hardware = std::make_unique<RecordingLampHardware>(clock);
                    // Copied when the hardware is made: a later change to led or lightable in the
                    // World does not reach a hardware that already exists.
                    hardware->led = led;
                    hardware->lightable = lightable;
                    // The raw pointer has to be taken before the move empties the unique_ptr.
                    light = hardware.get();
                    return std::unique_ptr<LampHardware>(std::move(hardware));
                },
            .makeKeystrokes =
                [this] {
                    auto source = std::make_unique<FakeKeystrokes>(canArm);
                    keys = source.get();
                    return std::unique_ptr<KeystrokeSource>(std::move(source));
                },
            .accessProbe =
                [this] {
                    // Counts each in-process reading. The cadence tests measure the watch and the
                    // page poll by the difference between two values of this counter.
                    ++probes;
                    return access;
                },
            .promptAccess = [this] { ++prompts; },
            .openSettings = [this] { ++settings; },
            .relaunchApp = [this] { ++relaunches; },
            .secureInput = [this] { return secure; },
            .freshProbe = [this]() -> QCoro::Task<std::optional<InputAccess>> {
                ++freshProbes;
                // The answer takes 300 ms of fake time, which leaves room for overlapping
                // requests. freshAnswer is read after the sleep, so the value that counts is the
                // one set when the time is up.
                co_await clock.sleep(300ms);
                co_return freshAnswer;
            },
            .observeActivations =
                [this](std::function<void(const QString&)> handler) -> std::function<void()> {
                    ++observersInstalled;
                    activate = std::move(handler);
                    // The lamp calls this to stop observing. Clearing activate makes a removed
                    // observer visible to the test.
                    return [this] { activate = nullptr; };
                },
            .log = [this](const QString& line) { log << line; },
        });
    }
    // Lights on and offs since the last look.
    QList<bool> takeChanges()
    {
        // Reading drains the record, so each call reports only what happened since the one before.
        // Without any hardware the list is empty.
        QList<bool> seen;
        if (light)
            for (const auto& change : std::as_const(light->changes))
                seen << change.on;
        if (light)
            light->changes.clear();
        return seen;
    }
};

} // namespace

// Each test builds its own World, so nothing carries over between them, and time moves only
// through clock.advance(): the durations below are exact and cost no real waiting.
class TestSignalLamp : public QObject {
    Q_OBJECT

private slots:
    void keysCloserThanAFlashKeepItLit()
    {
        World w;
        w.make();
        w.lamp->setEnabled(true);
        QVERIFY(w.keys && w.keys->armed);
        // Drops whatever switching on recorded, so that the comparison at the end sees the keys'
        // effect alone.
        w.takeChanges();
        w.keys->press();
        QVERIFY(w.lamp->isGlowing());
        w.clock.advance(20ms);
        w.keys->press();
        w.clock.advance(20ms);
        w.keys->press();
        // Keys fall at 0, 20 and 40 ms, and a flash lasts 35 ms. The first flash alone would end
        // at 35 ms, but each key moves the end, here to 75 ms. This step stops at 74 ms, one short
        // of it.
        w.clock.advance(34ms);
        QVERIFY(w.lamp->isGlowing()); // 34 ms after the last key
        w.clock.advance(1ms);
        QVERIFY(!w.lamp->isGlowing());
        // Three keys give a single on and a single off: a key pressed while the lamp is lit
        // prolongs the flash without switching the light again.
        QCOMPARE(w.takeChanges(), (QList<bool>{true, false}));
    }

    void switchingOffDarkensAtOnce()
    {
        World w;
        w.make();
        w.lamp->setEnabled(true);
        w.takeChanges();
        w.keys->press();
        w.clock.advance(10ms);
        // 10 ms into a 35 ms flash, so its end is still pending when the switch goes off.
        w.lamp->setEnabled(false);
        QVERIFY(!w.lamp->isGlowing());
        QCOMPARE(w.takeChanges(), (QList<bool>{true, false}));
        w.clock.advance(100ms);
        QCOMPARE(w.takeChanges(), (QList<bool>{})); // the pending end was cancelled
        // The switch is stored as an explicit false, which is distinct from a key that was never
        // written.
        QCOMPARE(w.defaults->boolean(SignalLamp::kEnabledKey), std::optional(false));
        QVERIFY(!w.lamp->flash());
        QCOMPARE(w.lamp->statusName(), QStringLiteral("off"));
    }

    void status_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<InputAccess>("access");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("canArm");
        QTest::addColumn<bool>("led");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("status");
        const auto G = InputAccess::Granted, D = InputAccess::Denied, U = InputAccess::Unknown;
        QTest::newRow("switched off") << false << G << false << true << true << false << "off";
        QTest::newRow("ready") << true << G << false << true << true << false << "ready";
        // Differs from the keyboards refused row below only in the refused flag: with no LED
        // found, that flag decides between noLED and ledRefused.
        QTest::newRow("no LED") << true << G << false << true << false << false << "noLED";
        QTest::newRow("granted, tap refused") << true << G << false << false << true << false << "needsRelaunch";
        // Still waiting (watched), but named apart: no relaunch helps, the back end's reason does.
        QTest::newRow("granted, keyboards refused") << true << G << false << true << false << true << "ledRefused";
        // When both are refused the relaunch is named first, ahead of the keyboards' own reason.
        QTest::newRow("tap and keyboards refused") << true << G << false << false << false << true << "needsRelaunch";
        // An unknown access reads askAccess until the user has been asked. The next row has the
        // same inputs plus one resolve(), and moves on to grantAccess.
        QTest::newRow("never asked") << true << U << false << false << true << false << "askAccess";
        QTest::newRow("asked, still unknown") << true << U << true << false << true << false << "grantAccess";
        QTest::newRow("denied") << true << D << false << false << true << false << "grantAccess";
    }
    void status()
    {
        QFETCH(bool, enabled);
        QFETCH(InputAccess, access);
        QFETCH(bool, asked);
        QFETCH(bool, canArm);
        QFETCH(bool, led);
        QFETCH(bool, refused);
        QFETCH(QString, status);
        World w;
        w.access = access;
        *w.canArm = canArm;
        w.led = led;
        w.make();
        w.lamp->setEnabled(enabled);
        // The hardware exists only once the lamp has asked for it, so refused can be set only
        // after setEnabled(), and a forced refresh is needed for the status to take it in. The
        // guard covers a lamp that made none.
        if (w.light) {
            w.light->refused = refused;
            w.lamp->refresh(true);
        }
        // Asking goes through the remedy itself, since resolve() is what records that the prompt
        // was shown.
        if (asked)
            w.lamp->resolve();
        QCOMPARE(w.lamp->statusName(), status);
    }

    void aLampThatStartsWorkingBlinksOnce()
    {
        World w;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        QCOMPARE(w.lamp->statusName(), QStringLiteral("needsRelaunch"));
        w.takeChanges();
        *w.canArm = true;
        // The blink belongs to the passage from a waiting status to ready. It is an ordinary
        // flash, on now and off 35 ms later.
        w.lamp->refresh(true);
        QCOMPARE(w.lamp->statusName(), QStringLiteral("ready"));
        QCOMPARE(w.takeChanges(), (QList<bool>{true}));
        w.clock.advance(35ms);
        QCOMPARE(w.takeChanges(), (QList<bool>{false}));

        // From off to ready: no blink.
        World fresh;
        fresh.make();
        fresh.lamp->setEnabled(true);
        QCOMPARE(fresh.lamp->statusName(), QStringLiteral("ready"));
        QVERIFY(fresh.takeChanges().isEmpty());
    }

    void theLogHasOneLinePerChange()
    {
        World w;
        w.access = InputAccess::Denied;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        // Six calls follow make() but the status takes only three values, denied, ready and off,
        // so the repeated refreshes must add no line. The clock stands still, so the watch adds
        // nothing either.
        w.lamp->refresh(true);
        w.lamp->refresh(true);
        w.access = InputAccess::Granted;
        *w.canArm = true;
        w.lamp->refresh(true);
        w.lamp->refresh(true);
        w.lamp->setEnabled(false);
        QCOMPARE(w.log, (QStringList{
                            QStringLiteral("statut : Surveillance de l'entrée refusée, à activer dans les Paramètres"),
                            QStringLiteral("statut : prêt"),
                            QStringLiteral("statut : éteint"),
                        }));
    }

    // A darkening used to be skipped while secure input was on, leaving the LED lit: every request
    // to darken now reaches the back end, and nothing lights while input is blocked.
    void secureInputNeverLeavesTheLEDLit()
    {
        World w;
        w.make();
        w.lamp->setEnabled(true);
        w.takeChanges();
        w.keys->press();
        w.secure = true; // a password field opens while the LED is lit
        w.clock.advance(35ms);
        QCOMPARE(w.takeChanges(), (QList<bool>{true, false}));
        QVERIFY(w.lamp->isBlocked());
        w.keys->press();
        QVERIFY(!w.lamp->isGlowing());
        // While blocked, the back end may still receive a request to darken, so an off is accepted
        // here but an on is not.
        QVERIFY(w.light->changes.isEmpty() || !w.light->changes.last().on);
        w.clock.advance(35ms);
        QVERIFY(!w.takeChanges().contains(true));
        w.secure = false;
        w.keys->press();
        QCOMPARE(w.takeChanges(), (QList<bool>{true}));
        QVERIFY(!w.lamp->isBlocked());
    }

    void theWatchHurriesForTwoMinutesThenWaits()
    {
        World w;
        w.access = InputAccess::Denied;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        QVERIFY(w.lamp->isWatching());
        QVERIFY(w.lamp->isObservingSystem());
        // Switching on may already have probed, so the count starts from here.
        const int start = w.probes;
        w.clock.advance(120s);
        QCOMPARE(w.probes - start, 120); // every second for two minutes
        const int hurried = w.probes;
        // The patient checks fall at 150 s and 180 s after the start. The next, at 210 s, is the
        // one that notices the grant below.
        w.clock.advance(60s);
        QCOMPARE(w.probes - hurried, 2); // then every 30 s
        // Granted: the refresh ends the watch and removes the observers.
        w.access = InputAccess::Granted;
        *w.canArm = true;
        w.clock.advance(30s);
        QCOMPARE(w.lamp->statusName(), QStringLiteral("ready"));
        QVERIFY(!w.lamp->isWatching());
        QVERIFY(!w.lamp->isObservingSystem());
        const int settled = w.probes;
        // Long enough for ten patient checks, had the watch still been running.
        w.clock.advance(300s);
        QCOMPARE(w.probes, settled);
    }

    void theSettingsApplicationRestartsTheHurriedWatch()
    {
        World w;
        w.access = InputAccess::Denied;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        w.clock.advance(200s); // patient now
        QVERIFY(w.activate);
        w.activate(QStringLiteral("Firefox"));
        QCOMPARE(w.freshProbes, 0); // not hurried: no child probe
        // Taken after the Firefox activation, so that only the settings application's effect is
        // counted.
        const int before = w.probes;
        // Written with a capital here and without one in the tests below: both spellings have to
        // be recognised.
        w.activate(QStringLiteral("Gnome-control-center"));
        QCOMPARE(w.probes - before, 1); // the activation's own refresh
        QCOMPARE(w.freshProbes, 1);
        // One probe came with the activation, one comes with the child's answer at 0.3 s and one
        // with the hurried watch at 1 s, which makes three. At the patient pace the next check
        // would be due only at 210 s, and the count would stop at two.
        w.clock.advance(1s);
        // The child probe's answer refreshes at 0.3 s, and the watch a second later, not 30.
        QCOMPARE(w.probes - before, 3);
    }

    void overlappingTriggersShareOneChildProbe()
    {
        World w;
        w.access = InputAccess::Denied;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        w.freshAnswer = InputAccess::Granted;
        // Both calls return true although only the first starts a probe: the result says that a
        // check is under way. The activation then joins the same one, so the count stays at 1.
        QVERIFY(w.lamp->checkFreshAccess());
        QVERIFY(w.lamp->checkFreshAccess());
        w.activate(QStringLiteral("gnome-control-center"));
        QCOMPARE(w.freshProbes, 1);
        w.clock.advance(300ms);
        QVERIFY(!w.lamp->isFreshCheckRunning());
        QCOMPARE(w.lamp->freshAccess(), std::optional(InputAccess::Granted));
        QVERIFY(w.log.contains(QStringLiteral("relecture neuve : Surveillance de l'entrée accordée")));
        // The fresh answer wins over the in-process reading; the tap still cannot arm.
        QCOMPARE(w.lamp->statusName(), QStringLiteral("needsRelaunch"));
        // Switched off: no probe.
        w.lamp->setEnabled(false);
        // Needs no wait for a running probe: the earlier one ended above, so the refusal comes
        // from the switch alone.
        QVERIFY(!w.lamp->checkFreshAccess());
    }

    // Access granted outside the application while it runs (the user added to the "input" group):
    // only a new process holds it. The watch follows the change to the relaunch, the remedy
    // relaunches instead of sending the user to the settings again, and the relaunched lamp is ready.
    void anAccessGrantedWhileRunningLeadsToARelaunch()
    {
        World w;
        w.access = InputAccess::Denied;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        w.clock.advance(200s); // patient now
        QCOMPARE(w.lamp->statusName(), QStringLiteral("grantAccess"));
        // w.access stays Denied throughout, as it would in a process started before the grant.
        // Only the child's answer changes.
        w.freshAnswer = InputAccess::Granted;
        w.activate(QStringLiteral("gnome-control-center"));
        w.clock.advance(300ms);
        QCOMPARE(w.lamp->statusName(), QStringLiteral("needsRelaunch"));
        QVERIFY(w.lamp->isWatching());
        QVERIFY(w.log.contains(QStringLiteral("statut : accordée, relancement attendu")));
        w.lamp->resolve();
        QCOMPARE(w.relaunches, 1);
        QCOMPARE(w.settings, 0);
        QCOMPARE(w.prompts, 0);

        // A second World stands for the new process: it reads Granted from its first probe, and
        // its tap can arm.
        World relaunched;
        relaunched.access = InputAccess::Granted;
        relaunched.make();
        relaunched.lamp->setEnabled(true);
        QCOMPARE(relaunched.lamp->statusName(), QStringLiteral("ready"));
        QVERIFY(!relaunched.lamp->isWatching());
    }

    void conservingStopsTheWatchUntilItEnds()
    {
        World w;
        w.access = InputAccess::Denied;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        w.lamp->isUnwatched = true;
        // Setting isUnwatched changes nothing by itself. updateWatch() applies it here, and the
        // forced refresh does so when conserving ends.
        w.lamp->updateWatch();
        QVERIFY(!w.lamp->isWatching());
        QVERIFY(!w.lamp->isObservingSystem());
        const int before = w.probes;
        // Still inside the first two minutes, so a running watch would have probed 100 times.
        w.clock.advance(100s);
        QCOMPARE(w.probes, before);
        w.lamp->isUnwatched = false;
        w.lamp->refresh(true);
        QVERIFY(w.lamp->isWatching());
        QVERIFY(w.lamp->isObservingSystem());
        // One installation when the lamp was switched on, a second when the watch resumed: the
        // observers are really removed and put back.
        QCOMPARE(w.observersInstalled, 2);
    }

    // Each row expects at most one of the three remedies to run, and exactly none when the lamp is
    // ready. The last column is the status once resolve() has returned.
    void remedies_data()
    {
        QTest::addColumn<InputAccess>("access");
        QTest::addColumn<bool>("canArm");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("relaunches");
        QTest::addColumn<QString>("after");
        QTest::newRow("ask") << InputAccess::Unknown << false << 1 << 0 << 0 << "grantAccess";
        QTest::newRow("grant") << InputAccess::Denied << false << 0 << 1 << 0 << "grantAccess";
        QTest::newRow("relaunch") << InputAccess::Granted << false << 0 << 0 << 1 << "needsRelaunch";
        QTest::newRow("ready: nothing") << InputAccess::Granted << true << 0 << 0 << 0 << "ready";
    }
    void remedies()
    {
        QFETCH(InputAccess, access);
        QFETCH(bool, canArm);
        World w;
        w.access = access;
        *w.canArm = canArm;
        w.make();
        w.lamp->setEnabled(true);
        // 200 s lies between the patient checks at 180 s and 210 s, so a probe within the next
        // second can only come from a new hurried window.
        w.clock.advance(200s); // out of the hurried window
        w.lamp->resolve();
        QTEST(w.prompts, "prompts");
        QTEST(w.settings, "settings");
        QTEST(w.relaunches, "relaunches");
        QTEST(w.lamp->statusName(), "after");
        if (access != InputAccess::Granted) {
            // The remedy opens a new hurried window.
            const int before = w.probes;
            w.clock.advance(1s);
            QCOMPARE(w.probes - before, 1);
        }
    }

    void thePagePollsWhileItShows()
    {
        World w;
        w.make();
        w.lamp->setEnabled(true);
        // Access is granted and the lamp ready, so no watch is running and each probe counted here
        // comes from the page poll.
        const int before = w.probes;
        w.lamp->startPagePoll();
        QCOMPARE(w.probes - before, 1);
        // One reading at the start and three more within 2.7 s, as a period of 0.9 s gives: 0.9,
        // 1.8 and 2.7 s.
        w.clock.advance(2700ms);
        QCOMPARE(w.probes - before, 4);
        w.lamp->stopPagePoll();
        w.clock.advance(5s);
        QCOMPARE(w.probes - before, 4);
    }

    void shutDownDarkensClosesAndStopsEverything()
    {
        World w;
        w.access = InputAccess::Denied;
        *w.canArm = false;
        w.make();
        w.lamp->setEnabled(true);
        // Lit on purpose, so that shutting down has something to darken, while the denied access
        // keeps the watch and its observers alive to be stopped.
        w.lamp->setGlowing(true);
        QVERIFY(w.light);
        // The counter is shared because shutDown() frees the hardware: this copy keeps it readable
        // afterwards.
        const std::shared_ptr<int> closes = w.light->closes;
        w.lamp->shutDown();
        w.light = nullptr; // freed with the lamp's hold on it
        QCOMPARE(*closes, 1);
        QVERIFY(!w.lamp->isGlowing());
        QVERIFY(!w.lamp->probedAvailability());
        QVERIFY(!w.lamp->isWatching());
        QVERIFY(!w.lamp->isObservingSystem());
        // No timer may remain, neither the watch's nor the end of a flash, since it would fire
        // into a lamp that has been shut down.
        QCOMPARE(w.clock.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSignalLamp)
#include "tst_signallamp.moc"
