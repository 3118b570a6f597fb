// The panel's search over the application's own stores (the clipboard history, the shelf, the
// agenda) and test lists of reminders and conversations: blank queries, what each hit says and
// shares, the order and the limit per store, and the keyboard's selection as the stores change.
#include "app/SearchSourceAdapters.h"
#include "modules/calendar/CalendarStore.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/shelf/ShelfStore.h"
#include "panel/SearchCenter.h"
#include "platform/SystemCalendars.h"
#include "support/FakeSearchSources.h"
#include "support/TestDefaults.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// A fixed base time, so that entry times do not depend on when the test runs.
const QDateTime kCopied = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);

// Every store the search reads, empty, and the centre over them.
struct World {
    // The order of the members matters: stores come first, then the sources that wrap them, then
    // the search centre that holds pointers to the sources. Destruction runs the other way, so the
    // centre goes before anything it points to.
    ManualClock clock;
    TestDefaults defaults;
    UnavailableCalendars calendars;
    // Holds the real files behind the shelf's entries and deletes them when the test's World ends.
    QTemporaryDir files;
    ClipboardStore clipboard{clock, std::nullopt};
    ShelfStore shelf{*defaults};
    CalendarStore calendar{{.clock = clock, .calendars = calendars}};
    // The reminders and the conversations are fakes handed straight to the search, while the
    // clipboard, the shelf and the calendar go through the application's own adapters.
    FakeReminders reminders;
    FakeConversations messages;
    ClipboardStoreSource clipboardSource{clipboard};
    ShelfStoreSource shelfSource{shelf};
    CalendarStoreSource calendarSource{calendar};
    SearchCenter search{{.clipboard = &clipboardSource,
        .shelf = &shelfSource,
        .messages = &messages,
        .calendar = &calendarSource,
        .reminders = &reminders}};

    void copy(const QString& text)
    {
        // Adds one second for each entry already held, so a later copy has a later time: the first
        // gets kCopied, the second kCopied plus 1 s.
        clipboard.add(text, kCopied.addSecs(clipboard.items().size()));
    }
    // A file of `bytes` bytes, or a folder when none, shelved under `name`.
    void shelve(const QString& name, std::optional<qint64> bytes)
    {
        // A failed QVERIFY in this helper returns from the helper alone; the test is marked as
        // failed, but its remaining lines still run, without this item on the shelf.
        const QString path = files.filePath(name);
        if (bytes) {
            // The file is closed at the end of this block, so its bytes are written out before the
            // shelf receives the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(*bytes, 'x'));
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        shelf.add({QUrl::fromLocalFile(path)}, kCopied);
    }
    void schedule(QList<Appointment> appointments)
    {
        // Hands the appointments over directly with an authorized status, since the calendars
        // behind the store are the unavailable kind.
        calendar.apply({AccessStatus::Authorized, {}}, appointments);
    }

    QStringList ids() const
    {
        QStringList out;
        for (const SearchHit& hit : search.results())
            out << hit.id;
        return out;
    }
};

// Timed appointments run from 09:30 to 10:30, and the hit texts below rely on that start. All-day
// ones start at midnight and also end an hour later, so the flag, not the length, marks them as
// all-day.
Appointment appointment(
    const QString& id, const QString& title, const QString& location, bool allDay)
{
    Appointment a;
    a.id = id;
    a.title = title;
    a.location = location;
    a.isAllDay = allDay;
    a.start = QDateTime(QDate(2030, 3, 4), allDay ? QTime(0, 0) : QTime(9, 30));
    a.end = a.start.addSecs(3600);
    return a;
}

} // namespace

