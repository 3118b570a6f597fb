// The month's views offscreen over the scripted store, in Paris: the card's faces by tile size, the
// week strip and its labels, the day change at midnight, the page's note by access, the dots
// switch, and the grid's cells with and without a pick action.
#include "MonthWorld.h"
#include "modules/month/MonthGrid.h"
#include "modules/month/MonthGridViewSupport.h"
#include "modules/month/MonthModule.h"
#include "support/AppDriving.h"
#include "support/QmlFixture.h"
#include "ui/PanelPalette.h"
#include "ui/ViewEnvironment.h"

#include <QGuiApplication>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The real QML files are loaded from the resources, so the object names used throughout these
// tests must match those set there.
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Month/MonthCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Month/MonthSettingsPage.qml"));

// The shown items of the fixture's window with this name, in tree order.
QList<QQuickItem*> shownItems(QmlFixture& view, const char* name)
{
    // isVisible() already takes the parents into account, but opacity() is the item's own: an item
    // inside a fully faded parent still counts as shown.
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(view.window())) {
        if (item->objectName() == QLatin1String(name) && item->isVisible() && item->opacity() > 0)
            found.append(item);
    }
    return found;
}

QStringList shownTexts(QmlFixture& view, const char* name)
{
    QStringList texts;
    for (QQuickItem* item : shownItems(view, name))
        texts.append(item->property("text").toString());
    return texts;
}

// The marker sets an item that isn't shown apart from one shown with an empty text, and it reads
// plainly in a failed comparison.
QString shownText(QmlFixture& view, const char* name) { return shownTexts(view, name).value(0, QStringLiteral("<hidden>")); }

// The descendant of `item` with this name.
QQuickItem* inside(QQuickItem* item, const char* name)
{
    // Depth first, with a child tested before its own descendants. Visibility is not looked at, so
    // callers pass the result to drawn(). The item given must not be null.
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QLatin1String(name))
            return child;
        if (QQuickItem* found = inside(child, name))
            return found;
    }
    return nullptr;
}

// The grid cell of the day with this number.
QQuickItem* cellOf(QmlFixture& view, int number)
{
    // The first match in tree order wins, should a number occur twice in the grid. The result is
    // null when no shown cell has it, and inside() can't take a null.
    for (QQuickItem* cell : shownItems(view, "dayCell")) {
        if (cell->property("day").value<MonthDay>().number == number)
            return cell;
    }
    return nullptr;
}

// Sizes the view's root and its window alike, so that clicks land inside the window.
void resize(QmlFixture& view, double width, double height = 0)
{
    // A height of 0 leaves the root's own height alone. The window then takes the size read back
    // from the root, after any binding between width and height has run.
    view.root()->setWidth(width);
    if (height > 0)
        view.root()->setHeight(height);
    view.window().resize(int(view.root()->width()), int(view.root()->height()));
}

// The colour of a cell's number, to the 8 bits a channel that are drawn.
QRgb numberColour(QQuickItem* cell) { return inside(cell, "dayNumber")->property("color").value<QColor>().rgba(); }

// Accepts null, so an item that was not created counts as not drawn. A misspelt name would
// therefore satisfy a negative check: keep a positive check of the same name beside it.
bool drawn(QQuickItem* item) { return item && item->isVisible() && item->opacity() > 0; }

void click(QmlFixture& view, QQuickItem* item)
{
    // Aims at the item's centre in window coordinates. The point must fall inside the window,
    // hence the resize() before clicks.
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// The month module over the world's store, with the views' clock set to the world's.
struct Views : MonthWorld {
    // Declared in the derived struct, so the module and its store are destroyed before the clock
    // and the calendars of the base.
    std::unique_ptr<MonthModule> module;
    // The module ids the views asked to open, in order.
    QStringList opened;

    explicit Views(const QLocale& locale = QLocale(QStringLiteral("fr_FR"))) : MonthWorld(locale)
    {
        // The store moves into the module and the base's pointer is left null, so tests here go
        // through monthStore() instead of world.store.
        module = std::make_unique<MonthModule>(std::move(store));
        // The view environment is shared by the whole process, so each world must put its own
        // clock and handler in place before any view is made.
        ViewEnvironment::instance().setClock(&clock);
        ViewEnvironment::instance().onOpenModule = [this](const QString& id) { opened.append(id); };
    }
    // The handler captures this world, so it must not stay in the shared environment once the
    // world is gone.
    ~Views() { ViewEnvironment::instance().onOpenModule = nullptr; }

    MonthStore& monthStore() { return *module->store(); }
    // Initial properties for a view. They carry a bare pointer to the module, so the world must
    // outlive the view. A tile size of -1 stands for none.
    QVariantMap properties(int tile = -1) const
    {
        return {{"module", QVariant::fromValue(module.get())}, {"tileSize", tile}};
    }
};

} // namespace

