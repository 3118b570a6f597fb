// The focus page, its header summary and the display modifier, offscreen over a real timer in fake
// time.
#include "FocusTestRig.h"
#include "modules/focus/FocusModule.h"
#include "support/AppDriving.h"
#include "support/QmlFixture.h"
#include "support/RecordingHaptics.h"
#include "support/RecordingSoundPlayer.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The member order is what keeps the pointers good: the module holds raw pointers to haptics and
// sounds, and as the last member it is destroyed first, while both of them and the rig are still
// there. Declaring module any earlier would leave it pointing at recorders that are already gone.
struct PageWorld {
    FocusRig rig;
    RecordingHaptics haptics;
    RecordingSoundPlayer sounds;
    std::unique_ptr<FocusModule> module;

    PageWorld()
    {
        module = std::make_unique<FocusModule>(rig.make());
        module->haptics = &haptics;
        module->sounds = &sounds;
    }
    FocusTimer& timer() { return *rig.timer; }
    // The page receives the module as a bare pointer under the name "module", so the returned
    // fixture must go before this world does. The tests get that by declaring the view after the
    // world, since locals die in reverse order.
    std::unique_ptr<QmlFixture> load(const QString& view)
    {
        return std::make_unique<QmlFixture>(QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Focus/%1.qml").arg(view)),
                                            QVariantMap{{QStringLiteral("module"), QVariant::fromValue(module.get())}});
    }
};

// The first item with this name in the visual tree below `root` (delegates have no object parent).
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    // The search goes depth first and the root itself counts as a match. A null root comes back as
    // null, and where two items share a name the one met first in child order wins.
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* findItem(const QmlFixture& view, const QString& name)
{
    return findItem(view.root(), name);
}

// Whether an item with this name is on screen: present, visible and not transparent up its chain.
bool shows(const QmlFixture& view, const QString& name)
{
    // A child's own opacity stays 1 when its parent is faded out, so the whole parent chain has to
    // be walked. A missing item skips the loop and gives false at the end. An item in the middle
    // of a fade still counts as shown, because only an opacity of exactly 0 hides it.
    auto* item = findItem(view, name);
    for (QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    }
    return item != nullptr;
}

// The offset is added in the item's own coordinates before mapping to the scene, so {60, 0} on the
// dial means 60 points right of its centre. The item is dereferenced unchecked and must not be
// null.
QPoint centreOf(QQuickItem* item, QPointF offset = {})
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2) + offset).toPoint();
}

} // namespace

// Every test builds a PageWorld of its own, so settings, recorded haptics and timer state do not
// carry over from one test or data row to the next.
class TestFocusViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useParisTime(); }

    void eachStateShowsItsButtons_data();
    void eachStateShowsItsButtons();
    void extendIsDisabledAtThreeHours();
    void dragAroundTheDialSetsTheLength();
    void theTrackRunsUnderTheKnob();
    void presetsAndSteppersWriteOnlyChanges();
    void todaySummaryAndSoundToggle();
    void twoDisplaysKeepTheTimerTicking();
    void displayFollowsTheReveal();
};

// The buttons column lists which of the five secondary buttons must show; the test expects the
// rest to be hidden. The presets column serves twice, as nextRow must show exactly when presetRow
// does not.
void TestFocusViews::eachStateShowsItsButtons_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("presets");
    QTest::newRow("idle") << "idle" << "Démarrer" << QStringList{} << true;
    QTest::newRow("just stopped") << "stopped" << "Démarrer" << QStringList{"undoButton"} << true;
    QTest::newRow("pending break") << "break" << "Démarrer la pause" << QStringList{"skipBreakButton"} << false;
    QTest::newRow("running") << "running" << "Pause" << QStringList{"extendButton", "skipButton", "stopButton"} << false;
    QTest::newRow("paused") << "paused" << "Reprendre" << QStringList{"extendButton", "skipButton", "stopButton"} << false;
}

