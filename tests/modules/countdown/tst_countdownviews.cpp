// The countdown's card and page offscreen, in Paris at a fixed instant: the card's faces by state,
// the page's first opening, picking a day, the hour buttons at their bounds and across the spring
// change, moving months and back, clearing, and the name field's focus reported to the panel.
#include "modules/countdown/CountdownModule.h"
#include "modules/month/MonthGrid.h"
#include "platform/Clock.h"
#include "registry/ModuleDescriptor.h"
#include "support/AppDriving.h"
#include "support/HomeSlots.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/TestDefaults.h"
#include "ui/PanelPalette.h"
#include "ui/ViewEnvironment.h"

#include <QTest>

#include <ctime>

using namespace zarn;
using namespace zarn::test;

namespace {

// The card and page are loaded from the compiled resources by URL; the same card file serves both
// tile sizes, told apart by the tileSize property that World::properties() passes.
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Countdown/CountdownCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Countdown/CountdownSettingsPage.qml"));
const QTimeZone kParis("Europe/Paris");

// The zone is given explicitly, so the expected instants don't depend on the machine's own zone.
// QDateTime compares instants: noon on 15 January here equals 11:00 UTC.
QDateTime paris(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), kParis);
}

// Finds a cell by the day number it holds, and the first match in shownItems' order wins. The
// month isn't looked at, so the caller must know which month the page shows. The result is null
// when no shown cell has that number.
QQuickItem* dayCell(QmlFixture& view, int number)
{
    for (QQuickItem* cell : shownItems(view, "dayCell")) {
        if (cell->property("day").value<MonthDay>().number == number)
            return cell;
    }
    return nullptr;
}

// Thursday 15 January 2026, 12:00 in Paris.
struct World {
    // Member order matters: destruction runs backwards, so the module goes before the clock and
    // the defaults it was built on. For the same reason the tests create their views after World,
    // since properties() hands them a plain pointer to the module.
    TestDefaults defaults;
    ManualClock clock;
    std::unique_ptr<CountdownModule> module;
    // The editing changes in the order reported: true when the name field takes the focus, false
    // when it gives it up.
    QList<bool> editing;
    QStringList opened;

    World()
    {
        clock.setWallTime(paris(2026, 1, 15, 12));
        // ViewEnvironment is one instance shared by the whole process, so the clock and callback
        // are set here, before a test creates its view, and taken back in the destructor.
        ViewEnvironment::instance().setClock(&clock);
        // The callback captures this, as does the editing handler below, so a World must stay
        // where it was built and can't be copied or moved.
        ViewEnvironment::instance().onOpenModule = [this](const QString& id) { opened.append(id); };
        module = std::make_unique<CountdownModule>(std::make_unique<CountdownStore>(defaults.get()), clock,
                                                   MonthCalendar(QLocale(QStringLiteral("fr_FR")), kParis));
        // Holds of another kind than WhileFocused are left out, so the list in editing speaks of
        // the field's focus alone. The handler belongs to this module: a test that replaces the
        // module gets no more entries.
        module->panelEditing.handler = [this](bool on, PanelEditingHold hold) {
            if (hold == PanelEditingHold::WhileFocused)
                editing << on;
        };
    }
    // Without this the shared environment would keep a pointer to a destroyed clock and a callback
    // into a destroyed World when the next test starts.
    ~World()
    {
        ViewEnvironment::instance().onOpenModule = nullptr;
        ViewEnvironment::instance().setClock(nullptr);
    }
    // Reads through the module at the time of the call, so after a test swaps the module this
    // gives the new one's store.
    CountdownStore& store() { return *module->store(); }
    const MonthCalendar calendar() const { return module->calendar(); }
    // The page tests leave tile at -1; the card tests pass a TileSize as an int.
    QVariantMap properties(int tile = -1) const { return {{"module", QVariant::fromValue(module.get())}, {"tileSize", tile}}; }
};


