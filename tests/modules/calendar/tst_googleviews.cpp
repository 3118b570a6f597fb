/*
 * Checks what the Google calendar card, tabs accessory and page show for a given state of the
 * calendars, by comparing the texts and items really on screen. Each test builds a World, scripts
 * events, accounts and access on its calendars, lets the store read them, then loads a QML view
 * that is given the module. Data flows one way: scripted calendars, store, the module's face, QML;
 * choices made in a view go back to the store. What a read should find must be scripted before
 * that read starts, and expected dates and hours are written in French.
 */
#include "GoogleWorld.h"
#include "modules/calendar/GoogleCalendarModule.h"
#include "support/HomeSlots.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/GoogleCalendarCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/GoogleCalendarPage.qml"));
const QUrl kTabs(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/GoogleCalendarTabsAccessory.qml"));

// The Google calendar module over the scripted store, reads answering at once.
struct World : GoogleWorld {
    // Filled in the constructor's body, because it takes over the store that the base class has
    // built first. From then on the base's own store member has been moved from, so tests reach
    // the store through theStore().
    std::unique_ptr<GoogleCalendarModule> module;
    explicit World(const QString& accountsReason = QString()) : GoogleWorld(true)
    {
        module = std::make_unique<GoogleCalendarModule>(std::move(store));
        // The reason is captured by value, since the function outlives the constructor's reference
        // parameter. An empty reason means the online-accounts settings can be opened, and the
        // views then show a button; any other text is shown in the button's place.
        module->internetAccountsUnavailable = [accountsReason] { return accountsReason; };
        // Comes after the hook is replaced, so that the refreshed face can carry the test's
        // reason.
        module->refreshFace();
    }
    GoogleCalendarStore& theStore() { return module->store(); }
    // The store has read one of the tables' states: "reading" (nothing yet), "denied", "writeOnly",
    // "unavailable", "off" (no account at all), "ended" (one event, ended), "five" (see fiveEvents).
    void enter(const QString& state);
    // One whole round of reading: the script is changed first, then the store is asked to refresh,
    // then the answer is waited for. Events and access must both be set before refresh(), or the
    // read would pair new events with the old access. Accounts are not touched, so a test that
    // wants other accounts sets them before calling this.
    void read(QList<CalendarEvent> events, AccessStatus status = AccessStatus::Authorized)
    {
        calendars.setEvents(std::move(events));
        // Only the unavailable status carries a reason; the access page shows it where the other
        // statuses have a button.
        calendars.setAccess({status, status == AccessStatus::Unavailable ? calendarsUnavailableReason() : QString()});
        theStore().refresh();
        settle();
    }
};

// The texts of the shown items of that name, as a list, so that one comparison checks their
// number, their order and their wording. With none shown the list is empty, which is how tests
// state that nothing is listed.
QStringList texts(QmlFixture& view, const char* name)
{
    QStringList found;
    for (QQuickItem* item : shownItems(view.window(), name))
        found.append(item->property("text").toString());
    return found;
}

// The name of the page's face at rest (the one fully shown); "" while none is.
QString restingFace(QmlFixture& view)
{
    // A face with an opacity below 1 is passed over, so while one face gives way to another the
    // answer can be empty. Callers therefore poll with QTRY_COMPARE instead of comparing once.
    for (const char* name : {"readingFace", "accessFace", "noGoogleFace", "calendarsFace", "upcomingFace"}) {
        QQuickItem* face = view.find(QString::fromLatin1(name));
        if (face && face->isVisible() && face->opacity() == 1)
            return QString::fromLatin1(name);
    }
    return {};
}

// Events placed around a scripted clock near noon on Tuesday the 10th. "Veille" starts on the 9th
// at 20:00 and lasts 20 hours, so it ends on the 10th at 16:00 and is in progress. "Revue" and
// "Sprint" are still to come that day, and the last two fall on later days. "Sprint" alone is put
// in cal-home, which lets a test make that calendar unreadable and lose just this one event.
QList<CalendarEvent> fiveEvents()
{
    return {googleEvent(QStringLiteral("Veille"), on(9, 20), 20 * 60),
            googleEvent(QStringLiteral("Revue"), on(10, 14), 60),
            googleEvent(QStringLiteral("Sprint"), on(10, 16), 60, QStringLiteral("cal-home")),
            googleEvent(QStringLiteral("Demain"), on(11, 9), 30),
            googleEvent(QStringLiteral("Vendredi"), on(13, 9), 30)};
}

// Turns a state's name from the data tables into one read. "reading" matches no branch, so the
// store stays as it was before any read; a new state name needs its own branch here, or it would
// act as "reading" too. For "off" the accounts are emptied before the read, so the store finds
// none.
void World::enter(const QString& state)
{
    if (state == u"denied")
        read({}, AccessStatus::Denied);
    else if (state == u"writeOnly")
        read({}, AccessStatus::WriteOnly);
    else if (state == u"unavailable")
        read({}, AccessStatus::Unavailable);
    else if (state == u"off")
        calendars.setAccounts(QList<CalendarAccount>()), read({});
    else if (state == u"ended")
        read({googleEvent(QStringLiteral("Finie"), on(10, 9), 60)});
    else if (state == u"five")
        read(fiveEvents());
}

} // namespace