void TestFocusViews::eachStateShowsItsButtons()
{
    QFETCH(QString, state);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QFETCH(bool, presets);
    PageWorld world;
    auto view = world.load("FocusPage");
    QVERIFY2(view->isReady(), view->errors());
    FocusTimer& timer = world.timer();
    // The state is reached after the page has loaded, so the page has to follow the timer's
    // changes and not merely read it once. Skipping a started focus phase gives the pending break:
    // it is next, but does not run until the primary button is clicked.
    if (state == "stopped") {
        timer.start();
        timer.stop();
    } else if (state == "break") {
        timer.start();
        timer.skip();
    } else if (state != "idle") {
        timer.start();
        if (state == "paused")
            timer.pause();
    }
    QTRY_COMPARE(findItem(*view, "primaryTitle")->property("text").toString(), title);
    // All five names are checked in every state, so a button left over from another state fails
    // the row too. The wait gives appearing and disappearing buttons time to settle.
    const QStringList all{"undoButton", "skipBreakButton", "extendButton", "skipButton", "stopButton"};
    for (const QString& name : all)
        QTRY_COMPARE_WITH_TIMEOUT(shows(*view, name), buttons.contains(name), 2000);
    QTRY_COMPARE(shows(*view, "presetRow"), presets);
    QTRY_COMPARE(shows(*view, "nextRow"), !presets);
    // The primary button drives the timer of its state.
    world.haptics.performed.clear();
    QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreOf(findItem(*view, "primaryButton")));
    // The list was emptied just before the click, so the single entry comes from the click and not
    // from the calls that set up the state.
    QCOMPARE(world.haptics.performed.size(), 1);
    // Only the running state pauses. In the four others the click must end with a running timer:
    // idle, stopped and pending break start one, and paused resumes.
    if (state == "running")
        QVERIFY(timer.isPaused());
    else
        QVERIFY(timer.isRunning());
}

void TestFocusViews::extendIsDisabledAtThreeHours()
{
    PageWorld world;
    auto view = world.load("FocusPage");
    QVERIFY2(view->isReady(), view->errors());
    // 10800 seconds are 180 minutes, the three hours at which extending ends.
    world.timer().start(10800);
    QTRY_VERIFY(shows(*view, "extendButton"));
    auto* extend = findItem(*view, "extendButton");
    QCOMPARE(extend->property("isEnabled").toBool(), false);
    // The click is sent even though the button reports itself disabled: the length must stay at
    // 10800 and not become 11100, which five more minutes would make it.
    QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreOf(extend));
    QCOMPARE(world.timer().currentLength(), 10800.0);
    QCOMPARE(extend->property("title").toString(), QStringLiteral("+5 min"));
}

