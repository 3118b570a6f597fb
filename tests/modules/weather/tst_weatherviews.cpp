// The weather's card, page and city picker, offscreen, on a store in fake time with a scripted
// service: bodies and header items per state, the hour strips that fit, the page's faces, the day
// bars, the picker's notes, Return and the panel's editing hold.
#include "FakeWeatherSource.h"
#include "WeatherFixtures.h"
#include "modules/weather/WeatherModule.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"
#include "support/ViewQueries.h"
#include "ui/Motion.h"
#include "ui/ReduceMotion.h"

#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Everything one view test needs: a manual clock, throwaway settings, the module with its store,
// and a log of the editing notices the module sends. `service` doesn't own the fake; the store
// does, so the pointer holds only as long as `module` lives. No cache file is given here, so
// reports come from scripted answers.
struct World {
    ManualClock clock;
    TestDefaults defaults;
    FakeWeatherSource* service = nullptr;
    std::unique_ptr<WeatherModule> module;
    QList<bool> editing;

    explicit World(std::optional<WeatherPlace> place = std::nullopt)
    {
        clock.setWallTime(utc(2026, 3, 10, 14, 10));
        // The place has to be in the settings before the store is made, because the store reads it
        // at creation.
        if (place)
            defaults->set(WeatherStore::kPlaceKey, json(place->toJson()));
        // The fake is handed over to the store a few lines down, so its address is taken first;
        // afterwards `fake` is empty.
        auto fake = std::make_unique<FakeWeatherSource>();
        service = fake.get();
        module = std::make_unique<WeatherModule>(std::make_unique<WeatherStore>(WeatherStore::Dependencies{
            .clock = clock, .service = std::move(fake), .defaults = defaults.get()}));
        // Each change is appended in order, so a test can compare the whole list and catch a
        // repeated notice as well as a missing one.
        module->panelEditing.handler = [this](bool on, PanelEditingHold) { editing << on; };
        // A fixed language makes the one sent with a search predictable; `pickerNotesAndResults`
        // expects it in the request.
        module->language = [] { return QStringLiteral("zh"); };
    }
    WeatherStore& store() { return module->store(); }

    // Opens the panel; the view on screen then fetches, and the answer comes.
    void fetch(WeatherForecast answer)
    {
        // Needs a chosen place, a view already built on this module and a fetch that is due.
        // Otherwise no new request is made, and `last()` would be an older one or nothing at all.
        // To fetch a second time, deactivate first so that activating is a new demand.
        module->activate();
        settle();
        FakeWeatherSource::deliver(service->forecasts.last().answer, std::move(answer));
        // A timeout here records the failure but returns from this helper alone; the calling test
        // goes on.
        QTRY_VERIFY(service->forecasts.last().answer->future().isFinished());
        settle();
    }
    void settle()
    {
        // Timers and events can set each other off: an answer arriving through the event loop may
        // schedule work that is due at once, and the reverse. A few alternating rounds let such
        // chains run out. Time itself does not move.
        for (int i = 0; i < 5; ++i) {
            clock.runDue();
            QCoreApplication::processEvents();
        }
    }
};

using zarn::test::findItem;
// Shorthand for searching from the view's root. The using-declaration above is required: this
// overload would otherwise hide the one from `zarn::test`, and the call in its own body would not
// compile.
QQuickItem* findItem(const QmlFixture& view, const char* name) { return findItem(view.root(), QString::fromLatin1(name)); }
// Whether the item and all its ancestors are visible and opaque enough to be seen.
bool isShown(QQuickItem* item)
{
    // `isVisible()` already reflects hidden ancestors, but `opacity()` is each item's own value,
    // hence the walk up to the top. A null item skips the loop and yields true, so `!isShown(...)`
    // also demands that the item exists.
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0)
            return false;
    return true;
}
QString textOf(const QmlFixture& view, const char* name)
{
    QQuickItem* item = findItem(view, name);
    // A missing item gives a text that names it, so a failed comparison tells which name was not
    // found instead of crashing on null.
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Weather/WeatherCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Weather/WeatherPage.qml"));

// Initial properties for the card. The module goes in as a plain pointer and stays owned by
// `world`, which must therefore outlive the view.
QVariantMap card(World& world, TileSize size)
{
    return {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(size)}};
}
QVariantMap page(World& world) { return {{"module", QVariant::fromValue(world.module.get())}}; }