// Each test, and each data row, builds its own World, so no query, selection or store content
// carries over.
class SearchTest : public QObject {
    Q_OBJECT
private slots:
    // Expected texts such as "512 octets" are compared as French literals, so the locale is set
    // before any World exists and the machine's own setting plays no part.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void blankQueriesSearchNothing_data()
    {
        QTest::addColumn<QString>("query");
        // Whether the centre counts as searching depends on the query, not on the hits: the line
        // break row is searching and finds nothing.
        QTest::addColumn<bool>("searching");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("two spaces") << "  " << false << QStringList{};
        QTest::newRow("a tab") << "\t" << false << QStringList{};
        // Spaces and tabs around the word are dropped before matching, so this searches for
        // "noir".
        QTest::newRow("a word between spaces") << " noir\t" << true << QStringList{"Un café noir"};
        QTest::newRow("capitals without accents") << "CAFE" << true << QStringList{"Un café noir"};
        // A line break is not trimmed: nothing holds a line break followed by "noir".
        QTest::newRow("a line break") << "\nnoir" << true << QStringList{};
    }
    void blankQueriesSearchNothing()
    {
        QFETCH(QString, query);
        QFETCH(bool, searching);
        QFETCH(QStringList, titles);
        World world;
        world.copy(QStringLiteral("Un café noir"));
        world.search.setQuery(query);
        QCOMPARE(world.search.isSearching(), searching);
        QStringList found;
        // Gathers every title, so an extra hit fails the row as surely as a missing one.
        for (const SearchHit& hit : world.search.results())
            found << hit.title;
        QCOMPARE(found, titles);
    }

    // Ten clipboard entries match: six hits, the two pinned ones first, each sharing its full text.
    void clipboardHitsArePinnedFirstAndSixAtMost()
    {
        World world;
        for (int i = 0; i < 10; ++i)
            world.copy(QStringLiteral("note %1\nsecond line").arg(i));
        // The newest entry comes first: pin the two oldest.
        const QList<ClipboardItem> items = world.clipboard.items();
        // The list was copied before pinning, so index 9 still means the oldest entry even if the
        // first pin reorders the store. Entry 8 is "note 1" and entry 9 is "note 0".
        world.clipboard.togglePin(items.at(8).id);
        world.clipboard.togglePin(items.at(9).id);
        world.search.setQuery(QStringLiteral("note"));
        const QList<SearchHit> hits = world.search.results();
        // Ten entries match and six are kept: the pinned "note 1" and "note 0", then the newest of
        // the others, starting with "note 9". Pinning must therefore count before the limit is
        // applied, or the two oldest would be cut.
        QCOMPARE(hits.size(), 6);
        QCOMPARE(hits.at(0).title, QStringLiteral("note 1"));
        QCOMPARE(hits.at(1).title, QStringLiteral("note 0"));
        QCOMPARE(hits.at(2).title, QStringLiteral("note 9"));
        // The ID is the prefix followed by the entry's UUID, in capitals and without braces.
        QCOMPARE(hits.at(0).id,
            QStringLiteral("clipboard-") + items.at(8).id.toString(QUuid::WithoutBraces).toUpper());
        // The title is the first line of the text, the subtitle counts the lines, and sharing
        // gives back the whole text.
        QCOMPARE(hits.at(0).subtitle, QStringLiteral("2 lignes"));
        QCOMPARE(hits.at(0).shareable, Shareable::text(QStringLiteral("note 1\nsecond line")));
    }

