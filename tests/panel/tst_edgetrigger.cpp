/*
 * Checks the edge trigger and the file-drag monitor against fakes and a manual clock, without a
 * display or real waiting. The trigger tests use Rig, whose move and click travel through
 * FakeMonitor to the controller and come back as words in events; the far-event test wires its own
 * controller to count pointer reads. The drag tests use DragRig, which updates the fake pointer
 * and then hands the event straight to FileDragMonitor. In both, the order of the recorded events
 * is part of what is checked.
 */
#include "PanelFakes.h"

#include "panel/EdgeTriggerController.h"
#include "panel/FileDragMonitor.h"
#include "platform/Clock.h"
#include "support/TestDefaults.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

class EdgeTriggerTest : public QObject {
    Q_OBJECT
private slots:
    void pushReduction();
    void clickSilencesTheBand();
    void fusedScreensCountHorizontalMovement();
    void systemNotifications_data();
    void systemNotifications();
    void screensChangedRetestsWithoutEntering();
    void farEventShortcut_data();
    void farEventShortcut();

    void fileDragEntersAndLeaves();
    void textDragNeverEnters();
    void dragBeforeAnyPressIsIgnored();
    void holdZoneKeepsTheDrag();
    void watchdogEndsALostDrag();
    void pasteboardReadOncePerChange();

private:
    // The trigger is declared last because it is built from references to the members above it and
    // is destroyed before them.
    struct Rig {
        ManualClock clock;
        test::TestDefaults defaults;
        FakeScreens screens;
        FakeMonitor monitor;
        FakeIndicator indicator;
        QPointF pointer{720, 400};
        // Left empty, so the window system offers no location of its own for an event; the
        // far-event test covers the case where it does.
        std::optional<QPointF> system;
        QStringList events;
        EdgeTriggerController trigger{{clock, *defaults, screens, monitor, indicator, [this] { return pointer; },
                                       [this](const PointerEvent&) { return system; }}};
        explicit Rig(const QString& edge = {})
        {
            // Written before start(). Without an edge the preference stays unset, and the tests
            // then find the band at the bottom, near y = 0.
            if (!edge.isEmpty())
                defaults->set(kPanelEdgeKey, edge);
            trigger.trace = nullptr;
            trigger.onPointerEntered = [this](QRectF) { events << "entered"; };
            trigger.onPointerPushed = [this](QRectF) { events << "pushed"; };
            trigger.onPointerExited = [this] { events << "exited"; };
            trigger.start();
        }
        // The deltas are given apart from the position, so a test can push against an edge where
        // the pointer no longer moves. Only the x of dxdy is used; the vertical delta is dy.
        void move(QPointF to, double dy, QPointF dxdy = {})
        {
            // Moved before the event is sent, so that the pointer callback and the event agree on
            // the place.
            pointer = to;
            monitor.send({PointerEvent::Kind::Moved, dxdy.x(), dy, to});
        }
        void click(QWindow* window = nullptr) { monitor.send({PointerEvent::Kind::LeftDown, 0, 0, pointer, window}); }
    };
};

// A push needs 10 points of movement inside the band. The entering move's 397 are left out, then 9
// + 1 reach 10 and push once. The total starts again from zero, and four moves of 2.5 give the
// second push.
void EdgeTriggerTest::pushReduction()
{
    Rig rig;
    rig.move({720, 3}, -397); // entering does not count
    rig.move({720, 0}, -9);
    QCOMPARE(rig.events, QStringList{"entered"});
    rig.move({720, 0}, -1);
    QCOMPARE(rig.events, (QStringList{"entered", "pushed"}));
    for (int i = 0; i < 4; ++i)
        rig.move({720, 0}, i % 2 ? 2.5 : -2.5); // either direction counts
    QCOMPARE(rig.events, (QStringList{"entered", "pushed", "pushed"}));
    rig.move({720, 50}, 50);
    QCOMPARE(rig.events.last(), QStringLiteral("exited"));
    // Leaving also drops the movement counted so far, so a later visit starts from nothing.
    QCOMPARE(rig.trigger.state(), EdgeTriggerState{});
}

