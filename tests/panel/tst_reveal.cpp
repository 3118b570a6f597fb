/*
 * Exercises the timer scheduler and the reveal state machine on a manual clock, with fakes for the
 * screen-edge trigger and the panel, so that each delay is tested to the millisecond without
 * waiting. Trigger callbacks or direct calls go into the coordinator; advancing the clock runs its
 * arm, close, watch and landing timers. Results are read back from the coordinator's state, the
 * counters and states kept by the fakes, and the trace lines. The pointer is a plain variable that
 * a test moves; the coordinator notices the move at its next watch tick or when told by
 * pointerDidMove().
 */
#include "PanelFakes.h"

#include "panel/DelayScheduler.h"
#include "panel/RevealCoordinator.h"
#include "platform/Clock.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Qt Test calls the private slots in the order they are declared, and a slot named like a test
// plus _data fills that test's table of rows. The object keeps no state of its own: each test
// builds its own clock or Rig, so tests can be added or moved freely.
class RevealTest : public QObject {
    Q_OBJECT
private slots:
    void schedulerReplacesAndCancels();
    void schedulerCancelInTheSameTurn();
    void schedulerActionReschedulesItsOwnKey();

    void enterAndLeaveBeforeTheArmDelay();
    void armDelayReveals();
    void pushRevealsAtOnce();
    void leavingByThirtyClosesAfterTheDelay();
    void leavingByFiftyClosesAtOnce();
    void returningCancelsTheClose();
    void pinKeepsThePanelAndSlowsTheWatch();
    void weakHoldsStrandedForFourSeconds();
    void keyWindowKeepsStrandedSince();
    void keyboardShortcutHoldEndsWithThePanel();
    void openedAwayFromThePointer_data();
    void openedAwayFromThePointer();
    void stillPointerRestsTheWatch();
    void missingPanelIsDismissed();
    void shrinkingPanelKeepsTheFormerRectangle();
    void secondRevealIsSwallowed();
    void landingPause_data();
    void landingPause();
    void holdTraceLines();

private:
    // The coordinator is declared last because it is built from the members above it; this order
    // also destroys it first. Its two lambdas capture this, so a Rig must stay where it was built
    // and not be copied or moved.
    struct Rig {
        ManualClock clock;
        FakeTrigger trigger;
        FakePanel panel;
        // Starts inside the panel's hover rectangle, whose far edge is at y = 238, so an opened
        // panel stays up until a test moves the pointer.
        QPointF pointer{720, 100};
        bool reduced = false;
        QStringList lines;
        RevealCoordinator coordinator{{clock, trigger, panel, [this] { return pointer; }, [this] { return reduced; }}};
        Rig()
        {
            // Set before start(), so that a line traced while starting would be collected too.
            coordinator.trace = [this](const QString& line) { lines << line; };
            coordinator.start();
        }
        // Opens the panel by a push on the main screen.
        void open()
        {
            trigger.onPointerPushed(QRectF(0, 0, 1440, 900));
        }
    };
};

// Scheduling a key again replaces its pending action. The second Arm is set at 100 ms and falls
// due at 300 ms; had the first survived, it would have run at 200 ms and arms would already be 1
// at the 299 ms check. Close has its own key and runs at 180 ms, untouched by either Arm.
void RevealTest::schedulerReplacesAndCancels()
{
    ManualClock clock;
    TaskDelayScheduler scheduler(clock);
    int arms = 0, closes = 0;
    scheduler.schedule(RevealTimer::Arm, 200ms, {}, [&] { ++arms; });
    clock.advance(100ms);
    scheduler.schedule(RevealTimer::Arm, 200ms, {}, [&] { ++arms; });
    scheduler.schedule(RevealTimer::Close, 80ms, {}, [&] { ++closes; });
    scheduler.cancel(RevealTimer::Watch); // idle: changes nothing
    clock.advance(199ms);
    QCOMPARE(arms, 0);
    QCOMPARE(closes, 1);
    clock.advance(1ms);
    QCOMPARE(arms, 1);
    QCOMPARE(scheduler.pendingCount(), 0);
}

