/*
 * Drives the Zarn.Ui controls in small inline QML scenes and checks what shows from outside:
 * sizes, visibility, properties and signals. A test builds its own QmlFixture, stops with the QML
 * errors if it is not ready, then clicks, types or sets properties and reads the result from the
 * root or from a child found by objectName. The tests share one reduce-motion source, installed in
 * the motion environment before the first of them and turned off again before each. Those that
 * vary it do so before they build their view.
 */
#include "ui/Motion.h"
#include "ui/ReduceMotion.h"

#include "support/QmlFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using test::QmlFixture;

class TestControls : public QObject {
    Q_OBJECT

    FixedReduceMotion m_reduceMotion{false};

    // Clicks at a point given in the item's own coordinates, which mapToScene turns into the
    // window position mouseClick expects. A negative x selects the centre, whatever y is. The
    // point is rounded to whole pixels: the centre of a 38 × 23 switch at the scene's origin, (19,
    // 11.5), is clicked at (19, 12).
    static void click(QmlFixture& view, QQuickItem* item, QPointF at = {-1, -1})
    {
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, item->mapToScene(local).toPoint());
    }

private slots:
    // The environment is handed the address of this member, so later setOn calls on it reach the
    // controls without installing a source again.
    void initTestCase() { MotionEnvironment::instance().setSource(&m_reduceMotion); }
    // Qt Test runs this before every data row too, so a row that turned reduced motion on cannot
    // affect the next one.
    void init() { m_reduceMotion.setOn(false); }

    // The spinner goes round while shown, and stops with its window hidden, where nothing of it
    // can be seen: a hidden panel must not wake the process.
    void spinnerTurnsOnlyInAShownWindow()
    {
        QmlFixture view("import Zarn.Ui\nSpinner { width: 16; height: 16 }");
        QVERIFY2(view.isReady(), view.errors());
        // Samples head at each call and polls for up to 400 ms until it differs. A turning spinner
        // returns early; a stopped one costs the whole wait.
        const auto turns = [&view] {
            const int head = view.root()->property("head").toInt();
            return QTest::qWaitFor([&] { return view.root()->property("head").toInt() != head; }, 400);
        };
        QVERIFY(turns());
        view.window().hide();
        // Lets the hide and any tick already due be processed, so that the next sample of head is
        // not followed by a last late step.
        QTest::qWait(50);
        QVERIFY(!turns());
        view.window().show();
        QVERIFY(turns());
        // The window is still shown here, so this stop can only come from running.
        view.root()->setProperty("running", false);
        QVERIFY(!turns());
    }

    void switchGeometry_data()
    {
        QTest::addColumn<bool>("isOn");
        QTest::addColumn<double>("thumbX");
        QTest::newRow("off: thumb at the leading end") << false << 2.0;
        // The thumb keeps the same margin of 2 at both ends: 38 − 19 − 2 = 17. Its y of 2 centres
        // it as well, (23 − 19) / 2.
        QTest::newRow("on: thumb at the trailing end") << true << 17.0;
    }
    void switchGeometry()
    {
        QFETCH(bool, isOn);
        QFETCH(double, thumbX);
        QmlFixture view("import Zarn.Ui\nZarnSwitch {}", {{QStringLiteral("isOn"), isOn}});
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.root()->size(), QSizeF(38, 23));
        auto* track = view.find(QStringLiteral("track"));
        auto* thumb = view.find(QStringLiteral("thumb"));
        QCOMPARE(track->size(), QSizeF(38, 23));
        QCOMPARE(thumb->size(), QSizeF(19, 19));
        QCOMPARE(thumb->position(), QPointF(thumbX, 2));
    }

    void switchClickFlipsAndStretches_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("pressedWidth");
        // A pressed thumb is 4 wider than the 19 it has at rest.
        QTest::newRow("standard: the thumb stretches") << false << 23.0;
        QTest::newRow("reduced motion: it never stretches") << true << 19.0;
    }
    void switchClickFlipsAndStretches()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(double, pressedWidth);
        m_reduceMotion.setOn(reduceMotion);
        QmlFixture view("import Zarn.Ui\nZarnSwitch {}");
        QVERIFY2(view.isReady(), view.errors());
        // The root is only known as a QQuickItem here, so the signal is found by its string
        // signature rather than by a member pointer.
        QSignalSpy toggled(view.root(), SIGNAL(toggled(bool)));
        click(view, view.root());
        QCOMPARE(toggled.count(), 1);
        QVERIFY(view.root()->property("isOn").toBool());
        // The press flag outlasts the click, which has already been released by now. It must be
        // read before any waiting, since it falls back by itself.
        QVERIFY(view.root()->property("isPressed").toBool());
        QCOMPARE(view.root()->property("thumbWidth").toDouble(), pressedWidth);
        // The press flag falls back after its moment.
        QTRY_VERIFY(!view.root()->property("isPressed").toBool());
        QCOMPARE(view.root()->property("thumbWidth").toDouble(), 19.0);
    }

    void disabledSwitchIgnoresClicks()
    {
        QmlFixture view("import Zarn.Ui\nZarnSwitch { isEnabled: false }");
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.root()->opacity(), 0.35);
        click(view, view.root());
        QVERIFY(!view.root()->property("isOn").toBool());
        QVERIFY(!view.root()->property("isPressed").toBool());
        // Changed from elsewhere, the thumb still follows.
        view.root()->setProperty("isOn", true);
        QVERIFY(view.root()->property("isOn").toBool());
    }

    void sourceSwitchSize_data()
    {
        QTest::addColumn<bool>("slim");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("secondLogoCapsuleX");
        // The total width gives the position: 1 + 22 + 2 + 22 + 1 = 48, so the second capsule
        // starts at 25. In the regular size 2 + 28 + 2 + 28 + 2 = 62, and it starts at 32.
        QTest::newRow("slim") << true << QSizeF(48, 19) << 1.0 + 22 + 2;
        QTest::newRow("regular") << false << QSizeF(62, 26) << 2.0 + 28 + 2;
    }
    void sourceSwitchSize()
    {
        QFETCH(bool, slim);
        QFETCH(QSizeF, size);
        QFETCH(double, secondLogoCapsuleX);
        // The second source is selected so that the capsule's x depends on the first logo's width
        // and the gap, not on the leading margin alone.
        QmlFixture view("import Zarn.Ui\nSourceSwitch { sources: [\"spotify\", \"music\"]; selection: \"music\" }",
                        {{QStringLiteral("isSlim"), slim}});
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.root()->size(), size);
        auto* capsule = view.find(QStringLiteral("selectionCapsule"));
        QVERIFY(capsule->isVisible());
        QCOMPARE(capsule->x(), secondLogoCapsuleX);
    }

    void sourceSwitchSelectionOutsideSourcesShowsNoCapsule()
    {
        QmlFixture view("import Zarn.Ui\nSourceSwitch { sources: [\"spotify\", \"music\"]; selection: \"radio\" }");
        QVERIFY2(view.isReady(), view.errors());
        // The capsule still exists and is found by name; a selection that matches no source only
        // hides it.
        QVERIFY(!view.find(QStringLiteral("selectionCapsule"))->isVisible());
    }

    // A click asks the owner; the highlight stays until the owner passes the new selection.
    void sourceSwitchClickCallsSelect()
    {
        QmlFixture view("import Zarn.Ui\nSourceSwitch { sources: [\"spotify\", \"music\"]; selection: \"spotify\" }");
        QVERIFY2(view.isReady(), view.errors());
        QSignalSpy select(view.root(), SIGNAL(select(QVariant)));
        // 8 points from the trailing edge falls on the second source at either size: x = 54 of 62,
        // or 40 of 48.
        click(view, view.root(), QPointF(view.root()->width() - 8, view.root()->height() / 2));
        QCOMPARE(select.count(), 1);
        QCOMPARE(select.at(0).at(0).value<QVariant>().toString(), QStringLiteral("music"));
        QCOMPARE(view.root()->property("selection").toString(), QStringLiteral("spotify"));
    }

    void statBarClamps_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("fillWidth");
        // The fraction is held between 0 and 1 before it scales the 200 points of the track: −0.2
        // counts as 0, 1.7 as 1, and 0.5 gives 100.
        QTest::newRow("below zero: track only") << -0.2 << 0.0;
        QTest::newRow("above one: full bar") << 1.7 << 200.0;
        QTest::newRow("half") << 0.5 << 100.0;
    }
    void statBarClamps()
    {
        QFETCH(double, fraction);
        QFETCH(double, fillWidth);
        QmlFixture view("import Zarn.Ui\nStatBar { width: 200 }", {{QStringLiteral("fraction"), fraction}});
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.root()->height(), 3.0);
        auto* fill = view.find(QStringLiteral("fill"));
        QCOMPARE(fill->width(), fillWidth);
        // An empty bar hides its fill altogether instead of leaving an item of zero width visible.
        QCOMPARE(fill->isVisible(), fillWidth > 0);
    }

    void segmentedThumbFollowsSelection()
    {
        // Selection 7 matches no option, so the thumb starts hidden. The values run against the
        // indexes (the first option has value 1), which lets the check after the click tell a
        // stored value from a stored index.
        QmlFixture view("import Zarn.Ui\nWidgetSegmented { options: [{value: 1, label: \"Lun\"}, {value: 0, label: \"Dim\"}]; "
                        "selection: 7 }");
        QVERIFY2(view.isReady(), view.errors());
        auto* thumb = view.find(QStringLiteral("thumb"));
        QVERIFY(!thumb->isVisible());
        QSignalSpy activated(view.root(), SIGNAL(activated(QVariant)));
        click(view, view.root(), QPointF(8, 12));
        QCOMPARE(activated.count(), 1);
        // Unlike SourceSwitch, this control writes its own selection when clicked, besides
        // emitting activated.
        QCOMPARE(view.root()->property("selection").toInt(), 1);
        QVERIFY(thumb->isVisible());
        QCOMPARE(thumb->height(), 20.0);
    }

    void disabledRoundButtonIgnoresClicks()
    {
        QmlFixture view("import Zarn.Ui\nWidgetRoundButton { symbol: \"plus\"; isEnabled: false }");
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.root()->size(), QSizeF(22, 22));
        QSignalSpy clicked(view.root(), SIGNAL(clicked()));
        click(view, view.root());
        QCOMPARE(clicked.count(), 0);
        // The same click on the enabled button must count, which shows that the earlier zero came
        // from isEnabled and not from a click that missed.
        view.root()->setProperty("isEnabled", true);
        click(view, view.root());
        QCOMPARE(clicked.count(), 1);
    }

    void destructiveTextButtonIsAlwaysLit()
    {
        QmlFixture view("import Zarn.Ui\nZarnTextButton { width: 200; title: \"Supprimer\"; symbolName: \"trash\"; isDestructive: true }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(view.root()->property("lit").toBool());
        view.root()->setProperty("isDestructive", false);
        // Without the destructive flag the button is lit only under the pointer. The test does not
        // control where the pointer is, so it compares with hovered instead of expecting false.
        QCOMPARE(view.root()->property("lit").toBool(), view.root()->property("hovered").toBool());
    }

    void headerWithoutTitleShowsNoTitle()
    {
        // The trailing component is given on purpose: the header keeps its height of 20 with
        // content on one side and no title on the other.
        QmlFixture view("import QtQuick\nimport Zarn.Ui\nSummaryHeader { width: 200; trailing: Component { Text { text: \"3\" } } }");
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.root()->height(), 20.0);
        QVERIFY(!view.find(QStringLiteral("headerTitle"))->isVisible());
    }

    void searchFieldShowsPlaceholderWhileEmpty()
    {
        QmlFixture view("import Zarn.Ui\nSearchField { width: 200; placeholder: \"Rechercher\" }");
        QVERIFY2(view.isReady(), view.errors());
        auto* placeholder = view.find(QStringLiteral("placeholder"));
        QVERIFY(placeholder->isVisible());
        auto* input = view.find(QStringLiteral("searchInput"));
        // Keys sent to the window go to the item with active focus, so without this the field
        // would receive nothing.
        input->forceActiveFocus();
        QTest::keyClick(&view.window(), Qt::Key_A);
        QTest::keyClick(&view.window(), Qt::Key_B);
        QCOMPARE(view.root()->property("text").toString(), QStringLiteral("ab"));
        QVERIFY(!placeholder->isVisible());
    }

    void sheenFiresOnlyOnRealChanges_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        // A QVariant column, because the rows pass both booleans and a number to the same trigger.
        QTest::addColumn<QVariant>("newTrigger");
        QTest::addColumn<bool>("fires");
        QTest::newRow("a change that fires") << false << QVariant(true) << true;
        QTest::newRow("the same value") << false << QVariant(false) << false;
        // 2 does differ from the initial false, so only shouldFire can hold the sheen back in this
        // row.
        QTest::newRow("refused by shouldFire") << false << QVariant(2) << false;
        QTest::newRow("reduced motion") << true << QVariant(true) << false;
    }
    void sheenFiresOnlyOnRealChanges()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(QVariant, newTrigger);
        QFETCH(bool, fires);
        m_reduceMotion.setOn(reduceMotion);
        QmlFixture view("import Zarn.Ui\nOneShotSheen { width: 300; height: 100; trigger: false; "
                        "shouldFire: function(v) { return v !== 2 } }");
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setProperty("trigger", newTrigger);
        // Progress rests at 1 and is below it while the sheen runs, so reading it straight after
        // the change tells whether it fired.
        QCOMPARE(view.root()->property("progress").toDouble() < 1, fires);
        if (fires) {
            // Band 0.5 of 300 points: 150 wide, starting just outside the leading edge.
            auto* band = view.find(QStringLiteral("sheenBand"));
            QCOMPARE(band->width(), 150.0);
            QCOMPARE(band->x(), -150.0);
            QTRY_COMPARE(view.root()->property("progress").toDouble(), 1.0);
        }
    }

    void appIconPlaceholderForMissingApplication()
    {
        QmlFixture view("import Zarn.Ui\nAppIcon { size: 40; app: ({ name: \"WhatsApp\", path: \"/nowhere\", isInstalled: false }) }");
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.root()->size(), QSizeF(40, 40));
        QVERIFY(view.find(QStringLiteral("appIconPlaceholder"))->isVisible());
        QVERIFY(!view.find(QStringLiteral("appIconImage"))->isVisible());
    }

    // A module page's header draws the module's own symbol for an application that is not
    // installed: Mail, Notes and Safari used to show the chat bubbles meant for unknown names.
    void appIconPlaceholderTakesTheGivenSymbol()
    {
        const QByteArray app = "app: ({ name: \"Mail\", path: \"/nowhere\", isInstalled: false })";
        // Both icons get the same missing application and differ only in symbol, so the first
        // shows the default and the second the override.
        QmlFixture plain("import Zarn.Ui\nAppIcon { size: 26; " + app + " }");
        QmlFixture given("import Zarn.Ui\nAppIcon { size: 26; symbol: \"envelope\"; " + app + " }");
        QVERIFY2(plain.isReady(), plain.errors());
        QVERIFY2(given.isReady(), given.errors());
        QCOMPARE(plain.find(QStringLiteral("appIconSymbol"))->property("name").toString(),
                 QStringLiteral("bubble.left.and.bubble.right.fill"));
        QCOMPARE(given.find(QStringLiteral("appIconSymbol"))->property("name").toString(), QStringLiteral("envelope"));
    }

    void appGlyphFallsBackWithoutCatalog()
    {
        // The test provides no glyph for this module, so the fallback symbol has to be the visible
        // one.
        QmlFixture view("import Zarn.Ui\nAppGlyph { moduleID: \"clipboard\"; fallback: \"doc.on.clipboard\"; size: 20 }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(view.find(QStringLiteral("glyphFallback"))->isVisible());
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
