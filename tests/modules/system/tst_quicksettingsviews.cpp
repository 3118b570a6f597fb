// The quick settings page offscreen over a scripted system: the tiles' states (Wi-Fi disabled
// without a device, mute dimming the volume), the slider's jumps and clamps, the trash tile's
// confirmation and its one announcement, and the battery's symbol at the edges of its bands.
#include "FakeSystemBridge.h"
#include "modules/system/SystemModule.h"
#include "panel/QuickActionCenter.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;
using namespace std::chrono_literals;

namespace {

const QUrl kGlyph(QStringLiteral("qrc:/qt/qml/Zarn/System/SystemGlyph.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/System/SystemView.qml"));

// The members are built from top to bottom and destroyed in reverse, so the clock comes first: the
// controller and the action center take it by reference. A page gets a pointer to the module, so a
// test must declare its Views before the page and let the page go first.
struct Views {
    ManualClock clock;
    // Owned through the unique_ptr handed over on the next line. This raw pointer stays only so
    // that a test can script the fake and read its calls, and it must not be deleted here.
    FakeSystemBridge* bridge = new FakeSystemBridge;
    SystemModule module{std::make_unique<SystemController>(clock, std::unique_ptr<SystemBridge>(bridge))};
    SystemController& controller = module.controller();
    QuickActionCenter center{clock};
    QStringList announced;
    // Puts the manual clock into the shared view environment, so the page's delays run on time the
    // test advances, and gathers each announcement in order. The lambda holds this, so a Views has
    // to stay where it was built.
    Views()
    {
        ViewEnvironment::instance().setClock(&clock);
        module.quickActions = &center;
        center.onAnnounce = [this](const QString& text) { announced << text; };
    }
    // The environment outlives this struct, so it must let go of the clock before the clock is
    // destroyed.
    ~Views() { ViewEnvironment::instance().setClock(nullptr); }

    // A page that failed to load comes back without being resized, so that the caller's QVERIFY2
    // can print its errors.
    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(&module)}});
        if (view->isReady())
            resizeView(*view, 360, SystemModule::preferredHeight());
        return view;
    }
    // The first poll, with its trash measure off the main thread.
    void firstReading()
    {
        // Runs the event loop until the battery has been read once. The manual clock stands still
        // meanwhile, so a test that needs a later poll has to advance it.
        QTRY_COMPARE(bridge->count("battery"), 1);
    }
};

// Returns null for an unknown name, after a warning that puts the name in the log. The tests use
// the result directly and rely on the item being there.
QQuickItem* item(QmlFixture& view, const char* name)
{
    QQuickItem* found = view.find<QQuickItem>(QString::fromLatin1(name));
    if (!found)
        qWarning("no item %s", name);
    return found;
}

} // namespace

// Tests that show something build their own Views, so no scripted state or announcement passes
// from one to the next. The arithmetic and symbol tests call QuickSettings directly and need no
// page.
class TestQuickSettingsViews : public QObject {
    Q_OBJECT

private slots:
    // The expected texts are French, so the default locale is pinned once before the first test
    // instead of being taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void theGlyphAndTheDescriptor()
    {
        Views views;
        QmlFixture glyph(kGlyph, {{"module", QVariant::fromValue(&views.module)}});
        QVERIFY2(glyph.isReady(), glyph.errors());
        // Loading the glyph alone must not touch the system: no bridge call may have been made by
        // now.
        QVERIFY(views.bridge->calls.isEmpty());
        const ModuleDescriptor descriptor = views.module.descriptor();
        QCOMPARE(descriptor.id, QStringLiteral("system"));
        QCOMPARE(descriptor.preferredHeight, 164.0);
        QCOMPARE(descriptor.symbolName, QStringLiteral("switch.2"));
    }