    // A query that matches everything: clipboard, files, appointments, reminders, conversations,
    // six of each, in each store's order.
    void storesComeInTheirFixedOrderSixEach()
    {
        World world;
        QList<Appointment> appointments;
        QList<ReminderEntry> reminders;
        QList<Conversation> conversations;
        // Seven of each, one more than the limit, so every store has a hit to drop.
        for (int i = 0; i < 7; ++i) {
            const QString n = QString::number(i);
            world.copy(QStringLiteral("zeta ") + n);
            world.shelve(QStringLiteral("zeta-") + n + QStringLiteral(".txt"), 10);
            appointments << appointment(
                QStringLiteral("a") + n, QStringLiteral("Zeta ") + n, {}, false);
            reminders << ReminderEntry{
                QStringLiteral("r") + n, QStringLiteral("Zeta ") + n, QStringLiteral("Maison"), {}};
            conversations << Conversation{
                i, QStringLiteral("zeta") + n + QStringLiteral("@example.org"), {}, {}};
        }
        world.schedule(appointments);
        world.reminders.set(reminders);
        world.messages.set(conversations);
        world.search.setQuery(QStringLiteral("zeta"));
        QList<SearchHit::Kind> kinds;
        for (const SearchHit& hit : world.search.results())
            kinds << hit.kind;
        using K = SearchHit::Kind;
        QList<K> expected;
        // Builds the expected run of 30 kinds: clipboard at 0 to 5, files at 6 to 11, appointments
        // at 12 to 17, reminders at 18 to 23 and conversations at 24 to 29.
        for (K kind : {K::Clipboard, K::File, K::Appointment, K::Reminder, K::Conversation})
            expected += QList<K>(6, kind);
        QCOMPARE(kinds, expected);
        const QStringList ids = world.ids();
        // The first hit of each of these three groups is the first item given, so item 6 is the
        // one left out. The appointments all start at the same time and keep the order they were
        // given in.
        QCOMPARE(ids.at(12), QStringLiteral("event-a0"));
        QCOMPARE(ids.at(18), QStringLiteral("reminder-r0"));
        QCOMPARE(ids.at(24), QStringLiteral("chat-0"));
        // The shelf puts its latest file first, so its group opens with number 6 and the file
        // numbered 0 is the one dropped.
        QCOMPARE(world.search.results().at(6).title, QStringLiteral("zeta-6.txt"));
    }

