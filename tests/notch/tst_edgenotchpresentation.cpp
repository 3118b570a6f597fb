/*
 * Drives an EdgeNotchPresentation through its setters and checks what it derives from them: flags,
 * wing contents, covering and indicator visibility. The tests that use one build their own
 * instance, because some results depend on the order of earlier calls and not just on the last
 * value. Signal spies count notifications right after the setters, without waiting, so the signals
 * must be emitted within the call. The functions ending in _data supply rows that the test of the
 * same name fetches by column name.
 */
#include "notch/EdgeNotchPresentation.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;

using State = EdgeIndicatorState;
using Wing = NotchWingContent;

class EdgeNotchPresentationTest : public QObject {
    Q_OBJECT
private slots:
    void swellIsHeldOnlyFromArmed_data();
    void swellIsHeldOnlyFromArmed();
    void sameStateNotifiesNothingButRunsTheSwellRule();
    void derivedFlagsFollowTheirSources();
    void artworkOfTheSameGenerationIsStoredSilently();
    void wings_data();
    void wings();
    void wingsChangedOnlyWhenTheyDo();
    void covering_data();
    void covering();
    void indicatorRules();
    void wingContentRawValues();
};

// Each row lists the states in the order they are sent, since the result depends on the path.
// Armed then Covered gives true, while Idle then Covered gives false, although both end in
// Covered.
void EdgeNotchPresentationTest::swellIsHeldOnlyFromArmed_data()
{
    QTest::addColumn<QList<State>>("states");
    QTest::addColumn<bool>("holds");
    QTest::newRow("covered after armed") << QList{State::Armed, State::Covered} << true;
    // A repeated Covered must keep the hold. A rule that looked only at the state just before
    // would see Covered, not Armed, and let go.
    QTest::newRow("covered again") << QList{State::Armed, State::Covered, State::Covered} << true;
    QTest::newRow("then landing") << QList{State::Armed, State::Covered, State::Landing} << false;
    QTest::newRow("then idle") << QList{State::Armed, State::Covered, State::Idle} << false;
    QTest::newRow("covered after idle") << QList{State::Idle, State::Covered} << false;
    QTest::newRow("covered after landing") << QList{State::Landing, State::Covered} << false;
    // Armed by itself holds nothing; the hold begins with the step from Armed to Covered.
    QTest::newRow("armed alone") << QList{State::Armed} << false;
}

void EdgeNotchPresentationTest::swellIsHeldOnlyFromArmed()
{
    QFETCH(QList<State>, states);
    QFETCH(bool, holds);
    // A fresh object for each row keeps the history of one row out of the next.
    EdgeNotchPresentation notch;
    for (State state : states)
        notch.setState(state);
    QCOMPARE(notch.holdsSwell(), holds);
}

void EdgeNotchPresentationTest::sameStateNotifiesNothingButRunsTheSwellRule()
{
    EdgeNotchPresentation notch;
    notch.setState(State::Armed);
    // The spies are attached after the first move to Armed, so that move is not counted.
    QSignalSpy state(&notch, &EdgeNotchPresentation::stateChanged);
    QSignalSpy swell(&notch, &EdgeNotchPresentation::holdsSwellChanged);
    notch.setState(State::Armed);
    QCOMPARE(state.count(), 0);
    notch.setState(State::Covered);
    notch.setState(State::Covered);
    // Three calls were made under the spies, but only Armed to Covered is a change. The swell flag
    // likewise turned true once and stayed so on the repeated Covered.
    QCOMPARE(state.count(), 1);
    QCOMPARE(swell.count(), 1);
    QVERIFY(notch.holdsSwell());
}