    void tilesFollowTheSystem()
    {
        Views views;
        // Scripted before the page exists, so that the first reading already finds dark mode on.
        views.bridge->dark = true;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        views.firstReading();
        // This checks the order as well as the words. The Wi-Fi title is written with a
        // non-breaking hyphen (U+2011), while the announcement further down has a plain one, so
        // the two spellings do not match each other.
        QCOMPARE(shownTexts(*view, "tileTitle"),
                 (QStringList{"Mode sombre", QStringLiteral("Wi\u2011Fi"), "Sourdine", "Verrouiller", "Bureau"}));
        QVERIFY(item(*view, "darkTile")->property("isOn").toBool());
        // No Wi-Fi device: the tile is faint, and a press only says why.
        QQuickItem* wifi = item(*view, "wifiTile");
        QVERIFY(!wifi->property("isEnabled").toBool());
        QCOMPARE(wifi->findChild<QQuickItem*>("tileSurface")->opacity(), 0.4);
        clickCentre(*view, wifi);
        QCOMPARE(views.bridge->count("setAirportPower wlan0 1"), 0);
        QCOMPARE(views.announced, QStringList{"Aucun appareil Wi-Fi trouvé."});
        // A press flips the tile at once.
        clickCentre(*view, item(*view, "muteTile"));
        // Read straight after the click, with no wait and no clock step: the tile may not depend
        // on the next poll to show its new state.
        QVERIFY(item(*view, "muteTile")->property("isOn").toBool());
        QCOMPARE(views.bridge->count("setMuted 1"), 1);
        // Locking and showing the desktop go out on the first press, unlike the trash, which asks
        // for a second one.
        clickCentre(*view, item(*view, "lockTile"));
        clickCentre(*view, item(*view, "desktopTile"));
        QCOMPARE(views.bridge->count("lockScreen"), 1);
        QCOMPARE(views.bridge->count("showDesktop"), 1);
    }