    // What one hit of each store says and shares. Each query finds exactly one hit.
    void hitsSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("query");
        // Compared as a prefix. The file rows give "file-" alone, because the rest of a shelf
        // entry's ID is not fixed by the test.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("shared"); // the text, "file:" and a name, or empty for nothing
        // A folder says "Dossier" where a file gives its size, and is shared as a file URL all the
        // same.
        QTest::newRow("folder") << "archives"
                                << "file-"
                                << "archives"
                                << "Dossier"
                                << "file:archives";
        QTest::newRow("file") << "devis"
                              << "file-"
                              << "devis.pdf"
                              << "512 octets"
                              << "file:devis.pdf";
        QTest::newRow("all-day appointment") << "séminaire"
                                             << "event-e1"
                                             << "Séminaire"
                                             << "Toute la journée"
                                             << "Séminaire · Toute la journée";
        // The subtitle carries the time and the place, but the shared text leaves the place out.
        QTest::newRow("appointment with a location") << "dentiste"
                                                     << "event-e2"
                                                     << "Dentiste"
                                                     << "09:30 · Cabinet Roux"
                                                     << "Dentiste · 09:30";
        // Found through its location, the hit reads exactly as when it is found by its title.
        QTest::newRow("appointment found by its location") << "roux"
                                                           << "event-e2"
                                                           << "Dentiste"
                                                           << "09:30 · Cabinet Roux"
                                                           << "Dentiste · 09:30";
        // With no location the subtitle is the time alone, with no separator left hanging after
        // it.
        QTest::newRow("appointment without a location") << "yoga"
                                                        << "event-e3"
                                                        << "Yoga"
                                                        << "09:30"
                                                        << "Yoga · 09:30";
        // The query matches the list's name, which becomes the subtitle; the title alone is
        // shared.
        QTest::newRow("reminder found by its list") << "courses"
                                                    << "reminder-r1"
                                                    << "Pain"
                                                    << "Courses"
                                                    << "Pain";
        // The space inside the query counts: "12 34" is part of this number but not of the group's
        // handle "chat1234", so there is one hit. With no contact name known, the handle is the
        // title.
        QTest::newRow("conversation by its handle") << "12 34"
                                                    << "chat-42"
                                                    << "+33 6 12 34 56 78"
                                                    << "À demain"
                                                    << "";
        // The contact's name replaces the handle as the title. Conversations offer nothing to
        // share, hence the empty last column.
        QTest::newRow("conversation by its contact") << "LEA"
                                                     << "chat-43"
                                                     << "Léa"
                                                     << "Merci !"
                                                     << "";
        // A group is titled by its own name rather than its handle, and the last message serves as
        // the subtitle.
        QTest::newRow("group by its preview") << "pique"
                                              << "chat-44"
                                              << "Famille"
                                              << "Pique-nique dimanche"
                                              << "";
        // An accented capital finds the plain letter, and the plain letter the accented one.
        QTest::newRow("accent typed, none written") << "YÔGA"
                                                    << "event-e3"
                                                    << "Yoga"
                                                    << "09:30"
                                                    << "Yoga · 09:30";
        QTest::newRow("none typed, accent written") << "seminaire"
                                                    << "event-e1"
                                                    << "Séminaire"
                                                    << "Toute la journée"
                                                    << "Séminaire · Toute la journée";
    }
    void hitsSayWhatTheyAre()
    {
        QFETCH(QString, query);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, shared);
        World world;
        // All rows search this same set of items. A new item must not contain the query of any
        // row, or that row will find two hits.
        world.shelve(QStringLiteral("archives"), std::nullopt);
        world.shelve(QStringLiteral("devis.pdf"), 512);
        world.schedule({appointment(QStringLiteral("e1"), QStringLiteral("Séminaire"), {}, true),
            appointment(QStringLiteral("e2"), QStringLiteral("Dentiste"),
                QStringLiteral("Cabinet Roux"), false),
            appointment(QStringLiteral("e3"), QStringLiteral("Yoga"), {}, false)});
        world.reminders.set(
            {{QStringLiteral("r1"), QStringLiteral("Pain"), QStringLiteral("Courses"), {}}});
        // Maps a handle to a contact's name. The other two conversations have no entry here, so
        // they fall back on the handle or the group's name.
        world.messages.names.insert(QStringLiteral("lea@example.org"), QStringLiteral("Léa"));
        world.messages.set(
            {{42, QStringLiteral("+33 6 12 34 56 78"), {}, QStringLiteral("À demain")},
                {43, QStringLiteral("lea@example.org"), {}, QStringLiteral("Merci !")},
                {44, QStringLiteral("chat1234"), QStringLiteral("Famille"),
                    QStringLiteral("Pique-nique dimanche")}});

        world.search.setQuery(query);
        const QList<SearchHit> hits = world.search.results();
        // Checked before first(), which must not be called on an empty list.
        QCOMPARE(hits.size(), 1);
        const SearchHit& hit = hits.first();
        QVERIFY2(hit.id.startsWith(id), qPrintable(hit.id));
        QCOMPARE(hit.title, title);
        QCOMPARE(hit.subtitle, subtitle);
        if (shared.isEmpty()) {
            QVERIFY(!hit.shareable);
        } else if (shared.startsWith(QLatin1String("file:"))) {
            // mid(5) removes the five characters of "file:", so "file:devis.pdf" gives
            // "devis.pdf", which is then looked up in the temporary folder.
            QCOMPARE(hit.shareable,
                Shareable::file(QUrl::fromLocalFile(world.files.filePath(shared.mid(5)))));
        } else {
            QCOMPARE(hit.shareable, Shareable::text(shared));
        }
    }

    void selectionStaysWithinTheHits()
    {
        World world;
        for (const char* text : {"pomme", "poire", "pêche"})
            world.copy(QString::fromUtf8(text));
        world.search.setQuery(QStringLiteral("p"));
        QCOMPARE(world.search.results().size(), 3);
        // Created after the query is set, so it counts the moves alone.
        QSignalSpy selections(&world.search, &SearchCenter::selectionChanged);
        // Clamped at both ends, never wrapped.
        for (int i = 0; i < 3; ++i)
            world.search.moveSelection(1);
        QCOMPARE(world.search.selection(), 2);
        // Three moves go from 0 to 1, to 2, and then stay at 2. The last one changes nothing and
        // so must not signal.
        QCOMPARE(selections.count(), 2);
        QCOMPARE(world.search.selectedModuleID(), QStringLiteral("clipboard"));
        // One more character puts it back on the first hit, even when the hits stay the same.
        world.search.setQuery(QStringLiteral("p "));
        QCOMPARE(world.search.selection(), 0);
        world.search.moveSelection(-1);
        QCOMPARE(world.search.selection(), 0);

        // A store change that shortens the list leaves the selection past its end: nothing is
        // selected, until the next move takes the last hit.
        world.search.moveSelection(2);
        // A step may be larger than one: this goes straight from the first hit to the third.
        QCOMPARE(world.search.selection(), 2);
        QSignalSpy results(&world.search, &SearchCenter::resultsChanged);
        world.clipboard.remove(world.clipboard.items().first().id);
        // One removal must refresh the open results once, without the query being set again.
        QCOMPARE(results.count(), 1);
        QCOMPARE(world.search.results().size(), 2);
        QCOMPARE(world.search.selection(), 2);
        // Index 2 no longer exists in a list of two, so asking for the selected hit or its module
        // must give an empty answer rather than read past the end.
        QVERIFY(!world.search.selectedHit());
        QCOMPARE(world.search.selectedModuleID(), QString());
        world.search.moveSelection(1);
        // The move aims at 3 and is held to the last index, 1, so even a step forward can bring
        // the selection back into the list.
        QCOMPARE(world.search.selection(), 1);

        // Without hits, the keys change nothing.
        world.search.setQuery(QStringLiteral("kiwi"));
        // Holding the selection to the last index of an empty list would give -1, so this case
        // must leave it at 0.
        world.search.moveSelection(1);
        QCOMPARE(world.search.selection(), 0);
    }

    void clearEmptiesTheSearch()
    {
        World world;
        world.copy(QStringLiteral("alpha"));
        world.copy(QStringLiteral("alpine"));
        world.search.setQuery(QStringLiteral("alp"));
        // Moves off the first hit so that the check for 0 after clear() proves a reset.
        world.search.moveSelection(1);
        QSignalSpy searching(&world.search, &SearchCenter::isSearchingChanged);
        world.search.clear();
        QCOMPARE(world.search.query(), QString());
        QCOMPARE(world.search.selection(), 0);
        QVERIFY(!world.search.isSearching());
        // Clearing resets the query, the selection and the results, yet the searching state must
        // be announced just once.
        QCOMPARE(searching.count(), 1);
        QVERIFY(world.search.results().isEmpty());
    }

    // The open results follow the stores: a new entry appears without another keystroke.
    void openResultsFollowTheStores()
    {
        World world;
        world.search.setQuery(QStringLiteral("facture"));
        // resultsValue() gives the hits as a list of maps with named keys, whereas results() gives
        // the SearchHit values. Starting with no hit shows that the later one comes from the
        // store's change.
        QVERIFY(world.search.resultsValue().isEmpty());
        QSignalSpy results(&world.search, &SearchCenter::resultsChanged);
        world.reminders.set({{QStringLiteral("r9"), QStringLiteral("Payer la facture"),
            QStringLiteral("Maison"), {}}});
        QCOMPARE(results.count(), 1);
        const QVariantList shown = world.search.resultsValue();
        QCOMPARE(shown.size(), 1);
        const QVariantMap row = shown.first().toMap();
        // These keys and values are what a reader of the maps depends on, so renaming one breaks
        // that reader. The module ID and the symbol are the ones the registry test expects for the
        // reminders module.
        QCOMPARE(row.value(QStringLiteral("label")).toString(), QStringLiteral("Rappel"));
        QCOMPARE(row.value(QStringLiteral("moduleID")).toString(), QStringLiteral("reminders"));
        QCOMPARE(row.value(QStringLiteral("symbolName")).toString(), QStringLiteral("checklist"));
        // Only the reminder's title is shared; its list, "Maison", is left out.
        QCOMPARE(
            row.value(QStringLiteral("shareText")).toString(), QStringLiteral("Payer la facture"));
    }
};

// No view is loaded here, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(SearchTest)
#include "tst_search.moc"
