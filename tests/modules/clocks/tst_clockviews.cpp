// The world clocks' faces, card and page offscreen, in Paris at a fixed instant: chips by width,
// columns and their rules, a face for a zone that does not exist, the page's result area, and the
// search field's focus reported to the panel.
#include "modules/clocks/ClockFaces.h"
#include "modules/clocks/WorldClockModule.h"
#include "platform/Clock.h"
#include "registry/ModuleDescriptor.h"
#include "support/AppDriving.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/TestDefaults.h"
#include "ui/ViewEnvironment.h"

#include <QSemaphore>

#include <atomic>
#include <memory>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Clocks/WorldClockCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Clocks/WorldClockSettingsPage.qml"));
// The faces take their reference zone from here rather than from the machine, so offsets and day
// shifts come out the same wherever the tests run.
const QTimeZone kParis("Europe/Paris");

// Instants are given in UTC, so an expected time follows by adding the zone's offset: 22:30 on 15
// January is 23:30 in Paris (UTC+1) and 07:30 the next day in Tokyo (UTC+9).
QDateTime utc(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// Makes one index row by hand, with the folded forms kept beside the place. The folding uses
// French, the same locale that resultArea() searches with.
ClockAtlas::Searchable entry(const char* identifier, const char* city, const char* country)
{
    const QLocale french(QStringLiteral("fr_FR"));
    ClockAtlas::Searchable made;
    made.place = {QString::fromLatin1(identifier), QString::fromUtf8(city), QString::fromUtf8(country)};
    made.city = ClockAtlas::fold(made.place.city, french);
    // The country is optional in a place. The dereference holds because the place was given one
    // two lines above.
    made.places = {ClockAtlas::fold(made.place.identifier, french), ClockAtlas::fold(*made.place.country, french)};
    return made;
}

// The order matters to the tests: Lima stands before Los Angeles here, and the results for "o" are
// expected to keep them that way.
QList<ClockAtlas::Searchable> smallIndex()
{
    return {entry("Asia/Tokyo", "Tokyo", "Japon"), entry("America/Lima", "Lima", "Pérou"),
            entry("Europe/Oslo", "Oslo", "Norvège"), entry("America/Los_Angeles", "Los Angeles", "États-Unis")};
}

// The module over a store in memory, the views' clock at a fixed instant, the faces in Paris.
struct World {
    // Declared before the module, so destroyed after it: the store inside the module holds a plain
    // pointer to these defaults.
    TestDefaults defaults;
    ManualClock clock;
    std::unique_ptr<WorldClockModule> module;
    // The focus reports in the order they came: true when the search field takes the focus, false
    // when it loses it.
    QList<bool> editing;
    QStringList opened;
    // While held, the index build waits (shared with the build, which may outlive the world).
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    // Read on the build's thread and set on the test's, hence atomic. A test that wants the build
    // held sets it before making the page.
    std::shared_ptr<std::atomic<bool>> holdsBuild = std::make_shared<std::atomic<bool>>(false);

    // Two of the three places a world puts itself in are singletons, ViewEnvironment and
    // ClockFaces, so one world must be gone before the next is made.
    explicit World(const QStringList& zones = {"America/New_York", "Europe/London", "Asia/Tokyo"})
    {
        clock.setWallTime(utc(2026, 1, 15, 22, 30)); // 23:30 in Paris
        ViewEnvironment::instance().setClock(&clock);
        ViewEnvironment::instance().onOpenModule = [this](const QString& id) { opened.append(id); };
        ClockFaces::instance().setReferenceZone(kParis);
        // Written before the store exists, since the store reads its zones when it is made.
        defaults->set(QString::fromLatin1(WorldClockStore::kZonesKey), zones);
        module = std::make_unique<WorldClockModule>(std::make_unique<WorldClockStore>(WorldClockStore::Dependencies{
            .defaults = defaults.get(),
            .currentZone = QStringLiteral("Europe/Paris"),
            .buildIndex = [gate = gate, holds = holdsBuild](const QLocale&) {
                // A build that finds the flag set waits for one permit, so one release lets one
                // held build go on. With the flag unset the small index is returned at once.
                if (*holds)
                    gate->acquire();
                return smallIndex();
            },
        }));
        // Holds of another kind are left out, so the tests can compare the list exactly.
        module->panelEditing.handler = [this](bool on, PanelEditingHold hold) {
            if (hold == PanelEditingHold::WhileFocused)
                editing << on;
        };
    }
    // The singletons outlive the world, and they hold a lambda that captures it and a pointer to
    // its clock. This body runs while the members still exist, so both are withdrawn before they
    // would dangle.
    ~World()
    {
        // Eight permits are more than the builds a test starts, so a build still waiting at the
        // gate can finish instead of blocking its thread for good.
        gate->release(8);
        ViewEnvironment::instance().onOpenModule = nullptr;
        ViewEnvironment::instance().setClock(nullptr);
        ClockFaces::instance().setReferenceZone({});
    }
    // The view receives a bare pointer to the module, so the world must outlive the view: declare
    // the world first. A tile of -1 means that no tile size was given.
    QVariantMap properties(int tile = -1) const { return {{"module", QVariant::fromValue(module.get())}, {"tileSize", tile}}; }
};

} // namespace