    // A command whose service the desktop lacks is faint, says why under the pointer and on a
    // press, and is not sent; one the system then refuses is announced. Before, the lock tile
    // stayed lit and a press did nothing, without a word.
    void aMissingServiceMakesItsTileFaintAndSaysWhy_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("command");
        QTest::newRow("lock") << "lockTile" << "lockScreen";
        QTest::newRow("desktop") << "desktopTile" << "showDesktop";
        // The command is spelled as the bridge records it, arguments included. The 1 asks for
        // power on, because the test starts with Wi-Fi off.
        QTest::newRow("Wi-Fi") << "wifiTile" << "setAirportPower wlan0 1";
    }
    // Each row takes away one service and leaves the other two, so the last loop can show that
    // only the row's own tile goes faint.
    void aMissingServiceMakesItsTileFaintAndSaysWhy()
    {
        QFETCH(QString, tile);
        QFETCH(QString, command);
        Views views;
        const QString reason = QStringLiteral("Ce service manque ici.");
        // A device that is present but off keeps the two causes apart: without it the Wi-Fi tile
        // would be faint in all three rows, whatever service was missing.
        views.bridge->device = QStringLiteral("wlan0");
        views.bridge->power = false;
        // Only the row's own service gets a reason. The other two get a null string, and their
        // tiles must stay enabled.
        views.bridge->missing = {.wifi = tile == u"wifiTile" ? reason : QString(),
                                 .lock = tile == u"lockTile" ? reason : QString(),
                                 .desktop = tile == u"desktopTile" ? reason : QString()};
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        views.firstReading();
        views.clock.advance(1s); // every tile has come in
        QQuickItem* faint = item(*view, tile.toLatin1().constData());
        QVERIFY(!faint->property("isEnabled").toBool());
        QCOMPARE(faint->findChild<QQuickItem*>("tileSurface")->opacity(), 0.4);

        // The centre is mapped to scene coordinates because mouseMove expects a position in the
        // window, not in the tile.
        QTest::mouseMove(&view->window(), faint->mapToScene(QPointF(faint->width() / 2, faint->height() / 2)).toPoint());
        QQuickItem* tip = nullptr;
        // The tip does not have to exist right after the move, so the lookup is repeated until it
        // does. The assignment inside the condition keeps the item for the next check.
        QTRY_VERIFY((tip = view->find<QQuickItem>(QStringLiteral("hoverTipText"))));
        QCOMPARE(tip->property("text").toString(), reason);
        QVERIFY(keepViewPicture(*view, QStringLiteral("quicksettings-missing-%1.png").arg(tile)));

        clickCentre(*view, faint);
        // Comparing the whole list also shows that hovering announced nothing: the single entry
        // comes from the press.
        QCOMPARE(views.announced, QStringList{reason});
        QCOMPARE(views.bridge->count(command), 0);
        // The others work and stay lit.
        for (const char* other : {"lockTile", "desktopTile", "wifiTile"}) {
            if (tile != QLatin1String(other))
                QVERIFY(item(*view, other)->property("isEnabled").toBool());
        }
    }

    void aRefusedLockIsAnnounced()
    {
        Views views;
        // The service is present here and refuses only when asked. The tile therefore stays
        // enabled, the command does reach the bridge, and the failure shows up afterwards as an
        // announcement.
        views.bridge->refusesChanges = true;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        views.firstReading();
        QVERIFY(item(*view, "lockTile")->property("isEnabled").toBool());
        clickCentre(*view, item(*view, "lockTile"));
        QCOMPARE(views.bridge->count("lockScreen"), 1);
        QTRY_COMPARE(views.announced, QStringList{"pas verrouillée"});
    }

    void theVolumeTile()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        views.firstReading();
        views.clock.advance(1s); // every tile has come in
        QQuickItem* slider = item(*view, "volumeSlider");
        QQuickItem* area = slider->findChild<QQuickItem*>("sliderArea");
        QCOMPARE(shownText(*view, "volumeLevel"), QStringLiteral("40"));
        // Turns a fraction of the slider's width into a window position at half its height.
        // Fractions below 0 or above 1 give points beyond its ends, which the drag below needs.
        const auto at = [&](double fraction) {
            return slider->mapToScene(QPointF(fraction * slider->width(), slider->height() / 2)).toPoint();
        };
        // A click jumps to its point; past the ends clamps.
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, at(0.5));
        QCOMPARE(views.controller.volume(), 50);
        // The press lands inside the slider, which then keeps receiving the moves outside it: 1.4
        // of the width clamps to 100 and -0.3 to 0.
        QTest::mousePress(&view->window(), Qt::LeftButton, {}, at(0.2));
        QTest::mouseMove(&view->window(), at(1.4));
        QCOMPARE(views.controller.volume(), 100);
        QTest::mouseMove(&view->window(), at(-0.3));
        QTest::mouseRelease(&view->window(), Qt::LeftButton, {}, at(-0.3));
        QCOMPARE(views.controller.volume(), 0);
        QVERIFY(area);
        // The click and the drag passed through several levels while the clock stood still. After
        // 80 ms just one write has gone out, with the last level, so a drag does not flood the
        // system.
        views.clock.advance(80ms);
        QCOMPARE(views.bridge->calls.filter("setVolume"), QStringList{"setVolume 0"});
        // At 0 the speaker is slashed though nothing is muted, and the tile stays opaque.
        QCOMPARE(item(*view, "speakerSymbol")->property("name").toString(), QStringLiteral("speaker.slash.fill"));

        views.controller.setVolume(57);
        QCOMPARE(shownText(*view, "volumeLevel"), QStringLiteral("57"));
        // The slider holds a fraction, not a level. Converting it back with the page's own
        // rounding avoids an exact comparison of doubles.
        QCOMPARE(QuickSettings::levelOfFraction(slider->property("value").toDouble()), 57);
        QCOMPARE(item(*view, "speakerSymbol")->property("name").toString(), QStringLiteral("speaker.wave.2.fill"));
        // Muted: the number stays, the tile dims to half.
        views.controller.toggleMute();
        QCOMPARE(shownText(*view, "volumeLevel"), QStringLiteral("57"));
        QCOMPARE(item(*view, "speakerSymbol")->property("name").toString(), QStringLiteral("speaker.slash.fill"));
        QTRY_COMPARE(item(*view, "volumeTile")->opacity(), 0.5);
    }

    void sliderArithmetic_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<qint64>("level");
        QTest::newRow("middle") << 60.0 << 120.0 << qint64(50);
        // With a width of 1 the position is the fraction itself: 0.605 is 60.5 of 100 and becomes
        // 61.
        QTest::newRow("half a step rounds up") << 0.605 << 1.0 << qint64(61);
        QTest::newRow("before the start") << -10.0 << 120.0 << qint64(0);
        QTest::newRow("past the end") << 500.0 << 120.0 << qint64(100);
        // A slider not yet laid out has no width. The division must still end in a level within 0
        // to 100, and here a positive position gives 100.
        QTest::newRow("no width") << 5.0 << 0.0 << qint64(100);
    }
    void sliderArithmetic()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(qint64, level);
        // Both steps are chained, position to fraction and fraction to level: 60 of 120 is 0.5,
        // which gives 50.
        QCOMPARE(QuickSettings::levelOfFraction(QuickSettings::sliderFraction(x, width)), level);
    }

    void batterySymbols_data()
    {
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<QString>("symbol");
        // The pairs 9 and 10, then 34 and 35, sit on both sides of an edge, so moving either edge
        // by one percent fails a row.
        QTest::newRow("9") << qint64(9) << false << "battery.0percent";
        QTest::newRow("10") << qint64(10) << false << "battery.25percent";
        QTest::newRow("34") << qint64(34) << false << "battery.25percent";
        QTest::newRow("35") << qint64(35) << false << "battery.50percent";
        QTest::newRow("60") << qint64(60) << false << "battery.75percent";
        QTest::newRow("85") << qint64(85) << false << "battery.100percent";
        // Charging wins over the level: 20 percent on battery would fall in the 10 to 34 band and
        // show battery.25percent.
        QTest::newRow("charging at 20") << qint64(20) << true << "battery.100percent.bolt";
    }
    void batterySymbols()
    {
        QFETCH(qint64, percent);
        QFETCH(bool, charging);
        QFETCH(QString, symbol);
        QCOMPARE(QuickSettings::batterySymbol(percent, charging), symbol);
    }

    void theMachineTile()
    {
        Views views;
        // 200000 s is 2 days (172800 s) and 27200 s, of which 7 hours take 25200 s. The 2000 s
        // left are dropped, hence "2 j 7 h".
        views.bridge->bootSeconds = 200000;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        views.firstReading();
        // No battery: the uptime alone.
        QCOMPARE(shownTexts(*view, "measureValue"), QStringList{"2 j 7 h"});
        // The battery appears while the page is already open. Two seconds on the clock bring the
        // next poll, and its measure is placed ahead of the uptime.
        views.bridge->cell = BatteryState{20, true};
        views.clock.advance(2s);
        QCOMPARE(shownTexts(*view, "measureValue"), (QStringList{"20 %", "2 j 7 h"}));
        QCOMPARE(shownItems(*view, "measureSymbol").first()->property("name").toString(),
                 QStringLiteral("battery.100percent.bolt"));
    }

    void theTrashTileConfirmsThenAnnouncesOnce()
    {
        Views views;
        // The fake's trash lies in a temporary directory, because this test really deletes the
        // file in it.
        QTemporaryDir root;
        QDir().mkpath(root.filePath("Trash/files"));
        QFile file(root.filePath("Trash/files/vieux.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sizes are counted in decimal units: 3,000,000 bytes read as "3 Mo". The file is closed
        // before the page exists, so the measure finds all of it on disk.
        file.write(QByteArray(3'000'000, 'x'));
        file.close();
        views.bridge->folders = {root.filePath("Trash/files")};
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // The label is there before any reading, but the size has to wait for the measure made by
        // the first poll.
        QCOMPARE(shownText(*view, "trashLabel"), QStringLiteral("Corbeille"));
        views.firstReading();
        QCOMPARE(shownText(*view, "trashSize"), QStringLiteral("3 Mo"));

        QQuickItem* trash = item(*view, "trashTile");
        // One press arms it for 3 s, then it returns to its size.
        clickCentre(*view, trash);
        QCOMPARE(shownText(*view, "trashLabel"), QStringLiteral("Confirmer"));
        // The question takes the place of the size while the tile is armed.
        QVERIFY(shownItems(*view, "trashSize").isEmpty());
        QCOMPARE(trash->property("label").toString(), QStringLiteral("Confirmer le vidage de la corbeille"));
        views.clock.advance(3s);
        QCOMPARE(shownText(*view, "trashLabel"), QStringLiteral("Corbeille"));
        QCOMPARE(views.bridge->count("emptyTrash"), 0);

        // Two presses empty once, show the check mark for 2 s and announce once.
        clickCentre(*view, trash);
        // Two seconds is less than the 3 s the tile stays armed, so the next press still counts as
        // the confirmation.
        views.clock.advance(2s);
        clickCentre(*view, trash);
        QCOMPARE(views.bridge->count("emptyTrash"), 1);
        QTRY_COMPARE(shownText(*view, "trashLabel"), QStringLiteral("Corbeille vidée"));
        QCOMPARE(item(*view, "trashSymbol")->property("name").toString(), QStringLiteral("checkmark"));
        QCOMPARE(views.announced, QStringList{"Corbeille vidée"});
        QVERIFY(!QFile::exists(root.filePath("Trash/files/vieux.txt")));
        views.clock.advance(2s);
        QCOMPARE(shownText(*view, "trashLabel"), QStringLiteral("Corbeille"));
        // The trash has been measured again since it was emptied; the old "3 Mo" must not come
        // back with the label.
        QCOMPARE(shownText(*view, "trashSize"), QStringLiteral("0 Ko"));
        QCOMPARE(views.announced.size(), 1);
    }
};

// Showing a page needs a GUI application, which this main creates. The class with Q_OBJECT is
// defined in a .cpp, so its moc output has to be included below.
QTEST_MAIN(TestQuickSettingsViews)

#include "tst_quicksettingsviews.moc"
