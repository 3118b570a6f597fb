#include "TodoTestFiles.h"
#include "modules/todo/TodoPersistence.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

using namespace zarn;
using namespace zarn::test;

namespace {

// Upper case on purpose: ids are written in upper case, and encodedLayout compares them byte for
// byte.
const QString kListId = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
// Holds letters as well as digits, so that the row with the lower-cased id really differs from it.
const QString kTaskId = QStringLiteral("A1B2C3D4-0000-4000-8000-0000000000AB");

// Reads an ISO text that carries its zone, with or without a fraction of a second. A text that
// does not parse gives an invalid QDateTime and no test failure here, so a typing mistake shows up
// later as a puzzling mismatch.
QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC(); }

// A document of one list holding one task whose members are given.
QByteArray withTask(const QByteArray& taskMembers)
{
    // The members go in as they are, unchecked, so a row can pass wrong types, leave out a
    // required member or name one twice. The list has no selectedListID beside it, which decoding
    // accepts.
    return "{\"version\": 1, \"lists\": [{\"id\": \"" + kListId.toLatin1()
           + "\", \"name\": \"L\", \"tasks\": [{" + taskMembers + "}]}]}";
}

// The task that kBase must decode to; change both together. Star, note, due and completion date
// keep their defaults, and the rows about null, unknown or dropped members rely on that.
TodoTask plainTask()
{
    TodoTask task;
    task.id = QUuid(kTaskId);
    task.title = QStringLiteral("T");
    task.createdAt = utc("2031-05-03T14:22:10Z");
    return task;
}

// Must stay below kTaskId: objects in one source file are initialised in the order they are
// defined, and this one is built from that string. It ends without a comma because rows append
// their own, as in kBase + ", \"note\": 3".
const QByteArray kBase = "\"id\": \"" + kTaskId.toLatin1() + "\", \"title\": \"T\", \"createdAt\": \"2031-05-03T14:22:10Z\"";

// A document in which a lost or swapped field shows up: one task with its optional members set,
// one without, a list with an empty name and a selection that is not the first list. The instants
// are whole seconds, since encoding drops fractions and the round trip would otherwise come back
// unequal.
TodoDocument sampleDocument()
{
    TodoTask full;
    full.id = QUuid(kTaskId);
    full.title = QStringLiteral("Écrire \"la\" lettre\\ 🙂");
    // Line feed, tab and U+0001 have to be escaped inside a JSON string, while the slash may stand
    // as it is; the note must come back with each of them.
    full.note = QStringLiteral("ligne 1\nligne 2\t\u0001 / fin");
    full.isImportant = true;
    full.due = TodoDay{2031, 5, 4};
    full.createdAt = utc("2031-05-03T14:22:10Z");
    full.completedAt = utc("2031-05-04T08:00:00Z");
    TodoTask bare = TodoTask::make(QStringLiteral("bare"), utc("1999-12-31T23:59:59Z"));
    TodoDocument document;
    document.lists = {TodoList{QUuid(kListId), QStringLiteral("Maison"), {full, bare}},
                      TodoList::make(QString()), TodoList::make(QStringLiteral("Travail"))};
    // The third list, not the first: a selection that cannot be matched falls back to the first
    // list, so selecting that one would hide a lost selection.
    document.selectedListID = document.lists[2].id;
    return document;
}

} // namespace