// The boolean flags tell whether an optional value is present, not how large it is. Their signals
// must therefore fire only when a value comes or goes, while the signal of the value itself fires
// on each different value.
void EdgeNotchPresentationTest::derivedFlagsFollowTheirSources()
{
    EdgeNotchPresentation notch;
    QSignalSpy progress(&notch, &EdgeNotchPresentation::progressChanged);
    QSignalSpy playing(&notch, &EdgeNotchPresentation::isPlayingChanged);
    notch.setProgress(0.25);
    QVERIFY(notch.isPlaying());
    notch.setProgress(0.5);
    notch.setProgress(0.5);
    // 0.25 and 0.5 are two changes and the second 0.5 is none. Playing turned true at 0.25 and did
    // not change after that.
    QCOMPARE(progress.count(), 2);
    QCOMPARE(playing.count(), 1);
    // Clearing the value, not setting it to 0, is what ends playing.
    notch.setProgress(std::nullopt);
    QVERIFY(!notch.isPlaying());
    QCOMPARE(playing.count(), 2);
    QVERIFY(notch.progressValue().isNull());

    QSignalSpy session(&notch, &EdgeNotchPresentation::hasFocusSessionChanged);
    notch.setFocusProgress(1.0);
    // Going from 1.0 to 0.9 stays within one session, so the session signal stays at one.
    notch.setFocusProgress(0.9);
    QVERIFY(notch.hasFocusSession());
    QCOMPARE(session.count(), 1);

    QSignalSpy running(&notch, &EdgeNotchPresentation::isTimerRunningChanged);
    QSignalSpy timer(&notch, &EdgeNotchPresentation::timerChanged);
    notch.setTimer(NotchTimerReading{QStringLiteral("24:59"), 0.99});
    // Readings are compared by value: the same label and fraction in a new object notify nothing.
    // The next one differs, which makes two timer signals but a single start of running.
    notch.setTimer(NotchTimerReading{QStringLiteral("24:59"), 0.99});
    notch.setTimer(NotchTimerReading{QStringLiteral("24:58"), 0.98});
    QCOMPARE(timer.count(), 2);
    QCOMPARE(running.count(), 1);
    notch.setTimer(std::nullopt);
    QVERIFY(!notch.isTimerRunning());
}

// Artwork is announced by its numbers, not its pixels. A caller with a new picture has to change a
// number as well, or listeners to artworkChanged hear nothing.
void EdgeNotchPresentationTest::artworkOfTheSameGenerationIsStoredSilently()
{
    EdgeNotchPresentation notch;
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QSignalSpy artwork(&notch, &EdgeNotchPresentation::artworkChanged);
    notch.setArtwork(NotchArtwork{7, red, 2});
    // Both numbers match the previous call, so the blue picture replaces the red one without a
    // signal.
    notch.setArtwork(NotchArtwork{7, blue, 2});
    QCOMPARE(artwork.count(), 1);
    QCOMPARE(notch.artwork()->image.pixelColor(0, 0), QColor(Qt::blue));
    // Here only the last number differs, from 2 to 1, and that is enough to notify.
    notch.setArtwork(NotchArtwork{7, blue, 1});
    QCOMPARE(artwork.count(), 2);
}

// Wings need both ready and appeared. After that music fills the first wing with artwork, and the
// second goes to the timer if there is one, else to the equalizer unless conserving.
void EdgeNotchPresentationTest::wings_data()
{
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("appeared");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("conserving");
    QTest::addColumn<NotchWings>("wings");
    const NotchWings none;
    QTest::newRow("not ready") << false << true << true << true << false << none;
    QTest::newRow("not appeared") << true << false << true << true << false << none;
    // The timer takes the place the equalizer would have.
    QTest::newRow("music and focus") << true << true << true << true << false << NotchWings{Wing::Artwork, Wing::Timer};
    QTest::newRow("music") << true << true << true << false << false << NotchWings{Wing::Artwork, Wing::Equalizer};
    // Conserving removes only the equalizer; the artwork stays and the second wing is empty.
    QTest::newRow("music, conserving") << true << true << true << false << true << NotchWings{Wing::Artwork, {}};
    QTest::newRow("focus alone") << true << true << false << true << false << NotchWings{{}, Wing::Timer};
    QTest::newRow("nothing") << true << true << false << false << false << none;
}

void EdgeNotchPresentationTest::wings()
{
    QFETCH(bool, ready);
    QFETCH(bool, appeared);
    QFETCH(bool, playing);
    QFETCH(bool, timer);
    QFETCH(bool, conserving);
    QFETCH(NotchWings, wings);
    EdgeNotchPresentation notch;
    notch.setReady(ready);
    notch.setHasAppeared(appeared);
    // Progress and timer are left unset when their column is false, because the presence of a
    // value is what counts; 0.3 itself has no influence on the wings.
    if (playing)
        notch.setProgress(0.3);
    if (timer)
        notch.setTimer(NotchTimerReading{QStringLiteral("10:00"), 0.4});
    notch.setConserving(conserving);
    QCOMPARE(notch.wings(), wings);
}