void TestFocusViews::dragAroundTheDialSetsTheLength()
{
    PageWorld world;
    auto view = world.load("FocusPage");
    QVERIFY2(view->isReady(), view->errors());
    auto* dial = findItem(*view, "dial");
    QVERIFY(dial);
    QWindow* window = &view->window();
    // From 3 o'clock round to 6 o'clock: a quarter turn is 15 minutes.
    QTest::mousePress(window, Qt::LeftButton, {}, centreOf(dial, {60, 0}));
    // This first move goes one point outwards along the same direction, so the drag is under way
    // while its angle is still that of 3 o'clock.
    QTest::mouseMove(window, centreOf(dial, {61, 0}));
    // Eighteen steps of 5 degrees make the quarter turn. Each is worth 5 / 360 of 60 minutes,
    // about 0.83, so the drag passes every five-minute mark in turn instead of jumping over some.
    // Starting from 25 minutes, the 15 added give 40.
    for (int degrees = 5; degrees <= 90; degrees += 5) {
        // The angle runs clockwise from 12 o'clock and y grows downwards, hence sine for x and
        // minus cosine for y. At 0 degrees of travel this is (60, 0); at 90 it is (0, 60), the
        // point where the button is released.
        const double a = qDegreesToRadians(90.0 + degrees);
        QTest::mouseMove(window, centreOf(dial, {60 * std::sin(a), -60 * std::cos(a)}));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(dial, {0, 60}));
    QCOMPARE(world.timer().settings().focusMinutes, qint64(40));
    // Ticks at 30, 35 and 40.
    QCOMPARE(world.haptics.performed.count(HapticFeedback::Pattern::LevelChange), 3);
    QCOMPARE(findItem(*view, "clock")->property("text").toString(), QStringLiteral("40:00"));
    // While a phase runs the dial does not turn.
    world.timer().start();
    // This drag covers a half turn, worth 30 minutes, so a dial that still listened would clearly
    // move the setting away from 40.
    QTest::mousePress(window, Qt::LeftButton, {}, centreOf(dial, {60, 0}));
    QTest::mouseMove(window, centreOf(dial, {0, 60}));
    QTest::mouseMove(window, centreOf(dial, {-60, 0}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(dial, {-60, 0}));
    QCOMPARE(world.timer().settings().focusMinutes, qint64(40));
}

// The track used to be drawn at radius 57 (its canvas cut the stroke's outer half), so the knob,
// at radius 60, rode on its outer edge. The 6-point band now spans radii 57 to 63.
void TestFocusViews::theTrackRunsUnderTheKnob()
{
    PageWorld world;
    auto view = world.load("FocusPage");
    QVERIFY2(view->isReady(), view->errors());
    // A black window gives the empty background a grey value near 0, which is what the brightness
    // threshold below relies on.
    view->window().setColor(Qt::black);
    auto* dial = findItem(*view, "dial");
    QVERIFY(dial);
    const QImage picture = restingPicture(view->window()); // once the arc has appeared
    const QPointF centre = dial->mapToScene(QPointF(dial->width() / 2, dial->height() / 2));
    // The picture can hold more pixels than the window has points, so positions are scaled before
    // a pixel is read. At a scale of 2, a point at x = 150.5 is read from pixel 301.
    const qreal scale = picture.width() / qreal(view->window().width());
    // Along 3 o'clock, where no text and no knob lie: the band's brightness at each radius.
    // The pixel whose area holds the point at that radius.
    auto lit = [&](qreal radius) {
        const QPointF at = (centre + QPointF(radius, 0)) * scale;
        return qGray(picture.pixel(int(std::floor(at.x())), int(std::floor(at.y())))) > 8;
    };
    // Two samples lie just inside the band's edges and one on the knob's path. The outside samples
    // below keep two points of distance, so that the smoothed edge of the stroke does not count as
    // drawn.
    for (const qreal radius : {57.2, 60.0, 62.7})
        QVERIFY2(lit(radius), qPrintable(QStringLiteral("nothing drawn at radius %1").arg(radius)));
    for (const qreal radius : {55.0, 65.0})
        QVERIFY2(!lit(radius), qPrintable(QStringLiteral("drawn at radius %1").arg(radius)));
}

void TestFocusViews::presetsAndSteppersWriteOnlyChanges()
{
    PageWorld world;
    auto view = world.load("FocusPage");
    QVERIFY2(view->isReady(), view->errors());
    QWindow* window = &view->window();
    QTRY_VERIFY(shows(*view, "presetRow"));
    // The spy is attached after the page has loaded, so only what the clicks write is counted.
    QSignalSpy written(world.rig.defaults.get(), &Defaults::changed);
    QQuickItem* preset = findItem(*view, "preset45");
    QVERIFY(preset);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(preset));
    QCOMPARE(world.timer().settings().focusMinutes, qint64(45));
    // The second click picks the length that is already set. It still gives its haptic, hence two
    // of them, but writes nothing, hence one change. The preset is looked up afresh, so the click
    // does not depend on the first delegate having survived.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(findItem(*view, "preset45")));
    QCOMPARE(written.count(), 1);
    QCOMPARE(world.haptics.performed.count(HapticFeedback::Pattern::Alignment), 2);
    // The short break's minus stops at 1 and turns disabled there.
    world.timer().setLength(FocusPhase::ShortBreak, 2);
    auto* pod = findItem(*view, "shortBreakPod");
    QVERIFY(pod);
    // The search starts at the pod and not at the page, so it cannot pick up an item of the same
    // name elsewhere.
    auto* down = findItem(pod, "podDown");
    QVERIFY(down);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(down));
    QCOMPARE(world.timer().settings().shortBreakMinutes, qint64(1));
    QTRY_COMPARE(down->property("isEnabled").toBool(), false);
    // From 2 the first click went down to 1; this one lands on the disabled button and must not
    // reach 0.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(down));
    QCOMPARE(world.timer().settings().shortBreakMinutes, qint64(1));
    QCOMPARE(findItem(pod, "podValue")->property("text").toString(), QStringLiteral("1 min"));
    // The auto-start switch writes the setting.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(findItem(*view, "autoSwitch")));
    QVERIFY(world.timer().settings().autoStartsNext);
}