void RevealTest::schedulerCancelInTheSameTurn()
{
    ManualClock clock;
    TaskDelayScheduler scheduler(clock);
    int closes = 0;
    // Both fall due in the same advance; the arm action cancels the close before its turn.
    scheduler.schedule(RevealTimer::Arm, 80ms, {}, [&] { scheduler.cancel(RevealTimer::Close); });
    // Scheduled second with the same due time, so the arm action runs first. If the order were
    // reversed, the close would count before anything could cancel it.
    scheduler.schedule(RevealTimer::Close, 80ms, {}, [&] { ++closes; });
    clock.advance(100ms);
    QCOMPARE(closes, 0);
}

// An action may schedule its own key while it runs. The scheduler must then keep the new entry and
// not clear it as part of finishing the old one.
void RevealTest::schedulerActionReschedulesItsOwnKey()
{
    ManualClock clock;
    TaskDelayScheduler scheduler(clock);
    int ticks = 0;
    // A std::function and not auto, because the lambda has to name itself. It is captured by
    // reference, so it must outlive the last advance of the clock.
    std::function<void()> tick = [&] {
        if (++ticks < 3)
            scheduler.schedule(RevealTimer::Watch, 12ms, 4ms, tick);
    };
    scheduler.schedule(RevealTimer::Watch, 12ms, 4ms, tick);
    clock.advance(12ms);
    // After the first run exactly one entry is left, both in the scheduler and in the clock: the
    // finished call left nothing behind.
    QVERIFY(scheduler.isPending(RevealTimer::Watch));
    QCOMPARE(scheduler.pendingCount(), 1);
    QCOMPARE(clock.pendingCount(), 1);
    // Calls scheduled during an advance run within that same advance if they fall due, so this one
    // covers ticks two and three. The third does not reschedule, which leaves nothing pending.
    clock.advance(100ms);
    QCOMPARE(ticks, 3);
    QCOMPARE(scheduler.pendingCount(), 0);
}

void RevealTest::enterAndLeaveBeforeTheArmDelay()
{
    Rig rig;
    rig.trigger.onPointerEntered(QRectF(0, 0, 1440, 900));
    QCOMPARE(rig.coordinator.state(), RevealState::Armed);
    rig.clock.advance(150ms);
    rig.trigger.onPointerExited();
    // Well past the 200 ms arm delay, to show that the exit cancelled the timer and did not merely
    // change the state.
    rig.clock.advance(1s);
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
    QCOMPARE(rig.panel.presents, 0);
    // The whole history is compared, so a passing Covered between the two would fail the test.
    QCOMPARE(rig.trigger.indicator.states, (QList{EdgeIndicatorState::Armed, EdgeIndicatorState::Idle}));
}

