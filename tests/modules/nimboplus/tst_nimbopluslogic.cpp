// The companion's scenes, palettes and bridge over a suite file and a fake link, in fake time: what
// a reload makes of every stored value, the clamps of the writes, the debounced announcement, and
// the observers a start adds and a stop removes.
#include "NimboPlusWorld.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

QJsonArray hexArray(const QList<qint64>& colors)
{
    QJsonArray array;
    for (qint64 color : colors)
        array.append(color);
    return array;
}

// An unknown name ends the whole run through qFatal, so a misspelt palette in a data row can't
// pass for a failed comparison.
const NimboPlusPalette& tablePalette(const QString& name)
{
    for (const NimboPlusPalette& palette : NimboPlusPalette::all())
        if (palette.name == name)
            return palette;
    qFatal("no palette %s", qPrintable(name));
}

// No palette in the table has these five colours. The reload rows depend on that, since a match
// would replace the stored name with the table's.
const QList<qint64> kUnknownFive{0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F};

} // namespace

// A test that needs a bridge builds a NimboPlusWorld of its own, so no file, clock or recorded
// post carries over from one test or data row to the next.
class TestNimboPlusLogic : public QObject {
    Q_OBJECT
private slots:
    void scenesAndRawValues()
    {
        const QList<NimboPlusScene> scenes = allNimboPlusScenes();
        QCOMPARE(scenes.size(), 15);
        QCOMPARE(displayName(scenes.first()), "Brume");
        QCOMPARE(displayName(scenes.last()), "Neige");
        QCOMPARE(displayName(NimboPlusScene::fumee), "Fumée");
        // Raw values run from 0 to 14, one per scene, and the neighbours 15 and -1 give no scene
        // rather than the nearest one.
        QCOMPARE(nimboPlusSceneFromRaw(14), NimboPlusScene::neige);
        QVERIFY(!nimboPlusSceneFromRaw(15));
        QVERIFY(!nimboPlusSceneFromRaw(-1));
        QCOMPARE(family(NimboPlusScene::pluie), SceneFamily::weather);
        QCOMPARE(family(NimboPlusScene::bandes), SceneFamily::geometry);
        QCOMPARE(family(NimboPlusScene::lave), SceneFamily::fluid);
        QCOMPARE(family(NimboPlusScene::degrade), SceneFamily::atmosphere);
    }