// A click on one of the application's windows leaves the band listening; a click elsewhere reports
// an exit and silences the band until the pointer leaves it.
void EdgeTriggerTest::clickSilencesTheBand()
{
    Rig rig;
    rig.trigger.isApplicationWindow = [](QWindow* window) { return window != nullptr; };
    rig.move({720, 2}, -5);
    // The pointer is only compared with null by the hook above, never dereferenced, so a made-up
    // value will do.
    rig.click(reinterpret_cast<QWindow*>(1)); // on the panel or a wing
    QCOMPARE(rig.events, QStringList{"entered"});
    rig.click();
    QCOMPARE(rig.events, (QStringList{"entered", "exited"}));
    // Fifty points in all, enough for five pushes if the band were still listening.
    for (int i = 0; i < 5; ++i)
        rig.move({720, 0}, -10);
    QCOMPARE(rig.events.size(), 2);
    rig.move({720, 300}, 300); // leaving lifts the silence without an event
    QCOMPARE(rig.events.size(), 2);
    QVERIFY(!rig.trigger.state().isSuppressed);
    rig.move({720, 1}, -299);
    QCOMPARE(rig.events.last(), QStringLiteral("entered"));
}

// On a fused screen both axes count, as a sum of absolute values: 6, then 2 + 2, makes 10 and
// pushes. A straight-line distance would give only about 8.8.
void EdgeTriggerTest::fusedScreensCountHorizontalMovement()
{
    ScreenInfo housing{QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 950), 32};
    Rig rig("top");
    rig.screens.set({housing});
    QVERIFY(rig.trigger.isFused());
    rig.move({756, 980}, 20);
    rig.move({756, 980}, 0, {6, 0});
    rig.move({756, 980}, -2, {2, 0});
    QCOMPARE(rig.events, (QStringList{"entered", "pushed"}));
    // A click inside the housing is for the application: the band keeps listening.
    rig.trigger.isApplicationWindow = [](QWindow*) { return false; };
    // No window is passed and the hook answers false, which in an ordinary band would silence it.
    rig.click();
    QVERIFY(rig.trigger.state().isInsideBand);
}

void EdgeTriggerTest::systemNotifications_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<bool>("liftsSilence");
    QTest::newRow("top") << "top" << true;
    QTest::newRow("bottom") << "bottom" << false;
    QTest::newRow("left counts as bottom") << "left" << false;
}

// The click leaves the pointer in the band but silenced. The desktop notification then restarts
// the monitor and tests the pointer again: at the top the silence lifts and the pointer counts as
// inside, at the bottom the silence stays.
void EdgeTriggerTest::systemNotifications()
{
    QFETCH(QString, edge);
    QFETCH(bool, liftsSilence);
    Rig rig(edge);
    // One point in from the edge: 899 of 900 at the top, 1 at the bottom.
    const QPointF band = edge == "top" ? QPointF(720, 899) : QPointF(720, 1);
    rig.move(band, 5);
    rig.click();
    QVERIFY(rig.trigger.state().isSuppressed);
    int environment = 0;
    rig.trigger.onEnvironmentChanged = [&] { ++environment; };
    rig.trigger.handleSystemNotification(SystemNotification::ActiveSpaceDidChange);
    QCOMPARE(environment, 1);
    // One start from the Rig and one from the notification; FakeMonitor counts the second only
    // because the trigger stopped it first.
    QCOMPARE(rig.monitor.starts, 2); // restarted
    QCOMPARE(rig.trigger.state().isSuppressed, !liftsSilence);
    QCOMPARE(rig.trigger.state().isInsideBand, liftsSilence); // no entered event either way
    QCOMPARE(rig.events, (QStringList{"entered", "exited"}));
    int unhides = 0;
    rig.trigger.unhideApplication = [&] { ++unhides; };
    // Hiding the application only asks for it to be shown again; the pointer watch is not
    // restarted.
    rig.trigger.handleSystemNotification(SystemNotification::ApplicationDidHide);
    QCOMPARE(unhides, 1);
    QCOMPARE(rig.monitor.starts, 2);
}