class TestTodoPersistence : public QObject {
    Q_OBJECT
private slots:
    void versionRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<qint64>>("sourceVersion"); // none: the failure below
        QTest::addColumn<TodoDecodeFailure>("failure");
        // Failures are compared whole, version number included, so an unreadable one must carry 0
        // and an unsupported one the number that was found.
        const TodoDecodeFailure unreadable{TodoDecodeFailure::Kind::Unreadable, 0};
        auto unsupported = [](qint64 v) { return TodoDecodeFailure{TodoDecodeFailure::Kind::Unsupported, v}; };
        const std::optional<qint64> fails;
        QTest::newRow("empty file") << QByteArray() << fails << unreadable;
        QTest::newRow("not JSON") << QByteArray("{\"version\": 1,") << fails << unreadable;
        QTest::newRow("top level array") << QByteArray("[]") << fails << unreadable;
        QTest::newRow("no version") << QByteArray("{\"lists\": []}") << fails << unreadable;
        QTest::newRow("null version") << QByteArray("{\"version\": null, \"lists\": []}") << fails << unreadable;
        QTest::newRow("version as text") << QByteArray("{\"version\": \"1\", \"lists\": []}") << fails << unreadable;
        QTest::newRow("version true") << QByteArray("{\"version\": true, \"lists\": []}") << fails << unreadable;
        // Must not be cut down to 1, which would make the document pass as version 1.
        QTest::newRow("fractional version") << QByteArray("{\"version\": 1.5, \"lists\": []}") << fails << unreadable;
        // 9223372036854775808 is 2^63, one more than a qint64 can hold. It has to be refused
        // before a conversion, not wrapped to a negative number and reported as unsupported.
        QTest::newRow("version beyond 64 bits")
            << QByteArray("{\"version\": 9223372036854775808, \"lists\": []}") << fails << unreadable;
        // A whole number below 1 is a version the reader understands but does not support, so the
        // failure names it.
        QTest::newRow("version 0") << QByteArray("{\"version\": 0, \"lists\": []}") << fails << unsupported(0);
        // Fixes the order of the checks: "lists": 4 would be unreadable by itself, yet the result
        // is Unsupported with -3, so the version is judged before the lists are looked at.
        QTest::newRow("negative version, even with bad lists")
            << QByteArray("{\"version\": -3, \"lists\": 4}") << fails << unsupported(-3);
        // 1.0 has a whole value and counts as version 1, unlike 1.5 above. The failure column is a
        // mere filler in rows that decode, as versionRules does not compare it there.
        QTest::newRow("integral double") << QByteArray("{\"version\": 1.0, \"lists\": []}")
                                         << std::optional<qint64>(1) << unreadable;
        // A newer document is read as far as it is understood: the unknown "theme" is passed over
        // and sourceVersion keeps the 3, while the decoded document itself says version 1.
        QTest::newRow("newer version with more members")
            << QByteArray("{\"version\": 3, \"lists\": [], \"theme\": {\"a\": 1}}") << std::optional<qint64>(3)
            << unreadable;
        // "lists" is required. Missing or null is unreadable, whereas an empty array is accepted
        // and repaired, so damage is not mistaken for an empty document.
        QTest::newRow("no lists") << QByteArray("{\"version\": 1}") << fails << unreadable;
        QTest::newRow("null lists") << QByteArray("{\"version\": 1, \"lists\": null}") << fails << unreadable;
        QTest::newRow("lists of numbers") << QByteArray("{\"version\": 1, \"lists\": [1]}") << fails << unreadable;
    }
    void versionRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<qint64>, sourceVersion);
        QFETCH(TodoDecodeFailure, failure);
        const auto decoded = todoJson::decode(json);
        if (sourceVersion) {
            // QVERIFY leaves the function when it fails, so the dereferences below are reached
            // just when there is a value.
            QVERIFY(decoded.has_value());
            QCOMPARE(decoded->sourceVersion, *sourceVersion);
            QCOMPARE(decoded->document.version, 1);
            QCOMPARE(decoded->document.lists.size(), 1); // an empty document is repaired
            QCOMPARE(decoded->document.lists[0].name, QStringLiteral("Tâches"));
            // The selection must point at the list the repair has added, or the document would
            // select nothing.
            QCOMPARE(decoded->document.selectedListID, decoded->document.lists[0].id);
        } else {
            QVERIFY(!decoded.has_value());
            QCOMPARE(decoded.error(), failure);
        }
    }

    void taskMembers_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<std::optional<TodoTask>>("expected"); // none: the file is unreadable
        const std::optional<TodoTask> unreadable;
        // Applies one change to a copy of plainTask, so a row names just the member it is about
        // and the rest is checked against the defaults.
        auto with = [](auto change) {
            TodoTask task = plainTask();
            change(task);
            return std::optional(task);
        };
        QTest::newRow("plain") << kBase << std::optional(plainTask());
        // Hex digits are read in either case, and the id equals the upper-case one because a QUuid
        // holds the value and not its spelling.
        QTest::newRow("lower-case id") << QByteArray("\"id\": \"" + kTaskId.toLower().toLatin1() + "\", \"title\": \"T\", \"createdAt\": \"2031-05-03T14:22:10Z\"")
                                       << std::optional(plainTask());
        QTest::newRow("unknown member ignored") << kBase + ", \"colour\": \"red\"" << std::optional(plainTask());
        // The missing title is what fails here, not the missing creation date: the row "no
        // creation date" decodes without one.
        QTest::newRow("no title") << QByteArray("\"id\": \"" + kTaskId.toLatin1() + "\"") << unreadable;
        // kBase already has a title, so this names the member twice. The later one is read, and
        // the null replaces "T" instead of being ignored.
        QTest::newRow("null title") << kBase + ", \"title\": null" << unreadable;
        QTest::newRow("no id") << QByteArray("\"title\": \"T\"") << unreadable;
        // QUuid by itself takes an id in braces. The file format is stricter, so the reader cannot
        // leave the check of the form to QUuid alone.
        QTest::newRow("id in braces") << QByteArray("\"id\": \"{" + kTaskId.toLatin1() + "}\", \"title\": \"T\"") << unreadable;
        QTest::newRow("id too short") << QByteArray("\"id\": \"A1B2C3D4-0000-4000-8000-0000000000A\", \"title\": \"T\"") << unreadable;
        QTest::newRow("id with a non-hex digit") << QByteArray("\"id\": \"G1B2C3D4-0000-4000-8000-0000000000AB\", \"title\": \"T\"") << unreadable;
        QTest::newRow("numeric note") << kBase + ", \"note\": 3" << unreadable;
        // For an optional member null means the same as leaving it out, but a value of the wrong
        // type, as in the row above, makes the whole file unreadable.
        QTest::newRow("null note") << kBase + ", \"note\": null" << std::optional(plainTask());
        QTest::newRow("star as text") << kBase + ", \"isImportant\": \"yes\"" << unreadable;
        QTest::newRow("star") << kBase + ", \"isImportant\": true" << with([](TodoTask& t) { t.isImportant = true; });
        // Month and day are read without leading zeros too, though encoding writes them with two
        // digits.
        QTest::newRow("due") << kBase + ", \"due\": \"2031-5-3\"" << with([](TodoTask& t) { t.due = TodoDay{2031, 5, 3}; });
        // A due day is forgiving: text that does not parse, a number or an object just leaves the
        // task without one. Creation and completion dates are strict, and a bad one there refuses
        // the file.
        QTest::newRow("due that does not parse") << kBase + ", \"due\": \"soon\"" << std::optional(plainTask());
        QTest::newRow("numeric due") << kBase + ", \"due\": 20310503" << std::optional(plainTask());
        QTest::newRow("due as object") << kBase + ", \"due\": {\"y\": 1}" << std::optional(plainTask());
        // Without a creation date the task gets 1970-01-01T00:00:00Z, a fixed value, so reading
        // the same file twice gives equal documents.
        QTest::newRow("no creation date")
            << QByteArray("\"id\": \"" + kTaskId.toLatin1() + "\", \"title\": \"T\"")
            << with([](TodoTask& t) { t.createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC); });
        // Without a zone the instant would depend on the machine that reads it, so the text is
        // refused and not taken as local time.
        QTest::newRow("creation date without zone")
            << QByteArray("\"id\": \"" + kTaskId.toLatin1() + "\", \"title\": \"T\", \"createdAt\": \"2031-05-03T14:22:10\"")
            << unreadable;
        // Well formed but not a day of the calendar; it must not roll over to 2 March.
        QTest::newRow("creation date on 30 February")
            << QByteArray("\"id\": \"" + kTaskId.toLatin1() + "\", \"title\": \"T\", \"createdAt\": \"2031-02-30T14:22:10Z\"")
            << unreadable;
        QTest::newRow("creation date as a number")
            << QByteArray("\"id\": \"" + kTaskId.toLatin1() + "\", \"title\": \"T\", \"createdAt\": 1000") << unreadable;
        QTest::newRow("completion date that is no date") << kBase + ", \"completedAt\": \"yesterday\"" << unreadable;
        // 16:22:10 at +02:00 is 14:22:10 in UTC. The comparison is between instants, so the offset
        // itself need not survive.
        QTest::newRow("completion date with an offset")
            << kBase + ", \"completedAt\": \"2031-05-03T16:22:10+02:00\""
            << with([](TodoTask& t) { t.completedAt = utc("2031-05-03T14:22:10Z"); });
        // Reading keeps the fraction, here .25 as 250 ms, although writing cuts it off. Files with
        // fractions are therefore still read exactly.
        QTest::newRow("completion date with a fraction")
            << kBase + ", \"completedAt\": \"2031-05-03T14:22:10.25Z\""
            << with([](TodoTask& t) { t.completedAt = utc("2031-05-03T14:22:10.250Z"); });
        // Hour 24 would have to mean midnight of the following day; the reader refuses it rather
        // than move the date.
        QTest::newRow("completion date with an hour 24") << kBase + ", \"completedAt\": \"2031-05-03T24:00:00Z\"" << unreadable;
        // The pattern must match up to the end of the text, not just at its start.
        QTest::newRow("completion date with trailing text") << kBase + ", \"completedAt\": \"2031-05-03T14:22:10Zx\"" << unreadable;
        QTest::newRow("null completion date") << kBase + ", \"completedAt\": null" << std::optional(plainTask());
    }
    void taskMembers()
    {
        QFETCH(QByteArray, members);
        QFETCH(std::optional<TodoTask>, expected);
        const auto decoded = todoJson::decode(withTask(members));
        // Compared first, because on a mismatch QCOMPARE returns and the value below is not
        // touched. With both sides empty the row is done: which failure it was is left to
        // versionRules.
        QCOMPARE(decoded.has_value(), expected.has_value());
        // value(0) gives a default task when the list is empty, so a lost task ends as a failed
        // comparison and not as an index out of range.
        if (expected)
            QCOMPARE(decoded->document.lists[0].tasks.value(0), *expected);
    }

    void listAndDocumentMembers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QUuid>("selected");
        const QByteArray id = kListId.toLatin1();
        const QByteArray other = "11111111-2222-3333-4444-555555555555";
        // An id is enough for a list: the name becomes empty and the tasks none. With no
        // selectedListID at all, the first list is selected.
        QTest::newRow("list without name and tasks")
            << "{\"version\": 1, \"lists\": [{\"id\": \"" + id + "\"}]}" << true << QString() << QUuid(kListId);
        QTest::newRow("numeric name") << "{\"version\": 1, \"lists\": [{\"id\": \"" + id + "\", \"name\": 3}]}" << false
                                      << QString() << QUuid();
        // Left out, the tasks are an empty list; present with the wrong type, they make the file
        // unreadable.
        QTest::newRow("tasks as object") << "{\"version\": 1, \"lists\": [{\"id\": \"" + id + "\", \"tasks\": {}}]}"
                                         << false << QString() << QUuid();
        QTest::newRow("null selection selects the first")
            << "{\"version\": 1, \"selectedListID\": null, \"lists\": [{\"id\": \"" + id + "\", \"name\": \"A\"}, {\"id\": \""
                   + other + "\"}]}"
            << true << QStringLiteral("A") << QUuid(kListId);
        // A well-formed id that matches no list is repaired to the first one. The row "malformed
        // selection" shows the other side: text that is no id at all refuses the file.
        QTest::newRow("selection of no list selects the first")
            << "{\"version\": 1, \"selectedListID\": \"" + other + "\", \"lists\": [{\"id\": \"" + id + "\", \"name\": \"A\"}]}"
            << true << QStringLiteral("A") << QUuid(kListId);
        // Shows that the repair leaves a valid selection alone. The name column still tells the
        // first list's name, "A", since that is the list the test looks at.
        QTest::newRow("selection of the second list stays")
            << "{\"version\": 1, \"selectedListID\": \"" + other + "\", \"lists\": [{\"id\": \"" + id + "\", \"name\": \"A\"}, {\"id\": \""
                   + other + "\"}]}"
            << true << QStringLiteral("A") << QUuid(other);
        QTest::newRow("malformed selection") << QByteArray("{\"version\": 1, \"selectedListID\": \"x\", \"lists\": []}") << false
                                             << QString() << QUuid();
    }
    void listAndDocumentMembers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(QString, name);
        QFETCH(QUuid, selected);
        const auto decoded = todoJson::decode(json);
        QCOMPARE(decoded.has_value(), readable);
        if (readable) {
            QCOMPARE(decoded->document.lists[0].name, name);
            // Holds for the readable rows because none of them gives the first list a task; a new
            // row with tasks would need a column of its own.
            QVERIFY(decoded->document.lists[0].tasks.isEmpty());
            QCOMPARE(decoded->document.selectedListID, selected);
        }
    }

    void roundTripKeepsEveryField()
    {
        const TodoDocument document = sampleDocument();
        const QByteArray bytes = todoJson::encode(document);
        const auto decoded = todoJson::decode(bytes);
        QVERIFY(decoded.has_value());
        QCOMPARE(decoded->document, document);
        // Encoding what was decoded must give the same bytes. Otherwise saving an unchanged
        // document would alter the file.
        QCOMPARE(todoJson::encode(decoded->document), bytes);
    }

    void encodedLayout()
    {
        TodoTask task = plainTask();
        // Year 7 shows the padding: it has to come out as 0007-03-09, four digits for the year and
        // two each for month and day.
        task.due = TodoDay{7, 3, 9};
        TodoDocument document{1, {TodoList{QUuid(kListId), QStringLiteral("L"), {task}}, TodoList{QUuid(kTaskId), {}, {}}},
                              QUuid(kListId)};
        // Compared byte for byte, spaces and final newline included. Members stand in alphabetical
        // order, a list without tasks is [] on one line, and empty or false values are still
        // written. A date that is not set is left out: the task has no completedAt here.
        const QByteArray expected = R"({
  "lists" : [
    {
      "id" : "6F9619FF-8B86-D011-B42D-00C04FC964FF",
      "name" : "L",
      "tasks" : [
        {
          "createdAt" : "2031-05-03T14:22:10Z",
          "due" : "0007-03-09",
          "id" : "A1B2C3D4-0000-4000-8000-0000000000AB",
          "isImportant" : false,
          "note" : "",
          "title" : "T"
        }
      ]
    },
    {
      "id" : "A1B2C3D4-0000-4000-8000-0000000000AB",
      "name" : "",
      "tasks" : []
    }
  ],
  "selectedListID" : "6F9619FF-8B86-D011-B42D-00C04FC964FF",
  "version" : 1
}
)";
        QCOMPARE(todoJson::encode(document), expected);
    }

    void instantsAreWrittenInWholeUtcSeconds_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QByteArray>("text");
        // Cut off, not rounded: .999 still gives second 10 and not 11.
        QTest::newRow("fraction dropped") << utc("2031-05-03T14:22:10.999Z") << QByteArray("2031-05-03T14:22:10Z");
        // Paris is two hours ahead of UTC in May, so 16:22:10 there must be written as 14:22:10Z.
        QTest::newRow("local time in UTC") << QDateTime(QDate(2031, 5, 3), QTime(16, 22, 10), QTimeZone("Europe/Paris"))
                                           << QByteArray("2031-05-03T14:22:10Z");
        QTest::newRow("epoch") << QDateTime::fromSecsSinceEpoch(0, Qt::UTC) << QByteArray("1970-01-01T00:00:00Z");
        // Half a second before the epoch is -500 ms, which belongs to second -1. Dividing towards
        // zero would give second 0 and write 1970-01-01T00:00:00Z, later than the instant itself.
        QTest::newRow("before the epoch") << utc("1969-12-31T23:59:59.500Z") << QByteArray("1969-12-31T23:59:59Z");
        QTest::newRow("leap day") << utc("2000-02-29T00:00:00Z") << QByteArray("2000-02-29T00:00:00Z");
        // -62167219200 s is the first second of the ISO year 0000. QDate has no year 0 and counts
        // this one as -1, so the year cannot be printed as Qt gives it.
        QTest::newRow("year zero") << QDateTime::fromSecsSinceEpoch(-62167219200, Qt::UTC)
                                   << QByteArray("0000-01-01T00:00:00Z");
    }
    void instantsAreWrittenInWholeUtcSeconds()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QByteArray, text);
        QCOMPARE(todoJson::dateTimeText(instant), text);
        const auto back = todoJson::parseDateTime(QString::fromLatin1(text));
        QVERIFY(back.has_value());
        // Rounds down to the whole second, before 1970 too. The remainder is made non-negative
        // first: for -500 ms, -500 % 1000 is -500, plus 1000 is 500, and -500 - 500 gives -1000
        // ms, second -1. The plain remainder would give 0.
        QCOMPARE(back->toSecsSinceEpoch(), QDateTime::fromMSecsSinceEpoch(
                                               instant.toMSecsSinceEpoch() - ((instant.toMSecsSinceEpoch() % 1000 + 1000) % 1000))
                                               .toSecsSinceEpoch());
    }

    // Load and save on disk

    void missingFile()
    {
        TodoFolder folder;
        QCOMPARE(TodoPersistence(folder.file).load(), TodoLoadResult(TodoMissing{}));
        // Loading must leave no trace: the folder is made by a save, not by looking for the file.
        QVERIFY(!QFileInfo::exists(folder.folder));
    }

    void unreadableFilesAreSetAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray("[]");
        // An unsupported version is treated on disk like damage: the file is set aside and not
        // read in part.
        QTest::newRow("version 0") << QByteArray("{\"version\": 0, \"lists\": []}");
        QTest::newRow("task without title") << withTask("\"id\": \"" + kTaskId.toLatin1() + "\"");
        // The bytes ff and fe do not occur in UTF-8, so this file is no valid JSON text even
        // though its structure looks right.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"version\": 1, \"lists\": [{\"id\": \"\xff\xfe\"}]}");
    }
    void unreadableFilesAreSetAside()
    {
        QFETCH(QByteArray, bytes);
        TodoFolder folder;
        folder.write(bytes);
        const TodoLoadResult result = TodoPersistence(folder.file).load();
        const auto* aside = std::get_if<TodoSetAside>(&result);
        // Two things can be missing: the result may hold another alternative, which makes the
        // pointer null, or the move may have failed, which leaves the location empty.
        QVERIFY(aside && aside->location);
        // The name must end right after the digits. A suffix such as -2 is added when a name is
        // taken, which cannot be the case in a new folder.
        QVERIFY(QRegularExpression(QStringLiteral("/Zarn\\+/todo-illisible-\\d+\\.json$")).match(*aside->location).hasMatch());
        // The copy stands alone, so the file was moved and not copied, and its place is free for
        // the next save.
        QCOMPARE(folder.entries(), QStringList{QFileInfo(*aside->location).fileName()});
        QCOMPARE(folder.read(QFileInfo(*aside->location).fileName()), bytes);
    }

    void aFolderInPlaceOfTheFileIsSetAside()
    {
        TodoFolder folder;
        // Makes a folder that bears the name of the file itself, which exists but cannot be read
        // as one.
        QDir().mkpath(folder.file);
        const TodoLoadResult result = TodoPersistence(folder.file).load();
        const auto* aside = std::get_if<TodoSetAside>(&result);
        QVERIFY(aside && aside->location);
        QVERIFY(!QFileInfo::exists(folder.file));
    }

    // A second unreadable file within the same second used to replace the first copy (or stay in
    // the way of every later save): it now takes the next free name, and both copies survive.
    void setAsideNeverReplacesAnEarlierCopy()
    {
        TodoFolder folder;
        folder.write("first", QStringLiteral("todo-illisible-1700000000.json"));
        folder.write("second", QStringLiteral("todo-illisible-1700000000-2.json"));
        folder.write("third");
        const TodoPersistence persistence(folder.file);
        // The time is passed in to force the clash. The plain name and -2 are taken, so the search
        // must go on to -3; the checks after it show that the two earlier copies kept their bytes.
        QCOMPARE(persistence.setAside(QStringLiteral("illisible"), 1700000000),
                 folder.folder + QStringLiteral("/todo-illisible-1700000000-3.json"));
        QCOMPARE(folder.read(QStringLiteral("todo-illisible-1700000000.json")), QByteArray("first"));
        QCOMPARE(folder.read(QStringLiteral("todo-illisible-1700000000-2.json")), QByteArray("second"));
        QCOMPARE(folder.read(QStringLiteral("todo-illisible-1700000000-3.json")), QByteArray("third"));
        QVERIFY(!QFileInfo::exists(folder.file));
    }

    void setAsideThatCannotMoveLeavesTheFile()
    {
        TodoFolder folder;
        folder.write("garbage");
        auto files = std::make_shared<TodoTestFiles>();
        // Makes the move fail without playing with permissions, which would have no effect for a
        // user such as root.
        files->failMove = true;
        QCOMPARE(TodoPersistence(folder.file, files).load(), TodoLoadResult(TodoSetAside{std::nullopt}));
        QCOMPARE(folder.read(), QByteArray("garbage"));
        QCOMPARE(folder.entries(), QStringList{"todo.json"});
    }

    void newerVersionIsBackedUpOnce()
    {
        TodoFolder folder;
        const QByteArray original = "{\"version\": 3, \"lists\": [], \"extra\": [1, 2]}";
        folder.write(original);
        TodoPersistence persistence(folder.file);
        const TodoLoadResult first = persistence.load();
        const auto* loaded = std::get_if<TodoLoaded>(&first);
        QVERIFY(loaded);
        QCOMPARE(loaded->decoded.sourceVersion, 3);
        // Empty means that the backup is already on disk and a save has nothing to make up for.
        QVERIFY(loaded->owedBackup.isEmpty());
        QCOMPARE(folder.read(QStringLiteral("todo-v3-sauvegarde.json")), original);

        // Loading it again finds its copy and makes no other.
        QVERIFY(std::holds_alternative<TodoLoaded>(persistence.load()));
        // The outer parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(folder.entries(), (QStringList{"todo-v3-sauvegarde.json", "todo.json"}));

        // Another version-3 file used to find the backup name taken and go without a copy: its
        // copy now takes the next free name, and the first backup stays as it was.
        const QByteArray other = "{\"version\": 3, \"lists\": [], \"changed\": true}";
        folder.write(other);
        QVERIFY(std::holds_alternative<TodoLoaded>(persistence.load()));
        QCOMPARE(folder.read(QStringLiteral("todo-v3-sauvegarde.json")), original);
        QCOMPARE(folder.read(QStringLiteral("todo-v3-sauvegarde-2.json")), other);

        // The document comes from the first load, but the file now holds the other one. The save
        // may replace it, since the second load has put those bytes into a backup.
        QVERIFY(persistence.save(loaded->decoded.document));
        const QByteArray saved = folder.read();
        QVERIFY(saved.contains("\"version\" : 1"));
        // Members the reader does not know are dropped by a save. From here on they survive in the
        // backups alone, hence the comparison of whole bytes above.
        QVERIFY(!saved.contains("extra") && !saved.contains("changed"));
    }

    void versionOneMakesNoBackup()
    {
        TodoFolder folder;
        folder.write("{\"version\": 1, \"lists\": []}");
        const TodoLoadResult result = TodoPersistence(folder.file).load();
        QVERIFY(std::holds_alternative<TodoLoaded>(result));
        QCOMPARE(std::get<TodoLoaded>(result).decoded.sourceVersion, 1);
        // The backup is for what a save would lose; a version 1 file with no repeated member gets
        // none.
        QCOMPARE(folder.entries(), QStringList{"todo.json"});
    }

    // When the one-time backup of a newer file failed, the next save used to rewrite the file as
    // version 1 and lose what only the newer version held. Now the save refuses until the backup
    // can be made.
    void newerFileIsNotReplacedWithoutItsBackup()
    {
        TodoFolder folder;
        const QByteArray original = "{\"version\": 2, \"lists\": [], \"future\": 1}";
        folder.write(original);
        auto files = std::make_shared<TodoTestFiles>();
        files->failCopy = true;
        TodoPersistence persistence(folder.file, files);
        const TodoLoadResult result = persistence.load();
        const auto* loaded = std::get_if<TodoLoaded>(&result);
        QVERIFY(loaded);
        // The load still succeeds and the document can be shown; owedBackup names the copy that
        // has yet to be made.
        QCOMPARE(loaded->owedBackup, folder.folder + QStringLiteral("/todo-v2-sauvegarde.json"));

        QVERIFY(!persistence.save(loaded->decoded.document));
        QCOMPARE(folder.read(), original);
        // The refusal must come before a write is started, not after a new file has been written
        // and thrown away.
        QCOMPARE(files->writes.load(), 0);

        files->failCopy = false;
        // The save itself makes the owed backup and then replaces the file; no new load is needed.
        QVERIFY(persistence.save(loaded->decoded.document));
        QCOMPARE(folder.read(QStringLiteral("todo-v2-sauvegarde.json")), original);
        QVERIFY(folder.read().contains("\"version\" : 1"));
    }

    void saveCreatesTheFolderAndLoadsBackEqual()
    {
        TodoFolder folder;
        const TodoDocument document = sampleDocument();
        // Saving and loading use separate objects, so what is compared has come from the disk and
        // not from a state kept in memory.
        QVERIFY(TodoPersistence(folder.file).save(document));
        const TodoLoadResult result = TodoPersistence(folder.file).load();
        QCOMPARE(result, TodoLoadResult(TodoLoaded{TodoDecoded{document, 1}, {}}));
    }

    // The tasks are the user's text: todo.json was written 0644, readable by every user of the
    // machine. A new file is the user's alone, and so is one found open to others at the next save.
    void theFileIsTheUsersAlone()
    {
        // The mask belongs to the process. With 022 a file created with default permissions ends
        // as 0644, so 0600 below must come from the save and not from a strict mask of whoever
        // runs the test.
        const mode_t mask = ::umask(022);
        TodoFolder folder;
        const TodoPersistence persistence(folder.file);
        // Gives 0777 when the file cannot be looked at, so a missing file cannot pass for one with
        // mode 0600.
        const auto modeOf = [&folder] {
            struct stat info{};
            return ::stat(QFile::encodeName(folder.file).constData(), &info) == 0 ? (info.st_mode & 0777) : 0777u;
        };
        TodoDocument document = TodoDocument::starting();
        QVERIFY(persistence.save(document));
        QCOMPARE(modeOf(), 0600u);
        // Opens the file to others as an older one might be; the next save has to narrow it again,
        // not carry the mode over.
        QCOMPARE(::chmod(QFile::encodeName(folder.file).constData(), 0644), 0);
        // Changes the document, so that the second save has new bytes to write.
        document.lists[0].tasks.append(TodoTask::make(QStringLiteral("one"), QDateTime::fromSecsSinceEpoch(0, Qt::UTC)));
        QVERIFY(persistence.save(document));
        QCOMPARE(modeOf(), 0600u);
        ::umask(mask);
    }

    // A todo.json that links into a synced folder: saves write through the link, keep the file's
    // permissions, and the next save knows the file it wrote (no false conflict copy).
    void aLinkedFileIsWrittenThroughTheLink()
    {
        TodoFolder folder;
        const QString synced = folder.root.filePath(QStringLiteral("synced/todo.json"));
        QDir().mkpath(QFileInfo(synced).absolutePath());
        QFile target(synced);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(todoJson::encode(TodoDocument::starting()));
        target.close();
        QCOMPARE(::chmod(QFile::encodeName(synced).constData(), 0600), 0);
        QDir().mkpath(folder.folder);
        // The first argument is where the link leads, the second the link to be made.
        QVERIFY(QFile::link(synced, folder.file));

        const TodoPersistence persistence(folder.file);
        const TodoLoadResult result = persistence.load();
        QVERIFY(std::holds_alternative<TodoLoaded>(result));
        TodoDocument document = std::get<TodoLoaded>(result).decoded.document;
        // Two saves are needed. The second one compares the file with what the first noted about
        // it; had that described the link and not its target, it would see a foreign change and
        // leave a conflict copy, which the check of the entries would catch.
        for (const QString& title : {QStringLiteral("one"), QStringLiteral("two")}) {
            document.lists[0].tasks.append(TodoTask::make(title, QDateTime::fromSecsSinceEpoch(0, Qt::UTC)));
            QVERIFY(persistence.save(document));
        }
        QVERIFY(QFileInfo(folder.file).isSymLink());
        QCOMPARE(folder.entries(), QStringList{"todo.json"});
        struct stat info{};
        QCOMPARE(::stat(QFile::encodeName(synced).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        QFile written(synced);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Read from the target's own path, so the check does not depend on the link.
        QCOMPARE(todoJson::decode(written.readAll())->document, document);
    }

    // A sync tool that puts the very bytes last written back in place (a new file, a new time)
    // changes nothing that could be lost: no copy is made.
    void theSameBytesPutBackAreNoConflict()
    {
        TodoFolder folder;
        const TodoPersistence persistence(folder.file);
        TodoDocument document = TodoDocument::starting();
        QVERIFY(persistence.save(document));
        // Writes the same bytes again from outside the persistence, after its save has noted the
        // file. Content must decide here, not the time or identity of the file.
        folder.write(folder.read());
        document.lists[0].name = QStringLiteral("renamed");
        QVERIFY(persistence.save(document));
        QCOMPARE(folder.entries(), QStringList{"todo.json"});
    }

    // A file another program put in place while a save was writing its bytes (a large document
    // takes long to write and flush) used to be replaced with no copy; once looked for again just
    // before the rename, one that landed between that look and the rename still was, in 1 to 4 %
    // of landings. The old file now leaves in the very step that puts the new one in, and is kept
    // when it is not the one looked at.
    void aFileThatLandsDuringTheWriteIsKept_data()
    {
        QTest::addColumn<bool>("fileBefore");
        QTest::addColumn<QByteArray>("landing");
        QTest::addColumn<QString>("copy");
        // Gives six rows, three kinds of landing file with and without a file before. The kind
        // decides the name of the copy: a conflict for the same version, a version backup for a
        // newer one, an unreadable one for damaged bytes. The unknown member "theirs" marks the
        // bytes as foreign without hindering the reading.
        for (const bool before : {true, false}) {
            const char* when = before ? "over the file" : "where there was none";
            QTest::addRow("same version, %s", when) << before << QByteArray("{\"version\": 1, \"lists\": [], \"theirs\": 1}")
                                                    << QStringLiteral("todo-conflit-");
            QTest::addRow("newer version, %s", when) << before << QByteArray("{\"version\": 3, \"lists\": [], \"theirs\": 1}")
                                                     << QStringLiteral("todo-v3-sauvegarde");
            QTest::addRow("damaged, %s", when) << before << QByteArray("{\"version\": 1, \"lis") << QStringLiteral("todo-illisible-");
        }
    }
    void aFileThatLandsDuringTheWriteIsKept()
    {
        QFETCH(bool, fileBefore);
        QFETCH(QByteArray, landing);
        QFETCH(QString, copy);
        TodoFolder folder;
        auto files = std::make_shared<TodoTestFiles>();
        const TodoPersistence persistence(folder.file, files);
        TodoDocument document = TodoDocument::starting();
        if (fileBefore) {
            QVERIFY(persistence.save(document));
        } else {
            // Here the persistence has seen that there is no file, so one that turns up later is
            // foreign. The folder is made by hand because loading does not create it.
            QCOMPARE(persistence.load(), TodoLoadResult(TodoMissing{}));
            QDir().mkpath(folder.folder);
        }
        // Nothing has been kept up to here, so the single copy counted below can come from the
        // landing alone.
        QVERIFY(persistence.takeKeptCopies().isEmpty());

        // Runs in the middle of the save. It holds references to the folder and the bytes, which
        // both outlive the call.
        files->duringWrite = [&] { folder.write(landing); };
        document.lists[0].name = QStringLiteral("ours");
        QVERIFY(persistence.save(document));
        QVERIFY(!files->duringWrite); // it did land
        // The user's document ends up in the file and the foreign bytes in the copy, never the
        // other way round.
        QCOMPARE(todoJson::decode(folder.read())->document, document);
        const QStringList copies = persistence.takeKeptCopies();
        QCOMPARE(copies.size(), 1);
        QVERIFY2(QFileInfo(copies[0]).fileName().startsWith(copy), qPrintable(copies[0]));
        QCOMPARE(folder.read(QFileInfo(copies[0]).fileName()), landing);
        // Just the file and its copy: no temporary file of the write is left beside them.
        QCOMPARE(folder.entries().size(), 2);
    }

    // A link at the list's place that leads into a folder that is not there (a synced folder not
    // mounted): saves made that folder through the link, and the launch moved the link aside as an
    // unreadable copy of the tasks. The link now stays, nothing is made through it, and the load
    // and the saves say where it leads. A link whose folder exists gets its file made.
    void aLinkThatLeadsNowhere_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("folder missing") << false;
        QTest::newRow("folder there") << true;
    }
    void aLinkThatLeadsNowhere()
    {
        QFETCH(bool, folderExists);
        TodoFolder folder;
        // Two folders deep, so that the checks below on "sync" also notice when just the upper one
        // has been made.
        const QString target = folder.root.filePath(QStringLiteral("sync/tasks/todo.json"));
        if (folderExists)
            QDir().mkpath(QFileInfo(target).absolutePath());
        QDir().mkpath(folder.folder);
        QVERIFY(QFile::link(target, folder.file));

        const TodoPersistence persistence(folder.file);
        // Both rows count as missing, since the target file does not exist either way. The result
        // carries the target so that the place can be named to the user; a plain missing file
        // carries nothing.
        QCOMPARE(persistence.load(), TodoLoadResult(TodoMissing{target}));
        QVERIFY(persistence.takeKeptCopies().isEmpty());
        QCOMPARE(folder.entries(), QStringList{"todo.json"});

        const auto saved = persistence.save(TodoDocument::starting());
        QVERIFY(QFileInfo(folder.file).isSymLink());
        QCOMPARE(folder.entries(), QStringList{"todo.json"});
        if (folderExists) {
            QVERIFY(saved);
            QVERIFY(QFileInfo(target).isFile());
            return;
        }
        QVERIFY(!saved);
        QCOMPARE(saved.error(), kTodoLinkLeadsNowhere + target);
        // Looks at the topmost missing folder: making it could get in the way of the real one when
        // that is mounted.
        QVERIFY(!QFileInfo::exists(folder.root.filePath(QStringLiteral("sync"))));
        // Nor does a fallback copy make it.
        QVERIFY(persistence.saveFallback(TodoDocument::starting()));
        QVERIFY(!QFileInfo::exists(folder.root.filePath(QStringLiteral("sync"))));
    }

    // Of a member named twice in one object only the last is read, so the next save used to drop
    // the others (a whole list and its tasks) with no copy.
    void aMemberNamedTwiceIsKeptBeforeTheFirstSave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray task = "{" + kBase + "}";
        // The later, empty "tasks" is the one read, so the task is absent from the decoded
        // document and survives in the backup alone.
        QTest::newRow("tasks twice") << ("{\"version\": 1, \"lists\": [{\"id\": \"" + kListId.toLatin1()
                                         + "\", \"tasks\": [" + task + "], \"tasks\": []}]}");
        QTest::newRow("lists twice") << ("{\"version\": 1, \"lists\": [{\"id\": \"" + kListId.toLatin1()
                                         + "\", \"tasks\": [" + task + "]}], \"lists\": []}");
        QTest::newRow("one spelled with escapes") << QByteArray("{\"version\": 1, \"lists\": [], \"li\\u0073ts\": []}");
    }
    void aMemberNamedTwiceIsKeptBeforeTheFirstSave()
    {
        QFETCH(QByteArray, bytes);
        TodoFolder folder;
        folder.write(bytes);
        const TodoPersistence persistence(folder.file);
        const TodoLoadResult result = persistence.load();
        const auto* loaded = std::get_if<TodoLoaded>(&result);
        QVERIFY(loaded);
        QVERIFY(loaded->decoded.repeatsAMember);
        // Version 1 normally gets no backup, as versionOneMakesNoBackup shows; the repeated member
        // is what calls for one. It takes the same form of name, with the file's own version.
        QCOMPARE(folder.read(QStringLiteral("todo-v1-sauvegarde.json")), bytes);
        // The copy is also reported, so it can be named to the user, not just left in the folder.
        QCOMPARE(persistence.takeKeptCopies(), QStringList{folder.folder + QStringLiteral("/todo-v1-sauvegarde.json")});
        QVERIFY(persistence.save(loaded->decoded.document));
        QCOMPARE(folder.read(QStringLiteral("todo-v1-sauvegarde.json")), bytes);
    }

    void repeatedMembers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("repeats");
        QTest::newRow("none") << QByteArray("{\"a\": 1, \"b\": {\"a\": 2}}") << false;
        // Names are counted per object. The two ids stand in different objects of one array and do
        // not repeat each other.
        QTest::newRow("same names in sibling objects") << QByteArray("[{\"id\": 1}, {\"id\": 2}]") << false;
        QTest::newRow("name as a value") << QByteArray("{\"a\": \"a\", \"b\": [\"a\", \"b\"]}") << false;
        // The value of "a" is }"{ with its quote escaped. Neither the brace nor that quote may end
        // anything, or the scan would lose its place in the outer object.
        QTest::newRow("quotes and braces in strings") << QByteArray("{\"a\": \"}\\\"{\", \"b\": 1}") << false;
        QTest::newRow("nested repeat") << QByteArray("{\"a\": [{\"x\": 1, \"y\": 2, \"x\": 3}]}") << true;
        // The names already met in the outer object must still be known after the inner one
        // closes; a single set, emptied at each brace, would miss this repeat.
        QTest::newRow("repeat after a nested object") << QByteArray("{\"a\": {\"b\": 1}, \"a\": 2}") << true;
        QTest::newRow("escaped spelling") << QByteArray("{\"ab\": 1, \"\\u0061b\": 2}") << true;
    }
    void repeatedMembers()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, repeats);
        // Guards the rows themselves: a typing mistake in the JSON would otherwise test the scan
        // on a text it is not meant for. Repeated names do not make the text invalid for Qt.
        QVERIFY(!QJsonDocument::fromJson(text).isNull());
        QCOMPARE(todoJson::repeatsAMember(text), repeats);
    }

    // A lone surrogate in a title used to be written as U+FFFD: the text changed at every save.
    void aLoneSurrogateIsWrittenAsItsEscape()
    {
        TodoDocument document = TodoDocument::starting();
        TodoTask task = plainTask();
        // Three lone surrogates: a high one followed by a letter, a low one with no high one
        // before it, and a high one at the very end. The emoji between them is a proper pair and
        // must stay one character.
        task.title = QString(QChar(0xD800)) + u'a' + QChar(0xDC01) + QStringLiteral("🙂/") + QChar(0xDBFF);
        task.note = QStringLiteral("🙂");
        document.lists[0].tasks = {task};
        const QByteArray bytes = todoJson::encode(document);
        // The lone ones come out as lower-case escapes, while the pair is written as the four
        // UTF-8 bytes f0 9f 99 82 and the slash is not escaped.
        QVERIFY(bytes.contains("\"\\ud800a\\udc01\xf0\x9f\x99\x82/\\udbff\""));
        QCOMPARE(todoJson::decode(bytes)->document, document);
    }

    // An instant outside years 0000…9999 (a clock set far ahead) used to be written with a
    // five-digit year that the reader refuses: the next launch set the whole file aside.
    void instantsOutsideTheReadableYearsStayReadable_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDateTime>("readBack");
        // One year later is 10000-12-31T23:59:59Z, which needs five digits. It is pulled back to
        // the last second that four digits can express.
        QTest::newRow("year 10000") << utc("9999-12-31T23:59:59Z").addYears(1) << utc("9999-12-31T23:59:59Z");
        // 86400 * 400 seconds are 400 days, so the instant lies before year 0000 and is moved up
        // to that year's first second.
        QTest::newRow("before year 0") << QDateTime::fromSecsSinceEpoch(-62167219200 - 86400 * 400, Qt::UTC)
                                       << QDateTime::fromSecsSinceEpoch(-62167219200, Qt::UTC);
    }
    void instantsOutsideTheReadableYearsStayReadable()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QDateTime, readBack);
        TodoFolder folder;
        TodoDocument document = TodoDocument::starting();
        TodoTask task = plainTask();
        task.createdAt = instant;
        task.completedAt = instant;
        document.lists[0].tasks = {task};
        QVERIFY(TodoPersistence(folder.file).save(document));
        const TodoLoadResult result = TodoPersistence(folder.file).load();
        QVERIFY(std::holds_alternative<TodoLoaded>(result));
        // A copy, taken while the result still holds the document. Both dates are checked because
        // each could be written by its own path.
        const TodoTask back = std::get<TodoLoaded>(result).decoded.document.lists[0].tasks[0];
        QCOMPARE(back.createdAt, readBack);
        QCOMPARE(back.completedAt, readBack);
    }

    // A write cut off before its rename leaves its temporary beside the file; one of them held the
    // whole newer document. A readable one newer than the file is kept as a copy, the rest removed.
    void interruptedWritesAreRecoveredOrRemoved_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("leftoverNewer");
        QTest::addColumn<bool>("leftoverReadable");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("sameTasks");
        QTest::newRow("newer and whole") << true << true << true << true << false;
        QTest::newRow("newer, no file") << false << true << true << true << false;
        // Being readable is not enough: a leftover older than the file holds a state the file has
        // already replaced.
        QTest::newRow("older") << true << false << true << false << false;
        // Newer but not decodable, so there is no document in it to recover and it is removed.
        QTest::newRow("cut short") << true << true << false << false << false;
        // A recovered copy whose tasks are all in the file used to be named all the same.
        QTest::newRow("newer, nothing the file lacks") << true << true << true << false << true;
    }
    void interruptedWritesAreRecoveredOrRemoved()
    {
        QFETCH(bool, fileThere);
        QFETCH(bool, leftoverNewer);
        QFETCH(bool, leftoverReadable);
        QFETCH(bool, kept);
        QFETCH(bool, sameTasks);
        TodoFolder folder;
        TodoDocument onFile = TodoDocument::starting();
        onFile.lists[0].tasks = {plainTask()};
        const QByteArray current = todoJson::encode(onFile);
        TodoDocument newer = TodoDocument::starting();
        TodoTask other = plainTask();
        other.id = QUuid::createUuid();
        // Either the very tasks of the file or those plus one with a new id. The extra task is
        // what makes the leftover worth keeping.
        newer.lists[0].tasks = sameTasks ? onFile.lists[0].tasks : QList<TodoTask>{plainTask(), other};
        // The first 40 bytes end in the middle of the JSON, as a write cut short would.
        const QByteArray leftover = leftoverReadable ? todoJson::encode(newer) : todoJson::encode(newer).left(40);
        // The form of a temporary: a dot, the file's name, another dot and six letters or digits.
        // The ".keep" file below begins the same but goes on, so the cleaning must match the whole
        // name and leave it alone.
        const QString leftoverName = QStringLiteral(".todo.json.Ab3xYz");
        folder.write(leftover, leftoverName);
        folder.write("not mine", QStringLiteral(".todo.json.Ab3xYz.keep"));
        if (fileThere)
            folder.write(current);
        // Modification times a minute apart, the newer one as asked.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Qt sets a time just on an open file, and later writes would change it again, so this
        // comes after both files have been written.
        QFile leftoverFile(folder.folder + u'/' + leftoverName);
        QVERIFY(leftoverFile.open(QIODevice::ReadWrite));
        QVERIFY(leftoverFile.setFileTime(leftoverNewer ? now : now.addSecs(-60), QFileDevice::FileModificationTime));
        leftoverFile.close();
        if (fileThere) {
            QFile file(folder.file);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The reverse of the leftover's time, so the two differ by 60 seconds whichever is
            // newer, far more than the resolution of a file system's clock.
            QVERIFY(file.setFileTime(leftoverNewer ? now.addSecs(-60) : now, QFileDevice::FileModificationTime));
        }

        const TodoPersistence persistence(folder.file);
        persistence.load();
        // Gone in each row, whether it was kept under another name or removed; the next launch
        // must not find it again.
        QVERIFY(!QFileInfo::exists(folder.folder + u'/' + leftoverName));
        QCOMPARE(folder.read(QStringLiteral(".todo.json.Ab3xYz.keep")), QByteArray("not mine"));
        const QStringList copies = persistence.takeKeptCopies();
        QCOMPARE(copies.size(), kept ? 1 : 0);
        if (kept) {
            QVERIFY2(QFileInfo(copies[0]).fileName().startsWith(QStringLiteral("todo-recupere-")), qPrintable(copies[0]));
            QCOMPARE(folder.read(QFileInfo(copies[0]).fileName()), leftover);
        }
        // Recovery adds a copy beside the file but does not put the leftover in its place, even
        // when that is newer.
        if (fileThere)
            QCOMPARE(folder.read(), current);
    }

    // A fallback copy of an earlier session is named at each launch until the file is newer.
    void fallbackCopiesAreNamedWhileNewerThanTheFile()
    {
        TodoFolder folder;
        // The fallback folders are passed in, so the test looks in its own folder and not in those
        // of the user running it.
        const TodoPersistence persistence(folder.file, TodoFileLayer::system(), QStringList{folder.fallback});
        QDir().mkpath(folder.fallback);
        QFile copy(folder.fallback + QStringLiteral("/todo-secours-1.json"));
        // decode would refuse {} for want of a version, yet the copy is named below: what counts
        // is that it is there and how new it is. Writing returns the number of bytes, here 2.
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write("{}") == 2);
        copy.close();
        persistence.load();
        QCOMPARE(persistence.takeKeptCopies(), QStringList{folder.fallback + QStringLiteral("/todo-secours-1.json")});
        QTest::qWait(20); // a later modification time
        QVERIFY(persistence.save(TodoDocument::starting()));
        // The same object loads again. The file is now the newer of the two, so the copy has
        // nothing to say any more.
        persistence.load();
        QVERIFY(persistence.takeKeptCopies().isEmpty());
    }

    // A chain of links used to get its middle link replaced by a plain file: the synced file at
    // its end stopped receiving the saves.
    void aChainOfLinksStaysAChain()
    {
        TodoFolder folder;
        const QString synced = folder.root.filePath(QStringLiteral("synced/todo.json"));
        const QString middle = folder.root.filePath(QStringLiteral("links/todo.json"));
        QDir().mkpath(QFileInfo(synced).absolutePath());
        QDir().mkpath(QFileInfo(middle).absolutePath());
        QDir().mkpath(folder.folder);
        // A relative target counts from the folder of the link that holds it, here links/.
        // Resolved from the first link's folder or the current one, it would lead elsewhere.
        QVERIFY(QFile::link(QStringLiteral("../synced/todo.json"), middle)); // relative to its own folder
        QVERIFY(QFile::link(middle, folder.file));

        TodoDocument document = TodoDocument::starting();
        document.lists[0].name = QStringLiteral("synced");
        // Saves without a load before it, so the way through both links has to be found by the
        // save itself.
        QVERIFY(TodoPersistence(folder.file).save(document));
        QVERIFY(QFileInfo(folder.file).isSymLink());
        QVERIFY(QFileInfo(middle).isSymLink());
        // Read at the far end: checking through the first link would also succeed if the middle
        // one had been replaced by a plain file.
        QFile written(synced);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(todoJson::decode(written.readAll())->document, document);
    }

    void aLoopOfLinksIsAnError()
    {
        TodoFolder folder;
        QDir().mkpath(folder.folder);
        // Each link leads to the other, so following them has no end. The first is made while its
        // target does not exist yet, which a symbolic link allows.
        QVERIFY(QFile::link(folder.folder + QStringLiteral("/other.json"), folder.file));
        QVERIFY(QFile::link(folder.file, folder.folder + QStringLiteral("/other.json")));
        // It has to come back with an error, not go round for ever or replace one of the links by
        // a file.
        QVERIFY(!TodoPersistence(folder.file).save(TodoDocument::starting()));
        QVERIFY(QFileInfo(folder.file).isSymLink());
    }

    void saveReportsAFailedWrite()
    {
        TodoFolder folder;
        // A plain file where a folder would be needed: nothing can be created below it, whatever
        // rights the user has.
        folder.write("I am a file", QStringLiteral("blocker"));
        const TodoPersistence persistence(folder.folder + QStringLiteral("/blocker/todo.json"));
        const auto saved = persistence.save(TodoDocument::starting());
        QVERIFY(!saved);
        // The message must not be empty, as it is what the caller has to explain the failure with.
        QVERIFY(!saved.error().isEmpty());
        QCOMPARE(folder.read(QStringLiteral("blocker")), QByteArray("I am a file"));
    }

    void fileLocations()
    {
        const TodoPersistence persistence(QStringLiteral("/data/Zarn+/todo.json"));
        // Puts the tag between the file's base name and its extension, in the same folder. It is a
        // matter of text alone: /data/Zarn+ need not exist.
        QCOMPARE(persistence.siblingURL(QStringLiteral("v4-sauvegarde")), QStringLiteral("/data/Zarn+/todo-v4-sauvegarde.json"));
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/somewhere/data");
        QCOMPARE(TodoPersistence::defaultFileURL(), QStringLiteral("/somewhere/data/Zarn+/todo.json"));
        QCOMPARE(TodoPersistence::atDefaultLocation()->file(), QStringLiteral("/somewhere/data/Zarn+/todo.json"));
        // Working out the location must not create it; folders are made when something is saved.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/somewhere")));
        // A variable that was not set comes back as an empty one, which the XDG rules treat as
        // unset for the data folder.
        qputenv("XDG_DATA_HOME", saved);
    }

    // A copy in the session's runtime folder is lost at logout; one in a folder whose name merely
    // begins the same is not.
    void sessionBoundCopies_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("bound");
        const QString copy = QStringLiteral("/run/user/1000/Zarn+/todo-secours-1.json");
        QTest::newRow("in the runtime folder") << QStringLiteral("/run/user/1000") << copy << true;
        QTest::newRow("runtime given with a slash") << QStringLiteral("/run/user/1000/") << copy << true;
        // "/run/user/100" is also the beginning of "/run/user/1000", so comparing the texts alone
        // would match. The folder has to end at a slash in the path.
        QTest::newRow("a sibling of the same prefix") << QStringLiteral("/run/user/100") << copy << false;
        QTest::newRow("in the cache") << QStringLiteral("/run/user/1000")
                                      << QStringLiteral("/home/u/.cache/Zarn+/todo-secours-1.json") << false;
        QTest::newRow("climbing out") << QStringLiteral("/run/user/1000")
                                      << QStringLiteral("/run/user/1000/../../../home/todo-secours-1.json") << false;
        // An empty folder would be the beginning of any path, so it has to be ruled out before the
        // comparison.
        QTest::newRow("no runtime folder") << QString() << copy << false;
        // The XDG rules ask for absolute paths, so a relative value does not count as a runtime
        // folder even when the path begins with it.
        QTest::newRow("a relative runtime folder") << QStringLiteral("run") << QStringLiteral("run/Zarn+/x.json") << false;
    }

    void sessionBoundCopies()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, path);
        QFETCH(bool, bound);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        // Set before the call, as isSessionBound takes just the path and has to learn the folder
        // from the environment.
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        QCOMPARE(TodoPersistence::isSessionBound(path), bound);
        qputenv("XDG_RUNTIME_DIR", saved);
    }
};

// Runs the slots under a QCoreApplication, which needs no display. The include after it brings in
// the moc output, needed here because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestTodoPersistence)
#include "tst_todopersistence.moc"
