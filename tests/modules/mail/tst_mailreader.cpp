// The Mail reader: the reply parser, the display forms, the scripts' texts, and reads and actions
// through the fake engine and the fake applications.
#include "modules/mail/MailReader.h"
#include "support/FakeMail.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeScriptedApplications.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

// Checks the reader from its pure functions up to whole reads. Tables of rows feed text straight
// to the parser, the number reader and the display forms, and one case compares the generated
// AppleScript word for word. The other cases mostly build a World, where the reader sends its
// scripts to a fake engine and a fake Mail answers them: a case sets up the fakes, calls the
// reader, then checks both what came back and what the engine ran. Reads are waited for inside
// World::read(), but actions run later on a queue, so their cases must wait before they compare.
Q_DECLARE_METATYPE(zarn::MailMessage)

namespace zarn {
// QCOMPARE finds this overload through the namespace of its argument, so it has to stay in zarn
// beside MailMessage. A mismatch then prints the fields, such as 42|unread|Devis and so on,
// instead of just saying that the values differ. QtTest frees the returned buffer.
char* toString(const MailMessage& m)
{
    return QTest::toString(QStringList{m.id, m.isUnread ? "unread" : "read", m.subject, m.sender, m.received}.join(u'|'));
}
} // namespace zarn

namespace {

const QString kMail = MailReader::kMailIdentifier;

// Takes its arguments in the order of a reply line, with the flag second, while MailMessage holds
// the flag last. The other four fields are strings, so reordering them in MailMessage would still
// compile here and silently swap their values.
MailMessage message(QString id, bool unread, QString subject, QString sender, QString received)
{
    return {std::move(id), std::move(subject), std::move(sender), std::move(received), unread};
}

// A reader over the fake engine, with Mail installed and running and an inbox of two messages.
struct World {
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> applications = std::make_shared<FakeScriptedApplications>();
    // Initialised from the engine, so it must be declared after it.
    FakeMail mail{*engine};
    QList<QUrl> opened;
    // Declared last and so destroyed first, while the list that its openUrl callback appends to
    // still exists.
    std::unique_ptr<MailReader> reader;

    World()
    {
        applications->setInstalled(kMail, true);
        applications->setRunning(kMail, true);
        // The second value is the read flag, the reverse of the one message() takes: 7 is unread
        // and 8 is read, which makes the unread count 1.
        mail.setInbox({{7, false, QStringLiteral("Devis"), QStringLiteral("Léa <lea@example.org>"),
                        QStringLiteral("2026-12-12 09:05")},
                       {8, true, QStringLiteral("Re: Devis"), QStringLiteral("bob@example.org"), QString()}});
        // hasMailClient answers yes here, so compose() in these cases does not depend on the
        // desktop of the machine. The openUrl callback holds this, so a World must stay where it
        // was built.
        reader = std::make_unique<MailReader>(MailReader::Dependencies{
            .engine = engine,
            .applications = applications,
            .openUrl = [this](const QUrl& url) { opened.append(url); },
            .hasMailClient = [] { return true; },
        });
    }
    // Spins an event loop until the coroutine is done, so a case can use the reading on its next
    // line.
    MailReading read() { return QCoro::waitFor(reader->read()); }
    // Waits until the action queue has run `count` scripts of Mail.
    bool actionsRan(qsizetype count)
    {
        // Waiting for at least the count ends the wait at once on a surplus; the second test then
        // refuses it. With 4 expected and 5 run, the result is false without spending the 5 s.
        return QTest::qWaitFor([&] { return mail.actions().size() >= count; }, 5000) && mail.actions().size() == count;
    }
};

} // namespace