// The card, the tabs, the page and the calendars list, offscreen over scripted calendars.
class TestGoogleViews : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests. The views format hours and days with the
    // default locale, so expected texts such as "14:00" and "vendredi 13 mars" depend on it.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    // A hint and event lines exclude each other here: a row with lines expects "<hidden>", the
    // text shownText gives for an item that is not on screen. An empty badge means no badge text
    // at all.
    void cardFaces_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("state"); // reading, denied, off (no account enabled), ended, five
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("badge");
        const int large = int(TileSize::Large), small = int(TileSize::Small);
        QTest::newRow("large, reading") << large << "reading" << "Lecture…" << QStringList() << "";
        QTest::newRow("small, reading") << small << "reading" << "Lecture…" << QStringList() << "";
        // The same missing access is worded in full on the large card and in one word on the small
        // one, so each size needs its own row.
        QTest::newRow("large, no access") << large << "denied" << "Autorisez l'agenda depuis la carte Agenda"
                                          << QStringList() << "";
        QTest::newRow("small, no access") << small << "denied" << "Autoriser" << QStringList() << "";
        QTest::newRow("large, no account") << large << "off" << "Aucun compte Google sur cet ordinateur"
                                           << QStringList() << "";
        QTest::newRow("large, all ended") << large << "ended" << "Rien cette semaine" << QStringList() << "";
        QTest::newRow("small, all ended") << small << "ended" << "Rien cette semaine" << QStringList() << "";
        // The badge counts today's events not ended, the one begun yesterday too; not tomorrow's.
        QTest::newRow("large, five") << large << "five" << "<hidden>" << QStringList{"Veille", "Revue"} << "3";
        // The small card has room for one line against two on the large one, yet the badge stays
        // at 3 for both: "Veille" until 16:00, "Revue" at 14:00 and "Sprint" at 16:00. The badge
        // counts events, not the lines shown.
        QTest::newRow("small, five") << small << "five" << "<hidden>" << QStringList{"Veille"} << "3";
    }
    void cardFaces()
    {
        QFETCH(int, tile);
        QFETCH(QString, state);
        QFETCH(QString, hint);
        QFETCH(QStringList, lines);
        QFETCH(QString, badge);
        // Declared before the view, so it is destroyed after it and the view's pointer to the
        // module stays valid for as long as the view exists.
        World world;
        world.enter(state);
        QmlFixture view(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", tile}});
        QVERIFY2(view.isReady(), view.errors());
        const bool large = tile == int(TileSize::Large);
        view.root()->setWidth(large ? 260 : 160);
        // Each size has its own hint item, so the name looked up has to follow the tile; the other
        // one would not be on screen.
        QCOMPARE(shownText(view.window(), large ? "largeHint" : "smallHint"), hint);
        QCOMPARE(texts(view, "lineTitle"), lines);
        // Joining turns an empty list into an empty string, so a row can write "" for a card
        // without a badge.
        QCOMPARE(texts(view, "cardBadge").join(QString()), badge);
        if (large && state == u"five") {
            // In progress: the brighter ink and "en cours" at the end of its line.
            QCOMPARE(texts(view, "lineCountdown"), (QStringList{"en cours", "dans 2 h"}));
            // An event begun the day before still shows its start, 20:00, without saying that this
            // was yesterday; the "en cours" beside it tells that it is running.
            QCOMPARE(texts(view, "lineTime"), (QStringList{"20:00", "14:00"}));
        }
    }

    // The small card's line at the home's small slot: a long time ("Toute la journée") leaves the
    // title some room, and a title that does not fit ends with an ellipsis inside the card.
    void smallCardsLineEndsWithinTheCard_data()
    {
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QString>("locale");
        QTest::newRow("all day") << true << QStringLiteral("fr_FR");
        QTest::newRow("timed") << false << QStringLiteral("fr_FR");
        // The 12-hour time is wider: it was cut to "2:00 …" while the title kept its room.
        QTest::newRow("timed, 12-hour clock") << false << QStringLiteral("en_US");
    }
    void smallCardsLineEndsWithinTheCard()
    {
        QFETCH(bool, allDay);
        QFETCH(QString, locale);
        // A default-constructed QLocale takes the current default, here the French one set for the
        // whole run. It has to be taken before the next line replaces that default.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // A failed QVERIFY or QCOMPARE returns from the function at once. The guard puts the
        // locale back on that path too, so a failure in the en_US row cannot change the texts the
        // later tests expect.
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        World world;
        // The title is long on purpose, so that it cannot fit in the slot whatever the time beside
        // it. The all-day event runs from midnight for 24 * 60 minutes and also carries the
        // all-day flag; the timed one starts at 14:00.
        world.read({googleEvent(QStringLiteral("Séminaire de rentrée de toute l'équipe"), allDay ? on(10, 0) : on(10, 14),
                                allDay ? 24 * 60 : 60, QStringLiteral("cal-work"), allDay)});
        QmlFixture view(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(TileSize::Small)}});
        QVERIFY2(view.isReady(), view.errors());
        // The width comes from the home's own slot sizes, so the check follows the home if its
        // small slot changes.
        resizeView(view, homeSlotWidths().small, 47);
        QQuickItem* line = shownItem(view.window(), "smallLine");
        QVERIFY(line);
        QQuickItem* title = shownItem(view.window(), "lineTitle");
        QQuickItem* time = shownItem(view.window(), "lineTime");
        QVERIFY(title && time);
        // Polled and placed first, so that the single measurements below are taken on a line that
        // has already been laid out at the new size.
        QTRY_VERIFY(title->property("truncated").toBool());
        // "truncated" tells only that the text is cut; the elide mode tells that the cut is at the
        // end and marked with an ellipsis.
        QCOMPARE(title->property("elide").toInt(), int(Qt::ElideRight));
        // Room for a few letters and the ellipsis, drawn inside the line.
        QVERIFY2(title->width() >= 20, qPrintable(QString::number(title->width())));
        // The title's right edge is converted to the line's coordinates, since the title's own x
        // is relative to its direct parent, which need not be the line. The 0.5 allows for
        // fractional positions in the layout.
        const double right = title->mapToItem(line, QPointF(title->width(), 0)).x();
        QVERIFY2(right <= line->width() + 0.5, qPrintable(QStringLiteral("%1 > %2").arg(right).arg(line->width())));
        // The width of the item and the width of what it draws are separate in Qt Quick. Text can
        // be painted past its item, so the item lying inside the line is not enough.
        QVERIFY(title->property("contentWidth").toDouble() <= title->width() + 0.5);
        const QString when = time->property("text").toString();
        // Only the beginning is compared, because an all-day text may itself be shortened and a
        // 12-hour time has more after the minutes. The 14:00 event must begin with "14" in French
        // and with "2:00" in en_US.
        QVERIFY2(when.startsWith(allDay ? QStringLiteral("Toute") : locale == u"fr_FR" ? QStringLiteral("14") : QStringLiteral("2:00")),
                 qPrintable(when));
        // A shortened "Toute la journée" can still be understood, whereas a cut hour cannot, so
        // only timed events must show their time whole.
        if (!allDay)
            QVERIFY2(!time->property("truncated").toBool(), qPrintable(when));
        // The name holds the kind of event and the locale, so the three rows write three pictures
        // and none replaces another.
        QVERIFY(keepViewPicture(view, QStringLiteral("google-card-small-%1.png").arg(allDay ? QStringLiteral("all-day") : QStringLiteral("timed-") + locale)));
    }

    void smallCardWithoutAccount()
    {
        World world;
        // Emptied before the read, because the store learns of its accounts by reading.
        world.calendars.setAccounts(QList<CalendarAccount>());
        world.read({});
        QmlFixture view(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(TileSize::Small)}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(160);
        QVERIFY(shownItem(view.window(), "smallWidgetHint"));
        // A narrow header drops "Google".
        QQuickItem* title = shownItem(view.window(), "headerTitle");
        // "current" is the place of the wording in use: 0 for the full title, 1 for the shorter
        // one. Going from 160 to 90 and then to 260 checks that the title shortens and also that
        // it comes back once there is room.
        QVERIFY(title);
        view.root()->setWidth(90);
        QTRY_COMPARE(title->property("current").toInt(), 1);
        view.root()->setWidth(260);
        QTRY_COMPARE(title->property("current").toInt(), 0);
    }

    // The tabs appear only once the calendars can be read, even with no account enabled. An empty
    // count and "0" differ: the first means there is nothing to count from, the second that a week
    // was read and no event is left in it. "five" gives 5 because the tab counts the whole week,
    // where the card's badge counts only today.
    void tabs_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("count");
        QTest::newRow("before the first read") << "reading" << false << "";
        QTest::newRow("write only") << "writeOnly" << false << "";
        QTest::newRow("no calendar service") << "unavailable" << false << "";
        QTest::newRow("no account enabled") << "off" << true << "";
        QTest::newRow("ready") << "five" << true << "5";
        QTest::newRow("ready, all ended") << "ended" << true << "0";
    }
    void tabs()
    {
        QFETCH(QString, state);
        QFETCH(bool, shown);
        QFETCH(QString, count);
        World world;
        world.enter(state);
        QmlFixture view(kTabs, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        QTRY_COMPARE(isShown(view.root()), shown);
        // The bar is looked up whether or not it is on screen, so its count and title are checked
        // in the rows with hidden tabs as well. The item at 0 is the upcoming tab.
        const QVariantList items = view.find(QStringLiteral("tabBar"))->property("items").toList();
        QCOMPARE(items.at(0).toMap().value(QStringLiteral("count")).toString(), count);
        QCOMPARE(items.at(0).toMap().value(QStringLiteral("title")).toString(), QStringLiteral("À venir"));
        // Choosing a tab only sets the store's tab.
        QMetaObject::invokeMethod(view.find(QStringLiteral("tabBar")), "select", Q_ARG(QVariant, QStringLiteral("calendars")));
        // The other tests that need this tab choose it through the module; here the choice comes
        // from the bar itself and is looked for in the store.
        QCOMPARE(world.theStore().tab(), GoogleCalendarStore::Tab::Calendars);
    }

    // The rows fix which condition wins. Reading and missing access come before the tab, and so
    // does having no account at all. With accounts that are merely switched off, the calendars tab
    // still opens, since that is where they can be switched on again.
    void pageFaces_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("face");
        QTest::newRow("reading") << "reading" << "upcoming" << "readingFace";
        QTest::newRow("reading, calendars tab") << "reading" << "calendars" << "readingFace";
        QTest::newRow("no access") << "denied" << "calendars" << "accessFace";
        QTest::newRow("no account at all, upcoming") << "none" << "upcoming" << "noGoogleFace";
        QTest::newRow("no account at all, calendars") << "none" << "calendars" << "noGoogleFace";
        QTest::newRow("accounts switched off, upcoming") << "off" << "upcoming" << "noGoogleFace";
        QTest::newRow("accounts switched off, calendars") << "off" << "calendars" << "calendarsFace";
        QTest::newRow("ready, upcoming") << "five" << "upcoming" << "upcomingFace";
        QTest::newRow("ready, calendars") << "five" << "calendars" << "calendarsFace";
    }
    void pageFaces()
    {
        QFETCH(QString, state);
        QFETCH(QString, tab);
        QFETCH(QString, face);
        World world;
        // Chosen before any read, so the rows also show that a tab picked early is kept when the
        // answer arrives.
        world.module->selectTab(tab);
        if (state == u"denied")
            world.read({}, AccessStatus::Denied);
        else if (state == u"none")
            world.calendars.setAccounts(QList<CalendarAccount>()), world.read({});
        else if (state == u"off") {
            // Here "off" means that the accounts exist and the Google one is switched off, unlike
            // in World::enter, where the accounts are removed. The store may list no account
            // before its first read, so value() falls back to a hand-made one with the same id.
            // The choice is made before the read so that the read already follows it.
            world.theStore().setAccount(world.theStore().accounts().value(0, {.id = QStringLiteral("acc-google"),
                                                                              .isDetectedGoogle = true}),
                                        false);
            world.read({});
        } else if (state == u"five")
            world.read(fiveEvents());
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(view), face);
    }

    // Three situations lead to this face, each in its own World so that no choice carries over:
    // another provider's account that could be chosen, Google accounts that are all off, and a
    // desktop without settings for online accounts.
    void noGoogleFace()
    {
        World world;
        // The second of the two accounts is the one that is not Google's. It makes "Choisir un
        // compte" meaningful, as its calendars can be switched on by hand.
        world.calendars.setAccounts(QList<CalendarAccount>{twoAccounts().at(1)});
        world.read({});
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(view), QStringLiteral("noGoogleFace"));
        QCOMPARE(shownText(view.window(), "emptyTitle"), QStringLiteral("Aucun agenda Google sur cet ordinateur"));
        QVERIFY(shownText(view.window(), "emptyMessage").contains(QStringLiteral("Paramètres › Comptes en ligne")));
        QVERIFY(shownItem(view.window(), "openAccountsButton"));
        // "Choisir un compte" leads to the switches.
        QQuickItem* choose = shownItem(view.window(), "chooseAccountButton");
        QVERIFY(choose);
        // Emits the button's signal directly, so the window needs neither to be exposed nor to
        // receive a mouse event.
        QMetaObject::invokeMethod(choose, "clicked");
        QCOMPARE(world.theStore().tab(), GoogleCalendarStore::Tab::Calendars);
        QTRY_COMPARE(restingFace(view), QStringLiteral("calendarsFace"));

        // Only Google accounts, all off: nothing to choose.
        World google;
        // The first account is the Google one. Once it is off there is no other account to offer,
        // so canChoose must be false.
        google.calendars.setAccounts(QList<CalendarAccount>{twoAccounts().at(0)});
        google.theStore().setAccount(google.theStore().accounts().value(0, {.id = QStringLiteral("acc-google"),
                                                                            .isDetectedGoogle = true}),
                                     false);
        // No read() is needed: switching an account starts a read of its own, and this waits for
        // its answer.
        google.settle();
        // Looked up in the face the module hands to QML, so this case needs no view.
        QCOMPARE(google.module->face().value(QStringLiteral("noGoogle")).toMap().value(QStringLiteral("canChoose")), false);

        // Without the desktop's online-accounts settings, their reason stands in for the button.
        World bare(QStringLiteral("Les comptes en ligne ne se règlent pas sur ce bureau."));
        bare.calendars.setAccounts(QList<CalendarAccount>());
        bare.read({});
        QmlFixture plain(kPage, {{"module", QVariant::fromValue(bare.module.get())}});
        plain.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(plain), QStringLiteral("noGoogleFace"));
        QVERIFY(!shownItem(plain.window(), "openAccountsButton"));
        QCOMPARE(shownText(plain.window(), "accountsReason"), QStringLiteral("Les comptes en ligne ne se règlent pas sur ce bureau."));
    }

    // The status, not the title, decides the button. "Never asked" and "refused" share one title
    // but lead to different places, and write-only access has its own title with the same button
    // as "refused".
    void accessFace_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button"); // "-": the reason stands in
        QTest::newRow("never asked") << int(AccessStatus::NotDetermined) << "Zarn+ n'a pas accès à l'agenda"
                                     << "Ouvrir la page Agenda";
        QTest::newRow("refused") << int(AccessStatus::Denied) << "Zarn+ n'a pas accès à l'agenda"
                                 << "Ouvrir les Paramètres";
        QTest::newRow("write only") << int(AccessStatus::WriteOnly) << "Zarn+ ne peut qu'ajouter à votre agenda"
                                    << "Ouvrir les Paramètres";
        QTest::newRow("no calendar service") << int(AccessStatus::Unavailable) << "Zarn+ n'a pas accès à l'agenda" << "-";
    }
    void accessFace()
    {
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, button);
        World world;
        // The column is a plain int, which Qt Test can store without the enum being registered; it
        // is turned back into the status here.
        world.read({}, AccessStatus(status));
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(view), QStringLiteral("accessFace"));
        QCOMPARE(shownText(view.window(), "emptyTitle"), title);
        QQuickItem* action = shownItem(view.window(), "accessButton");
        // An absent button becomes "-", so one comparison covers both the right wording and the
        // rows where no button may appear.
        QCOMPARE(action ? action->property("title").toString() : QStringLiteral("-"), button);
        QCOMPARE(shownText(view.window(), "accessReason"),
                 button == u"-" ? calendarsUnavailableReason() : QStringLiteral("<hidden>"));
    }

    void theWeekByDay()
    {
        World world;
        // The meeting's address is given as the event's location, and that is enough for its row
        // to offer the button to join.
        CalendarEvent linked = googleEvent(QStringLiteral("Revue"), on(10, 14), 60);
        linked.location = QStringLiteral("https://meet.google.com/abc-defg-hij");
        // Starts at midnight and lasts the whole day, so at the scripted time it counts as in
        // progress, like "Veille".
        CalendarEvent allDay = googleEvent(QStringLiteral("Séminaire"), on(10, 0), 24 * 60, QStringLiteral("cal-work"), true);
        allDay.location = QStringLiteral("Lyon");
        world.read({googleEvent(QStringLiteral("Veille"), on(9, 20), 20 * 60), allDay, linked,
                    googleEvent(QStringLiteral("Finie"), on(10, 9), 60),
                    googleEvent(QStringLiteral("Demain"), on(11, 9), 30),
                    googleEvent(QStringLiteral("Vendredi"), on(13, 9), 30)});
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 400});
        QTRY_COMPARE(restingFace(view), QStringLiteral("upcomingFace"));
        // "Veille" began on the 9th but is listed under today, so no title exists for the 9th. The
        // 12th has no event and gets no title either. After tomorrow, days are named by weekday
        // and date.
        QTRY_COMPARE(texts(view, "dayText"), (QStringList{"Aujourd'hui", "Demain", "vendredi 13 mars"}));
        // The one that ended is not listed though the store holds it.
        QCOMPARE(texts(view, "rowTitle"), (QStringList{"Veille", "Séminaire", "Revue", "Demain", "Vendredi"}));
        // A detail is made of the hour, then "en cours" if the event is running, then the
        // location, joined by a dot; parts that do not apply are left out. "Séminaire" has all
        // three, "Demain" only its hour.
        QCOMPARE(texts(view, "rowDetail"), (QStringList{"20:00 · en cours", "Toute la journée · en cours · Lyon",
                                                        "14:00 · https://meet.google.com/abc-defg-hij", "09:00",
                                                        "09:00"}));
        // The five rows divide into one with a button to join and four with the glyph, so no row
        // has both or neither.
        QCOMPARE(shownItems(view.window(), "joinButton").size(), 1);
        const QList<QQuickItem*> glyphs = shownItems(view.window(), "openGlyph");
        QCOMPARE(glyphs.size(), 4);
        QCOMPARE(glyphs.first()->opacity(), 0.6);
        // The first title has no space above it; the later ones 6 points.
        const QList<QQuickItem*> titles = shownItems(view.window(), "dayText");
        QCOMPARE(titles.at(0)->y(), 0.0);
        QCOMPARE(titles.at(1)->y(), 6.0);

        // A read that keeps the events keeps their rows.
        QQuickItem* firstRow = shownItems(view.window(), "eventRow").first();
        world.theStore().refresh();
        world.settle();
        // The pointers are compared, not the texts: a list rebuilt from the same events would look
        // identical but hold new items.
        QCOMPARE(shownItems(view.window(), "eventRow").first(), firstRow);

        // Joining opens the meeting.
        QList<QUrl> joined;
        // Replaced before the click, so the address is recorded in the list instead of being
        // opened.
        world.module->openUrl = [&](const QUrl& url) { joined.append(url); };
        QMetaObject::invokeMethod(shownItem(view.window(), "joinButton"), "clicked");
        QCOMPARE(joined, QList<QUrl>{QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"))});

        // All ended: "Rien cette semaine".
        world.read({googleEvent(QStringLiteral("Finie"), on(10, 9), 60)});
        // The page is still the one loaded above, so this also checks that an open page moves from
        // a full week to an empty one.
        QTRY_COMPARE(shownText(view.window(), "emptyTitle"), QStringLiteral("Rien cette semaine"));
    }

    // A section appears only if it has accounts, and the explanation comes with the other
    // accounts, alone or beside Google's. The first title stays at 0 whichever section it belongs
    // to.
    void calendarsListSections_data()
    {
        QTest::addColumn<QStringList>("accounts"); // "google", "other"
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<bool>("explained");
        QTest::addColumn<qreal>("firstTitleY");
        QTest::newRow("Google only") << QStringList{"google"} << QStringList{"Comptes Google"} << false << 0.0;
        QTest::newRow("others only") << QStringList{"other"} << QStringList{"Autres comptes"} << true << 0.0;
        QTest::newRow("both") << QStringList{"google", "other"} << QStringList{"Comptes Google", "Autres comptes"}
                              << true << 0.0;
    }
    void calendarsListSections()
    {
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, sections);
        QFETCH(bool, explained);
        QFETCH(qreal, firstTitleY);
        World world;
        // Filled with the Google account first, in the order in which the sections are expected.
        QList<CalendarAccount> chosen;
        if (accounts.contains(QStringLiteral("google")))
            chosen.append(twoAccounts().at(0));
        if (accounts.contains(QStringLiteral("other")))
            chosen.append(twoAccounts().at(1));
        world.calendars.setAccounts(chosen);
        world.read({});
        world.module->selectTab(QStringLiteral("calendars"));
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 400});
        QTRY_COMPARE(restingFace(view), QStringLiteral("calendarsFace"));
        QTRY_COMPARE(texts(view, "sectionText"), sections);
        QCOMPARE(shownItem(view.window(), "sectionText")->y(), firstTitleY);
        // The space between the sections belongs to the second title: its item is 6 higher than
        // its text. It is therefore measured as a difference of heights and not as a position.
        if (sections.size() == 2)
            QCOMPARE(shownItems(view.window(), "sectionTitle").at(1)->height(),
                     shownItems(view.window(), "sectionText").at(1)->height() + 6);
        QCOMPARE(shownItem(view.window(), "explanation") != nullptr, explained);
        QVERIFY(shownItem(view.window(), "internetAccountsButton"));
        // The Google account's calendars show (it is on by default); the other's don't.
        QStringList calendarTitles;
        if (accounts.contains(QStringLiteral("google")))
            calendarTitles = {"Perso", "Travail"};
        // "Perso" is cal-home and "Travail" is cal-work. With only the other account the expected
        // list is empty, as its calendars stay hidden until it is switched on.
        QTRY_COMPARE(texts(view, "calendarTitle"), calendarTitles);
        // Google accounts are drawn with a mark and the others with a symbol, so the two counts
        // show that each account got the right one.
        QCOMPARE(shownItems(view.window(), "accountMark").size(), accounts.contains(QStringLiteral("google")) ? 1 : 0);
        QCOMPARE(shownItems(view.window(), "accountSymbol").size(), accounts.contains(QStringLiteral("other")) ? 1 : 0);
    }

    // A calendar that can't be read: the card warns and no longer says "Rien cette semaine", the
    // page names the calendar over the week, and the calendars list says why under its title.
    void partOfTheWeekUnread()
    {
        World world;
        // Set before the read, since a failure is reported by the read that meets it. Only
        // cal-home fails, so of the five events "Sprint" alone is lost.
        world.calendars.setUnreadable({{QStringLiteral("cal-home"), CalendarReadFailure::CannotOpen}});
        world.read(fiveEvents());
        const QString notice = QStringLiteral("Une partie de la semaine n'a pas pu être lue : Perso.");
        QCOMPARE(world.module->face().value(QStringLiteral("unread")).toString(), notice);

        QmlFixture card(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(TileSize::Large)}});
        QVERIFY2(card.isReady(), card.errors());
        resizeView(card, 260, 90);
        QCOMPARE(texts(card, "lineTitle"), (QStringList{"Veille", "Revue"}));
        QVERIFY(shownItem(card.window(), "cardUnread"));
        // One less than the 3 of a complete read: "Sprint", today at 16:00, belongs to the
        // calendar that failed. The badge counts what could be read.
        QCOMPARE(texts(card, "cardBadge"), QStringList{"2"});
        QVERIFY(keepViewPicture(card, QStringLiteral("google-card-unread.png")));

        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(page), QStringLiteral("upcomingFace"));
        QCOMPARE(shownText(page.window(), "unreadText"), notice);
        // Both positions are taken in the scene, because the two items can have different parents
        // and their own y values could not then be compared.
        QVERIFY(shownItem(page.window(), "unreadText")->mapToScene({0, 0}).y()
                < shownItems(page.window(), "dayText").first()->mapToScene({0, 0}).y());
        QVERIFY(keepViewPicture(page, QStringLiteral("google-page-unread.png")));
        // Only the tab changes, with no new read, so the list must explain the failure from what
        // the last read left behind.
        world.module->selectTab(QStringLiteral("calendars"));
        QTRY_COMPARE(restingFace(page), QStringLiteral("calendarsFace"));
        QTRY_COMPARE(texts(page, "calendarProblem"), QStringList{"Cet agenda ne peut pas être ouvert."});
        QVERIFY(keepViewPicture(page, QStringLiteral("google-calendars-unread.png")));

        // Nothing read of the week but the calendar that failed: not "nothing this week".
        World empty;
        // Another kind of failure than above, though the same notice is expected further down: the
        // notice names the calendar and leaves the cause to the calendars list.
        empty.calendars.setUnreadable({{QStringLiteral("cal-home"), CalendarReadFailure::NoAnswer}});
        // The only event is in the calendar that fails, so the read brings back nothing. An empty
        // result with a failure must not be worded like a week that is truly empty.
        empty.read({googleEvent(QStringLiteral("Sprint"), on(10, 16), 60, QStringLiteral("cal-home"))});
        for (const int tile : {int(TileSize::Large), int(TileSize::Small)}) {
            QmlFixture view(kCard, {{"module", QVariant::fromValue(empty.module.get())}, {"tileSize", tile}});
            resizeView(view, tile == int(TileSize::Large) ? 260 : 116, tile == int(TileSize::Large) ? 90 : 47);
            QCOMPARE(shownText(view.window(), tile == int(TileSize::Large) ? "largeHint" : "smallHint"),
                     tile == int(TileSize::Large) ? QStringLiteral("Semaine lue en partie") : QStringLiteral("Lue en partie"));
            QVERIFY(keepViewPicture(view, tile == int(TileSize::Large) ? QStringLiteral("google-card-large-unread-empty.png")
                                                                       : QStringLiteral("google-card-small-unread-empty.png")));
        }
        QmlFixture emptyPage(kPage, {{"module", QVariant::fromValue(empty.module.get())}});
        emptyPage.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(emptyPage), QStringLiteral("upcomingFace"));
        QCOMPARE(shownText(emptyPage.window(), "emptyTitle"), QStringLiteral("Semaine lue en partie"));
        QCOMPARE(shownText(emptyPage.window(), "emptyMessage"), notice);

        // The calendar switched off is no longer read, and nothing more is said.
        empty.theStore().setCalendar(QStringLiteral("cal-home"), false);
        empty.settle();
        QCOMPARE(empty.module->face().value(QStringLiteral("unread")).toString(), QString());
        QCOMPARE(empty.module->face().value(QStringLiteral("large")).toMap().value(QStringLiteral("hint")).toMap()
                     .value(QStringLiteral("text")).toString(),
                 QStringLiteral("Rien cette semaine"));
    }

    // The calendars stop answering: the page showed the last week as current, and a page opened
    // before any read said "Lecture de l'agenda…" for good. Both say the calendars don't answer.
    void theCalendarsDoNotAnswer()
    {
        World world;
        world.read(fiveEvents());
        // Comes between two reads: the first fills the store, the second fails. The week already
        // read has to stay, with a notice, instead of being emptied by the failure.
        world.calendars.setFailing(true);
        world.read(fiveEvents());
        const QString notice = QStringLiteral("Les agendas ne répondent pas : la semaine montrée est la dernière lue.");
        QmlFixture card(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(TileSize::Large)}});
        QVERIFY2(card.isReady(), card.errors());
        resizeView(card, 260, 90);
        // These are the lines of the first read, unchanged, and the warning beside them is the
        // only sign that the second one failed.
        QCOMPARE(texts(card, "lineTitle"), (QStringList{"Veille", "Revue"}));
        QVERIFY(shownItem(card.window(), "cardUnread"));
        QVERIFY(keepViewPicture(card, QStringLiteral("google-card-no-answer.png")));
        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(page), QStringLiteral("upcomingFace"));
        QCOMPARE(shownText(page.window(), "unreadText"), notice);
        QVERIFY(keepViewPicture(page, QStringLiteral("google-page-no-answer.png")));

        World never;
        // Failing before the first read, so there is no earlier week to fall back on. The page
        // stays on its reading face, and only the texts of that face change.
        never.calendars.setFailing(true);
        never.read({});
        QmlFixture first(kPage, {{"module", QVariant::fromValue(never.module.get())}});
        QVERIFY2(first.isReady(), first.errors());
        first.root()->setSize({480, 300});
        QTRY_COMPARE(restingFace(first), QStringLiteral("readingFace"));
        QCOMPARE(shownText(first.window(), "emptyTitle"), QStringLiteral("Les agendas ne répondent pas"));
        QCOMPARE(shownText(first.window(), "emptyMessage"), QStringLiteral("Zarn+ les lira de nouveau d'ici peu."));
        QVERIFY(keepViewPicture(first, QStringLiteral("google-page-no-answer-first.png")));
    }

    // Without the desktop's online-accounts settings, the list's footer says why in place of the
    // button that could do nothing.
    void calendarsFooterWithoutAccountSettings()
    {
        const QString reason = QStringLiteral("Les comptes en ligne ne se règlent pas sur ce bureau.");
        // Given to the constructor, so the hook already returns the reason before the first read
        // and before any view is loaded.
        World world(reason);
        world.read({});
        world.module->selectTab(QStringLiteral("calendars"));
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 400});
        QTRY_COMPARE(restingFace(view), QStringLiteral("calendarsFace"));
        QTRY_COMPARE(shownText(view.window(), "internetAccountsReason"), reason);
        QVERIFY(!shownItem(view.window(), "internetAccountsButton"));
        QVERIFY(keepViewPicture(view, QStringLiteral("google-calendars-no-account-settings.png")));
    }

    // A flip asks the store for the opposite of what the switch shows and changes nothing else: the
    // switch and the calendar rows follow the store once it has read the choice.
    void aFlipSendsTheOppositeOfWhatIsShown()
    {
        World world;
        // Read while answers still come at once, so the list is filled before the reads are held
        // back. In the other order the page would stay on its reading face.
        world.read({});
        // Reads wait from now on, so the list shows the state before the choice.
        world.reader->answersAtOnce = false;
        world.module->selectTab(QStringLiteral("calendars"));
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 400});
        // The clicks below are real mouse events, which need a shown and exposed window; tests
        // that emit "clicked" themselves do without it.
        view.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&view.window()));
        QTRY_COMPARE(texts(view, "calendarTitle"), (QStringList{"Perso", "Travail"}));
        QQuickItem* accountRow = shownItems(view.window(), "accountRow").first();
        // Searched inside the first account's row, because each account may have a switch of the
        // same name.
        QQuickItem* toggle = accountRow->findChild<QQuickItem*>(QStringLiteral("toggle"));
        QVERIFY(toggle && toggle->property("isOn").toBool());

        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centreInWindow(toggle));
        // The default passed is true, so an account missing from the selection would count as on.
        // The comparison therefore holds only if the click really recorded an "off".
        QCOMPARE(world.theStore().selection().accounts.value(QStringLiteral("acc-google"), true), false);
        QVERIFY(toggle->property("isOn").toBool());
        // A second flip before the read sends the same choice again.
        QTest::qWait(200);
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centreInWindow(toggle));
        // The switch still shows "on", so the second click asks for "off" again. A click that
        // inverted the stored choice would give true here.
        QCOMPARE(world.theStore().selection().accounts.value(QStringLiteral("acc-google"), true), false);
        // One read for each click, both still unanswered, which is why the rows checked next have
        // not changed.
        QCOMPARE(world.reader->pending.size(), 2);
        QCOMPARE(texts(view, "calendarTitle"), (QStringList{"Perso", "Travail"}));

        world.finishAll();
        QTRY_COMPARE(texts(view, "calendarTitle"), QStringList());
        // The row and its switch are looked up again, so the check holds even if the read has
        // replaced the items found earlier.
        QVERIFY(!shownItems(view.window(), "accountRow").first()->findChild<QQuickItem*>(QStringLiteral("toggle"))->property("isOn").toBool());

        // A hidden calendar keeps its row, muted, with its switch off.
        world.theStore().setAccount(world.theStore().accounts().first(), true);
        world.theStore().setCalendar(QStringLiteral("cal-work"), false);
        // Both choices above start reads, and these are answered together, so the list goes
        // straight to the account being on with one calendar off.
        world.finishAll();
        QTRY_COMPARE(texts(view, "calendarTitle"), (QStringList{"Perso", "Travail"}));
        // The second title is "Travail", the calendar just switched off. It has to be listed
        // still, or there would be no switch to bring it back.
        QQuickItem* hidden = shownItems(view.window(), "calendarTitle").at(1);
        // Compared as a rounded percentage, since a color stores its alpha with limited precision
        // and 0.3 might not come back exactly.
        QCOMPARE(qRound(hidden->property("color").value<QColor>().alphaF() * 100), 30);
    }
};

// Provides main() with an application object and runs the slots of the class. The class has
// Q_OBJECT and is defined in a source file, so the moc output must be included after it for the
// build to find its meta-object.
QTEST_MAIN(TestGoogleViews)
#include "tst_googleviews.moc"