// The pointer is placed without an event, so only the screen change can reveal that it is in a
// band. x = 2000 lies on the second screen, which spans 1440 to 2720.
void EdgeTriggerTest::screensChangedRetestsWithoutEntering()
{
    Rig rig;
    int changes = 0;
    rig.trigger.onScreensChanged = [&] { ++changes; };
    rig.pointer = QPointF(2000, 1);
    rig.screens.set({{QRectF(0, 0, 1440, 900), {}}, {QRectF(1440, 0, 1280, 800), {}}});
    QCOMPARE(changes, 1);
    QCOMPARE(rig.trigger.bands().size(), 2);
    QVERIFY(rig.trigger.state().isInsideBand);
    QVERIFY(rig.events.isEmpty());
    // Already inside without an entered event, so this move is not an entry and its 10 points
    // count in full.
    rig.move({2000, 0}, -10);
    QCOMPARE(rig.events, QStringList{"pushed"});
}

// One far event that disagreed with the window system (the pointer warped) turned the shortcut
// off for the rest of the session: every later move read the pointer again.
void EdgeTriggerTest::farEventShortcut_data()
{
    // The distance between the place the event carries and the one the window system reports: 1 is
    // tolerated, 1.5 is not.
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("disagrees");
    QTest::newRow("1 pt agrees") << 1.0 << false;
    QTest::newRow("1.5 pt disagrees") << 1.5 << true;
}

void EdgeTriggerTest::farEventShortcut()
{
    QFETCH(double, offset);
    QFETCH(bool, disagrees);
    ManualClock clock;
    test::TestDefaults defaults;
    FakeScreens screens;
    FakeMonitor monitor;
    FakeIndicator indicator;
    const QPointF far(100, 700);
    int reads = 0;
    // Read by reference at each event, so the test can later make the window system agree again.
    std::optional<QPointF> system = far + QPointF(0, offset);
    EdgeTriggerController trigger{{clock, *defaults, screens, monitor, indicator,
                                   [&] {
                                       ++reads;
                                       return far;
                                   },
                                   [&](const PointerEvent&) { return system; }}};
    QStringList lines;
    trigger.trace = [&](const QString& line) { lines << line; };
    trigger.start();
    const auto send = [&] { monitor.send({PointerEvent::Kind::Moved, 0, 3, far}); };
    // Starting may read the pointer too; only reads caused by the moves are to be counted.
    reads = 0;
    send();
    // Holds in both rows: a single disagreement must not end the trust in event locations.
    QVERIFY(trigger.trustsEventLocation());
    // The disagreeing move is handled on the pointer's real place; the others are skipped.
    QCOMPARE(reads, disagrees ? 1 : 0);
    // The gap of 1.5 appears in the trace as 1 pt. When the two places agree, nothing is traced.
    QCOMPARE(lines, disagrees ? QStringList{QStringLiteral("bande : position des événements démentie de 1 pt — estimation recalée")}
                              : QStringList{});
    // The server's answer anchored the estimate again: the next 63 far moves read nothing.
    system = far;
    for (int i = 0; i < 63; ++i)
        send();
    QCOMPARE(reads, disagrees ? 1 : 0);
}

namespace {
// The monitor comes after the objects it refers to. The fake pasteboard starts at count 0 and
// offering no files, so a test must change both to imitate a file drag.
struct DragRig {
    ManualClock clock;
    test::TestDefaults defaults;
    FakeScreens screens;
    FakePointer pointer;
    FakePasteboard pasteboard;
    FileDragMonitor monitor{{clock, *defaults, screens, pointer, pasteboard}};
    QStringList events;
    DragRig()
    {
        monitor.onEnterEdge = [this](QRectF frame) { events << QStringLiteral("enter %1").arg(frame.width()); };
        monitor.onLeaveEdge = [this] { events << "leave"; };
    }
    void press()
    {
        // The button state is set as well as the event sent, because the watchdog looks at the
        // state when no event comes.
        pointer.leftDown = true;
        monitor.handleEvent({PointerEvent::Kind::LeftDown});
    }
    void drag(QPointF to)
    {
        pointer.position = to;
        monitor.handleEvent({PointerEvent::Kind::LeftDragged});
    }
    void release()
    {
        pointer.leftDown = false;
        monitor.handleEvent({PointerEvent::Kind::LeftUp});
    }
};
} // namespace