// Two ways of testing meet here. ClockFace::of() and WorldClockModule::resultArea() are called
// directly with their instant, zone and locale, while the card, the column and the page are drawn
// by QmlFixture over a World. Clicks and keys go through the view, and their effect is read in the
// module's store, in the ids asked to open and in the focus reports. Counts that follow a resize
// or a change in the store are polled, as the items are made anew after it.
class TestClockViews : public QObject {
    Q_OBJECT

private slots:
    // The views are given no locale of their own, so the default must be French before the first
    // one is made: the tests expect "Japon" and a 24-hour "17:30".
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void faces_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<bool>("isDay");
        // At 23:30 in Paris.
        QTest::newRow("no such zone") << "Nowhere/Lost_City" << "Lost City" << "23:30" << "" << "même heure" << false;
        // 22:30 UTC is 07:30 on the 16th at UTC+9 while Paris is still on the 15th, hence the
        // badge +1. The offset is counted from Paris: 9 - 1 = 8.
        QTest::newRow("Tokyo, tomorrow morning") << "Asia/Tokyo" << "Tokyo" << "07:30" << "+1" << "+8 h" << true;
        // The city is the last part of the identifier, with its underscore read as a space. At
        // UTC-3 the offset is -3 - 1 = -4, written with the minus sign U+2212 and not a hyphen,
        // and 19:30 still counts as day.
        QTest::newRow("Buenos Aires, same day") << "America/Argentina/Buenos_Aires" << "Buenos Aires" << "19:30" << ""
                                                << QString::fromUtf16(u"\u22124 h") << true;
        // An identifier without a slash is its own city name.
        QTest::newRow("UTC") << "UTC" << "UTC" << "22:30" << "" << QString::fromUtf16(u"\u22121 h") << false;
    }
    void faces()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, city);
        QFETCH(QString, time);
        QFETCH(QString, badge);
        QFETCH(QString, offset);
        QFETCH(bool, isDay);
        // The instant and the zone are arguments here, so this test needs no World and touches no
        // singleton.
        const ClockFace face = ClockFace::of(identifier, utc(2026, 1, 15, 22, 30), kParis, QLocale(QStringLiteral("fr_FR")));
        QCOMPARE(face.city, city);
        QCOMPARE(face.time, time);
        // French writes the time on 24 hours, so the period stays empty. aFaceOnTheDayBefore()
        // covers a locale that has one.
        QCOMPARE(face.dayPeriod, QString());
        QCOMPARE(face.dayShiftBadge, badge);
        QCOMPARE(face.offset, offset);
        QCOMPARE(face.isDay, isDay);
    }

    void aFaceOnTheDayBefore()
    {
        // 00:30 in Paris is still yesterday evening in New York; in English the time has its period.
        const ClockFace face = ClockFace::of(QStringLiteral("America/New_York"), utc(2026, 1, 15, 23, 30), kParis,
                                             QLocale(QStringLiteral("en_US")));
        // 23:30 UTC is 00:30 on the 16th in Paris and 18:30 on the 15th in New York: one date
        // back, and -5 - 1 = -6 hours.
        QCOMPARE(face.dayShiftBadge, QString::fromUtf16(u"\u22121"));
        QVERIFY(!face.dayPeriod.isEmpty());
        // The period is handed over apart from the time, so a view that shows both must not find
        // it twice.
        QVERIFY(!face.time.contains(face.dayPeriod));
        QCOMPARE(face.detail, QStringLiteral("United States · ") + QString::fromUtf16(u"\u22126 h"));
    }

    void chipsByWidth_data()
    {
        QTest::addColumn<QStringList>("zones");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("chips");
        const QStringList three{"America/New_York", "Europe/London", "Asia/Tokyo"};
        // The chips' row is the tile less 10 points each side.
        QTest::newRow("169 points") << three << 189.0 << 2;
        // One point decides: 189 - 20 = 169 leaves room for two chips, 190 - 20 = 170 for three.
        QTest::newRow("170 points") << three << 190.0 << 3;
        // Width only limits the chips. With 280 points of room, two zones still make two chips.
        QTest::newRow("two zones, wide") << QStringList{"America/New_York", "Europe/London"} << 300.0 << 2;
    }
    void chipsByWidth()
    {
        QFETCH(QStringList, zones);
        QFETCH(double, width);
        QFETCH(int, chips);
        World world(zones);
        // Checks that the store took the zones as given. Had it cleaned or topped up the list, the
        // chip counts below would be about other zones.
        QCOMPARE(world.module->store()->zones(), zones);
        QmlFixture view(kCard, world.properties(int(TileSize::Small)));
        QVERIFY2(view.isReady(), view.errors());
        resizeView(view, width, 47);
        QTRY_COMPARE(shownItems(view, "clockChip").size(), chips);
        QCOMPARE(shownItems(view, "clockColumn").size(), 0);
        QCOMPARE(shownItems(view, "clockChip").first()->property("identifier").toString(), zones.first());
        // New York leads the zones in every row, and 22:30 UTC is 17:30 there.
        QCOMPARE(shownTexts(view, "timeText").first(), QStringLiteral("17:30"));
        clickCentre(view, view.root());
        QCOMPARE(world.opened, QStringList{"clocks"});
    }

    // Without a tile size the card falls back to the chips of the small tile. At 200 points the
    // row has 180, enough for all three.
    void noTileSizeIsCompact()
    {
        World world;
        QmlFixture view(kCard, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        resizeView(view, 200, 47);
        QTRY_COMPARE(shownItems(view, "clockChip").size(), 3);
    }

    void columnsWithRules()
    {
        World world;
        QmlFixture view(kCard, world.properties(int(TileSize::Large)));
        QVERIFY2(view.isReady(), view.errors());
        resizeView(view, 330, 90);
        QTRY_COMPARE(shownItems(view, "clockColumn").size(), 3);
        // A rule between neighbours, none before the first.
        const QList<QQuickItem*> rules = shownItems(view, "clockRule");
        QCOMPARE(rules.size(), 2);
        const QList<QQuickItem*> columns = shownItems(view, "clockColumn");
        for (int i = 0; i < 2; ++i) {
            // Scene coordinates let a rule and a column be compared whatever items they sit in.
            const double rule = rules.at(i)->mapToScene({0, 0}).x();
            QVERIFY(rule > columns.at(i)->mapToScene({0, 0}).x() && rule < columns.at(i + 1)->mapToScene({0, 0}).x());
        }
        // In January London is at UTC+0, one hour behind Paris, and New York at UTC-5, six behind.
        QCOMPARE(shownTexts(view, "offsetText"), (QStringList{QString::fromUtf16(u"\u22126 h"), QString::fromUtf16(u"\u22121 h"), "+8 h"}));
        // Tokyo alone is on another date. New York at 17:30 and London at 22:30 share the 15th
        // with Paris.
        QCOMPARE(shownTexts(view, "dayShiftBadge"), QStringList{"+1"});
        // A zone removed on the page leaves the card at once.
        world.module->store()->remove(QStringLiteral("Europe/London"));
        QTRY_COMPARE(shownItems(view, "clockColumn").size(), 2);
        QCOMPARE(shownItems(view, "clockRule").size(), 1);
        clickCentre(view, view.root());
        QCOMPARE(world.opened, QStringList{"clocks"});
    }

    // The column is driven by its own identifier and instant. The world is there for the reference
    // zone, which a zone that does not exist falls back to.
    void nightDimsTheColumnOnly()
    {
        World world({"Asia/Tokyo", "Nowhere/Lost_City"});
        QmlFixture column(QByteArray("import QtQuick\nimport Zarn.Clocks\nClockColumn { width: 120; height: 60 }"));
        QVERIFY2(column.isReady(), column.errors());
        column.root()->setProperty("identifier", QStringLiteral("Nowhere/Lost_City"));
        column.root()->setProperty("now", utc(2026, 1, 15, 22, 30));
        QCOMPARE(column.find("cityLabel")->property("text").toString(), QStringLiteral("Lost City"));
        QCOMPARE(column.find("offsetText")->property("text").toString(), QStringLiteral("même heure"));
        QVERIFY(!column.find("dayShiftBadge")->isVisible());
        // At night the alpha is the day's 0.92 times 0.78, about 0.718. The margin allows for the
        // rounding of a stored colour.
        QVERIFY(std::abs(column.find("timeText")->property("color").value<QColor>().alphaF() - 0.92 * 0.78) < 0.01);
        QCOMPARE(column.find("daylightGlyph")->property("name").toString(), QStringLiteral("moon.fill"));
        // By day the column's time is at full strength.
        column.root()->setProperty("now", utc(2026, 1, 15, 12, 0));
        // 12:00 UTC is 13:00 in Paris, whose time the unknown zone shows.
        QVERIFY(std::abs(column.find("timeText")->property("color").value<QColor>().alphaF() - 0.92) < 0.01);
        QCOMPARE(column.find("daylightGlyph")->property("name").toString(), QStringLiteral("sun.max.fill"));
    }

    void resultArea_data()
    {
        QTest::addColumn<QStringList>("zones");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("results");
        const QStringList two{"Europe/London", "Asia/Tokyo"};
        const QStringList three{"Europe/London", "Asia/Tokyo", "America/Lima"};
        // The limit is told before anything else: the query "o" would match and the index is
        // there, yet no result is offered.
        QTest::newRow("full") << three << "o" << true << "Trois horloges au plus : retirez-en une pour en ajouter une autre."
                              << QStringList{};
        // A query of blanks alone counts as none.
        QTest::newRow("no query") << two << " \t " << true << "Le nom d'une ville, d'un pays ou d'un fuseau." << QStringList{};
        QTest::newRow("index not built") << two << "o" << false << "Lecture des fuseaux…" << QStringList{};
        // Oslo comes first because its name begins with "o". Lima matches through "Pérou", Los
        // Angeles inside its name, and Tokyo is left out as already chosen.
        QTest::newRow("chosen zones left out") << two << "o" << true << ""
                                               << QStringList{"Europe/Oslo", "America/Lima", "America/Los_Angeles"};
        QTest::newRow("a country") << two << "pérou" << true << "" << QStringList{"America/Lima"};
        QTest::newRow("nothing") << two << "xyz" << true << "Aucune ville à ce nom. Essayez son nom anglais, ou le pays."
                                 << QStringList{};
    }
    void resultArea()
    {
        QFETCH(QStringList, zones);
        QFETCH(QString, query);
        QFETCH(bool, indexed);
        QFETCH(QString, hint);
        QFETCH(QStringList, results);
        // An absent index and an empty one differ: nullopt says that the zones are still being
        // read, while a list without a match says that no city was found.
        const auto area = WorldClockModule::resultArea(zones, query, indexed ? std::optional(smallIndex()) : std::nullopt,
                                                       QLocale(QStringLiteral("fr_FR")));
        QCOMPARE(area.hint, hint);
        QStringList ids;
        for (const ClockPlace& place : area.results)
            ids.append(place.identifier);
        // The identifiers are compared in order, so this checks the ranking as well as the
        // matching.
        QCOMPARE(ids, results);
    }

    void typingBeforeTheIndexThenPicking()
    {
        World world({"Europe/London", "America/New_York"});
        *world.holdsBuild = true;
        auto view = std::make_unique<QmlFixture>(kPage, world.properties());
        QVERIFY2(view->isReady(), view->errors());
        resizeView(*view, 480, 250);
        QTRY_COMPARE(shownItems(*view, "clockRow").size(), 2);
        // The index is held back already, yet the hint is the one for an empty query: the query is
        // looked at before the index.
        QCOMPARE(shownTexts(*view, "resultHint"), QStringList{"Le nom d'une ville, d'un pays ou d'un fuseau."});
        QQuickItem* field = view->find("citySearch");
        clickCentre(*view, field);
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(world.editing, QList<bool>{true});
        typeText(*view, QStringLiteral("to"));
        QTRY_COMPARE(shownTexts(*view, "resultHint"), QStringList{"Lecture des fuseaux…"});
        // The results come with the index, without another keystroke.
        world.gate->release();
        // "to" matches Tokyo alone in the small index.
        QTRY_COMPARE(shownItems(*view, "cityResult").size(), 1);
        QCOMPARE(shownTexts(*view, "resultCity"), QStringList{"Tokyo"});
        // The name has room to be drawn beside the plus.
        QVERIFY(shownItems(*view, "resultCity").first()->width() > 100);
        QCOMPARE(shownTexts(*view, "resultCountry"), QStringList{"Japon"});
        // A pick adds the zone, empties the field and takes the focus away.
        clickCentre(*view, shownItems(*view, "cityResult").first());
        // A picked zone goes to the end of the list.
        QCOMPARE(world.module->store()->zones(), (QStringList{"Europe/London", "America/New_York", "Asia/Tokyo"}));
        QCOMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY(!field->hasActiveFocus());
        QCOMPARE(world.editing, (QList<bool>{true, false}));
        // Three zones: the field is dimmed and disabled, the limit is said, every row can go.
        QTRY_COMPARE(shownTexts(*view, "resultHint"),
                     QStringList{"Trois horloges au plus : retirez-en une pour en ajouter une autre."});
        QVERIFY(!field->isEnabled());
        QCOMPARE(view->find("searchBox")->opacity(), 0.5);
        QTRY_COMPARE(shownItems(*view, "clockRow").size(), 3);
        // With three zones, removing one still leaves the minimum of two.
        for (QQuickItem* button : shownItems(*view, "removeButton"))
            QVERIFY(button->property("isEnabled").toBool());
        // One build has served the opening of the page, the typing and the pick.
        QCOMPARE(world.module->store()->buildsStarted(), 1);
    }

    void removingDownToTwo()
    {
        World world;
        QmlFixture view(kPage, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        resizeView(view, 480, 250);
        QTRY_COMPARE(shownItems(view, "clockRow").size(), 3);
        // value() gives an empty string if there are fewer rows, so a missing one fails the
        // comparison rather than stopping the program.
        QCOMPARE(shownTexts(view, "detailLine").value(2), QStringLiteral("Japon · +8 h"));
        // The buttons follow the order of the zones, so the second one removes London.
        clickCentre(view, shownItems(view, "removeButton").at(1));
        QCOMPARE(world.module->store()->zones(), (QStringList{"America/New_York", "Asia/Tokyo"}));
        QTRY_COMPARE(shownItems(view, "clockRow").size(), 2);
        // Two left: the buttons are dimmed and do nothing.
        for (QQuickItem* button : shownItems(view, "removeButton"))
            QVERIFY(!button->property("isEnabled").toBool());
        clickCentre(view, shownItems(view, "removeButton").first());
        QCOMPARE(world.module->store()->zones().size(), 2);
        // Two zones are below the limit of three, so the search can add again.
        QVERIFY(view.find("citySearch")->isEnabled());
    }

    void leavingWhileSearchingEndsTheEditing()
    {
        World world({"Europe/London", "America/New_York"});
        auto view = std::make_unique<QmlFixture>(kPage, world.properties());
        QVERIFY2(view->isReady(), view->errors());
        resizeView(*view, 480, 250);
        clickCentre(*view, view->find("citySearch"));
        QTRY_COMPARE(world.editing, QList<bool>{true});
        // The view is destroyed with the focus still in its field. It must report the end of the
        // editing on its way out, or the panel would stay held for typing.
        view.reset();
        QCOMPARE(world.editing, (QList<bool>{true, false}));
    }
};

QTEST_MAIN(TestClockViews)
#include "tst_clockviews.moc"
