/*
 * Loads the agenda's card and page from QML over a real CalendarModule and a scripted store, then
 * reads back what the screen shows. Events go from the scripted calendars through world.read()
 * into the store, and the views get them from the module. Items are looked up by objectName, so
 * renaming one in QML breaks the tests that ask for it. The expected relative times rest on the
 * world's clock standing at noon. Some faces are also saved as pictures.
 */
#include "modules/calendar/CalendarModule.h"
#include "CalendarWorld.h"
#include "support/AppDriving.h"
#include "support/QmlFixture.h"
#include "ui/ViewEnvironment.h"

#include <QDesktopServices>
#include <QDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace zarn;
using namespace zarn::test;

namespace {

// The first item with this name, shown or not.
QQuickItem* findItem(QmlFixture& view, const char* name)
{
    for (QQuickItem* item : itemsOf(view.window())) {
        if (item->objectName() == QLatin1String(name))
            return item;
    }
    return nullptr;
}

// isVisible() is false for an item whose parent is hidden, so delegates inside a hidden part of
// the view are left out. Opacity is not looked at here, unlike in shown().
QList<QQuickItem*> findAll(QmlFixture& view, const char* name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(view.window())) {
        if (item->objectName() == QLatin1String(name) && item->isVisible())
            found.append(item);
    }
    return found;
}

// The agenda module over the scripted store.
struct World : CalendarWorld {
    // The base is built before this member and destroyed after it, so the store exists when the
    // module takes it and outlives the module.
    std::unique_ptr<CalendarModule> module;
    World() : CalendarWorld(true), module(std::make_unique<CalendarModule>(*store)) {}
};

// The visible text of the item with this name, or "<hidden>" / "<missing>".
QString shown(QmlFixture& view, const char* name)
{
    QQuickItem* item = findItem(view, name);
    if (!item)
        return QStringLiteral("<missing>");
    // Climbs through the parents because opacity is not inherited as a property: inside a parent
    // faded to 0, an item still reports itself visible, with its own opacity at 1.
    for (QQuickItem* up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() == 0)
            return QStringLiteral("<hidden>");
    }
    return item->property("text").toString();
}

// Hidden items are skipped, so an empty list means that nothing by this name is on screen. The
// order is the one in which itemsOf() gives the items.
QStringList texts(QmlFixture& view, const char* name)
{
    QStringList found;
    for (QQuickItem* item : findAll(view, name))
        found.append(item->property("text").toString());
    return found;
}

// Keeps a picture of the view on the panel's dark body, for people to look at.
void keepPicture(QmlFixture& view, QString name)
{
    const QString folder = screenshotFolder();
    // The colour goes behind the view, whose own background may be transparent in the picture.
    view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
    view.window().resize(view.root()->size().toSize());
    // The comma and its space go first: "card large, unreachable" becomes
    // "card-large-unreachable". Replacing single spaces first would leave
    // "card-large,-unreachable".
    name.replace(QStringLiteral(", "), QStringLiteral("-")).replace(u' ', u'-');
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
    // goes on with the next line.
    QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/calendar-") + name + QStringLiteral(".png")));
}

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/CalendarCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/CalendarDetail.qml"));

// Receives the links the views open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Links in the order they came, so last() is the one just opened.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, given as a string, so it has to stay a slot called
    // "handle" that takes a QUrl.
    void handle(const QUrl& url) { opened.append(url); }
};

} // namespace

