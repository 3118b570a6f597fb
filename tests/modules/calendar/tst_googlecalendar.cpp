/*
 * Checks the Google calendars in three layers, from plain values up to the store that the card and
 * the page show. The value tests pass fixed dates, zone and locale, so their texts come out the
 * same on any day. The reader tests script a fake calendar service and compare the snapshot read
 * from it, failures included. The store tests run in a GoogleWorld, which joins the fake
 * calendars, a reader that records each read begun, the defaults and a clock moved by hand. There,
 * a test advances the clock, settles the world so that due work runs, then counts reads or looks
 * at the store.
 */
#include "GoogleWorld.h"
#include "modules/calendar/GoogleCalendar.h"
#include "modules/calendar/GoogleCalendarModule.h"

#include "platform/OnlineAccounts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The identifier, title and calendar are fixed because the tests using this look at times alone.
// An all-day event still takes its length in minutes, so one day is 24 * 60.
GoogleEvent occurrence(const QDateTime& start, int minutes, bool allDay = false)
{
    return GoogleEvent::fromEvent(googleEvent(QStringLiteral("E"), start, minutes, QStringLiteral("cal"), allDay));
}

// Keeps the order of the list, so one comparison of titles checks both which events are there and
// how they are sorted.
QStringList titlesOf(const QList<GoogleEvent>& events)
{
    QStringList titles;
    for (const GoogleEvent& e : events)
        titles.append(e.title);
    return titles;
}

QStringList titlesOf(const QList<GoogleCalendarAccount>& accounts)
{
    QStringList titles;
    for (const GoogleCalendarAccount& a : accounts)
        titles.append(a.title);
    return titles;
}

// Passed to the functions that take a locale, and also made the default in initTestCase for those
// that take none.
const QLocale kFrench(QStringLiteral("fr_FR"));

} // namespace