// An unknown offer is not final: the monitor asks again on the next move though the change count
// is still 1. Entry happens between 120 and 110 points from the bottom edge, and is reported once,
// with the screen's width, until the drag leaves.
void EdgeTriggerTest::fileDragEntersAndLeaves()
{
    DragRig rig;
    rig.press();
    rig.pasteboard.count = 1; // the drag source took the pasteboard
    rig.pasteboard.files = std::nullopt; // its offer is not known yet
    rig.drag({700, 500});
    rig.pasteboard.files = true;
    rig.drag({700, 120});
    QVERIFY(rig.events.isEmpty());
    rig.drag({700, 110});
    QCOMPARE(rig.events, QStringList{"enter 1440"});
    rig.drag({700, 40});
    rig.drag({700, 300});
    QCOMPARE(rig.events, (QStringList{"enter 1440", "leave"}));
    rig.drag({700, 20});
    rig.release();
    QCOMPARE(rig.events, (QStringList{"enter 1440", "leave", "enter 1440", "leave"}));
    // Release must also cancel the watchdog, or its timer would still be pending here.
    QCOMPARE(rig.clock.pendingCount(), 0);
}

// The first drag changes the pasteboard but offers no files. In the second the count is still 1,
// as it was at the press, so the offer of files belongs to an earlier drag and is ignored.
void EdgeTriggerTest::textDragNeverEnters()
{
    DragRig rig;
    rig.press();
    rig.pasteboard.count = 1;
    rig.drag({700, 20});
    rig.drag({700, 10});
    rig.release();
    // Selecting text or moving a window: the pasteboard never changes after the press.
    rig.press();
    rig.pasteboard.files = true;
    rig.drag({700, 10});
    QVERIFY(rig.events.isEmpty());
}

// Without a press there is no earlier count to compare with, so a count of 5 proves nothing about
// this drag.
void EdgeTriggerTest::dragBeforeAnyPressIsIgnored()
{
    DragRig rig;
    rig.pasteboard.count = 5;
    rig.pasteboard.files = true;
    rig.drag({700, 10});
    QVERIFY(rig.events.isEmpty());
}

// Once the drag has entered, the hold zone keeps it beyond the entry zone. The rectangle spans y =
// 638 to 900, so 650 is still held and 600 leaves.
void EdgeTriggerTest::holdZoneKeepsTheDrag()
{
    DragRig rig;
    rig.defaults->set(kPanelEdgeKey, "top");
    rig.monitor.holdZone = [] { return std::optional(QRectF(460, 638, 520, 262)); };
    rig.press();
    rig.pasteboard.count = 1;
    rig.pasteboard.files = true;
    rig.drag({700, 500}); // outside the top zone and not yet over the edge: the hold zone doesn't count
    QVERIFY(rig.events.isEmpty());
    rig.drag({700, 850});
    rig.drag({700, 650}); // below the zone, inside the panel
    QCOMPARE(rig.events, QStringList{"enter 1440"});
    rig.drag({700, 600});
    QCOMPARE(rig.events.last(), QStringLiteral("leave"));
}

void EdgeTriggerTest::watchdogEndsALostDrag()
{
    DragRig rig;
    rig.press();
    rig.pasteboard.count = 1;
    rig.pasteboard.files = true;
    rig.drag({700, 10});
    rig.clock.advance(5s); // the button held still: the drag lives on
    QCOMPARE(rig.events, QStringList{"enter 1440"});
    // Only the state changes and no event is sent, so nothing but the watchdog's own check can end
    // the drag.
    rig.pointer.leftDown = false; // released where no button-up reached us
    rig.clock.advance(700ms);
    QCOMPARE(rig.events, (QStringList{"enter 1440", "leave"}));
    QCOMPARE(rig.clock.pendingCount(), 0);
}

// A definite answer is kept for as long as the change count stays the same: ten moves, one read.
// Only an unknown answer is asked for again.
void EdgeTriggerTest::pasteboardReadOncePerChange()
{
    DragRig rig;
    rig.press();
    rig.pasteboard.count = 1;
    rig.pasteboard.files = false;
    for (int i = 0; i < 10; ++i)
        rig.drag({700, 10.0 + i});
    QCOMPARE(rig.pasteboard.reads, 1);
    QVERIFY(rig.events.isEmpty());
}

// No GUI application is created: these tests handle windows as bare pointers and never open one.
QTEST_GUILESS_MAIN(EdgeTriggerTest)
#include "tst_edgetrigger.moc"