// Each test makes its world first and its fixtures after, so that the views are destroyed while
// the module they point to still lives. Loading a view is what registers its watcher and starts
// the first read; clicks then go through the window as real mouse events.
class TestMonthViews : public QObject {
    Q_OBJECT

private slots:
    void cardFacesByTileSize_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("face");
        QTest::newRow("large") << int(TileSize::Large) << "largeFace";
        QTest::newRow("small") << int(TileSize::Small) << "smallFace";
        // Without a tile size the card falls back to the small face.
        QTest::newRow("no tile size") << -1 << "smallFace";
    }
    void cardFacesByTileSize()
    {
        QFETCH(int, tile);
        QFETCH(QString, face);
        Views world;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        QmlFixture view(kCard, world.properties(tile));
        QVERIFY2(view.isReady(), view.errors());
        resize(view, 300);
        // Retried, as the face may need a turn of the event loop to appear. Exactly one is
        // expected, so a face drawn twice fails too.
        QTRY_COMPARE(shownItems(view, face.toLatin1().constData()).size(), 1);
        QCOMPARE(world.reads(), 1);
        if (face == u"largeFace") {
            QCOMPARE(shownText(view, "todayMonth"), QStringLiteral("Février"));
            QCOMPARE(shownText(view, "todayNumber"), QStringLiteral("10"));
            QCOMPARE(shownText(view, "todayWeekday"), QStringLiteral("mardi"));
            // Week 1 of 2026 starts on Monday 29 December 2025; 42 days later, Monday 9 February
            // opens week 7, which holds Tuesday the 10th.
            QCOMPARE(shownText(view, "todayWeek"), QStringLiteral("Semaine 7"));
            QQuickItem* grid = shownItems(view, "largeGrid").value(0);
            QVERIFY(grid);
            QCOMPARE(grid->width(), 190.0);
            QVERIFY(drawn(inside(cellOf(view, 10), "eventDot")));
            // The 11th has no event. This negative check counts because the line above finds a dot
            // of the same name.
            QVERIFY(!drawn(inside(cellOf(view, 11), "eventDot")));
        } else {
            QCOMPARE(shownText(view, "labelMonth"), QStringLiteral("Févr."));
            QCOMPARE(shownText(view, "labelYear"), QStringLiteral("2026"));
            QCOMPARE(shownItems(view, "labelledStrip").size(), 1);
            QCOMPARE(shownItems(view, "stripCell").size(), 7);
        }
        // A click anywhere on the card opens the month's page.
        click(view, view.root());
        // A single entry: the click must reach one handler and not also a second one underneath.
        QCOMPARE(world.opened, QStringList{"month"});
    }

    void aNarrowSmallTileShowsTheStripAlone_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("shown");
        // The two widths lie on either side of the point where the label gives way. Its exact
        // place is not fixed by this test.
        QTest::newRow("wide") << 260.0 << "labelledStrip";
        QTest::newRow("narrow") << 130.0 << "loneStrip";
    }
    void aNarrowSmallTileShowsTheStripAlone()
    {
        QFETCH(double, width);
        QFETCH(QString, shown);
        Views world;
        QmlFixture view(kCard, world.properties(int(TileSize::Small)));
        QVERIFY2(view.isReady(), view.errors());
        resize(view, width);
        QTRY_COMPARE(shownItems(view, shown.toLatin1().constData()).size(), 1);
        // Added together, the two strips must make one, so they can't overlap or both be missing
        // at either width.
        QCOMPARE(shownItems(view, "labelledStrip").size() + shownItems(view, "loneStrip").size(), 1);
        QCOMPARE(shownItems(view, "monthLabel").size(), shown == u"labelledStrip" ? 1 : 0);
    }

    void theStripFollowsTheWeekStart_data()
    {
        // The 10th is a Tuesday: its week runs from the 8th to the 14th when counted from Sunday,
        // and from the 9th to the 15th when counted from Monday.
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("firstDay");
        // Tuesday 10 February 2026, in the United States' calendar (weeks from Sunday).
        QTest::newRow("system") << int(WeekStart::System) << QStringList{"S", "M", "T", "W", "T", "F", "S"} << "8";
        QTest::newRow("monday") << int(WeekStart::Monday) << QStringList{"M", "T", "W", "T", "F", "S", "S"} << "9";
        QTest::newRow("sunday") << int(WeekStart::Sunday) << QStringList{"S", "M", "T", "W", "T", "F", "S"} << "8";
    }
    void theStripFollowsTheWeekStart()
    {
        QFETCH(int, start);
        QFETCH(QStringList, labels);
        QFETCH(QString, firstDay);
        // With this locale the system's week starts on Sunday, so the Monday row proves that the
        // setting overrides the locale.
        Views world(QLocale(QStringLiteral("en_US")));
        world.monthStore().setWeekStart(WeekStart(start));
        QmlFixture view(kCard, world.properties(int(TileSize::Small)));
        QVERIFY2(view.isReady(), view.errors());
        resize(view, 260);
        QTRY_COMPARE(shownTexts(view, "stripLabel"), labels);
        // The labels alone could be right above the wrong days, so the first cell's day is checked
        // as well.
        QCOMPARE(shownItems(view, "stripCell").first()->property("day").value<MonthDay>().number, firstDay.toInt());
    }

    void midnightMovesTheCardAndReadsOnlyWhenWatched_data()
    {
        QTest::addColumn<bool>("watched");
        QTest::newRow("watched") << true;
        QTest::newRow("not watched") << false;
    }
    void midnightMovesTheCardAndReadsOnlyWhenWatched()
    {
        QFETCH(bool, watched);
        Views world;
        // 23:00 plus 3598 seconds is 23:59:58. The clock is set before the view is made, so that
        // the view starts out on 28 February.
        world.clock.setWallTime(parisTime(2026, 2, 28, 23).addSecs(59 * 60 + 58));
        QmlFixture view(kCard, world.properties(int(TileSize::Large)));
        QVERIFY2(view.isReady(), view.errors());
        resize(view, 300);
        QCOMPARE(world.reads(), 1);
        QCOMPARE(shownText(view, "todayNumber"), QStringLiteral("28"));
        // Stopping the watch removes the store's watcher while the card stays on screen. The card
        // must still change its day, without causing a read.
        if (!watched)
            view.root()->findChild<MonthViewWatch*>(QStringLiteral("viewWatch"))->stop();

        // Goes to 00:00:01 on 1 March.
        world.clock.advance(3s);
        QCOMPARE(shownText(view, "todayNumber"), QStringLiteral("1"));
        QCOMPARE(shownText(view, "todayMonth"), QStringLiteral("Mars"));
        QVERIFY(cellOf(view, 31));
        // The second read comes from the new day, and only a watched store makes it.
        QCOMPARE(world.reads(), watched ? 2 : 1);
        if (watched)
            QCOMPARE(world.reader->lastWindow.start, parisTime(2026, 2, 23, 0));
        // The next tick is the next midnight: no read before it.
        world.clock.advance(std::chrono::hours(23));
        // It is now 23:00:01 on 1 March, still an hour short of the next midnight.
        QCOMPARE(world.reads(), watched ? 2 : 1);
    }

    // A page torn down with the panel runs no handler of its own any more: its watch still leaves.
    void aViewThatGoesStopsWatching()
    {
        Views world;
        {
            // The inner scope destroys both views while the world lives on, so that the store can
            // still be asked who is watching.
            QmlFixture page(kPage, world.properties());
            QVERIFY2(page.isReady(), page.errors());
            QmlFixture card(kCard, world.properties(int(TileSize::Small)));
            QVERIFY2(card.isReady(), card.errors());
            // The page and the card count separately, though they share one store.
            QCOMPARE(world.monthStore().watcherCount(), 2);
        }
        QCOMPARE(world.monthStore().watcherCount(), 0);
        QVERIFY(!world.monthStore().isObserving());
    }

    // The page alone on screen across the end of a month reads the new month's window.
    void thePageReadsTheNewMonthAtMidnight()
    {
        Views world;
        world.clock.setWallTime(parisTime(2026, 2, 28, 23).addSecs(59 * 60 + 58));
        // Shows in February's window, which makes the days before and after midnight two different
        // non-empty lists.
        world.calendars.setEvents({busy(parisTime(2026, 3, 2, 9), parisTime(2026, 3, 2, 10))});
        QmlFixture view(kPage, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        resize(view, 480, 250);
        QCOMPARE(world.reads(), 1);
        QCOMPARE(shownText(view, "pageTitle"), QStringLiteral("Février 2026"));
        // 2 March lies in February's window too (weeks from Monday, it ends on 9 March).
        QCOMPARE(world.monthStore().eventDayList(), QList<int>{20260302});

        // 30 March lies beyond February's window but inside March's, which runs from 23 February
        // for 42 days, to 6 April. No notice is sent, so midnight alone can bring the new read.
        world.calendars.setEvents({busy(parisTime(2026, 3, 30, 9), parisTime(2026, 3, 30, 10))});
        world.clock.advance(3s);
        QCOMPARE(shownText(view, "pageTitle"), QStringLiteral("Mars 2026"));
        QCOMPARE(world.reads(), 2);
        // 1 March 2026 is a Sunday, so with weeks from Monday its row begins on 23 February.
        QCOMPARE(world.reader->lastWindow.start, parisTime(2026, 2, 23, 0));
        QCOMPARE(world.monthStore().eventDayList(), QList<int>{20260330});
        QVERIFY(drawn(inside(cellOf(view, 30), "eventDot")));
    }

    void thePagesNoteByAccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("notice");
        // Whether the page offers the button to the Agenda: it does when access is denied or
        // write-only, and not when there is no calendar to reach.
        QTest::addColumn<bool>("button");
        QTest::newRow("full") << int(AccessStatus::Authorized) << ""
                              << "Lu dans l'agenda de cet ordinateur, seulement quand le mois est à l'écran. Rien n'en sort."
                              << false;
        QTest::newRow("write-only") << int(AccessStatus::WriteOnly) << ""
                                    << "Le système ne laisse Zarn+ qu'ajouter à l'agenda : les points restent éteints."
                                    << true;
        QTest::newRow("denied") << int(AccessStatus::Denied) << ""
                                << "Sans accès à l'agenda, les points restent éteints. L'accès se donne depuis la carte Agenda."
                                << true;
        QTest::newRow("unavailable") << int(AccessStatus::Unavailable) << "Aucun agenda n'est accessible ici."
                                     << "Aucun agenda n'est accessible ici." << false;
    }
    void thePagesNoteByAccess()
    {
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(QString, notice);
        QFETCH(bool, button);
        Views world;
        world.calendars.setAccess({AccessStatus(status), reason});
        // The same event in every row, so a missing dot on the 10th is due to the access.
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10))});
        QmlFixture view(kPage, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        resize(view, 480, 250);
        QTRY_COMPARE(shownText(view, "accessNotice"), notice);
        QCOMPARE(shownItems(view, "agendaButton").size(), button ? 1 : 0);
        // Only full access shows dots.
        QCOMPARE(drawn(inside(cellOf(view, 10), "eventDot")), status == int(AccessStatus::Authorized));
        if (button) {
            click(view, shownItems(view, "agendaButton").first());
            // The button opens the "calendar" module, where access is given, and not the month's
            // own.
            QCOMPARE(world.opened, QStringList{"calendar"});
        }
    }

    void theWeekStartSegmentsAndTheirLabels()
    {
        Views world;
        QmlFixture view(kPage, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        resize(view, 480, 250);
        // The order is system, Monday, Sunday, and the labels below are checked by that position.
        const QVariantList options = world.module->weekStartOptions();
        QCOMPARE(options.size(), 3);
        QCOMPARE(options.at(0).toMap().value("label").toString(), QStringLiteral("Auto"));
        QCOMPARE(options.at(1).toMap().value("label").toString(), QStringLiteral("lun."));
        QCOMPARE(options.at(2).toMap().value("label").toString(), QStringLiteral("dim."));
        // A calendar without short names labels them by number.
        const QVariantList bare = MonthModule::weekStartOptionsFor({});
        QCOMPARE(bare.at(1).toMap().value("label").toString(), QStringLiteral("2"));
        QCOMPARE(bare.at(2).toMap().value("label").toString(), QStringLiteral("1"));

        // Sunday chosen on the page: the grid's first column becomes Sunday's, and "Auto" brings
        // back French Monday.
        const auto segment = [&](const QString& label) {
            // The label alone could also match a text inside the segment. Requiring a valid
            // pressedScale property keeps the pressable item itself.
            return namedWhere(view.window(), QString(), [&](QQuickItem* item) {
                return item->property("label").toString() == label && item->property("pressedScale").isValid();
            });
        };
        // Checked first, because click() would dereference the null returned when nothing matches.
        QVERIFY(segment(QStringLiteral("dim.")));
        click(view, segment(QStringLiteral("dim.")));
        QCOMPARE(world.monthStore().weekStart(), WeekStart::Sunday);
        QCOMPARE(world.defaults->string(QString::fromLatin1(MonthStore::kWeekStartKey)), std::optional(QStringLiteral("sunday")));
        // The symbols follow the setting at once, with no clock advance: only reading the days
        // waits.
        QCOMPARE(shownTexts(view, "weekdaySymbol").first(), QStringLiteral("D"));
        click(view, segment(QStringLiteral("Auto")));
        QCOMPARE(world.monthStore().weekStart(), WeekStart::System);
        QCOMPARE(shownTexts(view, "weekdaySymbol").first(), QStringLiteral("L"));
    }

    void turningTheDotsOffClearsThePageAndTheCard()
    {
        Views world;
        world.calendars.setEvents({busy(parisTime(2026, 2, 10, 9), parisTime(2026, 2, 10, 10)),
                                   busy(parisTime(2026, 2, 12, 9), parisTime(2026, 2, 12, 10))});
        // Two views over one store: the switch is pressed on the page, and the card must follow
        // through the store.
        QmlFixture card(kCard, world.properties(int(TileSize::Large)));
        QVERIFY2(card.isReady(), card.errors());
        resize(card, 300);
        QmlFixture page(kPage, world.properties());
        QVERIFY2(page.isReady(), page.errors());
        resize(page, 480, 250);
        QTRY_COMPARE(shownItems(card, "eventDot").size(), 2);
        QCOMPARE(shownItems(page, "eventDot").size(), 2);

        click(page, shownItems(page, "dotsSwitch").first());
        QVERIFY(!world.monthStore().showsEvents());
        // No advance before these checks: switching off empties the dots at once, in both views.
        QCOMPARE(shownItems(card, "eventDot").size(), 0);
        QCOMPARE(shownItems(page, "eventDot").size(), 0);
        QCOMPARE(shownItems(page, "dotsSwitch").first()->property("isOn").toBool(), false);

        click(page, shownItems(page, "dotsSwitch").first());
        // Switching on is not immediate: the store reads again after its 250 ms delay, and the
        // dots return with that reading.
        world.clock.advance(250ms);
        QTRY_COMPARE(shownItems(card, "eventDot").size(), 2);
        QCOMPARE(shownItems(page, "eventDot").size(), 2);
    }

    // The grid as the countdown's date picker draws it: a selection and a pick action.
    void theGridsCells()
    {
        // The grid is wrapped so that the test can drive it from outside: "selection" moves the
        // ring, "picks" swaps the action for null, and "picked" records the date handed to it.
        const QByteArray qml = R"(
import QtQuick
import Zarn.Month
MonthGridView {
    id: grid
    required property date today
    property bool picks: true
    property var picked: null
    width: 280
    height: 180
    grid: MonthGrids.grid(today, today, MonthGrids.calendar(WeekStart.Monday))
    selectedKey: selection
    property var selection: 20260212
    pickAction: picks ? function(date) { grid.picked = date } : null
}
)";
        // Today is given at 15:00, while the pick expected below is at midnight: a cell hands over
        // the start of its day, not the hour of today.
        QmlFixture view(qml, {{"today", parisTime(2026, 2, 10, 15)}});
        QVERIFY2(view.isReady(), view.errors());
        // These pointers are kept across the changes of selection below, which must therefore
        // update the cells in place and not build new ones.
        QQuickItem* today = cellOf(view, 10);
        QQuickItem* selected = cellOf(view, 12);
        QQuickItem* plain = cellOf(view, 20);
        QVERIFY(today && selected && plain);
        QVERIFY(drawn(inside(today, "todayPill")));
        QVERIFY(!drawn(inside(today, "selectionRing")));
        QVERIFY(drawn(inside(selected, "selectionRing")));
        QCOMPARE(numberColour(today), PanelPalette::shared().ink.rgba());
        QCOMPARE(numberColour(selected), PanelPalette::shared().primaryText.rgba());
        // The 3rd lies a week before today and takes the tertiary colour; the 20th, ten days
        // after, takes the secondary one.
        QCOMPARE(numberColour(cellOf(view, 3)), PanelPalette::shared().tertiaryText.rgba());
        QCOMPARE(numberColour(plain), PanelPalette::shared().secondaryText.rgba());

        // Today selected: the pill, no ring, the dark number.
        view.root()->setProperty("selection", 20260210);
        // The ring must give way to the pill here, though the same cell would have the ring on any
        // other day.
        QVERIFY(drawn(inside(today, "todayPill")));
        QVERIFY(!drawn(inside(today, "selectionRing")));
        QCOMPARE(numberColour(today), PanelPalette::shared().ink.rgba());

        // The hover pill only where a pick can happen, and a click anywhere in the cell picks.
        QTest::mouseMove(&view.window(), plain->mapToScene(QPointF(2, 2)).toPoint());
        // The pointer sits 2 pixels from the cell's top left corner, so the hover area must cover
        // the whole cell and not just its number.
        QTRY_VERIFY(drawn(inside(plain, "hoverPill")));
        // The click lands in the opposite bottom corner, still on the cell's left edge, to hold
        // the pick area to the same extent.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, plain->mapToScene(QPointF(2, plain->height() - 2)).toPoint());
        QCOMPARE(view.root()->property("picked").toDateTime(), parisTime(2026, 2, 20, 0));

        view.root()->setProperty("picks", false);
        // Clears the 20th picked above, which would otherwise pass for a pick made without an
        // action.
        view.root()->setProperty("picked", QVariant());
        // Another cell than before, so that a hover pill still fading on the 20th can't blur the
        // result.
        QTest::mouseMove(&view.window(), cellOf(view, 21)->mapToScene(QPointF(5, 5)).toPoint());
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, cellOf(view, 21)->mapToScene(QPointF(5, 5)).toPoint());
        // A cleared value may come back from QML as an invalid variant or as a null one, and both
        // mean that nothing was picked.
        QVERIFY(!view.root()->property("picked").isValid() || view.root()->property("picked").isNull());
        QVERIFY(!drawn(inside(cellOf(view, 21), "hoverPill")));
    }
};

// Written out instead of using a Qt Test main macro, because the zone must be in the environment
// before the application starts or any date is converted.
int main(int argc, char** argv)
{
    // Days are counted in the system's zone: Paris, whatever the machine's.
    qputenv("TZ", "Europe/Paris");
    QGuiApplication application(argc, argv);
    // Code that asks for the default locale gets French, whatever the machine's. The one test in
    // English passes its own locale to its world.
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    TestMonthViews test;
    // Returns 0 when every test passed, which becomes the exit code that the test runner reads.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monthviews.moc"