class TestCalendarViews : public QObject {
    Q_OBJECT

private slots:
    // Set before the first view is built, so that whatever follows the default locale does not
    // vary with the machine's language.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void cardFaces_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("status"); // -1: no outcome yet
        QTest::addColumn<int>("events"); // 0 none, 1 two ended, 2 three to come, 3 all-day and meeting
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("badge");
        const int large = int(TileSize::Large), small = int(TileSize::Small);
        const int full = int(AccessStatus::Authorized), denied = int(AccessStatus::Denied);
        // The reading and refused rows use a day with three events to come, so the empty lines and
        // badge show that the card holds them back rather than having none.
        QTest::newRow("large, reading") << large << -1 << 2 << "Lecture…" << QStringList() << "";
        QTest::newRow("small, reading") << small << -1 << 2 << "Lecture…" << QStringList() << "";
        QTest::newRow("large, refused") << large << denied << 2 << "Autoriser" << QStringList() << "";
        QTest::newRow("small, refused") << small << denied << 2 << "Autoriser" << QStringList() << "";
        // Where no calendar can be reached there is nothing to allow: the card says why.
        const int unreachable = int(AccessStatus::Unavailable);
        QTest::newRow("large, unreachable") << large << unreachable << 2 << "Aucun agenda n'est accessible ici."
                                            << QStringList() << "";
        // The small slot cut the reason to "Aucun agend…".
        QTest::newRow("small, unreachable") << small << unreachable << 2 << "Indisponible" << QStringList() << "";
        // The calendars are listed but their service does not answer: neither "Lecture…" for good
        // nor an access to grant.
        const int silent = -2;
        QTest::newRow("large, service silent") << large << silent << 2 << "Agenda injoignable" << QStringList() << "";
        QTest::newRow("small, service silent") << small << silent << 2 << "Injoignable" << QStringList() << "";
        QTest::newRow("large, empty day") << large << full << 0 << "Plus rien aujourd'hui" << QStringList() << "";
        QTest::newRow("small, empty day") << small << full << 0 << "Plus rien aujourd'hui" << QStringList() << "";
        // The badge counts the whole list, ended appointments included, so it says 2 while the
        // hint says that nothing is left today.
        QTest::newRow("large, two ended") << large << full << 1 << "Plus rien aujourd'hui" << QStringList() << "2";
        QTest::newRow("small, two ended") << small << full << 1 << "Plus rien aujourd'hui" << QStringList() << "2";
        // The large card has room for two lines and the small one for a single title, but the
        // badge still counts all three.
        QTest::newRow("large, three to come") << large << full << 2 << "<hidden>" << QStringList{"Un", "Deux"} << "3";
        QTest::newRow("small, three to come") << small << full << 2 << "<hidden>" << QStringList{"Un"} << "3";
        QTest::newRow("large, all-day first") << large << full << 3 << "<hidden>" << QStringList{"Journée", "Réunion"}
                                              << "2";
        QTest::newRow("small, all-day first") << small << full << 3 << "<hidden>" << QStringList{"Journée"} << "2";
    }
    void cardFaces()
    {
        QFETCH(int, tile);
        QFETCH(int, status);
        QFETCH(int, events);
        QFETCH(QString, hint);
        QFETCH(QStringList, lines);
        QFETCH(QString, badge);
        World world;
        // At noon, "Fini" (until 11:40) and "Aussi" (until 11:50) are over but recent enough to be
        // listed, and "Réunion" (11:45 to 12:45) is in progress.
        const QList<QList<CalendarEvent>> days{
            {},
            {makeEvent(QStringLiteral("Fini"), at(11, 0), 40), makeEvent(QStringLiteral("Aussi"), at(11, 10), 40)},
            {makeEvent(QStringLiteral("Un"), at(13, 0), 30), makeEvent(QStringLiteral("Deux"), at(14, 0), 30),
             makeEvent(QStringLiteral("Trois"), at(15, 0), 30)},
            {makeEvent(QStringLiteral("Journée"), at(0, 0), 24 * 60, true), makeEvent(QStringLiteral("Réunion"), at(11, 45), 60)},
        };
        // Three ways to reach a face: a real status is read with its events, -2 makes the read
        // itself fail, and -1 sets the events without asking for a read, so the store has no
        // outcome yet.
        if (status >= 0) {
            world.read(days.at(events), AccessStatus(status));
        } else if (status == -2) {
            world.calendars.setFailing(true);
            world.read(days.at(events));
        } else {
            world.calendars.setEvents(days.at(events));
        }

        QmlFixture view(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", tile}});
        QVERIFY2(view.isReady(), view.errors());
        // The widths the home planner gives the slots.
        view.root()->setWidth(tile == int(TileSize::Large) ? 248 : 116);
        const bool large = tile == int(TileSize::Large);
        // Where the row expects lines, the hint must exist but be hidden. A missing item would
        // give "<missing>" and fail.
        QCOMPARE(shown(view, large ? "largeHint" : "smallHint"), hint);
        if (status < -1 || status == int(AccessStatus::Unavailable))
            keepPicture(view, QStringLiteral("card ") + QString::fromLatin1(QTest::currentDataTag()));
        // The large card's titles are compared as a list, while the small card has a single title
        // item, which must be hidden when no line is expected.
        if (large)
            QCOMPARE(texts(view, "lineTitle"), lines);
        else
            QCOMPARE(lines.isEmpty() ? QStringLiteral("<hidden>") : lines.first(), shown(view, "smallTitle"));
        // With no badge on screen the join gives an empty string, and two badges by mistake would
        // give "33" instead of "3".
        QCOMPARE(texts(view, "cardBadge").join(QString()), badge);
    }

    void cardLineTexts()
    {
        World world;
        CalendarEvent untinted = makeEvent(QStringLiteral("Réunion"), at(12, 45), 30);
        CalendarEvent tinted = makeEvent(QStringLiteral("Revue"), at(11, 50), 30);
        tinted.calendarColor = QColor(QStringLiteral("#3366cc"));
        // At noon "Revue", from 11:50 to 12:20, is in progress, and "Réunion" at 12:45 is 45
        // minutes away.
        world.read({tinted, untinted});
        QmlFixture view(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(TileSize::Large)}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(260);
        QCOMPARE(texts(view, "lineTime"), (QStringList{"11:50", "12:45"}));
        QCOMPARE(texts(view, "lineRelative"), (QStringList{"en cours", "dans 45 min"}));
        const QList<QQuickItem*> bars = findAll(view, "tintBar");
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars.at(0)->property("color").value<QColor>(), QColor(QStringLiteral("#3366cc")));
        // An event with no calendar colour gets a bar at 30 % opacity. It is rounded to whole
        // percents because the stored alpha is not exactly 0.3.
        QCOMPARE(qRound(bars.at(1)->property("color").value<QColor>().alphaF() * 100), 30);
    }

    // One view stays loaded through all the outcomes, so each step also checks that the page
    // follows a change and not just its starting state.
    void pageFaces()
    {
        World world;
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});

        // Before the first outcome: the access face, whatever the access will be.
        QCOMPARE(shown(view, "accessTitle"), QStringLiteral("Zarn+ n'a pas accès à votre agenda."));
        QCOMPARE(findItem(view, "accessButton")->property("title").toString(), QStringLiteral("Autoriser"));
        world.calendars.setAccess({AccessStatus::Denied, {}});
        // Emits the button's signal directly, with no mouse event, so the item's position and size
        // do not matter.
        QMetaObject::invokeMethod(findItem(view, "accessButton"), "clicked");
        QCoreApplication::processEvents();
        // The single read shows that the button reached the store: nothing before it had asked for
        // one.
        QCOMPARE(world.reader->begun, 1);

        world.read({}, AccessStatus::WriteOnly);
        QCOMPARE(shown(view, "accessTitle"), QStringLiteral("Zarn+ ne peut qu'ajouter à votre agenda."));
        QVERIFY(shown(view, "accessExplanation").contains(QStringLiteral("« Accès complet »")));

        // Where no calendar can be reached, the reason stands in for a button that could not help.
        world.read({}, AccessStatus::Unavailable);
        QCOMPARE(shown(view, "accessExplanation"), QStringLiteral("Aucun agenda n'est accessible ici."));
        // The button is hidden but still in the tree, which is why findItem() is used here and not
        // findAll().
        QVERIFY(!findItem(view, "accessButton")->isVisible());

        world.read({});
        QCOMPARE(shown(view, "emptyText"), QStringLiteral("Plus rien aujourd'hui."));
        QCOMPARE(shown(view, "accessTitle"), QStringLiteral("<hidden>"));

        // The link sits in the middle of the location's text, after the room. Finding it there
        // gives the row a join button and takes the place of the location.
        CalendarEvent linked = makeEvent(QStringLiteral("Visio"), at(11, 30), 60);
        linked.location = QStringLiteral("Salle 4 https://zoom.us/j/77");
        CalendarEvent placed = makeEvent(QStringLiteral("Atelier"), at(14, 0), 60);
        placed.location = QStringLiteral("Salle 2");
        // Given out of order: the page must put the all-day event first and the others by start
        // time.
        world.read({makeEvent(QStringLiteral("Fini"), at(11, 0), 40), linked, placed,
                    makeEvent(QStringLiteral("Journée"), at(0, 0), 24 * 60, true)});
        // Retried because the list may create its rows only after more events are processed. The
        // checks that follow count on the rows being there.
        QTRY_COMPARE(texts(view, "rowTitle"), (QStringList{"Journée", "Fini", "Visio", "Atelier"}));
        QCOMPARE(texts(view, "rowTime"), (QStringList{"Toute la journée", "11:00", "11:30", "14:00"}));
        // At noon these are "Journée", all day, and "Visio", from 11:30 to 12:30. "Fini" ended at
        // 11:40 and "Atelier" starts at 14:00.
        QCOMPARE(texts(view, "rowInProgress").size(), 2);
        // The location only without a meeting link.
        QCOMPARE(texts(view, "rowLocation"), QStringList{"· Salle 2"});
        // Four rows in all: the join button goes to the one with a link, which leaves three
        // glyphs.
        QCOMPARE(findAll(view, "joinButton").size(), 1);
        QCOMPARE(findAll(view, "openGlyph").size(), 3);
    }

    // The calendars listed but their service silent: the page offered "Autoriser", which could not
    // help, and a list kept from before said nothing of being old.
    void pageSaysTheServiceDoesNotAnswer()
    {
        World world;
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        // No good read has come before this failure, so there is no list to fall back on and the
        // page shows its access face, without the button.
        world.calendars.setFailing(true);
        world.read({makeEvent(QStringLiteral("Revue"), at(12, 30), 30)});
        QCOMPARE(shown(view, "accessTitle"), QStringLiteral("Le service des agendas ne répond pas."));
        QVERIFY(shown(view, "accessExplanation").contains(QStringLiteral("dès qu'il répondra")));
        QVERIFY(!findItem(view, "accessButton")->isVisible());
        keepPicture(view, QStringLiteral("page-service-silent"));

        world.calendars.setFailing(false);
        // A good read gives the page a list, which the next failure can then keep.
        world.read({makeEvent(QStringLiteral("Revue"), at(12, 30), 30)});
        QCOMPARE(texts(view, "rowTitle"), QStringList{"Revue"});
        QCOMPARE(shown(view, "staleNotice"), QStringLiteral("<hidden>"));
        world.calendars.setFailing(true);
        // The scripted day is now empty, so "Revue" can only be the row kept from the last good
        // read.
        world.read({});
        QCOMPARE(texts(view, "rowTitle"), QStringList{"Revue"});
        QCOMPARE(shown(view, "staleNotice"),
                 QStringLiteral("Le service des agendas ne répond pas : voici les rendez-vous lus avant."));
        keepPicture(view, QStringLiteral("page-last-list"));
    }

    void joinOpensTheLink()
    {
        World world;
        CalendarEvent linked = makeEvent(QStringLiteral("Visio"), at(11, 30), 60);
        linked.url = QStringLiteral("https://meet.google.com/abc-defg-hij");
        world.read({linked});
        LinkCatcher catcher;
        // The handlers must be in place before the click, or the link would go to the desktop's
        // own browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "handle");
        QDesktopServices::setUrlHandler(QStringLiteral("ical"), &catcher, "handle");
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        // Waits for the row to be created, since findItem() gives nullptr until then and the next
        // line uses its result directly.
        QTRY_VERIFY(findItem(view, "joinButton"));
        QMetaObject::invokeMethod(findItem(view, "joinButton"), "clicked");
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"))});
        // The glyph's link has no handler on this desktop; with one it would get the event's link.
        world.module->openInCalendar(world.store->appointments().first().id);
        QCOMPARE(catcher.opened.last().scheme(), QStringLiteral("ical"));
        // The handlers hold for the whole process while the catcher is local to this test, so they
        // are removed before it is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("ical"));
    }
};

// These tests open windows and grab pictures of them, so they need a full GUI application.
QTEST_MAIN(TestCalendarViews)
#include "tst_calendarviews.moc"