void EdgeNotchPresentationTest::wingsChangedOnlyWhenTheyDo()
{
    EdgeNotchPresentation notch;
    QSignalSpy wings(&notch, &EdgeNotchPresentation::wingsChanged);
    notch.setProgress(0.1); // not ready: still no wings
    notch.setReady(true);
    QCOMPARE(wings.count(), 0);
    // The last missing condition is met here, so the wings go from none to artwork and equalizer
    // in one change.
    notch.setHasAppeared(true);
    QCOMPARE(wings.count(), 1);
    notch.setProgress(0.2); // still artwork and equalizer
    QCOMPARE(wings.count(), 1);
    notch.setConserving(true);
    QCOMPARE(wings.count(), 2);
    // The outer parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    QCOMPARE(notch.wings(), (NotchWings{Wing::Artwork, {}}));
}

// Covering needs the state Covered or Landing, and the two screens must not be known to differ. A
// missing screen on either side counts as a match.
void EdgeNotchPresentationTest::covering_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<std::optional<QRectF>>("panelScreen");
    QTest::addColumn<std::optional<QRectF>>("screen");
    QTest::addColumn<bool>("covering");
    const QRectF main(0, 0, 1440, 900);
    // The second screen starts at x 1440, where the first ends, so the two rectangles differ in
    // both position and size.
    const QRectF side(1440, 0, 1920, 1080);
    QTest::newRow("idle") << State::Idle << std::optional(main) << std::optional(main) << false;
    QTest::newRow("armed") << State::Armed << std::optional(main) << std::optional(main) << false;
    QTest::newRow("covered, its screen") << State::Covered << std::optional(main) << std::optional(main) << true;
    QTest::newRow("covered, other screen") << State::Covered << std::optional(main) << std::optional(side) << false;
    QTest::newRow("covered, panel screen unknown") << State::Covered << std::optional<QRectF>() << std::optional(side) << true;
    QTest::newRow("landing, no screen given") << State::Landing << std::optional(main) << std::optional<QRectF>() << true;
}

void EdgeNotchPresentationTest::covering()
{
    QFETCH(State, state);
    QFETCH(std::optional<QRectF>, panelScreen);
    QFETCH(std::optional<QRectF>, screen);
    QFETCH(bool, covering);
    EdgeNotchPresentation notch;
    notch.setState(state);
    notch.setPanelScreen(panelScreen);
    QCOMPARE(notch.isCovering(screen), covering);
}

// Walks one object through the gates in order, so each block relies on the values set before it.
// It uses setIndicatorState, not the setState of the tests above.
void EdgeNotchPresentationTest::indicatorRules()
{
    EdgeNotchPresentation notch;
    QVERIFY(notch.isLoading());
    notch.setUnreadCount(3);
    notch.setUpdatePending(true);
    notch.setFocusProgress(0.5);
    notch.setProgress(0.5);
    // Values set before ready are kept but not shown; they appear after setReady without being set
    // again.
    QVERIFY(!notch.showsUnread() && !notch.showsFocus() && !notch.showsPlaying());
    notch.setReady(true);
    QVERIFY(!notch.isLoading());
    QVERIFY(notch.showsUnread() && notch.showsFocus() && notch.showsPlaying());
    // Only the badge waits for the indicator to be shown.
    QVERIFY(!notch.showsUpdateBadge());
    notch.setIndicatorAppeared(true);
    QVERIFY(notch.showsUpdateBadge());
    notch.setIndicatorState(State::Armed);
    // Armed hides the unread mark and badge but leaves the wings; Covered then hides the wings
    // too.
    QVERIFY(!notch.showsUnread() && !notch.showsUpdateBadge() && notch.showsWings());
    notch.setIndicatorState(State::Covered);
    QVERIFY(!notch.showsWings());

    QSignalSpy acknowledgements(&notch, &EdgeNotchPresentation::acknowledgementsChanged);
    notch.acknowledge();
    notch.acknowledge();
    // Acknowledgements are counted, not flagged, so a second call still notifies.
    QCOMPARE(notch.acknowledgements(), 2);
    QCOMPARE(acknowledgements.count(), 2);
}

void EdgeNotchPresentationTest::wingContentRawValues()
{
    for (Wing wing : {Wing::Artwork, Wing::Equalizer, Wing::Timer})
        QCOMPARE(notchWingContentFromRaw(toRaw(wing)), std::optional(wing));
    // The lookup is exact: this spelling is not the raw value of any wing content, and unknown
    // text gives no value instead of a default.
    QCOMPARE(notchWingContentFromRaw(QStringLiteral("Artwork")), std::nullopt);
    QCOMPARE(notchWingContentFromRaw(QString()), std::nullopt);
}

// Runs with a core application only, so no display is needed; QImage and QColor work without one.
QTEST_GUILESS_MAIN(EdgeNotchPresentationTest)
#include "tst_edgenotchpresentation.moc"