// The values, texts and selection of the Google calendars, their reader over scripted calendars,
// and their store in fake time.
class TestGoogleCalendar : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other slots, so no expected text depends on the language of the machine
    // running the tests.
    void initTestCase() { QLocale::setDefault(kFrench); }

    // MARK: - Values and texts

    void googleTest_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("google");
        QTest::newRow("the word") << "Google" << true;
        QTest::newRow("any case, spaces and tabs around") << " \tGOOGLE Agenda\t " << true;
        QTest::newRow("consumer address") << "Léa.Martin@GMAIL.com" << true;
        QTest::newRow("other consumer domain") << "lea@googlemail.com  " << true;
        QTest::newRow("work address") << "lea@exemple.fr" << false;
        QTest::newRow("domain inside a longer one") << "lea@gmail.company" << false;
        QTest::newRow("line break is not trimmed") << "lea@gmail.com\n" << false;
        QTest::newRow("domain without its at sign") << "gmail.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void googleTest()
    {
        QFETCH(QString, title);
        QFETCH(bool, google);
        QCOMPARE(isGoogleTitle(title), google);
    }

    // Being Google outranks the title: "b" comes before "A" although A sorts first by letter.
    // Within each group the titles decide, which puts "a" before "b".
    void accountsSortGoogleFirstThenByTitle()
    {
        const auto account = [](const char* title, bool google) {
            return GoogleCalendarAccount{.id = QString::fromUtf8(title), .title = QString::fromUtf8(title),
                                         .isDetectedGoogle = google};
        };
        QList<GoogleCalendarAccount> accounts{account("b", true), account("A", false), account("a", true)};
        sortAccounts(accounts, kFrench);
        QCOMPARE(titlesOf(accounts), (QStringList{"a", "b", "A"}));

        // Numbers by value, case ignored; equal titles keep their order.
        QList<GoogleCalendarAccount> numbered{account("Compte 10", false), account("compte 9", false),
                                              account("Équipe", false), account("Équipe", false)};
        // The helper uses the title as id, so the two "Équipe" accounts would be identical. A
        // different id on the later one lets the last check see that the sort did not swap them.
        numbered[3].id = QStringLiteral("second");
        sortAccounts(numbered, kFrench);
        QCOMPARE(titlesOf(numbered), (QStringList{"compte 9", "Compte 10", "Équipe", "Équipe"}));
        QCOMPARE(numbered.last().id, QStringLiteral("second"));
    }

    // The stored form must give back exactly what went in, including an id with quotes in it,
    // which has to be escaped in the JSON. It stays on one line.
    void selectionRoundTrip()
    {
        GoogleCalendarSelection selection;
        selection.accounts.insert(QStringLiteral("acc-1"), false);
        selection.accounts.insert(QStringLiteral("acc-2"), true);
        selection.hiddenCalendars = {QStringLiteral("cal-1"), QStringLiteral("cal \"2\"")};
        const QByteArray json = selection.toJson();
        QVERIFY(!json.contains('\n'));
        QCOMPARE(GoogleCalendarSelection::fromJson(json), std::optional(selection));
        // Both keys are written even when there is nothing in them. They have to be, as fromJson
        // refuses a text in which either one is missing.
        QCOMPARE(GoogleCalendarSelection().toJson(), QByteArray(R"({"accounts":{},"hiddenCalendars":[]})"));
    }

    // Parsing is all or nothing: a single wrong part refuses the whole text. The number 1 is not
    // taken for true, and a lone string is not taken for a list of one. The store then falls back
    // to an empty selection, as aDamagedSelectionReadsAsEmpty shows.
    void malformedSelections_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no hidden calendars") << QByteArray(R"({"accounts":{"a":true}})");
        QTest::newRow("no accounts") << QByteArray(R"({"hiddenCalendars":["c"]})");
        QTest::newRow("accounts as an array") << QByteArray(R"({"accounts":[],"hiddenCalendars":[]})");
        QTest::newRow("a choice that is not a flag") << QByteArray(R"({"accounts":{"a":1},"hiddenCalendars":[]})");
        QTest::newRow("a calendar that is not text") << QByteArray(R"({"accounts":{},"hiddenCalendars":[3]})");
        QTest::newRow("hidden calendars as text") << QByteArray(R"({"accounts":{},"hiddenCalendars":"c"})");
        QTest::newRow("an array") << QByteArray("[]");
        QTest::newRow("cut short") << QByteArray(R"({"accounts":{},"hidden)");
        QTest::newRow("empty") << QByteArray();
    }
    void malformedSelections()
    {
        QFETCH(QByteArray, json);
        QCOMPARE(GoogleCalendarSelection::fromJson(json), std::nullopt);
    }

    // Occurrences of a repeating event share one identifier, so the id adds the start in seconds
    // since the epoch: "daily@" and the seconds of 10 March, 09:00. The next day's occurrence
    // starts 86400 seconds later and gets another id, which keeps two rows of one series apart.
    void idsTellOccurrencesApart()
    {
        CalendarEvent daily = googleEvent(QStringLiteral("daily"), on(10, 9), 30);
        const GoogleEvent first = GoogleEvent::fromEvent(daily);
        daily.start = daily.start.addDays(1);
        daily.end = daily.end.addDays(1);
        const GoogleEvent second = GoogleEvent::fromEvent(daily);
        QCOMPARE(first.eventIdentifier, second.eventIdentifier);
        QCOMPARE(first.id, QStringLiteral("daily@%1").arg(on(10, 9).toSecsSinceEpoch()));
        QVERIFY(first.id != second.id);
        // Without an identifier, a new one each time; without a title, "Sans titre".
        CalendarEvent bare = googleEvent(QString(), on(10, 9), 30);
        bare.title.reset();
        // Both calls convert the same event, so only a freshly made identifier can differ between
        // them. An event without one therefore gets a new id at each read.
        QVERIFY(GoogleEvent::fromEvent(bare).eventIdentifier != GoogleEvent::fromEvent(bare).eventIdentifier);
        QCOMPARE(GoogleEvent::fromEvent(bare).title, QStringLiteral("Sans titre"));
        // The start is written in UTC: 09:00 in the test's zone on 10 March is 08:00Z. The
        // identifier follows it as the last part of the path.
        QCOMPARE(first.calendarURL()->toString(),
                 QStringLiteral("ical://ekevent/20260310T080000Z/daily?method=show&options=more"));
    }

    // Now is 10 March, 12:00. An event that began yesterday at 22:00 and is still running shows
    // "22:00" with no day, just like one of today. Tomorrow adds "Demain", and a later day its
    // short name, so 13 March gives "ven.". For an all-day event the words "Toute la journée" take
    // the place of the hour.
    void whenText_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QString>("text");
        QTest::newRow("later today") << on(10, 15, 30) << 30 << false << "15:30";
        QTest::newRow("in progress since yesterday") << on(9, 22) << 24 * 60 << false << "22:00";
        QTest::newRow("tomorrow") << on(11, 9) << 30 << false << "Demain 09:00";
        QTest::newRow("all day tomorrow") << on(11, 0) << 24 * 60 << true << "Demain Toute la journée";
        QTest::newRow("all day today") << on(10, 0) << 24 * 60 << true << "Toute la journée";
        QTest::newRow("later this week") << on(13, 8, 5) << 30 << false << "ven. 08:05";
        QTest::newRow("all day later") << on(14, 0) << 24 * 60 << true << "sam. Toute la journée";
    }
    void whenText()
    {
        QFETCH(QDateTime, start);
        QFETCH(int, minutes);
        QFETCH(bool, allDay);
        QFETCH(QString, text);
        QCOMPARE(occurrence(start, minutes, allDay).whenText(on(10, 12), kGoogleZone, kFrench), text);
    }

    // Time left is cut down to whole units, never rounded up: 59 s is zero minutes and reads
    // "maintenant", and 119 min is still "dans 1 h". From 720 min, twelve hours, there is no
    // countdown, while 719 min gives "dans 11 h".
    void countdownText_data()
    {
        QTest::addColumn<qint64>("secondsToStart");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text"); // "-" for none
        QTest::newRow("59 min") << qint64(59 * 60) << 30 << "dans 59 min";
        QTest::newRow("60 min") << qint64(60 * 60) << 30 << "dans 1 h";
        QTest::newRow("119 min") << qint64(119 * 60) << 30 << "dans 1 h";
        QTest::newRow("719 min") << qint64(719 * 60) << 30 << "dans 11 h";
        QTest::newRow("720 min") << qint64(720 * 60) << 30 << "-";
        QTest::newRow("59 s") << qint64(59) << 30 << "maintenant";
        QTest::newRow("in progress") << qint64(-600) << 30 << "en cours";
        // With no length the event is over as soon as it starts, yet for the first moments it
        // still reads "maintenant". The next row, begun an hour ago and lasting 30 min, is past
        // that and gives nothing.
        QTest::newRow("started 30 s ago, already ended") << qint64(-30) << 0 << "maintenant";
        QTest::newRow("ended a while ago") << qint64(-3600) << 30 << "-";
    }
    void countdownText()
    {
        QFETCH(qint64, secondsToStart);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const GoogleEvent e = occurrence(on(10, 12).addSecs(secondsToStart), minutes);
        // The function returns no value when there is nothing to say. The dash stands for that in
        // the table, so a missing text can't pass for an empty one.
        QCOMPARE(e.countdownText(on(10, 12)).value_or(QStringLiteral("-")), text);
    }

    // An event is filed under its start day, except that one begun earlier counts as today. The
    // running event starts on 9 March at 20:00 and lands on the 10th beside the 15:00 one, so that
    // day holds two and no group is made for the 9th.
    void groupByDay()
    {
        const GoogleEvent running = occurrence(on(9, 20), 24 * 60);   // yesterday → tomorrow
        const GoogleEvent today = occurrence(on(10, 15), 30);
        const GoogleEvent tomorrow = occurrence(on(11, 9), 30);
        const GoogleEvent alsoToday = occurrence(on(10, 18), 30);
        // Reduces the groups to day and size, in order, so a wrong merge shows up as a different
        // list of pairs.
        const auto days = [](const QList<GoogleEvent::DayGroup>& groups) {
            QList<QPair<QDate, int>> found;
            for (const GoogleEvent::DayGroup& group : groups)
                found.append({group.day, int(group.events.size())});
            return found;
        };
        const QDate d10(2026, 3, 10), d11(2026, 3, 11);
        QCOMPARE(days(GoogleEvent::groupByDay({running, today, tomorrow}, on(10, 12), kGoogleZone)),
                 (QList<QPair<QDate, int>>{{d10, 2}, {d11, 1}}));
        // Only neighbours merge: the order given decides.
        QCOMPARE(days(GoogleEvent::groupByDay({today, tomorrow, alsoToday}, on(10, 12), kGoogleZone)),
                 (QList<QPair<QDate, int>>{{d10, 1}, {d11, 1}, {d10, 1}}));
        QVERIFY(GoogleEvent::groupByDay({}, on(10, 12), kGoogleZone).isEmpty());
    }

    // Today and tomorrow are told from the fixed now of 10 March. Later days follow the locale in
    // word order as well as in language: the day comes before the month in French, after it in
    // English, and takes a full stop in German.
    void dayTitle_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::newRow("today") << QDate(2026, 3, 10) << "fr_FR" << "Aujourd'hui";
        QTest::newRow("tomorrow") << QDate(2026, 3, 11) << "fr_FR" << "Demain";
        QTest::newRow("later, French") << QDate(2026, 3, 13) << "fr_FR" << "vendredi 13 mars";
        QTest::newRow("later, English") << QDate(2026, 3, 13) << "en_US" << "Friday, March 13";
        QTest::newRow("later, German") << QDate(2026, 3, 16) << "de_DE" << "Montag, 16. März";
    }
    void dayTitle()
    {
        QFETCH(QDate, day);
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QCOMPARE(GoogleEvent::dayTitle(day, on(10, 12), kGoogleZone, QLocale(locale)), title);
    }

    // MARK: - Reader

    void readerAccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("canAsk");
        QTest::addColumn<bool>("hasReason");
        using A = Permissions::EventAccess;
        QTest::newRow("not asked") << int(AccessStatus::NotDetermined) << int(A::None) << true << false;
        QTest::newRow("denied") << int(AccessStatus::Denied) << int(A::None) << false << false;
        QTest::newRow("restricted") << int(AccessStatus::Restricted) << int(A::None) << false << false;
        QTest::newRow("write only") << int(AccessStatus::WriteOnly) << int(A::WriteOnly) << false << false;
        QTest::newRow("no calendar service") << int(AccessStatus::Unavailable) << int(A::None) << false << true;
    }
    void readerAccess()
    {
        QFETCH(int, status);
        QFETCH(int, access);
        QFETCH(bool, canAsk);
        QFETCH(bool, hasReason);
        FakeCalendars calendars;
        // Accounts are there to be found, so an empty snapshot below comes from the lack of access
        // and not from an empty desktop.
        calendars.setAccounts(twoAccounts());
        calendars.setAccess({AccessStatus(status), hasReason ? calendarsUnavailableReason() : QString()});
        GoogleCalendarReader reader(calendars);
        // Lack of access is an answer, not a failure: the reader returns a snapshot that says so,
        // where a failed read would return nothing.
        const std::optional<GoogleCalendarSnapshot> snapshot = reader.readSnapshot(on(10, 11), on(17, 0), {});
        QVERIFY(snapshot);
        QCOMPARE(int(snapshot->access), access);
        QCOMPARE(snapshot->canAsk, canAsk);
        QCOMPARE(snapshot->unavailableReason.isEmpty(), !hasReason);
        QVERIFY(snapshot->accounts.isEmpty() && snapshot->events.isEmpty());
        // The empty lists alone would not prove this: without full access the calendars must not
        // even be asked for events.
        QVERIFY(calendars.calendarReads().isEmpty());
    }

    // An account without a stored choice follows its detection, so an empty selection reads the
    // Google account and leaves "Équipe" out. A stored choice wins either way. Calendars are asked
    // for in the order they are listed, which is why "cal-home", titled "Perso", comes before
    // "cal-work".
    void readerSelection_data()
    {
        QTest::addColumn<QByteArray>("selection");
        QTest::addColumn<QStringList>("enabled"); // account titles, in the snapshot's order
        QTest::addColumn<QStringList>("read");    // calendars asked for; "-" when none was asked
        QTest::addColumn<QStringList>("events");
        QTest::newRow("defaults: the Google account only")
            << QByteArray(R"({"accounts":{},"hiddenCalendars":[]})") << QStringList{"léa@gmail.com"}
            << QStringList{"cal-home", "cal-work"} << QStringList{"Dentiste", "Revue"};
        QTest::newRow("the other account switched on")
            << QByteArray(R"({"accounts":{"acc-other":true},"hiddenCalendars":[]})")
            << QStringList{"léa@gmail.com", "Équipe"} << QStringList{"cal-home", "cal-work", "cal-team"}
            << QStringList{"Dentiste", "Revue", "Sprint"};
        QTest::newRow("a hidden calendar is not read")
            << QByteArray(R"({"accounts":{},"hiddenCalendars":["cal-work"]})") << QStringList{"léa@gmail.com"}
            << QStringList{"cal-home"} << QStringList{"Dentiste"};
        QTest::newRow("the Google account switched off: nothing is asked")
            << QByteArray(R"({"accounts":{"acc-google":false},"hiddenCalendars":[]})") << QStringList()
            << QStringList{"-"} << QStringList();
        // Hiding all its calendars does not switch an account off: it stays in the enabled column
        // while nothing is read from it. The store's phase relies on this difference.
        QTest::newRow("every calendar hidden: nothing is asked")
            << QByteArray(R"({"accounts":{},"hiddenCalendars":["cal-work","cal-home"]})")
            << QStringList{"léa@gmail.com"} << QStringList{"-"} << QStringList();
    }
    void readerSelection()
    {
        QFETCH(QByteArray, selection);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, read);
        QFETCH(QStringList, events);
        FakeCalendars calendars;
        QList<CalendarAccount> accounts = twoAccounts();
        // An account without calendars is not listed.
        accounts.append({QStringLiteral("acc-empty"), QStringLiteral("Google vide"), {}});
        // The title of the empty account would count as Google by its first word, so its absence
        // from the list below can only come from having no calendars.
        calendars.setAccounts(accounts);
        // Given out of time order on purpose: "Revue" at 14:00 comes before "Dentiste" at 13:00,
        // and the expected titles have them the other way round, sorted by start.
        calendars.setEvents({googleEvent(QStringLiteral("Revue"), on(10, 14), 60),
                             googleEvent(QStringLiteral("Dentiste"), on(10, 13), 30, QStringLiteral("cal-home")),
                             googleEvent(QStringLiteral("Sprint"), on(12, 10), 60, QStringLiteral("cal-team"))});
        GoogleCalendarReader reader(calendars);
        // The parsed selection is dereferenced unchecked, so each row of the table must hold a
        // text that fromJson accepts.
        const auto snapshot = reader.readSnapshot(on(10, 11, 30), on(17, 0), *GoogleCalendarSelection::fromJson(selection));
        QVERIFY(snapshot);
        QCOMPARE(snapshot->access, Permissions::EventAccess::Full);
        QCOMPARE(titlesOf(snapshot->accounts), (QStringList{"léa@gmail.com", "Équipe"}));
        // From here this list hides the date helper of the same name, so a date can't be built
        // with on() further down in this test.
        QStringList on;
        for (const GoogleCalendarAccount& account : snapshot->accounts)
            if (account.isEnabled)
                on.append(account.title);
        QCOMPARE(on, enabled);
        // Calendars listed by title, hidden ones too.
        const GoogleCalendarAccount& google = snapshot->accounts.first();
        // Hiding a calendar or switching an account off changes what is read, not what is listed:
        // these checks hold for all rows of the table, as the settings need the entries to switch
        // them back on.
        QVERIFY(google.isDetectedGoogle);
        QCOMPARE(google.calendars.size(), 2);
        QCOMPARE(google.calendars.at(0).title, QStringLiteral("Perso"));
        QCOMPARE(google.calendars.at(1).tint, std::optional(QColor(QStringLiteral("#3366cc"))));
        const QList<QStringList> asked = calendars.calendarReads();
        // With nothing to read the reader must make no request at all, rather than one with an
        // empty list. The dash tells these two apart.
        QCOMPARE(asked.isEmpty() ? QStringList{"-"} : asked.first(), read);
        QCOMPARE(titlesOf(snapshot->events), events);
    }

    // Three events start at 15:00 and must stay as given: "Deux", "Trois", "Quatre". Sorting ties
    // by length would put "Trois" first with its 10 min, and sorting them by title would put
    // "Quatre" before "Trois", so only a stable sort on the start passes.
    void readerKeepsEqualStartsInOrder()
    {
        FakeCalendars calendars;
        calendars.setAccounts(twoAccounts());
        calendars.setEvents({googleEvent(QStringLiteral("Deux"), on(10, 15), 30),
                             googleEvent(QStringLiteral("Un"), on(10, 14), 30),
                             googleEvent(QStringLiteral("Trois"), on(10, 15), 10),
                             googleEvent(QStringLiteral("Quatre"), on(10, 15), 60)});
        GoogleCalendarReader reader(calendars);
        QCOMPARE(titlesOf(reader.readSnapshot(on(10, 11), on(17, 0), {})->events),
                 (QStringList{"Un", "Deux", "Trois", "Quatre"}));
    }

    // A read that fails as a whole never shows as an empty week or a missing account: the last good
    // snapshot stands in for it, marked stale, and before any good one there is nothing to apply.
    void readerFailures()
    {
        FakeCalendars calendars;
        calendars.setAccounts(twoAccounts());
        calendars.setEvents({googleEvent(QStringLiteral("Revue"), on(10, 14), 60)});
        GoogleCalendarReader reader(calendars);
        calendars.setFailing(true);
        QCOMPARE(reader.readSnapshot(on(10, 11), on(17, 0), {}), std::nullopt);
        // No value means that the accounts could not be read, whereas an empty list means that
        // there are none. The first is a failure; the second is a good answer.
        calendars.setAccounts(std::nullopt);
        QCOMPARE(reader.readSnapshot(on(10, 11), on(17, 0), {}), std::nullopt);

        calendars.setFailing(false);
        calendars.setAccounts(twoAccounts());
        const auto good = reader.readSnapshot(on(10, 11), on(17, 0), {});
        QVERIFY(good && good->events.size() == 1);
        QVERIFY(!good->isStale);
        // The expected snapshot is the good one with the mark alone changed, so comparing the two
        // whole also checks that nothing else was altered on the way.
        GoogleCalendarSnapshot stale = *good;
        stale.isStale = true;
        // The calendars are emptied before they fail. The event can then only come from the kept
        // snapshot, not from a new read that happened to work.
        calendars.setEvents({});
        calendars.setFailing(true);
        QCOMPARE(reader.readSnapshot(on(10, 11), on(17, 0), {}), stale);
        // The second kind of failure is tried by itself: events can be read again, but the account
        // list can't, and the same stale snapshot must come back.
        calendars.setFailing(false);
        calendars.setAccounts(std::nullopt);
        QCOMPARE(reader.readSnapshot(on(10, 11), on(17, 0), {}), stale);
        calendars.setAccounts(twoAccounts());
        // One good read clears the mark, so a stale snapshot does not outlast the failure behind
        // it.
        QCOMPARE(reader.readSnapshot(on(10, 11), on(17, 0), {})->isStale, false);
    }

    // A calendar that can't be read takes nothing from the others: it is listed with why, and a
    // week with it reads as partial, not as the last good one.
    void readerListsACalendarItCannotRead()
    {
        FakeCalendars calendars;
        calendars.setAccounts(twoAccounts());
        calendars.setEvents({googleEvent(QStringLiteral("Revue"), on(10, 14), 60),
                             googleEvent(QStringLiteral("Dîner"), on(10, 20), 60, QStringLiteral("cal-home"))});
        GoogleCalendarReader reader(calendars);
        // Leaves a good snapshot in the reader. Without it, the partial read below would have
        // nothing it could wrongly fall back on.
        QVERIFY(reader.readSnapshot(on(10, 11), on(17, 0), {}));
        // "Nouveau" is missing from the first read. Seeing it below proves that the week was read
        // again, while the absence of "Dîner" shows that the unreadable calendar gave nothing.
        calendars.setEvents({googleEvent(QStringLiteral("Revue"), on(10, 14), 60),
                             googleEvent(QStringLiteral("Nouveau"), on(11, 9), 30),
                             googleEvent(QStringLiteral("Dîner"), on(10, 20), 60, QStringLiteral("cal-home"))});
        calendars.setUnreadable({{QStringLiteral("cal-home"), CalendarReadFailure::NoAnswer}});
        const auto partial = reader.readSnapshot(on(10, 11), on(17, 0), {});
        QVERIFY(partial);
        QCOMPARE(titlesOf(partial->events), (QStringList{"Revue", "Nouveau"}));
        // Calendars are sorted by title, so index 0 is "Perso", the one that can't be read, and
        // index 1 is the work calendar. Only the first carries a problem text; an empty one means
        // that the calendar was read.
        const QList<GoogleCalendarInfo>& lea = partial->accounts.at(0).calendars;
        QCOMPARE(lea.at(0).title, QStringLiteral("Perso"));
        QCOMPARE(lea.at(0).problem, QStringLiteral("Cet agenda ne répond pas."));
        QCOMPARE(lea.at(1).problem, QString());
        // Hidden, it is not asked for, and has nothing to say.
        GoogleCalendarSelection hidden;
        hidden.hiddenCalendars.insert(QStringLiteral("cal-home"));
        QCOMPARE(reader.readSnapshot(on(10, 11), on(17, 0), hidden)->accounts.at(0).calendars.at(0).problem, QString());

        // Each kind of failure has its own sentence, since a calendar that is slow to answer may
        // come back while one that is gone will not.
        QCOMPARE(GoogleCalendarReader::problemText(CalendarReadFailure::CannotOpen),
                 QStringLiteral("Cet agenda ne peut pas être ouvert."));
        QCOMPARE(GoogleCalendarReader::problemText(CalendarReadFailure::Missing), QStringLiteral("Cet agenda n'existe plus."));
    }

    // MARK: - Store

    void demand_data()
    {
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("watching");
        QTest::newRow("closed, nothing on screen") << false << false << false << false;
        QTest::newRow("closed, card") << false << true << false << false;
        QTest::newRow("open, nothing on screen") << true << false << false << false;
        QTest::newRow("open, card") << true << true << false << true;
        QTest::newRow("open, page") << true << false << true << true;
        QTest::newRow("open, both") << true << true << true << true;
    }
    void demand()
    {
        QFETCH(bool, panelOpen);
        QFETCH(bool, card);
        QFETCH(bool, page);
        QFETCH(bool, watching);
        // With true, a read finishes by itself once the world settles. Worlds made without it
        // leave each read in the reader's pending list until the test finishes it.
        GoogleWorld world(true);
        if (card)
            world.store->viewerAppeared(WidgetViewer::Card);
        if (page)
            world.store->viewerAppeared(WidgetViewer::Page);
        // The viewers are there before the panel opens, so opening it is what completes the
        // demand. The store must look at both conditions whichever changes last.
        world.store->setPanelOpen(panelOpen);
        world.settle();
        QCOMPARE(world.store->isWatching(), watching);
        QCOMPARE(world.calendars.isWatching(), watching);
        QCOMPARE(world.reader->begun.size(), watching ? 1 : 0);
        // Leaving: the loop, the pending change and the watch go.
        world.calendars.sendChange();
        // The change just sent would lead to a read a little later. Closing has to drop that too,
        // or the store would read for a panel nobody sees.
        world.store->setPanelOpen(false);
        QVERIFY(!world.store->isWatching() && !world.store->hasPendingChange() && !world.calendars.isWatching());
    }

    // Follows the loop on one time line: reads at 0, 60 and 120 s, then at 240 s once saving
    // energy. Each limit is tried one second early and then exactly, so a wait that is too short
    // fails as surely as one that is too long.
    void readsAtOnceThenEveryMinuteOrTwo()
    {
        GoogleWorld world(true);
        world.store->viewerAppeared(WidgetViewer::Card);
        world.store->setPanelOpen(true);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 1);
        QVERIFY(world.store->hasChecked());
        // A second start while watching changes nothing.
        world.store->demandChanged();
        // Settling first gives a wrongly started second loop the chance to begin its read, which
        // the count would then show.
        world.settle();
        QCOMPARE(world.reader->begun.size(), 1);
        world.clock.advance(59s);
        QCOMPARE(world.reader->begun.size(), 1);
        world.clock.advance(1s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 2);
        // Saving energy: asked before each wait, so the next wait doubles.
        world.conserving = true;
        // The wait now running was chosen before the switch and still lasts 60 s. Only the one
        // after it is 120 s, hence no read at 119 s and the fourth at 120.
        world.clock.advance(60s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 3);
        world.clock.advance(119s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 3);
        world.clock.advance(1s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 4);
        // The window: half an hour back, to the start of the day a week on.
        const auto& last = world.reader->begun.last();
        // The start moves with the clock, so a meeting that has just ended is still in the window.
        // The end is the start of a day, midnight on 17 March, and does not creep forward with
        // each read.
        QCOMPARE(last.from, world.clock.wallNow().addSecs(-1800));
        QCOMPARE(last.to, on(17, 0));
        world.store->setPanelOpen(false);
        // Ten minutes is several waits even at the slower pace, so a loop that outlived the
        // closing would have read by now.
        world.clock.advance(600s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 4);
    }

    void aBurstOfChangesGivesOneRead()
    {
        GoogleWorld world(true);
        world.store->viewerAppeared(WidgetViewer::Page);
        world.store->setPanelOpen(true);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 1);
        // Each change starts the delay anew. The last one is sent at 400 ms and the loop ends at
        // 500, so 100 ms have already passed. Another 199 ms make 299 and nothing is read; one
        // more reaches 300 and a single read begins. A delay counted from the first change would
        // have read inside the loop.
        for (int i = 0; i < 5; ++i) {
            world.calendars.sendChange();
            world.clock.advance(100ms);
        }
        world.settle();
        QCOMPARE(world.reader->begun.size(), 1);
        world.clock.advance(199ms);
        QCOMPARE(world.reader->begun.size(), 1);
        world.clock.advance(1ms);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 2);
    }

    // Reads can overlap and finish in any order, so the store goes by when they began. Otherwise a
    // slow early read could put old events over newer ones.
    void theLastReadBegunWins()
    {
        GoogleWorld world;
        world.calendars.setEvents({googleEvent(QStringLiteral("Ancien"), on(10, 14), 60)});
        world.store->refresh();
        world.settle();
        world.calendars.setEvents({googleEvent(QStringLiteral("Nouveau"), on(10, 15), 60)});
        world.store->refresh();
        world.settle();
        // The indexes follow the order in which the reads began: 0 is the older and 1 the newer.
        // Finishing 1 first leaves index 0 pointing at the older one.
        QCOMPARE(world.reader->pending.size(), 2);
        // The second finishes first; the first, finishing later, is dropped.
        world.reader->finish(1);
        world.settle();
        world.calendars.setEvents({googleEvent(QStringLiteral("Ancien"), on(10, 14), 60)});
        // The calendars have just been set back to the old event, so applying this read would show
        // "Ancien" in place of "Nouveau".
        world.reader->finish(0);
        world.settle();
        QCOMPARE(titlesOf(world.store->events()), QStringList{"Nouveau"});
    }

    // Closing the panel ends the loop but not the read under way. Its result is still taken, so
    // the next opening has something to show at once, and no further read follows it.
    void aStopDuringAReadStillApplies()
    {
        GoogleWorld world;
        world.calendars.setEvents({googleEvent(QStringLiteral("Revue"), on(10, 14), 60)});
        world.store->viewerAppeared(WidgetViewer::Card);
        world.store->setPanelOpen(true);
        world.settle();
        QCOMPARE(world.reader->pending.size(), 1);
        world.store->setPanelOpen(false);
        world.finishAll();
        QVERIFY(world.store->hasChecked());
        QCOMPARE(titlesOf(world.store->events()), QStringList{"Revue"});
        QCOMPARE(world.reader->begun.size(), 1);
    }

    void anEditIsStoredAtOnceThenRead()
    {
        GoogleWorld world;
        // The read gives nothing to show: the event is in "cal-team", whose account is not
        // detected as Google and so is off by default.
        world.read({googleEvent(QStringLiteral("Sprint"), on(10, 14), 60, QStringLiteral("cal-team"))});
        QCOMPARE(world.store->events().size(), 0);
        // Taken as a copy, because the list in the store is replaced when the next read is
        // applied.
        const GoogleCalendarAccount other = world.store->accounts().at(1);
        QVERIFY(!other.isDetectedGoogle);

        // While idle: stored at once, read at once, shown once read.
        world.store->setAccount(other, true);
        QCOMPARE(world.store->selection().accounts.value(QStringLiteral("acc-other")), true);
        QCOMPARE(world.defaults->data(GoogleCalendarSelection::kDefaultsKey),
                 std::optional(QByteArray(R"({"accounts":{"acc-other":true},"hiddenCalendars":[]})")));
        QCOMPARE(world.reader->pending.size(), 1);
        // The choice is saved, but the account list still comes from the last read, so the account
        // shows as off until the pending read finishes.
        QVERIFY(!world.store->accounts().at(1).isEnabled);
        world.finishAll();
        QVERIFY(world.store->accounts().at(1).isEnabled);
        QCOMPARE(titlesOf(world.store->events()), QStringList{"Sprint"});

        // Back to the detected default: the entry goes.
        world.store->setAccount(world.store->accounts().at(1), false);
        QVERIFY(world.store->selection().accounts.isEmpty());
        const GoogleCalendarAccount google = world.store->accounts().at(0);
        // Off is not the default for a Google account, so this choice is stored. The calendar
        // hidden next is kept as well, although its account is off, and both are found again
        // below.
        world.store->setAccount(google, false);
        world.store->setCalendar(QStringLiteral("cal-work"), false);
        world.finishAll();
        QCOMPARE(world.store->phase(), GoogleCalendarStore::Phase::NoGoogleAccount);

        // The next launch finds the choices.
        world.makeStore(true);
        GoogleCalendarSelection expected;
        expected.accounts.insert(QStringLiteral("acc-google"), false);
        expected.hiddenCalendars.insert(QStringLiteral("cal-work"));
        QCOMPARE(world.store->selection(), expected);
    }

    void aDamagedSelectionReadsAsEmpty()
    {
        GoogleWorld world;
        // The account choice in this text is well formed, but the hidden calendars are missing.
        // Nothing is rescued from it: the store starts from the defaults instead of half a
        // selection.
        world.defaults->set(GoogleCalendarSelection::kDefaultsKey, QByteArray(R"({"accounts":{"acc-google":false}})"));
        world.makeStore(true);
        QCOMPARE(world.store->selection(), GoogleCalendarSelection());
    }

    // The phase comes from the last read and from which accounts are enabled. No account at all
    // and none enabled give the same phase, while an enabled account with all its calendars hidden
    // is ready, with an empty week.
    void phases_data()
    {
        QTest::addColumn<int>("status"); // -1: no read yet
        QTest::addColumn<QByteArray>("selection");
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<int>("phase");
        using P = GoogleCalendarStore::Phase;
        const QByteArray none = R"({"accounts":{},"hiddenCalendars":[]})";
        const int full = int(AccessStatus::Authorized);
        QTest::newRow("before the first read") << -1 << none << true << int(P::Reading);
        QTest::newRow("denied") << int(AccessStatus::Denied) << none << true << int(P::NoAccess);
        QTest::newRow("write only") << int(AccessStatus::WriteOnly) << none << true << int(P::NoAccess);
        QTest::newRow("no account at all") << full << none << false << int(P::NoGoogleAccount);
        QTest::newRow("accounts, none enabled")
            << full << QByteArray(R"({"accounts":{"acc-google":false},"hiddenCalendars":[]})") << true
            << int(P::NoGoogleAccount);
        QTest::newRow("enabled, every calendar hidden")
            << full << QByteArray(R"({"accounts":{},"hiddenCalendars":["cal-work","cal-home"]})") << true
            << int(P::Ready);
    }
    void phases()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, selection);
        QFETCH(bool, accounts);
        QFETCH(int, phase);
        GoogleWorld world;
        // The selection goes into the defaults before the store is made, because a new store takes
        // its choices from there.
        world.defaults->set(GoogleCalendarSelection::kDefaultsKey, selection);
        world.makeStore(false);
        if (!accounts)
            world.calendars.setAccounts(QList<CalendarAccount>());
        // Without a read the store can't know whether access or accounts are lacking, so that row
        // must stay at reading even though accounts are there.
        if (status >= 0) {
            world.calendars.setAccess({AccessStatus(status), {}});
            world.read({});
        }
        QCOMPARE(int(world.store->phase()), phase);
    }

    // Mend: a read that fails applies nothing before a good one (the phase stays reading), and
    // after one the last good accounts and events stay.
    void aFailedReadKeepsWhatWasRead()
    {
        GoogleWorld world;
        world.calendars.setFailing(true);
        world.read({googleEvent(QStringLiteral("Revue"), on(10, 14), 60)});
        QCOMPARE(world.store->phase(), GoogleCalendarStore::Phase::Reading);
        world.calendars.setFailing(false);
        world.read({googleEvent(QStringLiteral("Revue"), on(10, 14), 60)});
        QCOMPARE(world.store->phase(), GoogleCalendarStore::Phase::Ready);
        world.calendars.setFailing(true);
        world.calendars.setAccounts(std::nullopt);
        // Both the events and the accounts fail here, and the calendars hold no event any more.
        // The event and both accounts seen below can only be those kept from the good read.
        world.read({});
        QCOMPARE(world.store->phase(), GoogleCalendarStore::Phase::Ready);
        QCOMPARE(titlesOf(world.store->events()), QStringList{"Revue"});
        QCOMPARE(world.store->accounts().size(), 2);
    }

    // The calendar service stopped under a shown week: the reader handed the last good week back as
    // if it were new, the store waited a whole minute before reading again, and nothing said the
    // week was old. The failure is said, reads follow after short growing waits while it lasts, and
    // the minute comes back with the service.
    void aFailedReadIsSaidAndReadAgainSoon()
    {
        GoogleWorld world(true);
        world.calendars.setFailing(true);
        world.store->viewerAppeared(WidgetViewer::Page);
        world.store->setPanelOpen(true);
        world.settle();
        // Nothing read yet: not "Lecture…" for good.
        QCOMPARE(world.store->phase(), GoogleCalendarStore::Phase::Reading);
        // The phase alone can't tell a first read still under way from one that failed. This flag
        // does, and describe() turns it into the text that the card shows.
        QVERIFY(world.store->readFailed());
        const QVariantMap before = GoogleCalendarModule::describe(*world.store, on(10, 12), QLocale(QLocale::French), {});
        QCOMPARE(before.value(QStringLiteral("noAnswer")).toString(), QStringLiteral("Les agendas ne répondent pas"));
        // The same sentence is also found deeper in the map, under the hint of the large form, so
        // both places have to follow the failure.
        QCOMPARE(before.value(QStringLiteral("large")).toMap().value(QStringLiteral("hint")).toMap().value(QStringLiteral("text")).toString(),
                 QStringLiteral("Les agendas ne répondent pas"));

        world.calendars.setFailing(false);
        world.calendars.setEvents({googleEvent(QStringLiteral("Revue"), on(10, 14), 60)});
        // After a failure the next read comes in 2 s instead of a minute, and since it works, the
        // flag and the texts go with it.
        world.clock.advance(2s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 2);
        QVERIFY(!world.store->readFailed());
        QCOMPARE(titlesOf(world.store->events()), QStringList{"Revue"});
        const QVariantMap good = GoogleCalendarModule::describe(*world.store, on(10, 12), QLocale(QLocale::French), {});
        QVERIFY(good.value(QStringLiteral("unread")).toString().isEmpty());
        QVERIFY(good.value(QStringLiteral("noAnswer")).toString().isEmpty());

        // The service stops: the week stays, said to be the last one read.
        world.calendars.setFailing(true);
        // The good read brought the usual minute back, so the third read comes only now, and it is
        // the one that fails.
        world.clock.advance(60s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 3);
        QVERIFY(world.store->readFailed());
        QCOMPARE(titlesOf(world.store->events()), QStringList{"Revue"});
        const QVariantMap stale = GoogleCalendarModule::describe(*world.store, on(10, 12), QLocale(QLocale::French), {});
        // Two texts for two cases: "noAnswer" when there is no week to show, "unread" when an
        // older one is still shown and has to be called old.
        QCOMPARE(stale.value(QStringLiteral("unread")).toString(),
                 QStringLiteral("Les agendas ne répondent pas : la semaine montrée est la dernière lue."));
        // Read again after 2, 5, 15, then every 30 s.
        const std::pair<std::chrono::seconds, int> waits[] = {{1s, 3}, {1s, 4}, {4s, 4}, {1s, 5}, {14s, 5}, {1s, 6}, {30s, 7}};
        // Each pair is a time to advance and the reads begun by then. The 2 s wait is cut in 1 +
        // 1, the 5 s in 4 + 1 and the 15 s in 14 + 1, so the count must hold just before the limit
        // and rise on it. The earlier failure does not count: the row starts again at 2 s.
        for (const auto& [wait, reads] : waits) {
            world.clock.advance(wait);
            world.settle();
            QCOMPARE(world.reader->begun.size(), reads);
        }
        // It comes back with a new event: the week follows at the next read, then a minute apart.
        world.calendars.setFailing(false);
        world.calendars.setEvents({googleEvent(QStringLiteral("Revue"), on(10, 14), 60),
                                   googleEvent(QStringLiteral("Point"), on(11, 9), 30)});
        // The wait chosen after the last failure still runs its 30 s, so the service's return is
        // noticed at the next read and not before.
        world.clock.advance(30s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 8);
        QVERIFY(!world.store->readFailed());
        QCOMPARE(titlesOf(world.store->events()), (QStringList{"Revue", "Point"}));
        // A minute split in 59 + 1 shows that the short waits are over: at 30 s another read would
        // already have begun.
        world.clock.advance(59s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 8);
        world.clock.advance(1s);
        world.settle();
        QCOMPARE(world.reader->begun.size(), 9);
        world.store->setPanelOpen(false);
    }

    // Now is 10 March, 12:00. An event counts as upcoming as long as its end is later than now, so
    // "Veille", running until 16:00, is still in while "Finie", ending at 12:00 sharp, is out. The
    // next event may therefore be one already in progress.
    void upcomingTodayAndNext()
    {
        GoogleWorld world;
        world.read({googleEvent(QStringLiteral("Veille"), on(9, 20), 20 * 60),   // yesterday → 16:00 today
                    googleEvent(QStringLiteral("Finie"), on(10, 11), 60),       // ends exactly now
                    googleEvent(QStringLiteral("Demain"), on(11, 9), 30)});
        QCOMPARE(titlesOf(world.store->upcomingEvents()), (QStringList{"Veille", "Demain"}));
        QCOMPARE(titlesOf(world.store->todayEvents()), QStringList{"Veille"});
        QCOMPARE(world.store->nextEvent()->title, QStringLiteral("Veille"));
        // The clock moves but nothing is read again. The events in the store are weighed against
        // the new time: "Demain" ended at 09:30, so at 10:00 no next event is left.
        world.clock.setWallTime(on(11, 10));
        QCOMPARE(world.store->nextEvent(), std::nullopt);
    }

    void opensTheEventInTheCalendar()
    {
        GoogleWorld world;
        world.read({googleEvent(QStringLiteral("Revue"), on(10, 14), 60)});
        // The address is only recorded in the world's list, so no real calendar opens during the
        // test. The event starts at 14:00 local time, which is 13:00Z in the address.
        world.store->openInCalendar(world.store->events().first());
        QCOMPARE(world.opened, (QList<QUrl>{QUrl(QStringLiteral("ical://ekevent/20260310T130000Z/Revue?method=show&options=more"))}));
        // No online-accounts settings on this desktop: it says so.
        QVERIFY(!world.store->openInternetAccounts());
    }

    // The online-accounts settings are the control centre's panel entry, or the control centre.
    void onlineAccountsSettings()
    {
        QTemporaryDir entries, programs;
        QVERIFY(!onlineAccounts::unavailableReason({entries.path()}, programs.path()).isEmpty());
        QFile panel(entries.filePath(QStringLiteral("gnome-online-accounts-panel.desktop")));
        QVERIFY(panel.open(QIODevice::WriteOnly));
        panel.write("[Desktop Entry]\nExec=gnome-control-center online-accounts\n");
        // Closed before the check, so that the text is on disk and not still in the buffer when
        // the entry is looked for.
        panel.close();
        // The programs folder is still empty here, so the panel entry alone is enough.
        QCOMPARE(onlineAccounts::unavailableReason({entries.path()}, programs.path()), QString());
        QFile program(programs.filePath(QStringLiteral("gnome-control-center")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        // The file has no content, only its name and the right to run it. With the entries folder
        // now one that does not exist, the program alone has to be enough.
        program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        QCOMPARE(onlineAccounts::unavailableReason({QStringLiteral("/nonexistent")}, programs.path()), QString());
    }
};

// Starts a core application without a user interface, so these tests need no display: they reach
// texts, values and maps, but no window.
QTEST_GUILESS_MAIN(TestGoogleCalendar)
#include "tst_googlecalendar.moc"