void RevealTest::armDelayReveals()
{
    Rig rig;
    rig.trigger.onPointerEntered(QRectF(0, 0, 1440, 900));
    rig.clock.advance(199ms);
    QCOMPARE(rig.panel.presents, 0);
    rig.clock.advance(1ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    QCOMPARE(rig.panel.presents, 1);
    QCOMPARE(rig.trigger.indicator.state, EdgeIndicatorState::Covered);
    QCOMPARE(rig.lines.last(), QStringLiteral("révélation : armed → revealed (armTimerFired)"));
}

void RevealTest::pushRevealsAtOnce()
{
    Rig rig;
    rig.open();
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    QCOMPARE(rig.panel.frame, QRectF(0, 0, 1440, 900));
    QCOMPARE(rig.trigger.indicator.panelScreen, QRectF(0, 0, 1440, 900));
    // The first watch tick comes 12 ms later and moves the pointer out: closing.
    rig.pointer = QPointF(720, 260);
    rig.clock.advance(11ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    rig.clock.advance(1ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Closing);
}

void RevealTest::leavingByThirtyClosesAfterTheDelay()
{
    Rig rig;
    rig.open();
    // The far edge of the hover rectangle is at y = 238. A distance of 30 gives the delayed close:
    // the tick at 12 ms starts it and the 80 ms delay ends at 92 ms, so the panel is still up at
    // 91 ms.
    rig.pointer = QPointF(720, 238 + 30); // 30 above the hover rectangle's top
    rig.clock.advance(12ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Closing);
    rig.clock.advance(79ms);
    QCOMPARE(rig.panel.dismisses, 0);
    rig.clock.advance(1ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
    QCOMPARE(rig.panel.dismisses, 1);
}

void RevealTest::leavingByFiftyClosesAtOnce()
{
    Rig rig;
    rig.open();
    // At a distance of 50 the same tick goes straight to Hidden, without the 80 ms in Closing.
    rig.pointer = QPointF(720, 238 + 50);
    rig.clock.advance(12ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
    QCOMPARE(rig.panel.dismisses, 1);
    QCOMPARE(rig.clock.pendingCount(), 1); // only the landing pause
}

void RevealTest::returningCancelsTheClose()
{
    Rig rig;
    rig.open();
    // Only 12 outside the edge, so the first tick starts the delayed close. The second tick, at 24
    // ms, finds the pointer back inside, before the close falls due at 92 ms.
    rig.pointer = QPointF(720, 250);
    rig.clock.advance(12ms);
    rig.pointer = QPointF(720, 100);
    rig.clock.advance(12ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    rig.clock.advance(1s);
    QCOMPARE(rig.panel.dismisses, 0);
}

void RevealTest::pinKeepsThePanelAndSlowsTheWatch()
{
    Rig rig;
    rig.open();
    rig.coordinator.setHold(PanelHold::Pin, true);
    rig.pointer = QPointF(720, 800);
    int ticks = 0;
    // Cleared so that only audits made under the pin are counted.
    rig.panel.audits.clear();
    for (int i = 0; i < 40; ++i) {
        rig.clock.advance(250ms);
        ++ticks;
    }
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    QCOMPARE(rig.panel.dismisses, 0);
    QVERIFY(rig.panel.audits.isEmpty()); // a strong hold: no editing audit
    // One tick pending every 250 ms: the watch is the only pending call.
    rig.clock.advance(249ms);
    QCOMPARE(rig.clock.pendingCount(), 1);
}

void RevealTest::weakHoldsStrandedForFourSeconds()
{
    Rig rig;
    rig.open();
    rig.coordinator.setHold(PanelHold::Editing, true);
    rig.pointer = QPointF(720, 800);
    rig.clock.advance(12ms); // the first tick away sets strandedSince
    // The clock now stands at 4012 ms, 4 s after the tick that found the pointer away. The hold
    // still stands here and has to be gone by 4036 ms, which leaves time for a further tick.
    rig.clock.advance(4s);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    rig.clock.advance(24ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
    QVERIFY(rig.coordinator.holds().empty());
    QVERIFY(rig.lines.contains(QStringLiteral("tenue : saisie levée par le filet des barres abandonnées")));
    QVERIFY(rig.panel.audits.contains(true));
}

void RevealTest::keyWindowKeepsStrandedSince()
{
    Rig rig;
    rig.open();
    rig.coordinator.setHold(PanelHold::Arranging, true);
    rig.pointer = QPointF(720, 800);
    rig.clock.advance(12ms);
    rig.panel.key = true;
    // Far longer than the 4 s after which a weak hold is released; being the key window is what
    // keeps the panel up. If that also reset strandedSince, the check after the next tick would
    // still find the panel open.
    rig.clock.advance(10s);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    // No longer key with the pointer still away: the old strandedSince releases on the next tick.
    rig.panel.key = false;
    rig.clock.advance(12ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
}

void RevealTest::keyboardShortcutHoldEndsWithThePanel()
{
    Rig rig;
    rig.coordinator.setHold(PanelHold::KeyboardShortcut, true);
    // Ties the hold to the panel's life. The dismissal below must drop the hold and also reset
    // this flag, or the next opening would inherit it.
    rig.coordinator.holdEndsWithPanel = true;
    rig.coordinator.reveal(QRectF(0, 0, 1440, 900));
    rig.pointer = QPointF(720, 800);
    // Longer than the 4 s that release Editing, with the pointer away all along: this hold does
    // not lapse that way.
    rig.clock.advance(5s);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    rig.coordinator.send(RevealEvent::DismissRequested);
    QVERIFY(rig.coordinator.holds().empty());
    QVERIFY(!rig.coordinator.holdEndsWithPanel);
}

// Opened from the tray's menu, the panel could only be closed with the hot key: its hold lasted
// as long as the panel, whatever the pointer, a click elsewhere or Escape did.
void RevealTest::openedAwayFromThePointer_data()
{
    QTest::addColumn<bool>("hotKey");
    QTest::addColumn<QString>("act");
    QTest::addColumn<bool>("closes");
    QTest::newRow("pointer stays at the tray") << false << "" << false;
    QTest::newRow("pointer enters, then leaves") << false << "enter, leave" << true;
    QTest::newRow("pointer enters and stays") << false << "enter" << false;
    QTest::newRow("click elsewhere") << false << "click" << true;
    QTest::newRow("click on the panel") << false << "click on panel" << false;
    QTest::newRow("the menu's own click, read after the open") << false << "early click" << false;
    QTest::newRow("Escape") << false << "escape" << true;
    // The hot key's open keeps its hold until the panel is dismissed.
    QTest::newRow("hot key, click elsewhere") << true << "click" << false;
    QTest::newRow("hot key, Escape") << true << "escape" << false;
}

void RevealTest::openedAwayFromThePointer()
{
    QFETCH(bool, hotKey);
    QFETCH(QString, act);
    QFETCH(bool, closes);
    Rig rig;
    QList<bool> awaiting;
    // Records each change, so the final comparison proves one switch on and one off, with no
    // repeats.
    rig.coordinator.onAwaitingPointerChanged = [&](bool on) { awaiting << on; };
    rig.pointer = QPointF(1420, 890); // at the tray, far from the panel
    const QRectF screen(0, 0, 1440, 900);
    if (hotKey) {
        rig.coordinator.setHold(PanelHold::KeyboardShortcut, true);
        rig.coordinator.holdEndsWithPanel = true;
        rig.coordinator.reveal(screen);
    } else {
        rig.coordinator.revealAwayFromPointer(screen);
    }
    // Sent before the clock moves at all, right after the open. The click must be ignored, as the
    // check one second later expects the panel still up.
    if (act == "early click")
        rig.coordinator.pointerPressed(false);
    rig.clock.advance(1s);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);

    // Rows are matched by how their text starts and ends: "enter" alone leaves the pointer on the
    // panel, "click on panel" passes true to pointerPressed(), and the empty row and "early click"
    // do nothing more here.
    if (act.startsWith("enter")) {
        rig.pointer = QPointF(720, 100);
        // Long enough for a tick even at the 250 ms pace of a held panel. That tick sees the
        // pointer on the panel and gives up both the hold and the waiting; from then on leaving
        // closes the panel as usual.
        rig.clock.advance(250ms);
        QVERIFY(rig.coordinator.holds().empty());
        QVERIFY(!rig.coordinator.awaitsPointer());
        if (act.endsWith("leave"))
            rig.pointer = QPointF(720, 800);
    } else if (act.startsWith("click")) {
        rig.coordinator.pointerPressed(act == "click on panel");
    } else if (act == "escape") {
        rig.coordinator.escapePressed();
    }
    rig.clock.advance(1s);
    QCOMPARE(rig.coordinator.state(), closes ? RevealState::Hidden : RevealState::Revealed);
    if (closes) {
        QVERIFY(rig.coordinator.holds().empty());
        QCOMPARE(awaiting, (QList<bool>{true, false}));
    }
    if (hotKey)
        QVERIFY(awaiting.isEmpty());
}

void RevealTest::stillPointerRestsTheWatch()
{
    Rig rig;
    rig.open();
    rig.clock.advance(12ms * 4); // four ticks: the last three see the same pointer
    QVERIFY(!rig.coordinator.isWatchResting());
    // The fifth tick is the fourth in a row to see an unmoved pointer, and that puts the watch to
    // rest.
    rig.clock.advance(12ms);
    QVERIFY(rig.coordinator.isWatchResting());
    // Resting: the next tick comes 48 ms later.
    rig.pointer = QPointF(730, 100);
    // The pointer has moved, but nobody has reported it and the next tick is 1 ms away, so the
    // watch still rests.
    rig.clock.advance(47ms);
    QVERIFY(rig.coordinator.isWatchResting());
    // A pointer event ticks at once and brings back 12 ms ticks.
    rig.pointer = QPointF(730, 900);
    rig.coordinator.pointerDidMove();
    QVERIFY(!rig.coordinator.isWatchResting());
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
}

void RevealTest::missingPanelIsDismissed()
{
    Rig rig;
    rig.open();
    rig.panel.appHidden = true;
    rig.clock.advance(12ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
    QVERIFY(rig.lines.contains(QStringLiteral("révélation : suivi — panneau absent en revealed (état)")));
    // Reconciliation catches it before a new event, too.
    rig.panel.appHidden = false;
    rig.open();
    rig.panel.visible = false;
    // The clock is not advanced after the panel vanishes, so no watch tick can have found it: the
    // environment event alone leads to the dismissal.
    rig.trigger.onEnvironmentChanged();
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
    QVERIFY(rig.lines.contains(QStringLiteral("révélation : réconciliation — revealed sans panneau à l'écran (état)")));
}

void RevealTest::shrinkingPanelKeepsTheFormerRectangle()
{
    Rig rig;
    rig.open();
    rig.pointer = QPointF(720, 200);
    rig.clock.advance(12ms);
    // The far edge drops from 238 to -10 + 200 = 190, which leaves the resting pointer at y = 200
    // outside through no move of its own.
    rig.panel.hover = QRectF(460, -10, 520, 200); // the page got smaller under the pointer
    rig.pointer = QPointF(720, 225); // outside the new rectangle, inside the former one
    // Longer than a 12 ms tick plus the 80 ms close delay, so a close wrongly started here would
    // have finished by the check.
    rig.clock.advance(120ms);
    QCOMPARE(rig.coordinator.state(), RevealState::Revealed);
    // Measured from the new edge the pointer is 240 - 190 = 50 out, enough to close at once.
    // Measured from the former edge it would be only 2 out, and the state would be Closing.
    rig.pointer = QPointF(720, 240); // out of the former one too: judged on the new one alone
    rig.coordinator.pointerDidMove();
    QCOMPARE(rig.coordinator.state(), RevealState::Hidden);
}

void RevealTest::secondRevealIsSwallowed()
{
    Rig rig;
    rig.open();
    const int presents = rig.panel.presents;
    // Already revealed, so the request must not present the panel again; it only leaves a trace
    // line.
    rig.coordinator.reveal(QRectF(0, 0, 1440, 900));
    QCOMPARE(rig.panel.presents, presents);
    QCOMPARE(rig.lines.last(), QStringLiteral("révélation : revealRequested avalé, déjà ouvert (état)"));
}

void RevealTest::landingPause_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("standard") << false << 370;
    QTest::newRow("reduced motion") << true << 170;
}

void RevealTest::landingPause()
{
    QFETCH(bool, reduced);
    QFETCH(int, pauseMs);
    Rig rig;
    // Set after the coordinator has started: it asks through the lambda when it needs the value,
    // so the change still counts.
    rig.reduced = reduced;
    rig.open();
    rig.coordinator.send(RevealEvent::DismissRequested);
    QCOMPARE(rig.trigger.indicator.state, EdgeIndicatorState::Landing);
    rig.clock.advance(std::chrono::milliseconds(pauseMs - 1));
    QCOMPARE(rig.trigger.indicator.state, EdgeIndicatorState::Landing);
    rig.clock.advance(1ms);
    QCOMPARE(rig.trigger.indicator.state, EdgeIndicatorState::Idle);
    QCOMPARE(rig.trigger.indicator.panelScreen, std::nullopt);
    QCOMPARE(rig.clock.pendingCount(), 0); // nothing armed while idle

    // A new reveal within the pause ends it at once.
    rig.open();
    rig.coordinator.send(RevealEvent::DismissRequested);
    // No time passes between the dismissal and this push, so the pause is still running when the
    // panel opens.
    rig.open();
    QVERIFY(!rig.coordinator.isLanding());
    QCOMPARE(rig.trigger.indicator.state, EdgeIndicatorState::Covered);
}

void RevealTest::holdTraceLines()
{
    Rig rig;
    rig.coordinator.setHold(PanelHold::FileDrop, true);
    rig.coordinator.setHold(PanelHold::Pin, true);
    rig.coordinator.setHold(PanelHold::Pin, true); // already held: no line
    rig.coordinator.setHold(PanelHold::FileDrop, false);
    // Comparing the full list also proves that the repeated pin left no line. The pin is named
    // before the file though it was taken later, so the listing does not follow the order of
    // taking. The removal line uses the minus sign U+2212, not a hyphen, hence the escape.
    QCOMPARE(rig.lines, (QStringList{QStringLiteral("tenue : + fichier tenu → fichier tenu"),
                                     QStringLiteral("tenue : + épingle → épingle, fichier tenu"),
                                     QStringLiteral("tenue : \u2212 fichier tenu → épingle")}));
}

// Guiless: a QCoreApplication is enough, since the trigger and the panel are fakes and no display
// is needed. The .moc file is included because the Q_OBJECT class is defined in this .cpp and not
// in a header.
QTEST_GUILESS_MAIN(RevealTest)
#include "tst_reveal.moc"