void TestFocusViews::todaySummaryAndSoundToggle()
{
    PageWorld world;
    // 119 seconds is one short of two minutes, yet the summary must read "1 min": minutes are
    // rounded down. The session is booked before the view loads, so the view has to show it from
    // the start.
    world.timer().account(true, world.rig.now(), 119);
    auto view = world.load("FocusTodayView");
    QVERIFY2(view->isReady(), view->errors());
    QCOMPARE(findItem(*view, "todaySessions")->property("text").toString(), QStringLiteral("1"));
    QCOMPARE(findItem(*view, "todayMinutes")->property("text").toString(), QStringLiteral("1 min"));
    auto* toggle = findItem(*view, "soundToggle");
    QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreOf(toggle));
    QVERIFY(world.timer().settings().isMuted);
    // Muting is silent; only turning the sound back on plays a sample, so after both clicks the
    // list holds exactly one name.
    QCOMPARE(world.sounds.played, QStringList{});
    QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreOf(toggle));
    QVERIFY(!world.timer().settings().isMuted);
    QCOMPARE(world.sounds.played, QStringList{"Glass"});
    // The stored settings are decoded as well, which shows that the toggle reached the defaults
    // and not only the timer in memory.
    QCOMPARE(FocusJson::decodeSettings(world.rig.stored(FocusTimer::kSettingsKey))->isMuted, false);
}

void TestFocusViews::twoDisplaysKeepTheTimerTicking()
{
    PageWorld world;
    FocusTimer& timer = world.timer();
    QmlFixture view(R"(
        import QtQuick
        import Zarn.Focus
        Item {
            required property FocusTimer timer
            width: 10; height: 10
            property bool first: true
            property bool second: true
            Loader { objectName: "first"; active: parent.first; sourceComponent: FocusTimerDisplay { timer: root.timer } }
            Loader { objectName: "second"; active: parent.second; sourceComponent: FocusTimerDisplay { timer: root.timer } }
            id: root
        })",
                    {{"timer", QVariant::fromValue(&timer)}});
    QVERIFY2(view.isReady(), view.errors());
    QCOMPARE(timer.watchers().size(), 2);
    timer.start();
    // While at least one display watches, the timer has to wake within a second; the extra 0.005
    // is tolerance.
    QVERIFY(timer.nextTickDelay()->delay <= 1.005);
    view.root()->setProperty("first", false);
    // An inactive Loader disposes of its item through the event loop, so the watcher leaves a
    // little later and the count has to be waited for.
    QTRY_COMPARE(timer.watchers().size(), 1);
    QVERIFY(timer.nextTickDelay()->delay <= 1.005);
    view.root()->setProperty("second", false);
    QTRY_COMPARE(timer.watchers().size(), 0);
    // With nobody watching, the next wake-up is the end of the phase. The exact comparison works
    // because fake time does not move between the two calls.
    QCOMPARE(timer.nextTickDelay()->delay, *timer.remainingTime());
}

void TestFocusViews::displayFollowsTheReveal()
{
    PageWorld world;
    FocusTimer& timer = world.timer();
    QmlFixture view(R"(
        import QtQuick
        import Zarn.Focus
        Item {
            id: root
            required property FocusTimer timer
            property bool revealed: false
            width: 10; height: 10
            FocusTimerDisplay { timer: root.timer; revealed: root.revealed }
        })",
                    {{"timer", QVariant::fromValue(&timer)}});
    QVERIFY2(view.isReady(), view.errors());
    // On screen in a hidden panel: no watcher.
    QCOMPARE(timer.watchers().size(), 0);
    // The beat is compared with its value here, as only the increase matters: one for each reveal
    // and none for hiding, so beat + 2 at the end.
    const int beat = timer.beat();
    view.root()->setProperty("revealed", true);
    // No waiting here: the watcher has to be registered by the time the property change returns.
    QCOMPARE(timer.watchers().size(), 1);
    QCOMPARE(timer.beat(), beat + 1);
    view.root()->setProperty("revealed", false);
    QCOMPARE(timer.watchers().size(), 0);
    view.root()->setProperty("revealed", true);
    QCOMPARE(timer.beat(), beat + 2);
}

// This macro creates a GUI application, which the windows and mouse events above need.
QTEST_MAIN(TestFocusViews)
#include "tst_focusviews.moc"