    void parseHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("color"); // -1: none
        QTest::newRow("with #") << "#E0E2DB" << qint64(0xE0E2DB);
        QTest::newRow("without #") << "E0E2DB" << qint64(0xE0E2DB);
        // Spaces, tabs and the no-break space around the text are dropped, but a line break is
        // not, as a row below shows.
        QTest::newRow("lower case, spaces") << "  #e0e2db\t" << qint64(0xE0E2DB);
        QTest::newRow("no-break space") << QString::fromUtf8("\u00A0#000001") << qint64(1);
        QTest::newRow("five digits") << "#E0E2D" << qint64(-1);
        QTest::newRow("two #") << "##E0E2DB" << qint64(-1);
        QTest::newRow("eight digits") << "#E0E2DBFF" << qint64(-1);
        // This text and the signed one below are six characters long, so a length check alone
        // would let them through, and Qt's own base 16 conversion accepts both a 0x prefix and a
        // sign. The parser has to check that the characters are hex digits.
        QTest::newRow("0x prefix") << "0xE0E2" << qint64(-1);
        QTest::newRow("line break") << "#E0E2DB\n" << qint64(-1);
        QTest::newRow("not hex") << "#E0E2DG" << qint64(-1);
        QTest::newRow("sign") << "+E0E2D" << qint64(-1);
    }

    void parseHex()
    {
        QFETCH(QString, text);
        QFETCH(qint64, color);
        // No colour is negative, so -1 can stand for an empty result.
        QCOMPARE(NimboPlusPalette::parseHex(text).value_or(-1), color);
    }

    void paletteTable()
    {
        const QList<NimboPlusPalette>& table = NimboPlusPalette::all();
        QCOMPARE(table.size(), 44);
        QCOMPARE(table.first().name, "Silver Sage");
        QCOMPARE(table.first().colors, (QList<qint64>{0xE0E2DB, 0xD2D4C8, 0xB8BDB5, 0x889696, 0x5F7470}));
        QCOMPARE(table.last().name, "Tournesol");
        QCOMPARE(table.last().colors.last(), 0x7E4A1E);
        // Sets drop duplicates, so a size of 44 proves that no two palettes share a name or a list
        // of colours. Reload finds a palette's name by its colours, which would be ambiguous if
        // two entries had the same five.
        QSet<QString> names;
        QSet<QList<qint64>> colours;
        for (const NimboPlusPalette& palette : table) {
            QCOMPARE(palette.colors.size(), 5);
            names.insert(palette.name);
            colours.insert(palette.colors);
        }
        QCOMPARE(names.size(), 44);
        QCOMPARE(colours.size(), 44);
        // An unreadable text is skipped, not replaced: three texts with one bad give two colours,
        // so a palette made this way can hold fewer than five.
        QCOMPARE(NimboPlusPalette::fromHex("x", {"#000001", "rouge", "#000002"}).colors, (QList<qint64>{1, 2}));
        // Equality takes in the colours, so the same name over other colours is a different
        // palette.
        QVERIFY(NimboPlusPalette({"Jade", kUnknownFive}) != tablePalette("Jade"));
        // The number is split by bytes into red, green and blue: 0xE0E2DB gives 0xE0 = 224, 0xE2 =
        // 226 and 0xDB = 219.
        QCOMPARE(table.first().swatches().first(), QColor(224, 226, 219));
    }

    // What a reload makes of the suite: one row per stored state.
    void reload_data()
    {
        QTest::addColumn<QJsonObject>("suite");
        QTest::addColumn<int>("scene");
        QTest::addColumn<QString>("paletteName");
        QTest::addColumn<QList<qint64>>("colors");
        QTest::addColumn<bool>("isRunning");
        QTest::addColumn<double>("intensity");
        QTest::addColumn<double>("speed");
        const NimboPlusPalette sage = NimboPlusPalette::all().first();
        const NimboPlusPalette jade = tablePalette("Jade");
        // These are the defaults for absent keys: scene 0, the table's first palette, running,
        // intensity 0.7 and speed 0.9. The rows below repeat them wherever a stored value is
        // missing or refused.
        QTest::newRow("empty suite") << QJsonObject() << 0 << sage.name << sage.colors << true << 0.7 << 0.9;
        // Five colours that match a table entry decide the name, and the stored "Ma palette" is
        // ignored.
        QTest::newRow("Jade's colours under another name")
            << QJsonObject{{"paletteName", "Ma palette"}, {"paletteHex", hexArray(jade.colors)}} << 0 << "Jade"
            << jade.colors << true << 0.7 << 0.9;
        // Five valid colours outside the table are kept as they are, with the stored name, or an
        // empty one when none is stored.
        QTest::newRow("five unknown colours, no name")
            << QJsonObject{{"paletteHex", hexArray(kUnknownFive)}} << 0 << "" << kUnknownFive << true << 0.7 << 0.9;
        QTest::newRow("five unknown colours, a table name")
            << QJsonObject{{"paletteName", "Jade"}, {"paletteHex", hexArray(kUnknownFive)}} << 0 << "Jade"
            << kUnknownFive << true << 0.7 << 0.9;
        // A list that isn't exactly five long is refused whole. The result is the default palette
        // and not Jade, so a stored name selects nothing by itself.
        QTest::newRow("four colours") << QJsonObject{{"paletteName", "Jade"}, {"paletteHex", hexArray(kUnknownFive.mid(1))}}
                                      << 0 << sage.name << sage.colors << true << 0.7 << 0.9;
        QTest::newRow("six colours")
            << QJsonObject{{"paletteName", "Jade"}, {"paletteHex", hexArray(kUnknownFive + QList<qint64>{7})}} << 0
            << sage.name << sage.colors << true << 0.7 << 0.9;
        // One bad element refuses the whole list: the four good colours are not kept, and the
        // default palette is used.
        QJsonArray withBoolean = hexArray(jade.colors);
        withBoolean[2] = true;
        QTest::newRow("a boolean element") << QJsonObject{{"paletteHex", withBoolean}} << 0 << sage.name << sage.colors
                                           << true << 0.7 << 0.9;
        QJsonArray withFraction = hexArray(jade.colors);
        withFraction[4] = 1.5;
        QTest::newRow("a fractional element") << QJsonObject{{"paletteHex", withFraction}} << 0 << sage.name
                                              << sage.colors << true << 0.7 << 0.9;
        QJsonArray withText = hexArray(jade.colors);
        // Digits in a text don't count as a colour, although sceneIndex does accept a number
        // written as text.
        withText[0] = "15136751";
        QTest::newRow("a text element") << QJsonObject{{"paletteHex", withText}} << 0 << sage.name << sage.colors
                                        << true << 0.7 << 0.9;
        QTest::newRow("hex not a list") << QJsonObject{{"paletteHex", "#E6F5EF"}} << 0 << sage.name << sage.colors
                                        << true << 0.7 << 0.9;
        QTest::newRow("sceneIndex 14") << QJsonObject{{"sceneIndex", 14}} << 14 << sage.name << sage.colors << true << 0.7
                                       << 0.9;
        // An index outside 0 to 14 falls back to scene 0; it is not clamped, which would give 14
        // here.
        QTest::newRow("sceneIndex 15") << QJsonObject{{"sceneIndex", 15}} << 0 << sage.name << sage.colors << true << 0.7
                                       << 0.9;
        QTest::newRow("sceneIndex -1") << QJsonObject{{"sceneIndex", -1}} << 0 << sage.name << sage.colors << true << 0.7
                                       << 0.9;
        QTest::newRow("sceneIndex as text") << QJsonObject{{"sceneIndex", "13"}} << 13 << sage.name << sage.colors
                                            << true << 0.7 << 0.9;
        // The fraction is cut off, not rounded: 2.9 gives scene 2.
        QTest::newRow("sceneIndex 2.9") << QJsonObject{{"sceneIndex", 2.9}} << 2 << sage.name << sage.colors << true
                                        << 0.7 << 0.9;
        // Reload takes 3.5 and -1 as they stand. The limits belong to the setters, so state read
        // from the file can lie outside the range a write would produce.
        QTest::newRow("unclamped values") << QJsonObject{{"intensity", 3.5}, {"speed", -1}, {"isRunning", false}} << 0
                                          << sage.name << sage.colors << false << 3.5 << -1.0;
        // A value that is present but unreadable isn't treated as absent: "fort" gives intensity
        // 0, not the default 0.7, and a list gives speed 0. The boolean true reads as the number
        // 1, hence scene 1, and "non" reads as false.
        QTest::newRow("wrong types") << QJsonObject{{"intensity", "fort"}, {"speed", QJsonArray{1}}, {"isRunning", "non"},
                                                    {"sceneIndex", true}, {"paletteName", 12}}
                                     << 1 << sage.name << sage.colors << false << 0.0 << 0.0;
        QTest::newRow("texts that read") << QJsonObject{{"intensity", "0.25"}, {"isRunning", "YES"}} << 0 << sage.name
                                         << sage.colors << true << 0.25 << 0.9;
    }

    void reload()
    {
        QFETCH(QJsonObject, suite);
        NimboPlusWorld world;
        world.writeSuite(suite);
        // The bridge reads the suite while it is being made, so the file has to be written first
        // and no call to reload is needed.
        auto bridge = world.makeBridge();
        const NimboPlusState& state = bridge->state();
        QTEST(rawValue(state.scene), "scene");
        QTEST(state.palette.name, "paletteName");
        QTEST(state.palette.colors, "colors");
        QTEST(state.isRunning, "isRunning");
        QTEST(state.intensity, "intensity");
        QTEST(state.speed, "speed");
    }

    // Observers hear of a reload only when something changed; the flags only when they flip.
    void reloadAnnouncesOnlyChanges()
    {
        NimboPlusWorld world;
        world.writeSuite({{"sceneIndex", 4}});
        auto bridge = world.makeBridge();
        QVERIFY(bridge->isInstalled());
        // Making the bridge with the companion installed already counts as one rebind.
        QCOMPARE(bridge->preferencesRebindCount(), 1);
        QSignalSpy state(bridge.get(), &NimboPlusBridge::stateChanged);
        QSignalSpy installed(bridge.get(), &NimboPlusBridge::isInstalledChanged);
        QSignalSpy running(bridge.get(), &NimboPlusBridge::isAppRunningChanged);
        bridge->reload();
        QCOMPARE(state.count(), 0);
        // The first reload sees the scene go from 4 to 5 and announces it; the second finds the
        // same state and stays silent. The extra key isn't part of the state.
        world.writeSuite({{"sceneIndex", 5}, {"extra", 1}});
        bridge->reload();
        bridge->reload();
        QCOMPARE(state.count(), 1);
        QCOMPARE(bridge->state().scene, NimboPlusScene::relief);

        world.link->running = true;
        world.installed = false;
        // Installed goes from true to false and back, which makes two flips. The running flag
        // turns true in the first of these reloads and then stays, which makes one.
        bridge->reload();
        world.installed = true;
        bridge->reload();
        bridge->reload();
        QCOMPARE(installed.count(), 2);
        QCOMPARE(running.count(), 1);
        // Rebound on each edge to installed, the injected suite kept.
        QCOMPARE(bridge->preferencesRebindCount(), 2);
    }

    void writesAndClamps_data()
    {
        // The operation names the setter to call, the argument is cast to an index where needed,
        // and the last column lists the keys the file must gain.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("argument");
        QTest::addColumn<QJsonObject>("written");
        QTest::newRow("speed above") << "speed" << 2.0 << QJsonObject{{"speed", 1.5}};
        // A speed of 1.2 is inside its range of 0 to 1.5, while the same number as an intensity is
        // cut to 1 below. The two setters have different upper limits.
        QTest::newRow("speed 1.2 kept") << "speed" << 1.2 << QJsonObject{{"speed", 1.2}};
        QTest::newRow("speed below") << "speed" << -0.5 << QJsonObject{{"speed", 0}};
        QTest::newRow("intensity below") << "intensity" << -0.3 << QJsonObject{{"intensity", 0}};
        QTest::newRow("intensity above") << "intensity" << 1.2 << QJsonObject{{"intensity", 1}};
        // NaN compares false with both limits, so a plain clamp could let it through, and JSON has
        // no way to store it. It has to end as 0.
        QTest::newRow("intensity NaN") << "intensity" << qQNaN() << QJsonObject{{"intensity", 0}};
        // Choosing a scene writes two keys, the index and the wallpaper mode, yet it must announce
        // once.
        QTest::newRow("scene") << "scene" << 13.0 << QJsonObject{{"sceneIndex", 13}, {"wallpaperMode", "scene"}};
        // The suite has no isRunning key, so playback starts from the default true and one toggle
        // stores false.
        QTest::newRow("playback") << "toggle" << 0.0 << QJsonObject{{"isRunning", false}};
        // Jade is at index 35 of the table, counted from 0. The name and the five colours are
        // written together, so the pair reads back as the same palette.
        QTest::newRow("palette") << "palette" << 35.0
                                 << QJsonObject{{"paletteName", "Jade"}, {"paletteHex", hexArray(tablePalette("Jade").colors)}};
    }

    void writesAndClamps()
    {
        QFETCH(QString, operation);
        QFETCH(double, argument);
        QFETCH(QJsonObject, written);
        NimboPlusWorld world;
        // This key means nothing to the bridge. It has to survive the write, because the file is
        // shared and a setter may change no keys but its own.
        world.writeSuite({{"companionOnly", "kept"}});
        auto bridge = world.makeBridge();
        QSignalSpy state(bridge.get(), &NimboPlusBridge::stateChanged);
        if (operation == "speed")
            bridge->setSpeed(argument);
        else if (operation == "intensity")
            bridge->setIntensity(argument);
        else if (operation == "scene")
            bridge->selectScene(int(argument));
        else if (operation == "toggle")
            bridge->togglePlayback();
        else
            bridge->selectTablePalette(int(argument));
        QCOMPARE(state.count(), 1);
        written.insert("companionOnly", "kept");
        // Compares the whole file, so a stray key or a lost one fails as surely as a wrong value.
        QCOMPARE(world.readSuite(), written);
        // What was written reads back as the state the bridge holds.
        const NimboPlusState held = bridge->state();
        bridge->reload();
        QCOMPARE(bridge->state(), held);
    }

    // Every write announces to the views, even of an equal value.
    void equalWritesStillAnnounce()
    {
        NimboPlusWorld world;
        auto bridge = world.makeBridge();
        QSignalSpy state(bridge.get(), &NimboPlusBridge::stateChanged);
        // Scene 0 and intensity 0.7 are what an empty suite already gives, so neither call changes
        // the state, yet both announce.
        bridge->selectScene(NimboPlusScene::brume);
        bridge->setIntensity(0.7);
        QCOMPARE(state.count(), 2);
        // No scene has index 99, so the call is dropped without an announcement and the count
        // stays at 2.
        bridge->selectScene(99);
        QCOMPARE(state.count(), 2);
    }

    // A burst writes every value at once and announces once, 40 ms after its last change.
    void burstIsAnnouncedOnce()
    {
        NimboPlusWorld world;
        auto bridge = world.makeBridge();
        QList<double> written;
        // Changes fall at 0, 10, 20, 30 and 40 ms, and the loop leaves the clock at 50. Each one
        // restarts the 40 ms wait, so the post is due at 80: nothing at 50, nothing at 79 after 29
        // ms more, then one post after the last millisecond.
        for (int i = 0; i < 5; ++i) {
            bridge->setIntensity(0.1 * (i + 1));
            // Read straight after the setter, before the clock moves, which shows that the file
            // doesn't wait for the announcement.
            written.append(world.readSuite().value("intensity").toDouble());
            world.clock.advance(10ms);
        }
        QCOMPARE(written.size(), 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY(qFuzzyCompare(written.at(i), 0.1 * (i + 1)));
        QVERIFY(world.link->posted.isEmpty());
        world.clock.advance(29ms);
        QVERIFY(world.link->posted.isEmpty());
        world.clock.advance(1ms);
        QCOMPARE(world.link->posted, QStringList{"com.skyloom.app.apply"});
        // A further second brings no second post, so the wait runs once per burst.
        world.clock.advance(1s);
        QCOMPARE(world.link->posted.size(), 1);
    }

    void changeJustBeforeStopIsStillAnnounced()
    {
        NimboPlusWorld world;
        auto bridge = world.makeBridge();
        bridge->start();
        bridge->togglePlayback();
        bridge->stop();
        // The check comes after the full 40 ms, so it holds whether stop posts at once or leaves
        // the wait running.
        world.clock.advance(40ms);
        QCOMPARE(world.link->posted, QStringList{"com.skyloom.app.apply"});

        // Nor does the module's removal lose the announcement.
        bridge->setSpeed(1);
        // The clock isn't advanced after this, so the second post has to come from the bridge's
        // destruction and not from the end of the wait.
        bridge.reset();
        QCOMPARE(world.link->posted.size(), 2);
    }

    void startAndStopObservers()
    {
        NimboPlusWorld world;
        auto bridge = world.makeBridge();
        // Making a bridge registers nothing; observers belong to start.
        QCOMPARE(world.link->observerCount(), 0);
        bridge->start();
        // A second start must add no observers, or a single notification would reload twice.
        bridge->start();
        QCOMPARE(world.link->notifications.size(), size_t(1));
        QCOMPARE(world.link->notifications.begin()->second.first, "com.skyloom.app.changed");
        QCOMPARE(world.link->launchObservers.size(), size_t(1));
        QCOMPARE(world.link->terminationObservers.size(), size_t(1));
        bridge->stop();
        QCOMPARE(world.link->observerCount(), 0);
        bridge->start();
        QCOMPARE(world.link->observerCount(), 3);
        // The one pending timer is the poll. Stop has to cancel it along with the observers, or
        // the bridge would go on reading the file.
        QCOMPARE(world.clock.pendingCount(), 1);
        bridge->stop();
        QCOMPARE(world.clock.pendingCount(), 0);
    }

    // While started: the "changed" notification, the companion's launch and end, and the poll
    // reload; another application's launch doesn't; once stopped nothing does.
    void whatReloadsWhileStarted()
    {
        NimboPlusWorld world;
        auto bridge = world.makeBridge();
        bridge->start();
        QSignalSpy state(bridge.get(), &NimboPlusBridge::stateChanged);
        QSignalSpy running(bridge.get(), &NimboPlusBridge::isAppRunningChanged);

        // The file changes first and in silence, so the scene in the bridge tells whether a given
        // event caused a reload.
        world.writeSuite({{"sceneIndex", 1}});
        world.link->notify("com.skyloom.app.other");
        QCOMPARE(state.count(), 0);
        world.link->notify("com.skyloom.app.changed");
        QCOMPARE(bridge->state().scene, NimboPlusScene::aurore);

        world.link->started("org.example.editor");
        QCOMPARE(running.count(), 0);
        // Sets the flag directly, without telling observers, and rewrites the file as well. If the
        // editor's launch caused a reload, both the running flag and the scene would show it.
        world.link->running = true;
        world.writeSuite({{"sceneIndex", 2}});
        world.link->started("org.example.editor");
        QCOMPARE(running.count(), 0);
        QCOMPARE(bridge->state().scene, NimboPlusScene::aurore);
        // The companion's own name does cause the reload, which picks up the flag and scene 2
        // together.
        world.link->started("com.skyloom.app");
        QVERIFY(bridge->isAppRunning());
        QCOMPARE(bridge->state().scene, NimboPlusScene::maille);
        world.link->ended("com.skyloom.app");
        QVERIFY(!bridge->isAppRunning());

        // The poll picks up what no notification announced, every two seconds.
        world.writeSuite({{"sceneIndex", 3}});
        // The clock hasn't moved since start, so the first poll is due at 2000 ms: nothing at
        // 1900, then scene 3 after 100 more. The next 2 s show that the poll repeats.
        world.clock.advance(1900ms);
        QCOMPARE(bridge->state().scene, NimboPlusScene::maille);
        world.clock.advance(100ms);
        QCOMPARE(bridge->state().scene, NimboPlusScene::flux);
        world.writeSuite({{"sceneIndex", 4}});
        world.clock.advance(2s);
        QCOMPARE(bridge->state().scene, NimboPlusScene::plasma);

        bridge->stop();
        world.writeSuite({{"sceneIndex", 5}});
        // Ten seconds would cover five polls, and the notification follows on top. The scene stays
        // at 4 although the file holds 5.
        world.clock.advance(10s);
        world.link->notify("com.skyloom.app.changed");
        QCOMPARE(bridge->state().scene, NimboPlusScene::plasma);
    }

    void launchMarksRunningAtOnce()
    {
        NimboPlusWorld world;
        auto bridge = world.makeBridge();
        QSignalSpy running(bridge.get(), &NimboPlusBridge::isAppRunningChanged);
        // A failed launch is counted by the link but must leave the bridge's flag false.
        world.link->launchable = false;
        bridge->launchApp();
        QCOMPARE(world.link->launches, 1);
        QVERIFY(!bridge->isAppRunning());
        world.link->launchable = true;
        bridge->launchApp();
        QVERIFY(bridge->isAppRunning());
        // The bridge already counts the companion as running, so another launch gives no second
        // signal.
        bridge->launchApp();
        QCOMPARE(running.count(), 1);
        // The next reload believes the companion's own answer again.
        bridge->reload();
        QVERIFY(!bridge->isAppRunning());
    }

    // Not installed: reads and writes still go to the suite, and the apply is still posted.
    void notInstalledStillWrites()
    {
        NimboPlusWorld world;
        // Set before the bridge is made, because the probe is asked during construction and an
        // installed companion would already count as a rebind.
        world.installed = false;
        auto bridge = world.makeBridge();
        QVERIFY(!bridge->isInstalled());
        QCOMPARE(bridge->preferencesRebindCount(), 0);
        bridge->selectScene(NimboPlusScene::neige);
        world.clock.advance(40ms);
        QCOMPARE(world.readSuite().value("sceneIndex").toInt(), 14);
        QCOMPARE(world.link->posted.size(), 1);
    }
};

// No window is shown and time comes from the manual clock, so a core application without a display
// is enough.
QTEST_GUILESS_MAIN(TestNimboPlusLogic)
#include "tst_nimbopluslogic.moc"