// Whether `item` is drawn whole inside `card`, `inset` points from its right edge: not squeezed
// below its own width, not cut by the card's edge, and a text not elided.
bool isWhole(QmlFixture& card, QQuickItem* item, double inset, QString* why)
{
    // Mapped into the root's coordinates, because the item's own x and y are relative to its
    // parent and say nothing about the card's edge.
    const QRectF box = item->mapRectToItem(card.root(), QRectF(0, 0, item->width(), item->height()));
    // An item without a truncated property gives an invalid variant, which reads as false, so it
    // is judged on its box and width alone.
    const bool truncated = item->property("truncated").toBool();
    *why = QStringLiteral("%1 \"%2\" at %3…%4 of %5, implicit width %6%7")
               .arg(item->objectName(), item->property("text").toString())
               .arg(box.left()).arg(box.right()).arg(card.root()->width()).arg(item->implicitWidth())
               .arg(truncated ? QStringLiteral(", elided") : QString());
    // Half a point of slack absorbs rounding in the layout. On a card 110 wide with an inset of
    // 10, the right edge may reach 100.5. The width check catches an item squeezed by its row,
    // which can lie inside the card and still be cut.
    return !truncated && box.left() >= -0.5 && box.right() <= card.root()->width() - inset + 0.5
        && item->width() >= item->implicitWidth() - 0.5;
}

} // namespace

class TestCountdownViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void cards_data()
    {
        QTest::addColumn<QString>("title");
        // An invalid date stands for no target.
        QTest::addColumn<QDateTime>("target");
        QTest::addColumn<QString>("header");
        // The small card's text, which gives only the largest unit; "<hidden>" is what shownText
        // returns for a text that isn't shown.
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("dateLine");
        QTest::addColumn<QStringList>("figure"); // the large card's shown figure texts
        // A name made of spaces counts as none, so the header falls back to the default.
        QTest::newRow("no target, a blank name") << "   " << QDateTime() << "Décompte" << "<hidden>" << "<hidden>"
                                                 << QStringList{};
        // Less than a minute still reads "1 min", not "0 min", and the date line drops the
        // seconds.
        QTest::newRow("45 seconds away") << "Train" << paris(2026, 1, 15, 12, 0, 45) << "Train" << "1 min"
                                         << "jeu. 15 janv. · 12:00" << QStringList{"1", "min"};
        // From noon on the 15th to 16:00 on the 18th is 76 hours: 3 days and 4 hours. The header
        // trims the name's outer spaces, though the store keeps them.
        QTest::newRow("3 days 4 hours away") << " Vacances " << paris(2026, 1, 18, 16) << "Vacances" << "3 j"
                                             << "dim. 18 janv. · 16:00" << QStringList{"3", "j", "4", "h"};
        // Midnight counts as no time chosen, so the date line leaves the hour out. The count still
        // runs to midnight: 16 days and 12 hours from noon on the 15th.
        QTest::newRow("a day picked without a time") << "" << paris(2026, 2, 1, 0) << "Décompte" << "16 j"
                                                     << "dim. 1 févr." << QStringList{"16", "j", "12", "h"};
        // Four hours past, but on the same calendar day, so it is today and not yet past.
        QTest::newRow("earlier today") << "" << paris(2026, 1, 15, 8) << "Décompte" << "Aujourd'hui"
                                       << "jeu. 15 janv. · 08:00" << QStringList{"C'est aujourd'hui"};
        QTest::newRow("past") << "" << paris(2026, 1, 12, 8) << "Décompte" << "Il y a 3 j"
                              << "lun. 12 janv. · 08:00" << QStringList{"Il y a 3 j"};
    }
    void cards()
    {
        QFETCH(QString, title);
        QFETCH(QDateTime, target);
        QFETCH(QString, header);
        QFETCH(QString, phase);
        QFETCH(QString, dateLine);
        QFETCH(QStringList, figure);
        World world;
        world.store().setTitle(title);
        if (target.isValid()) {
            // Set directly rather than through pickDay, which would move the target to a whole
            // hour and lose the 45 seconds. The start, 10 January, comes before the earliest
            // target in the rows, 12 January, so the progress has a real span.
            world.store().setTarget(target);
            world.store().setStartedAt(paris(2026, 1, 10, 12));
        }
        QmlFixture small(kCard, world.properties(int(TileSize::Small)));
        QVERIFY2(small.isReady(), small.errors());
        resizeView(small, 200, 47);
        // The first comparison waits for the view to settle; the ones after it then read the same
        // settled state.
        QTRY_COMPARE(shownText(small, "headerTitle"), header);
        QCOMPARE(shownText(small, "phaseText"), phase);
        QCOMPARE(shownText(small, "dateLine"), dateLine);
        QCOMPARE(shownItems(small, "hintText").size(), target.isValid() ? 0 : 1);

        QmlFixture large(kCard, world.properties(int(TileSize::Large)));
        QVERIFY2(large.isReady(), large.errors());
        resizeView(large, 330, 90);
        QTRY_COMPARE(shownText(large, "headerTitle"), header);
        QStringList shownFigure;
        // The order of the names fixes the order of the expected list: number, unit, then the
        // smaller pair. Hidden texts are skipped, so equality also proves that nothing else shows,
        // such as a second pair beside "1 min".
        for (const char* name : {"bigNumber", "bigUnit", "smallNumber", "smallUnit", "pastText", "todayText"}) {
            if (shownText(large, name) != u"<hidden>")
                shownFigure.append(shownText(large, name));
        }
        QCOMPARE(shownFigure, figure);
        QCOMPARE(shownItems(large, "progressBar").size(), target.isValid() ? 1 : 0);
        QCOMPARE(shownItems(large, "largeHint").size(), target.isValid() ? 0 : 1);
        // Only the large card is clicked, so exactly one id must have arrived through the
        // environment's callback.
        clickCentre(large, large.root());
        QCOMPARE(world.opened, QStringList{"countdown"});
    }

    // In the home's slots the figure keeps its size and the name gives way: "Noël à Lyon" with 103
    // days to go used to show "10" in the small slot, and a long name hid the large card's date.
    void figuresFitTheHomeSlots_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDateTime>("target");
        // Noon to noon is 103 calendar days, but the clock change of 29 March takes an hour out,
        // so in spans of 24 hours it is 102 days and 23 hours. The number has three digits either
        // way.
        const QDateTime far = paris(2026, 4, 28, 12);
        QTest::newRow("the default name, 103 days") << "" << far;
        QTest::newRow("a city, 103 days") << QStringLiteral("Noël à Lyon") << far;
        QTest::newRow("a long name, 103 days") << QStringLiteral("Anniversaire de mariage de Jeanne et Paul") << far;
        // Past days are counted by the calendar: 27 in October, 30, 31 and 15 make 103, whatever
        // the autumn change adds.
        QTest::newRow("a long name, 103 days back") << QStringLiteral("Anniversaire de mariage") << paris(2025, 10, 4, 12);
        QTest::newRow("a long name, today") << QStringLiteral("Anniversaire de mariage") << paris(2026, 1, 15, 8);
    }
    void figuresFitTheHomeSlots()
    {
        QFETCH(QString, title);
        QFETCH(QDateTime, target);
        World world;
        world.store().setTitle(title);
        world.store().setTarget(target);
        world.store().setStartedAt(paris(2025, 1, 1, 12));
        const HomeSlotWidths widths = homeSlotWidths();
        // Guards the premise: with a much wider slot the fitting checks below would pass without
        // testing anything.
        QVERIFY(widths.small > 100 && widths.small < 130);
        QString why;

        QmlFixture small(kCard, world.properties(int(TileSize::Small)));
        QVERIFY2(small.isReady(), small.errors());
        resizeView(small, widths.small, 47);
        // Waits for the item before first() is called on the list, which must not be empty.
        QTRY_VERIFY(!shownItems(small, "phaseText").isEmpty());
        // The row is laid out at the next polish.
        QTRY_VERIFY2(isWhole(small, shownItems(small, "phaseText").first(), 10, &why), qPrintable(why));
        // Turns the row's name into part of a file name: "a city, 103 days" becomes
        // "a-city-103-days".
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
        QVERIFY(keepViewPicture(small, QStringLiteral("countdown-slot-small-%1.png").arg(row)));

        QmlFixture large(kCard, world.properties(int(TileSize::Large)));
        QVERIFY2(large.isReady(), large.errors());
        resizeView(large, widths.large, 90);
        QTRY_VERIFY(!shownItems(large, "headerDate").isEmpty());
        QTRY_VERIFY2(isWhole(large, shownItems(large, "headerDate").first(), 10, &why), qPrintable(why));
        // Only the texts shown in this state are measured; which ones those should be is checked
        // by cards(). They may reach the card's edge, hence the inset of 0 where the date keeps
        // 10.
        for (const char* name : {"bigNumber", "bigUnit", "smallNumber", "smallUnit", "pastText", "todayText"}) {
            for (QQuickItem* item : shownItems(large, name))
                QVERIFY2(isWhole(large, item, 0, &why), qPrintable(why));
        }
        QVERIFY(keepViewPicture(large, QStringLiteral("countdown-slot-large-%1.png").arg(row)));
    }

    void theShortHintWhenTheLongOneDoesNotFit()
    {
        World world;
        QmlFixture card(kCard, world.properties(int(TileSize::Small)));
        QVERIFY2(card.isReady(), card.errors());
        resizeView(card, 90, 47);
        QTRY_COMPARE(shownText(card, "hintText"), QStringLiteral("Choisir"));
        // The same card is widened, not a new one loaded, so the choice of hint must follow the
        // width while the card lives.
        resizeView(card, 240, 47);
        QTRY_COMPARE(shownText(card, "hintText"), QStringLiteral("Choisir une date"));
    }

    void firstOpeningThenAPick()
    {
        World world;
        world.store().setTitle(QStringLiteral("Vacances"));
        QmlFixture page(kPage, world.properties());
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 480, 250);
        QTRY_COMPARE(shownText(page, "monthTitle"), QStringLiteral("Janvier 2026"));
        QCOMPARE(shownText(page, "summaryLine"), QStringLiteral("Choisissez un jour dans le mois."));
        // With no target the hour reads 00:00 in the dimmer colour, and both buttons are off
        // because there is nothing to step.
        QCOMPARE(shownText(page, "hourLabel"), QStringLiteral("00:00"));
        QCOMPARE(page.find("hourLabel")->property("color").value<QColor>(), PanelPalette::shared().tertiaryText);
        QVERIFY(!page.find("earlierButton")->property("isEnabled").toBool());
        QVERIFY(!page.find("laterButton")->property("isEnabled").toBool());
        QCOMPARE(shownItems(page, "clearButton").size(), 0);

        clickCentre(page, dayCell(page, 20));
        QCOMPARE(world.store().target(), std::optional(paris(2026, 1, 20, 0)));
        // The start is the instant of the pick, taken from the manual clock, not the start of that
        // day.
        QCOMPARE(world.store().startedAt(), std::optional(paris(2026, 1, 15, 12)));
        // From noon on the 15th to midnight at the start of the 20th: 4 days and 12 hours.
        QTRY_COMPARE(shownText(page, "summaryLine"), QStringLiteral("Dans 4 j 12 h"));
        // The key packs the date as year, month and day digits: 2026, 01, 20.
        QCOMPARE(page.find("pickerGrid")->property("selectedKey").toInt(), 20260120);
        QCOMPARE(page.find("hourLabel")->property("color").value<QColor>(), PanelPalette::shared().primaryText);
        // The pick lands on hour 0, the first of the day, so only the later button has somewhere
        // to go.
        QVERIFY(!page.find("earlierButton")->property("isEnabled").toBool());
        QVERIFY(page.find("laterButton")->property("isEnabled").toBool());
        QTRY_COMPARE(shownItems(page, "clearButton").size(), 1);

        // Yesterday is past; today, earlier than now, is today.
        clickCentre(page, dayCell(page, 14));
        QTRY_COMPARE(shownText(page, "summaryLine"), QStringLiteral("Passé depuis 1 j"));
        clickCentre(page, dayCell(page, 15));
        QTRY_COMPARE(shownText(page, "summaryLine"), QStringLiteral("C'est aujourd'hui"));

        // Clearing keeps the name, and the grid stays on its month.
        clickCentre(page, page.find("clearButton"));
        QVERIFY(!world.store().target());
        QCOMPARE(world.store().title(), QStringLiteral("Vacances"));
        QTRY_COMPARE(shownItems(page, "clearButton").size(), 0);
        // No selection is an invalid value, not a key of 0.
        QVERIFY(!page.find("pickerGrid")->property("selectedKey").isValid());
        QCOMPARE(shownText(page, "summaryLine"), QStringLiteral("Choisissez un jour dans le mois."));
    }

    void hourButtonsAtTheirBounds()
    {
        World world;
        world.store().pickDay(paris(2026, 1, 20, 0), paris(2026, 1, 15, 12), world.calendar());
        // The day must be picked first: setHour does nothing while there is no target.
        world.store().setHour(23, world.calendar());
        QmlFixture page(kPage, world.properties());
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 480, 250);
        QTRY_COMPARE(shownText(page, "hourLabel"), QStringLiteral("23:00"));
        QVERIFY(page.find("earlierButton")->property("isEnabled").toBool());
        QVERIFY(!page.find("laterButton")->property("isEnabled").toBool());
        // A click on the disabled button must leave the hour alone, not wrap round to 0 or move to
        // the next day.
        clickCentre(page, page.find("laterButton"));
        QCOMPARE(world.module->hour(), 23);
        clickCentre(page, page.find("earlierButton"));
        QCOMPARE(world.module->hour(), 22);
        QTRY_COMPARE(shownText(page, "hourLabel"), QStringLiteral("22:00"));
        // The page opened on the target's month.
        QCOMPARE(shownText(page, "monthTitle"), QStringLiteral("Janvier 2026"));
    }

    // The minus button on the spring-forward day, with the target at 03:00, used to do nothing.
    void theMinusButtonStepsOverTheSkippedHour()
    {
        World world;
        world.store().pickDay(paris(2026, 3, 29, 0), paris(2026, 1, 15, 12), world.calendar());
        // On this day 03:00 in Paris is 01:00 UTC. An hour earlier is 00:00 UTC, which the clocks
        // call 01:00, so the first click must show 1 and the second 0.
        world.store().setHour(3, world.calendar());
        QmlFixture page(kPage, world.properties());
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 480, 250);
        QTRY_COMPARE(shownText(page, "monthTitle"), QStringLiteral("Mars 2026"));
        clickCentre(page, page.find("earlierButton"));
        QCOMPARE(world.module->hour(), 1);
        clickCentre(page, page.find("earlierButton"));
        QCOMPARE(world.module->hour(), 0);
    }

    // Where a clock change skips midnight (Santiago, 6 September 2026) the day starts at 01:00: the
    // minus button used to stay enabled there and do nothing.
    void noEarlierHourBeforeASkippedMidnight()
    {
        World world;
        const QTimeZone santiago("America/Santiago");
        // World builds its module for Paris, so it is replaced before the page exists. The
        // calendar() calls below then give Santiago's, which the store needs to find the day's
        // first hour.
        world.module = std::make_unique<CountdownModule>(std::make_unique<CountdownStore>(world.defaults.get()), world.clock,
                                                         MonthCalendar(QLocale(QStringLiteral("fr_FR")), santiago));
        world.store().pickDay(QDateTime(QDate(2026, 9, 6), QTime(12, 0), santiago), paris(2026, 1, 15, 12), world.calendar());
        // Picking a day asks for midnight, which doesn't exist here, so the target lands on 01:00,
        // the day's first instant.
        QCOMPARE(world.module->hour(), 1);
        QmlFixture page(kPage, world.properties());
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 480, 250);
        QTRY_COMPARE(shownText(page, "monthTitle"), QStringLiteral("Septembre 2026"));
        QVERIFY(!page.find("earlierButton")->property("isEnabled").toBool());
        QVERIFY(page.find("laterButton")->property("isEnabled").toBool());
        // Going to 2 and back to 1 shows that the minus button's state follows the target, and
        // isn't fixed when the page opens.
        clickCentre(page, page.find("laterButton"));
        QCOMPARE(world.module->hour(), 2);
        QTRY_VERIFY(page.find("earlierButton")->property("isEnabled").toBool());
        clickCentre(page, page.find("earlierButton"));
        QCOMPARE(world.module->hour(), 1);
        QTRY_VERIFY(!page.find("earlierButton")->property("isEnabled").toBool());
    }

    void threeMonthsForwardAndBack()
    {
        World world;
        QmlFixture page(kPage, world.properties());
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 480, 250);
        QQuickItem* grid = page.find("pickerGrid");
        // A copy of the grid's value, kept to compare with after the return: the whole grid must
        // match, not just the title.
        const MonthGrid first = grid->property("grid").value<MonthGrid>();
        // The clicks follow one another without waiting, so none may be lost while the page is
        // still changing month.
        for (int i = 0; i < 3; ++i)
            clickCentre(page, page.find("nextMonth"));
        QTRY_COMPARE(shownText(page, "monthTitle"), QStringLiteral("Avril 2026"));
        // The sign of the last move: 1 after going forward, -1 after going back.
        QCOMPARE(page.root()->property("direction").toInt(), 1);
        QVERIFY(grid->property("grid").value<MonthGrid>() != first);
        for (int i = 0; i < 3; ++i)
            clickCentre(page, page.find("previousMonth"));
        QTRY_COMPARE(shownText(page, "monthTitle"), QStringLiteral("Janvier 2026"));
        QCOMPARE(page.root()->property("direction").toInt(), -1);
        QCOMPARE(grid->property("grid").value<MonthGrid>(), first);
        // Picking a day of another month leaves the grid where it is.
        clickCentre(page, page.find("nextMonth"));
        clickCentre(page, dayCell(page, 3));
        QCOMPARE(world.store().target(), std::optional(paris(2026, 2, 3, 0)));
        QCOMPARE(shownText(page, "monthTitle"), QStringLiteral("Février 2026"));
    }

    void theNameFieldAndTheEditingHold()
    {
        World world;
        // On the heap so that the page can be destroyed in mid-test while World still lives to
        // record what it reports.
        auto page = std::make_unique<QmlFixture>(kPage, world.properties());
        QVERIFY2(page->isReady(), page->errors());
        resizeView(*page, 480, 250);
        QQuickItem* name = page->find("nameInput");
        clickCentre(*page, name);
        QTRY_VERIFY(name->hasActiveFocus());
        QCOMPARE(world.editing, QList<bool>{true});
        typeText(*page, QStringLiteral("Noël"));
        QCOMPARE(world.store().title(), QStringLiteral("Noël"));
        // The name reaches the settings as it is typed, before Return or a loss of focus.
        QCOMPARE(world.defaults->string(QString::fromLatin1(CountdownStore::kTitleKey)), QStringLiteral("Noël"));
        // Return leaves the field.
        QTest::keyClick(&page->window(), Qt::Key_Return);
        QTRY_VERIFY(!name->hasActiveFocus());
        // The outer parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(world.editing, (QList<bool>{true, false}));
        // Leaving the page while the field has the focus ends the editing too.
        clickCentre(*page, name);
        QTRY_COMPARE(world.editing, (QList<bool>{true, false, true}));
        page.reset();
        // Compared without waiting: the end of editing must be reported while the page is being
        // destroyed, since nothing is left to report it later.
        QCOMPARE(world.editing, (QList<bool>{true, false, true, false}));
    }

    // The system's calendar was made once, at launch: after the system moved to another zone the
    // countdown still drew its day in the old one, while the clocks followed.
    void theSystemsCalendarFollowsItsZone()
    {
        const QByteArray saved = qgetenv("TZ");
        // qgetenv gives an empty array both for an unset and for an empty variable, and the C
        // library treats the two differently, so whether it was set is kept apart.
        const bool hadTZ = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", ":Europe/Paris");
        // The C library rereads TZ for certain only at this call, so it follows each change of the
        // variable.
        tzset();
        TestDefaults defaults;
        ManualClock clock;
        // Built without a calendar, unlike World's module, so it takes the system's.
        CountdownModule module(std::make_unique<CountdownStore>(defaults.get()), clock);
        // 23:30 in UTC is the next day in Paris and the same day in New York.
        module.store()->setTarget(QDateTime(QDate(2026, 7, 1), QTime(23, 30), QTimeZone::utc()));
        // In July Paris is two hours ahead of UTC, so the target is 01:30 on the 2nd; New York is
        // four behind, which makes it 19:30 on the 1st.
        QCOMPARE(module.selectedKey(), 20260702);
        qputenv("TZ", ":America/New_York");
        tzset();
        // Nothing told the module of the change: the key must be worked out from the zone in force
        // when it is read.
        QCOMPARE(module.selectedKey(), 20260701);
        QCOMPARE(module.calendar().timeZone().id(), QByteArray("America/New_York"));
        if (hadTZ)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    }
};

// The views need a GUI application, so this is not the guiless main that the store's test uses.
QTEST_MAIN(TestCountdownViews)
#include "tst_countdownviews.moc"