// A function ending in _data fills the table of the function with the same name, which QtTest then
// runs once for each row.
class TestMailReader : public QObject {
    Q_OBJECT

private slots:
    // The default locale belongs to the whole process. Setting it before the first case keeps the
    // results from following the language of the machine; displayTime() passes its own locale
    // instead.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    // A reply is a line with the unread count, then one line for each message with five fields
    // parted by tabs: id, flag, subject, sender, date.
    void parseInbox_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QList<MailMessage>>("messages");
        const MailMessage sample = message("42", true, "Devis", "Léa <lea@example.org>", "2026-12-12 09:05");
        QTest::newRow("empty reply") << "" << 0 << QList<MailMessage>();
        // The count is taken as Mail gives it and is not checked against the list: 3 unread with
        // no message listed is a valid result.
        QTest::newRow("empty inbox") << "3\n" << 3 << QList<MailMessage>();
        // An empty subject gets a text to show, while an empty sender or date stays empty, as a
        // later row shows.
        QTest::newRow("one message, no subject")
            << "3\n42\tunread\t\tLéa <lea@example.org>\t2026-12-12 09:05\n" << 3
            << QList<MailMessage>{message("42", true, "Sans objet", "Léa <lea@example.org>", "2026-12-12 09:05")};
        // The line of message 1 has four fields and the blank one has two, both short of five. The
        // piece after the last line feed is empty. Message 42 is what remains.
        QTest::newRow("four fields, blank line, final piece skipped")
            << "1\n1\tread\tA\tB\n \t \n42\tunread\tDevis\tLéa <lea@example.org>\t2026-12-12 09:05\n" << 1
            << QList<MailMessage>{sample};
        QTest::newRow("six fields use the first five")
            << "1\n42\tunread\tDevis\tLéa <lea@example.org>\t2026-12-12 09:05\textra\n" << 1 << QList<MailMessage>{sample};
        QTest::newRow("no final line feed")
            << "1\n42\tunread\tDevis\tLéa <lea@example.org>\t2026-12-12 09:05" << 1 << QList<MailMessage>{sample};
        // The flag must match "unread" letter for letter; another spelling does not drop the
        // message but makes it read.
        QTest::newRow("Unread with a capital is read")
            << "0\n42\tUnread\tDevis\tLéa <lea@example.org>\t2026-12-12 09:05\n" << 0
            << QList<MailMessage>{message("42", false, "Devis", "Léa <lea@example.org>", "2026-12-12 09:05")};
        // Nothing is trimmed, not even the id. The two empty fields at the end must survive the
        // split: without them the line would have three fields and be skipped.
        QTest::newRow("fields kept as they are")
            << "0\n 42 \tread\t Devis \t\t\n" << 0 << QList<MailMessage>{message(" 42 ", false, " Devis ", "", "")};
        // The count line is more lenient than the fields: spaces and tabs around the number are
        // ignored, though a carriage return, two kinds of row further on, is not.
        QTest::newRow("count with spaces and tabs") << " \t7 \n" << 7 << QList<MailMessage>();
        QTest::newRow("count with a sign") << "+7\n" << 7 << QList<MailMessage>();
        // A negative count is passed on as it is, not raised to 0.
        QTest::newRow("negative count") << "-2\n" << -2 << QList<MailMessage>();
        QTest::newRow("count and a word") << "7 unread\n" << 0 << QList<MailMessage>();
        QTest::newRow("count with a carriage return") << "7\r\n" << 0 << QList<MailMessage>();
        // Past 2147483647 the count falls back to 0 and is neither wrapped nor cut to the largest
        // integer.
        QTest::newRow("count beyond an integer") << "99999999999\n" << 0 << QList<MailMessage>();
        QTest::newRow("a sign alone") << "-\n" << 0 << QList<MailMessage>();
    }
    void parseInbox()
    {
        QFETCH(QString, reply);
        QFETCH(int, unread);
        QFETCH(QList<MailMessage>, messages);
        const auto [count, parsed] = MailReader::parseInbox(reply);
        QCOMPARE(count, unread);
        QCOMPARE(parsed, messages);
    }

    // The name is the text before "<" without its surrounding blanks and quotes. The initial is
    // the first letter of what is shown, in upper case, or "@" where there is no letter.
    void displaySender_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("initial");
        QTest::newRow("quoted name") << "\"Léa Martin\" <lea@example.org>" << "Léa Martin" << "L";
        QTest::newRow("plain name") << "élodie <e@example.org>" << "élodie" << "É";
        QTest::newRow("apostrophes and tabs") << "\t'Bob' \t<b@example.org>" << "Bob" << "B";
        QTest::newRow("bare address") << "bob@example.org" << "bob@example.org" << "B";
        // With no text before the bracket the sender is shown untouched, brackets and leading
        // spaces included; the initial skips them and finds the b.
        QTest::newRow("starts with <") << "<bob@example.org>" << "<bob@example.org>" << "B";
        QTest::newRow("spaces before <") << "  <bob@example.org>" << "  <bob@example.org>" << "B";
        // An empty name used to show nothing, and "@" on the avatar.
        QTest::newRow("empty quoted name") << "\"\" <bob@example.org>" << "bob@example.org" << "B";
        // Without a closing bracket the address runs to the end of the text.
        QTest::newRow("empty quoted name, unclosed") << "'' <bob@example.org" << "bob@example.org" << "B";
        // Neither a name nor an address is left to show, so the raw sender is shown, and having no
        // letter it gets "@".
        QTest::newRow("empty quoted name, no address") << "\"\" <>" << "\"\" <>" << "@";
        QTest::newRow("digits only") << "123 <1@2.3>" << "123" << "@";
        QTest::newRow("empty") << "" << "" << "@";
        // The upper case of one letter can be longer than one character, so whatever shows the
        // initial must allow for two.
        QTest::newRow("sharp s") << "ßtraße <s@example.de>" << "ßtraße" << "SS";
        // The digits are skipped, and the letter takes two UTF-16 units. Taking a single QChar
        // would leave half of a surrogate pair.
        QTest::newRow("letter outside the BMP") << "12 \U0001D49C <x@y.z>" << "12 \U0001D49C" << "\U0001D49C";
    }
    void displaySender()
    {
        QFETCH(QString, sender);
        QFETCH(QString, shown);
        QFETCH(QString, initial);
        const MailMessage m = message("1", false, "S", sender, "");
        QCOMPARE(m.displaySender(), shown);
        QCOMPARE(m.initial(), initial);
    }

    // A message of the current day shows its time, one of another day its day and short month in
    // the given locale. Text that is not a date in the exact form of the script is shown as it
    // came.
    void displayTime_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fr, today") << "fr_FR" << "2026-03-29 21:07" << "21:07";
        // The time keeps its 24-hour form in English too; the locale affects just the date form.
        QTest::newRow("en, today") << "en_US" << "2026-03-29 21:07" << "21:07";
        QTest::newRow("fr, today just after midnight") << "fr_FR" << "2026-03-29 00:00" << "00:00";
        // Less than 24 hours before now, which is 23:30 on the 29th, yet a day earlier on the
        // calendar. A rule based on elapsed time would show 23:59 here.
        QTest::newRow("fr, yesterday") << "fr_FR" << "2026-03-28 23:59" << "28 mars";
        QTest::newRow("en, yesterday") << "en_US" << "2026-03-28 23:59" << "Mar 28";
        // Just half an hour ahead of now, but already another day, so a time in the future is
        // handled by the same calendar rule.
        QTest::newRow("fr, tomorrow") << "fr_FR" << "2026-03-30 00:00" << "30 mars";
        QTest::newRow("empty") << "fr_FR" << "" << "";
        QTest::newRow("one-digit month") << "fr_FR" << "2026-3-29 21:07" << "2026-3-29 21:07";
        // The shape is right but February has no 30th day, so it does not parse and is returned
        // unchanged.
        QTest::newRow("no such day") << "fr_FR" << "2026-02-30 10:00" << "2026-02-30 10:00";
        QTest::newRow("trailing space") << "fr_FR" << "2026-03-29 21:07 " << "2026-03-29 21:07 ";
        QTest::newRow("words") << "fr_FR" << "hier soir" << "hier soir";
    }
    void displayTime()
    {
        QFETCH(QString, locale);
        QFETCH(QString, received);
        QFETCH(QString, shown);
        // The day clocks go forward in Paris: "today" is the local calendar day, not 24 hours.
        const QTimeZone paris("Europe/Paris");
        // The moment and the zone are both passed in, so the rows do not depend on the machine's
        // clock or its time zone.
        const QDateTime now(QDate(2026, 3, 29), QTime(23, 30), paris);
        QCOMPARE(message("1", false, "S", "s", received).displayTime(now, QLocale(locale), paris), shown);
    }

    // The inbox script first fetches whole columns: ids, flags, subjects, senders and dates. It
    // uses them only if all five have the expected length and a second look at the ids gives the
    // same list, since mail arriving between two requests would pair a subject with the wrong
    // sender. Otherwise it goes message by message. Both ways, a message that fails is left out by
    // its own try, and a date that fails leaves an empty field.
    void scriptTexts()
    {
        // The inbox script line by line as Mail's reader was first written, for a limit of 12.
        QStringList inbox{
            QStringLiteral("with timeout of 15 seconds"),
            QStringLiteral("    tell application \"Mail\""),
            QStringLiteral("        set out to (unread count of inbox as text) & linefeed"),
            QStringLiteral("        set total to count of messages of inbox"),
            QStringLiteral("        if total > 12 then set total to 12"),
            QStringLiteral("        if total < 1 then return out"),
            QStringLiteral("        set theIDs to missing value"),
            QStringLiteral("        try"),
            QStringLiteral("            set theIDs to id of messages 1 thru total of inbox"),
            QStringLiteral("            set theFlags to read status of messages 1 thru total of inbox"),
            QStringLiteral("            set theSubjects to subject of messages 1 thru total of inbox"),
            QStringLiteral("            set theSenders to sender of messages 1 thru total of inbox"),
            QStringLiteral("            set theDates to date received of messages 1 thru total of inbox"),
            QStringLiteral("            set n to count of theIDs"),
            QStringLiteral("            if n is not total then error number 1"),
            QStringLiteral("            if (count of theFlags) is not n or (count of theSubjects) is not n then error number 1"),
            QStringLiteral("            if (count of theSenders) is not n or (count of theDates) is not n then error number 1"),
            QStringLiteral("            if (id of messages 1 thru total of inbox) is not theIDs then error number 1"),
            QStringLiteral("        on error"),
            QStringLiteral("            set theIDs to missing value"),
            QStringLiteral("        end try"),
            QStringLiteral("        if theIDs is not missing value then"),
            QStringLiteral("            repeat with i from 1 to n"),
            QStringLiteral("                try"),
            QStringLiteral("                    set flag to \"read\""),
            QStringLiteral("                    if item i of theFlags is false then set flag to \"unread\""),
            QStringLiteral("                    set s to item i of theSubjects"),
            QStringLiteral("                    if s is missing value then set s to \"\""),
            QStringLiteral("                    set f to item i of theSenders"),
            QStringLiteral("                    if f is missing value then set f to \"\""),
            QStringLiteral("                    set d to \"\""),
            QStringLiteral("                    try"),
            QStringLiteral("                        set dr to item i of theDates"),
            QStringLiteral("                        set mo to text -2 thru -1 of (\"0\" & ((month of dr as integer) as text))"),
            QStringLiteral("                        set dy to text -2 thru -1 of (\"0\" & ((day of dr) as text))"),
            QStringLiteral("                        set hh to text -2 thru -1 of (\"0\" & ((hours of dr) as text))"),
            QStringLiteral("                        set mm to text -2 thru -1 of (\"0\" & ((minutes of dr) as text))"),
            QStringLiteral("                        set d to ((year of dr) as text) & \"-\" & mo & \"-\" & dy & \" \" & hh & \":\" & mm"),
            QStringLiteral("                    end try"),
            QStringLiteral("                    set out to out & (item i of theIDs) & tab & flag & tab & s & tab & f & tab & d & linefeed"),
            QStringLiteral("                end try"),
            QStringLiteral("            end repeat"),
            QStringLiteral("            return out"),
            QStringLiteral("        end if"),
            QStringLiteral("        set box to messages of inbox"),
            QStringLiteral("        repeat with i from 1 to total"),
            QStringLiteral("            try"),
            QStringLiteral("                set m to item i of box"),
            QStringLiteral("                set flag to \"read\""),
            QStringLiteral("                if read status of m is false then set flag to \"unread\""),
            QStringLiteral("                set d to \"\""),
            QStringLiteral("                try"),
            QStringLiteral("                    set dr to date received of m"),
            QStringLiteral("                    set mo to text -2 thru -1 of (\"0\" & ((month of dr as integer) as text))"),
            QStringLiteral("                    set dy to text -2 thru -1 of (\"0\" & ((day of dr) as text))"),
            QStringLiteral("                    set hh to text -2 thru -1 of (\"0\" & ((hours of dr) as text))"),
            QStringLiteral("                    set mm to text -2 thru -1 of (\"0\" & ((minutes of dr) as text))"),
            QStringLiteral("                    set d to ((year of dr) as text) & \"-\" & mo & \"-\" & dy & \" \" & hh & \":\" & mm"),
            QStringLiteral("                end try"),
            QStringLiteral("                set out to out & (id of m) & tab & flag & tab & (subject of m) & tab & (sender of m) & tab & d & linefeed"),
            QStringLiteral("            end try"),
            QStringLiteral("        end repeat"),
            QStringLiteral("        return out"),
            QStringLiteral("    end tell"),
            QStringLiteral("end timeout"),
        };
        // The one change made since: subjects and senders go through `flat`, which makes their tabs
        // and line breaks spaces (one inside a subject shifted the reply's fields or split the
        // message in two), and the handler follows the script.
        const auto replaceLine = [&inbox](const QString& from, const QString& to) {
            // Matches a whole line, indentation included, and takes the first one. The check comes
            // before the assignment because indexOf gives -1 for a missing line; on failure it
            // leaves the lambda, not the case.
            const qsizetype at = inbox.indexOf(from);
            QVERIFY2(at >= 0, qPrintable(from));
            inbox[at] = to;
        };
        // Inside a tell block a plain handler call would go to Mail; "my" sends it to the script
        // itself.
        replaceLine(QStringLiteral("                    set s to item i of theSubjects"),
                    QStringLiteral("                    set s to my flat(item i of theSubjects)"));
        replaceLine(QStringLiteral("                    set f to item i of theSenders"),
                    QStringLiteral("                    set f to my flat(item i of theSenders)"));
        // The handler now turns a missing value into an empty text, so this line goes. The result
        // of 1 proves that it stood in the script exactly once.
        QCOMPARE(inbox.removeAll(QStringLiteral("                    if s is missing value then set s to \"\"")), 1);
        QCOMPARE(inbox.removeAll(QStringLiteral("                    if f is missing value then set f to \"\"")), 1);
        // The message-by-message path gets the same handler, so a reply has the same shape
        // whichever path produced it.
        replaceLine(QStringLiteral("                set out to out & (id of m) & tab & flag & tab & (subject of m) & tab & "
                                   "(sender of m) & tab & d & linefeed"),
                    QStringLiteral("                set out to out & (id of m) & tab & flag & tab & my flat(subject of m) & tab & "
                                   "my flat(sender of m) & tab & d & linefeed"));
        // For each of the three characters the handler splits the text there and joins the parts
        // with a space. A tab becomes one space, while a carriage return with a line feed becomes
        // two, as they are replaced in separate rounds. AppleScript's delimiters are shared by the
        // whole script, so the old ones are saved first and put back at the end.
        inbox << QStringLiteral("on flat(t)") << QStringLiteral("    if t is missing value then return \"\"")
              << QStringLiteral("    set t to t as text") << QStringLiteral("    set saved to AppleScript's text item delimiters")
              << QStringLiteral("    repeat with c in {tab, return, linefeed}")
              << QStringLiteral("        set AppleScript's text item delimiters to (contents of c)")
              << QStringLiteral("        set parts to text items of t")
              << QStringLiteral("        set AppleScript's text item delimiters to \" \"")
              << QStringLiteral("        set t to parts as text") << QStringLiteral("    end repeat")
              << QStringLiteral("    set AppleScript's text item delimiters to saved") << QStringLiteral("    return t")
              << QStringLiteral("end flat");
        // The lines are joined with line feeds and none follows the last. Called without an
        // argument, the script uses the limit of 12.
        QCOMPARE(MailReader::inboxScript(), inbox.join(u'\n'));
        // The line feed in the searched text ends the number, so a limit such as 30 could not pass
        // for 3.
        QVERIFY(MailReader::inboxScript(3).contains(u"if total > 3 then set total to 3\n"));
        QCOMPARE(MailReader::markAllReadScript(),
                 QStringLiteral("tell application \"Mail\" to set read status of (messages of inbox) to true"));
        QCOMPARE(MailReader::activateScript(), QStringLiteral("tell application \"Mail\" to activate"));
        // The id goes into the text as a plain number, sign included. If no message has it, the
        // script still brings Mail forward.
        QCOMPARE(MailReader::openMessageScript(-42), QStringLiteral("tell application \"Mail\"\n"
                                                                    "    set matches to (messages of inbox whose id is -42)\n"
                                                                    "    if matches is not {} then\n"
                                                                    "        open (item 1 of matches)\n"
                                                                    "        activate\n"
                                                                    "    else\n"
                                                                    "        activate\n"
                                                                    "    end if\n"
                                                                    "end tell"));
    }

    // Covers the whole text or nothing: unlike the inbox count, a number with blanks around it is
    // refused, not trimmed. In this table -1 stands for no result, so a row could not tell a
    // parsed -1 from a refusal.
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number"); // -1: none
        QTest::newRow("digits") << "12345" << qint64(12345);
        QTest::newRow("plus") << "+7" << qint64(7);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("leading space") << " 7" << qint64(-1);
        QTest::newRow("trailing line feed") << "7\n" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("largest") << "9223372036854775807" << qint64(9223372036854775807);
        // One past the largest 64-bit value gives no number instead of wrapping round to a
        // negative one.
        QTest::newRow("past the largest") << "9223372036854775808" << qint64(-1);
        // Unicode counts this character as the digit 7, but it is not accepted as one.
        QTest::newRow("Arabic-Indic digits") << "\u0667" << qint64(-1);
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        const std::optional<qint64> parsed = MailReader::wholeNumber(text);
        QCOMPARE(parsed.value_or(-1), number);
    }

    void readsTheInbox()
    {
        World world;
        // The tab should come back as one space and the carriage return with its line feed as two,
        // hence the double space in the expected sender. The null subject of message 8 comes back
        // as the text for an empty one.
        world.mail.setInbox({{7, false, QStringLiteral("Tab\there"), QStringLiteral("Léa\r\nMartin <lea@example.org>"),
                              QStringLiteral("2026-12-12 09:05")},
                             {8, true, QString(), QStringLiteral("bob@example.org"), QString()}});
        const MailReading reading = world.read();
        QCOMPARE(reading.availability, MailAvailability::Ready);
        QCOMPARE(reading.unread, std::optional<int>(1));
        // A tab or line break inside a subject or sender used to shift the fields or drop the message.
        QCOMPARE(reading.messages,
                 (std::optional<QList<MailMessage>>{{message("7", true, "Tab here", "Léa  Martin <lea@example.org>",
                                                             "2026-12-12 09:05"),
                                                     message("8", false, "Sans objet", "bob@example.org", "")}}));
        // Compiled once, kept for the next read.
        world.read();
        QCOMPARE(world.engine->compiled().count(MailReader::inboxScript()), 1);
        // Both reads reached Mail: what is kept between them is the compiled script, not the
        // answer.
        QCOMPARE(world.mail.inboxReads(), 2);
    }

    // The card reads the inbox at every reveal. Its reads used to keep a thread of their own waiting
    // in the process from one reveal to the next; each read now leaves none behind, and the next
    // read still answers.
    void readsLeaveNoThreadBehind()
    {
        // Thread names are cut to 15 bytes by the system.
        const QByteArray name = MailReader::kScriptQueueLabel.toUtf8().left(15);
        // Linux lists each thread of the process as a directory here, with the thread's name in
        // its comm file. That file ends with a line feed, which trimmed() removes before the
        // comparison.
        const auto threadLeft = [&name] {
            const QString tasks = QStringLiteral("/proc/self/task");
            for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile comm(tasks + u'/' + task + QStringLiteral("/comm"));
                // A thread can end between the listing and this open, which then fails; the entry
                // is passed over, as such a thread is gone anyway.
                if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
                    return true;
            }
            return false;
        };
        World world;
        // The second round shows that a read still works after the thread of the first one has
        // ended.
        for (int reveal = 0; reveal < 2; ++reveal) {
            const MailReading reading = world.read();
            QCOMPARE(reading.availability, MailAvailability::Ready);
            QCOMPARE(reading.unread, std::optional<int>(1));
            // The thread may outlive the reading by a moment, so the check is repeated for a while
            // before it counts as a failure.
            QTRY_VERIFY(!threadLeft());
        }
        QCOMPARE(world.mail.inboxReads(), 2);
    }

    void readsAtMostTwelve()
    {
        World world;
        QList<FakeMail::Message> inbox;
        // Two more than the limit of 12. All are unread, so the count must say 14 while the list
        // stops at 12: the limit cuts the list, not the count.
        for (int i = 1; i <= 14; ++i)
            inbox.append({i, false, QStringLiteral("S"), QStringLiteral("s"), QString()});
        world.mail.setInbox(inbox);
        const MailReading reading = world.read();
        QCOMPARE(reading.unread, std::optional<int>(14));
        QCOMPARE(reading.messages->size(), 12);
    }

    void failures_data()
    {
        // 0 not installed, 1 not running, 2 refused, 3 error -600, 4 time-out, 5 no script, 6 no scripting
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("availability");
        // True where the reading must carry neither count nor list, so that the receiver leaves
        // its own alone; false where it must carry 0 and an empty list.
        QTest::addColumn<bool>("keeps");
        // Whether the inbox script got as far as being run by the engine.
        QTest::addColumn<bool>("sent");
        // Here and in the next row the applications are asked first, and the answer is enough: no
        // script goes out.
        QTest::newRow("not installed") << 0 << int(MailAvailability::NotInstalled) << false << false;
        QTest::newRow("not running") << 1 << int(MailAvailability::NotRunning) << false << false;
        QTest::newRow("refused, -1743") << 2 << int(MailAvailability::PermissionDenied) << false << true;
        QTest::newRow("closed meanwhile, -600") << 3 << int(MailAvailability::NotRunning) << false << true;
        // Mail is there but slow, so the state stays Ready and the reading carries no values.
        QTest::newRow("time-out") << 4 << int(MailAvailability::Ready) << true << true;
        // Neither a result nor an error used to read as an empty inbox and wipe the list.
        QTest::newRow("no script object") << 5 << int(MailAvailability::Ready) << true << false;
        // The engine's error used to read as an inbox with nothing new.
        QTest::newRow("no scripting here") << 6 << int(MailAvailability::Unavailable) << false << false;
    }
    void failures()
    {
        QFETCH(int, state);
        QFETCH(int, availability);
        QFETCH(bool, keeps);
        QFETCH(bool, sent);
        World world;
        switch (state) {
        case 0: world.applications->setInstalled(kMail, false); break;
        case 1: world.applications->setRunning(kMail, false); break;
        case 2: world.mail.setRefused(true); break;
        // Only the fake Mail is closed. The applications still report it as running, so the reader
        // sends the script and learns the truth from the error.
        case 3: world.mail.setRunning(false); break;
        case 4: world.mail.setTimesOut(true); break;
        // The refusal is tied to this exact text, so it takes effect only if the reader asks for
        // the script with its default limit.
        case 5: world.engine->refuseToMake(MailReader::inboxScript()); break;
        case 6: world.engine->setUnavailable(UnavailableScriptEngine::error()); break;
        }
        const MailReading reading = world.read();
        QCOMPARE(int(reading.availability), availability);
        // Just the case without scripting passes on a reason, the engine's own message; the others
        // leave it empty.
        QCOMPARE(reading.reason, state == 6 ? UnavailableScriptEngine::error().message : QString());
        if (keeps) {
            QVERIFY(!reading.unread);
            QVERIFY(!reading.messages);
        } else {
            QCOMPARE(reading.unread, std::optional<int>(0));
            QCOMPARE(reading.messages, std::optional<QList<MailMessage>>(QList<MailMessage>()));
        }
        QCOMPARE(world.engine->ran().contains(MailReader::inboxScript()), sent);
    }

    void staleScriptIsCompiledAgainOnce()
    {
        World world;
        QVERIFY(world.read().messages.has_value());
        // The first read compiled the script and kept it; from here its next run fails as out of
        // date.
        world.engine->expireOnce(MailReader::inboxScript());
        const MailReading stale = world.read();
        QCOMPARE(stale.availability, MailAvailability::Ready);
        // The read that meets the expired script does not try again itself. It returns Ready
        // without values, and the following read compiles afresh.
        QVERIFY(!stale.messages);
        QCOMPARE(world.read().messages->size(), 2);
        QCOMPARE(world.read().messages->size(), 2);
        // Four reads and two compilations: one for the first read, one after the expiry, and the
        // last read uses the renewed script.
        QCOMPARE(world.engine->compiled().count(MailReader::inboxScript()), 2);
    }

    void actions()
    {
        World world;
        world.reader->markAllReadInMail();
        // The id is parsed as a whole number before it goes into the script, so "+42" is sent as
        // 42.
        world.reader->openMessage(QStringLiteral("+42"));
        // Not a number, so no message can be looked up; the reader just brings Mail forward, which
        // is the first of the two "activate" entries below.
        world.reader->openMessage(QStringLiteral("abc"));
        world.reader->openMail();
        // The calls above return before their scripts have run, so comparing without this wait
        // could see a shorter list.
        QVERIFY(world.actionsRan(4));
        QCOMPARE(world.mail.actions(), (QStringList{"mark all read", "open 42", "activate", "activate"}));
        QVERIFY(world.mail.inbox().first().isRead);
        // Every action but marking all read starts Mail first.
        QCOMPARE(world.applications->opened(), QStringList(3, kMail));
        // The next read agrees with the marking: the one unread message of the World is now read.
        QCOMPARE(world.read().unread, std::optional<int>(0));
    }

    void actionsWithoutMail()
    {
        World world;
        world.applications->setRunning(kMail, false);
        // Mail is installed but closed, and marking must not start it: no script is sent.
        world.reader->markAllReadInMail();
        world.applications->setInstalled(kMail, false);
        world.reader->launchMail();
        world.reader->openMail();
        // Nothing is started; the activate script is still sent, and Mail does not answer it.
        QVERIFY(QTest::qWaitFor([&] { return world.engine->ran().size() == 1; }, 5000));
        QCOMPARE(world.engine->ran(), QStringList{MailReader::activateScript()});
        QVERIFY(world.applications->opened().isEmpty());
        QVERIFY(world.mail.actions().contains(QStringLiteral("activate")));
    }

    void compose()
    {
        World world;
        // No address still opens a new message, with a bare mailto: link.
        world.reader->compose(QString());
        world.reader->compose(QStringLiteral("lea@example.org"));
        // Text with a space in it is not taken as an address and opens nothing, so three calls
        // leave two links.
        world.reader->compose(QStringLiteral("two words"));
        QCOMPARE(world.opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:")), QUrl(QStringLiteral("mailto:lea@example.org"))}));
    }

    // A new message goes out only where the desktop names an application for "mailto:" links, as
    // its default applications say; without one the reader says nothing was opened.
    void composeAsksTheDesktopForAMailClient()
    {
        QTemporaryDir data;
        QTemporaryDir config;
        // The desktop's search paths are pointed at empty temporary directories, and the "none"
        // ones do not exist, so the applications installed on the machine cannot answer. The
        // variables are not put back, so a case added after this one would run with them.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("XDG_DATA_DIRS", data.filePath("none").toUtf8());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", config.filePath("none").toUtf8());
        QList<QUrl> opened;
        // hasMailClient is left out on purpose of the case: the reader then falls back on its own
        // look at the desktop, which World replaces with a fixed yes.
        MailReader reader({.engine = std::make_shared<FakeScriptEngine>(),
                           .applications = std::make_shared<FakeScriptedApplications>(),
                           .openUrl = [&](const QUrl& url) { opened.append(url); }});

        // With no application for the links, the result is false and openUrl is not called.
        QVERIFY(!reader.compose(QString()));
        QVERIFY(opened.isEmpty());

        QVERIFY(QDir(data.path()).mkpath("applications"));
        QFile entry(data.filePath("applications/mailer.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // The MimeType line is what claims mailto: links. No default is written in the
        // configuration directory, so an application that merely declares the scheme is enough.
        entry.write("[Desktop Entry]\nType=Application\nName=Mailer\nExec=true %u\nMimeType=x-scheme-handler/mailto;\n");
        // Closing writes the buffered text to disk; before that the reader could find an empty
        // entry.
        entry.close();
        // The same reader now answers yes, so it looks again at each call and does not remember
        // the earlier no.
        QVERIFY(reader.compose(QString()));
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:"))});
    }
};

// The core application made here provides the event loop that the waits for reads and queued
// actions run on, without needing a display.
QTEST_GUILESS_MAIN(TestMailReader)
#include "tst_mailreader.moc"