// One source shared by the whole run. Being static, it outlives each test, as it must, since the
// motion environment is given its address once. A test that changes it has to set it back.
FixedReduceMotion& motion()
{
    static FixedReduceMotion source(false);
    return source;
}

} // namespace

// Each test builds its own `World` first and its view second. Locals are destroyed in reverse
// order, so the view is gone before the module it points to.
class TestWeatherViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MotionEnvironment::instance().setSource(&motion()); }

    // The body each tile shows, and the header's far end, in each state of the store.
    void cardBodiesAndHeaders_data()
    {
        // `state` tells the test what to play out, `body` and `trailing` are object names. An
        // empty `hint` skips the text check; an empty `trailing` means that the header has neither
        // the problem mark nor the range.
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("trailing");
        const int large = int(TileSize::Large), small = int(TileSize::Small);
        QTest::newRow("no place, large") << "none" << large << "largeInvitation" << "" << "";
        QTest::newRow("no place, small") << "none" << small << "smallInvitation" << "" << "";
        QTest::newRow("reading, large") << "reading" << large << "largeHint" << "Lecture…" << "";
        QTest::newRow("reading, small") << "reading" << small << "smallHint" << "Lecture…" << "";
        // The same problem has two wordings: a full sentence on the large tile, two words on the
        // small one.
        QTest::newRow("offline, large") << "offline" << large << "largeHint"
                                        << "Hors ligne : la météo reviendra avec le réseau." << "";
        QTest::newRow("offline, small") << "offline" << small << "smallHint" << "Hors ligne" << "";
        QTest::newRow("report, large") << "report" << large << "largeReport" << "" << "rangeText";
        QTest::newRow("report, small") << "report" << small << "smallReport" << "" << "";
        // With a report and a problem together the report stays on show, and on the large tile the
        // mark takes the place of the range.
        QTest::newRow("report and a problem, large") << "report+problem" << large << "largeReport" << "" << "problemMark";
        QTest::newRow("report and a problem, small") << "report+problem" << small << "smallReport" << "" << "problemMark";
    }
    void cardBodiesAndHeaders()
    {
        QFETCH(QString, state);
        QFETCH(int, size);
        QFETCH(QString, body);
        QFETCH(QString, hint);
        QFETCH(QString, trailing);
        // "reading" gets a place like the later states but matches no branch below: the panel is
        // never activated, nothing is fetched, and the card has neither report nor problem to
        // show.
        World world(state == "none" ? std::nullopt : std::optional(paris()));
        QmlFixture view(kCard, card(world, TileSize(size)));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(size == int(TileSize::Large) ? 340 : 160);
        if (state == "offline")
            world.fetch(std::unexpected(WeatherProblem::Offline));
        // This matches "report+problem" too, which needs a report in hand before its second fetch
        // fails.
        if (state.startsWith("report"))
            world.fetch(reportFor(paris(), world.clock.wallNow()));
        if (state == "report+problem") {
            // A report is fresh for 30 minutes, so after 31 the next activation asks again.
            // Deactivating first makes the one inside `fetch` a new demand.
            world.module->deactivate();
            world.clock.advance(31min);
            world.fetch(std::unexpected(WeatherProblem::Unreachable));
        }
        QTRY_VERIFY2(isShown(findItem(view, body.toLatin1())), qPrintable(body));
        // The other five bodies must exist and be hidden, those of the other tile size included.
        for (const char* other : {"largeInvitation", "largeHint", "largeReport", "smallInvitation", "smallHint", "smallReport"})
            if (body != other)
                QTRY_VERIFY2(!isShown(findItem(view, other)), other);
        if (!hint.isEmpty())
            QCOMPARE(textOf(view, size == int(TileSize::Large) ? "largeHintText" : "smallHintText"), hint);
        // Only the header of the tile's own size is searched from here on, so items in the other
        // one can't satisfy the checks.
        QQuickItem* header = findItem(view, size == int(TileSize::Large) ? "largeHeader" : "smallHeader");
        QCOMPARE(findItem(header, "headerTitle")->property("text").toString(), state == "none" ? u"Météo"_qs : u"Paris"_qs);
        // Existence is compared, not visibility: an item that doesn't belong in this state must
        // not have been created in the header at all.
        for (const char* item : {"problemMark", "rangeText"})
            QCOMPARE(findItem(header, QString::fromLatin1(item)) != nullptr, trailing == item);
        if (trailing == "rangeText")
            QCOMPARE(textOf(view, "rangeText"), u"↑20°  ↓11°"_qs);
    }

    // The large tile shows as many hours as fit: 6, 4, 3, 2, then none.
    void hourStripsDropAsTheWidthShrinks()
    {
        World world(paris());
        QmlFixture view(kCard, card(world, TileSize::Large));
        QVERIFY2(view.isReady(), view.errors());
        world.fetch(reportFor(paris(), world.clock.wallNow()));
        auto* strips = findItem(view, "largeStrips");
        QVERIFY(strips);
        QList<int> seen;
        // From 420 down to 100 in steps of 5, noting the strip's index only when it changes. The
        // expected 0 to 4 thus means that no strip is skipped and none comes back as the tile
        // narrows. The index is read straight after the width is set, with no events in between.
        for (int width = 420; width >= 100; width -= 5) {
            view.root()->setWidth(width);
            const int current = strips->property("current").toInt();
            if (seen.isEmpty() || seen.last() != current)
                seen << current;
        }
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4}));
        // Back at full width, index 0 is tied to its content: the strip with six hours really has
        // six cells.
        view.root()->setWidth(420);
        QCOMPARE(findAll(findItem(view, "strip6"), "hourCell").size(), 6);
    }

    void aNarrowSmallTileDropsTheLabel()
    {
        World world(paris());
        QmlFixture view(kCard, card(world, TileSize::Small));
        QVERIFY2(view.isReady(), view.errors());
        world.fetch(reportFor(paris(), world.clock.wallNow()));
        auto* rows = findItem(view, "smallRows");
        view.root()->setWidth(180);
        // Index 0 is the row with the label, index 1 the one without.
        QCOMPARE(rows->property("current").toInt(), 0);
        view.root()->setWidth(70);
        QCOMPARE(rows->property("current").toInt(), 1);
    }

    void theCardCountsAsAViewer()
    {
        World world(paris());
        QmlFixture view(kCard, card(world, TileSize::Small));
        QVERIFY2(view.isReady(), view.errors());
        // Building the card is enough to register it as a viewer, but a viewer alone fetches
        // nothing. The request goes out within `activate()`, without any events being processed.
        QVERIFY(world.store().demand().viewers.contains(WidgetViewer::Card));
        QVERIFY(world.service->forecasts.isEmpty());
        world.module->activate();
        QCOMPARE(world.service->forecasts.size(), 1);
    }

    void pageFaces()
    {
        World world;
        QmlFixture view(kPage, page(world));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        // No place: the picker, without "Annuler".
        QTRY_VERIFY(findItem(view, "searchField"));
        // Without a place there is nothing to go back to. The button exists but is hidden.
        QVERIFY(!isShown(findItem(view, "cancelButton")));
        QCOMPARE(textOf(view, "noteText"), u"Tapez le nom de votre ville."_qs);

        // A place chosen: reading, with the place's subtitle.
        world.module->activate();
        // The panel is already active, so choosing a place fetches at once. The answer is held
        // back, which keeps the loading face up for the next checks.
        world.store().savePlace(paris());
        QTRY_VERIFY(findItem(view, "loadingFace"));
        QCOMPARE(textOf(view, "emptyTitle"), u"Lecture de la météo…"_qs);
        QCOMPARE(textOf(view, "emptyMessage"), u"Île-de-France, France"_qs);

        // It fails: the failed face, whose button opens the picker.
        FakeWeatherSource::deliver(world.service->forecasts.last().answer, WeatherForecast(std::unexpected(WeatherProblem::Offline)));
        QTRY_VERIFY(findItem(view, "failedFace"));
        QCOMPARE(textOf(view, "emptyTitle"), u"Hors ligne : la météo reviendra avec le réseau."_qs);
        // Emits the button's signal directly, so neither its position nor the window's mouse
        // handling matters.
        QMetaObject::invokeMethod(findItem(view, "changeCityButton"), "clicked");
        QTRY_VERIFY(findItem(view, "searchField"));
        // A place is now chosen, so cancelling is possible and leads back to the failed face.
        QTRY_VERIFY(isShown(findItem(view, "cancelButton")));
        QCOMPARE(textOf(view, "noteText"), u"Tapez le nom d'une autre ville."_qs);
        QMetaObject::invokeMethod(findItem(view, "cancelButton"), "clicked");
        QTRY_VERIFY(findItem(view, "failedFace"));

        // A report: the overview; the picker still wins while it is open.
        world.clock.advance(3min);
        // A failure blocks new attempts for two minutes; three have passed. Were it still blocked,
        // `fetch` would find the old request, already answered.
        world.module->deactivate();
        world.fetch(reportFor(paris(), world.clock.wallNow()));
        QTRY_VERIFY(findItem(view, "weatherDays"));
        QCOMPARE(textOf(view, "cityName"), u"Paris"_qs);
        QCOMPARE(textOf(view, "pageRange"), u"↑20°  ↓11°"_qs);
        QCOMPARE(findAll(findItem(view, "pageStrip"), "hourCell").size(), 7);
        const QList<QQuickItem*> dayLabels = findAll(view.root(), QStringLiteral("dayLabel"));
        QCOMPARE(dayLabels.size(), 3);
        QCOMPARE(dayLabels.first()->property("text").toString(), u"Aujourd'hui"_qs);
        // Only the beginning is compared; the time that follows it is left open.
        QVERIFY(textOf(view, "updatedText").startsWith(u"À jour à "_qs));
        world.store().setPicking(true);
        QTRY_VERIFY(findItem(view, "searchField"));
    }

    // Equal lows and highs: a span of 1, every bar from the start and 4 points long.
    void dayBarsOnOneScale()
    {
        World world(paris());
        WeatherReport report = reportFor(paris(), world.clock.wallNow());
        // With every low and high at 12, the plain difference is 0 and could not serve as a
        // divisor. On a span of 1 both ends come to (12 - 12) / 1 = 0.
        for (WeatherReport::Day& day : report.days)
            day.low = day.high = 12;
        QmlFixture view(kPage, page(world));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        world.fetch(report);
        QTRY_VERIFY(findItem(view, "weatherDays"));
        for (QQuickItem* fill : findAll(view.root(), QStringLiteral("rangeFill"))) {
            QCOMPARE(fill->x(), 0.0);
            QCOMPARE(fill->width(), 4.0);
        }
        // The last two numbers of a day are its high and low. The lows are 10, 15 and 12, the
        // highs 20, 25 and 18, so the common scale runs from 10 to 25, a span of 15. The first day
        // starts at 0, the second ends at (25 - 10) / 15 = 1, and the third starts at (12 - 10) /
        // 15.
        const QList<WeatherModule::DaySpan> spans = WeatherModule::dayScale(
            {{{}, 0, 20, 10}, {{}, 0, 25, 15}, {{}, 0, 18, 12}});
        QCOMPARE(spans.at(0).from, 0.0);
        QCOMPARE(spans.at(1).to, 1.0);
        QCOMPARE(spans.at(2).from, 2.0 / 15);
    }

    // The bars grow in one after another; under reduced motion they are there at once.
    void barsRevealUnlessMotionIsReduced()
    {
        for (const bool reduced : {false, true}) {
            // Set before the view is built, so the bars find the setting in place when they
            // appear.
            motion().setOn(reduced);
            World world(paris());
            QmlFixture view(kPage, page(world));
            QVERIFY2(view.isReady(), view.errors());
            view.root()->setSize({480, 300});
            world.fetch(reportFor(paris(), world.clock.wallNow()));
            QTRY_VERIFY(findItem(view, "weatherDays"));
            const QList<QQuickItem*> bars = findAll(view.root(), QStringLiteral("dayRange"));
            QCOMPARE(bars.size(), 3);
            if (reduced) {
                // No waiting here: the bars must be opaque at the first look.
                for (QQuickItem* bar : bars)
                    QCOMPARE(bar->opacity(), 1.0);
            } else {
                // The last bar is the one to look at, since it starts after the others and is the
                // least likely to have finished already.
                QVERIFY(bars.last()->opacity() < 1.0);
                QTRY_COMPARE(bars.last()->opacity(), 1.0);
            }
        }
        // The source is shared, so later tests need full motion restored.
        motion().setOn(false);
    }

    void pickerNotesAndResults()
    {
        World world(paris());
        // With a place already chosen the page shows the picker only on request.
        world.store().setPicking(true);
        QmlFixture view(kPage, page(world));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        QTRY_VERIFY(findItem(view, "searchField"));

        // Two letters are the least that starts a search; a single one leaves it idle.
        world.module->searchPlaces(QStringLiteral("Pa"));
        QCOMPARE(textOf(view, "noteText"), u"Recherche…"_qs);
        // Advancing the clock past the 350 ms pause runs the waiting search by itself, so the
        // request is there on the next line.
        world.clock.advance(350ms);
        QCOMPARE(world.service->searches.size(), 1);
        QCOMPARE(world.service->searches.first().language, u"zh"_qs);
        FakeWeatherSource::deliver(world.service->searches.first().answer, WeatherPlaces(std::unexpected(WeatherProblem::Unreachable)));
        QTRY_COMPARE(textOf(view, "noteText"), u"Le service météo ne répond pas pour l'instant."_qs);

        world.module->searchPlaces(QStringLiteral("Pax"));
        world.clock.advance(350ms);
        // An empty list is a successful answer and gets its own note, unlike the failure above.
        FakeWeatherSource::deliver(world.service->searches.last().answer, WeatherPlaces(QList<WeatherPlace>{}));
        QTRY_COMPARE(textOf(view, "noteText"), u"Aucune ville de ce nom."_qs);

        // Same name as the chosen place but another id and position, and no country. It shows that
        // the current mark doesn't go by name, and gives a row without a flag.
        WeatherPlace somewhere{.id = 7, .name = QStringLiteral("Paris"), .latitude = 1, .longitude = 2};
        world.module->searchPlaces(QStringLiteral("Paris"));
        world.clock.advance(350ms);
        FakeWeatherSource::deliver(world.service->searches.last().answer, WeatherPlaces(QList<WeatherPlace>{paris(), somewhere}));
        QTRY_COMPARE(findAll(view.root(), QStringLiteral("placeRow")).size(), 2);
        QVERIFY(!isShown(findItem(view, "pickerNote")));
        const QList<QQuickItem*> rows = findAll(view.root(), QStringLiteral("placeRow"));
        QTRY_VERIFY2(isShown(findItem(rows.at(0), QStringLiteral("currentMark"))),
                     qPrintable(rows.at(0)->property("place").toMap().value("isCurrent").toString()));
        QVERIFY(!isShown(findItem(rows.at(1), QStringLiteral("currentMark"))));
        // A flag is the country code spelled in regional indicator letters, here F and R. The row
        // without a country shows a pin.
        QCOMPARE(findItem(rows.at(0), QStringLiteral("placeFlag"))->property("text").toString(), u"\U0001F1EB\U0001F1F7"_qs);
        QCOMPARE(findItem(rows.at(1), QStringLiteral("placeFlag"))->property("text").toString(), u"📍"_qs);
        // A click on a row chooses its place.
        QMetaObject::invokeMethod(rows.at(1), "clicked");
        QCOMPARE(world.store().place(), somewhere);
        QVERIFY(!world.store().isPicking());
    }

    // Typing searches; Return chooses the first place found, and does nothing before there is one.
    // The field's focus holds the panel open, and the picker going away releases it.
    void typingAndReturnInTheField()
    {
        World world;
        QmlFixture view(kPage, page(world));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        QQuickItem* input = nullptr;
        // The assignment inside the condition keeps the item once it is found, so it needn't be
        // looked up again.
        QTRY_VERIFY((input = findItem(view, "searchInput")));
        input->forceActiveFocus();
        QTRY_COMPARE(world.editing, QList<bool>{true});
        // The keys go to the window, which passes them to the focused field; without the focus
        // taken above they would not reach it. Each letter restarts the pause, so three keys lead
        // to the single request checked below.
        for (const char letter : {'L', 'y', 'o'})
            QTest::keyClick(&view.window(), letter);
        QCOMPARE(world.store().search(), WeatherSearchState::searching());
        // The search is still waiting, so there is no first result to choose and the place stays
        // empty.
        QTest::keyClick(&view.window(), Qt::Key_Return);
        QVERIFY(!world.store().place());
        world.clock.advance(350ms);
        QCOMPARE(world.service->searches.size(), 1);
        QCOMPARE(world.service->searches.first().text, u"Lyo"_qs);
        // Lyon comes first in the answer, so the place chosen below shows that Return takes the
        // first row.
        FakeWeatherSource::deliver(world.service->searches.first().answer, WeatherPlaces(QList<WeatherPlace>{lyon(), paris()}));
        QTRY_COMPARE(world.store().search().kind, WeatherSearchState::Kind::Results);
        QTest::keyClick(&view.window(), Qt::Key_Return);
        QCOMPARE(world.store().place(), lyon());
        QTRY_VERIFY(findItem(view, "loadingFace"));
        // Exactly one hold and one release over the whole test, with no repeated notice while
        // typing.
        QCOMPARE(world.editing, (QList<bool>{true, false}));
    }
};

// Needs an application with GUI support, since these tests create windows and send key events.
QTEST_MAIN(TestWeatherViews)
#include "tst_weatherviews.moc"
