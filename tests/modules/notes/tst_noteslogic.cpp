// The Notes bridge and controller: the replies' parsers, the choice of the youngest notes, the
// preview line, the scripts' texts and their escaping, reads, creations and errors through the
// fake engine and the fake Notes, and the controller's loop, cancellation, creation and filter in
// fake time.
#include "NotesWorld.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace zarn::test;

namespace {

const QChar US(31);
const QChar RS(30);
const QDateTime kReadAt(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);

using Stamps = QList<AppleNotesBridge::NoteStamp>;

// A bridge over the fake engine and the fake Notes, Notes installed and running, reads timed at noon.
struct Bridge {
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> applications = std::make_shared<FakeScriptedApplications>();
    FakeNotes notes{*engine};
    QList<QUrl> opened;
    AppleNotesBridge bridge{{
        .engine = engine,
        .applications = applications,
        .openUrl = [this](const QUrl& url) { opened.append(url); },
        .now = [] { return kReadAt; },
    }};
    Bridge()
    {
        applications->setInstalled(AppleNotesBridge::kNotesIdentifier, true);
        applications->setRunning(AppleNotesBridge::kNotesIdentifier, true);
    }
    AppleNotesReading fetch(int limit = 30) { return QCoro::waitFor(bridge.fetchNotes(limit)); }
    ScriptOutcome create(const QString& title) { return QCoro::waitFor(bridge.createNote(title, QString())); }
    ScriptOutcome show(const QString& id) { return QCoro::waitFor(bridge.showNote(id)); }
};

QStringList idsOf(const QList<AppleNote>& notes)
{
    QStringList ids;
    for (const AppleNote& note : notes)
        ids << note.id;
    return ids;
}

} // namespace

class TestNotesLogic : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    // MARK: - Parsers

    void stamps_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Stamps>("stamps");
        QTest::newRow("empty") << QString() << Stamps();
        QTest::newRow("two") << (QStringLiteral("a") + US + "12" + RS + "b" + US + "3" + RS)
                             << Stamps{{"a", "12"}, {"b", "3"}};
        QTest::newRow("no unit separator is skipped") << (QStringLiteral("a12") + RS + "b" + US + "3" + RS)
                                                      << Stamps{{"b", "3"}};
        QTest::newRow("empty identifier is skipped") << (US + QStringLiteral("12") + RS + "b" + US + "3" + RS)
                                                     << Stamps{{"b", "3"}};
        QTest::newRow("three fields use two") << (QStringLiteral("a") + US + "12" + US + "x" + RS) << Stamps{{"a", "12"}};
        QTest::newRow("empty age is kept") << (QStringLiteral("a") + US + RS) << Stamps{{"a", ""}};
        QTest::newRow("no final separator") << (QStringLiteral("a") + US + "1") << Stamps{{"a", "1"}};
    }
    void stamps()
    {
        QFETCH(QString, reply);
        QFETCH(Stamps, stamps);
        QCOMPARE(AppleNotesBridge::parseStamps(reply), stamps);
    }

    void ages_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("seconds");
        QTest::newRow("whole") << "42" << true << 42.0;
        QTest::newRow("decimal comma") << "12,5" << true << 12.5;
        QTest::newRow("decimal point") << "12.5" << true << 12.5;
        QTest::newRow("white space around") << " 7\n" << true << 7.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("trailing text") << "12s" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        QTest::newRow("infinite") << "inf" << false << 0.0;
    }
    void ages()
    {
        QFETCH(QString, age);
        QFETCH(bool, isNumber);
        QFETCH(double, seconds);
        const std::optional<double> parsed = AppleNotesBridge::ageSeconds(age);
        QCOMPARE(parsed.has_value(), isNumber);
        if (parsed)
            QCOMPARE(*parsed, seconds);
    }

    void theYoungestThirtyOfFortyFive()
    {
        Stamps stamps;
        // Ages 44 … 0 written in an order unlike their age, with one unreadable age that counts as
        // 0 and ties that keep their order.
        for (int i = 0; i < 45; ++i)
            stamps.append({QStringLiteral("n%1").arg(i), QString::number((i * 7) % 45)});
        stamps[3].age = QStringLiteral("bientôt");
        const Stamps chosen = AppleNotesBridge::newestStamps(stamps, 30);
        QCOMPARE(chosen.size(), 30);
        QCOMPARE(chosen.first().id, QStringLiteral("n0"));
        QCOMPARE(chosen.at(1).id, QStringLiteral("n3")); // unreadable: 0, after n0 which came first
        double last = -1;
        for (const auto& stamp : chosen) {
            const double age = AppleNotesBridge::ageSeconds(stamp.age).value_or(0);
            QVERIFY(age >= last);
            last = age;
        }
        QCOMPARE(AppleNotesBridge::newestStamps(stamps, 0), Stamps());
    }

    void noteRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("gives");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<qint64>("ageMs");
        QTest::newRow("whole") << (QStringLiteral("id1") + US + "  Courses \n" + US + "60" + US + "Courses\nLait") << true
                               << "Courses" << "Lait" << 60000LL;
        QTest::newRow("three fields") << (QStringLiteral("id1") + US + "T" + US + "60") << false << "" << "" << 0LL;
        QTest::newRow("empty identifier") << (US + QStringLiteral("T") + US + "60" + US + "x") << false << "" << "" << 0LL;
        QTest::newRow("empty text") << (QStringLiteral("id1") + US + "T" + US + "1,5" + US) << true << "T" << "" << 1500LL;
        QTest::newRow("unreadable age") << (QStringLiteral("id1") + US + "T" + US + "?" + US + "x") << true << "T" << "x" << 0LL;
        QTest::newRow("fifth field ignored") << (QStringLiteral("id1") + US + "T" + US + "2" + US + "x" + US + "y") << true
                                             << "T" << "x" << 2000LL;
    }
    void noteRecords()
    {
        QFETCH(QString, record);
        QFETCH(bool, gives);
        QFETCH(QString, title);
        QFETCH(QString, preview);
        QFETCH(qint64, ageMs);
        const std::optional<AppleNote> note = AppleNotesBridge::parseNoteRecord(record, kReadAt);
        QCOMPARE(note.has_value(), gives);
        if (!note)
            return;
        QCOMPARE(note->id, QStringLiteral("id1"));
        QCOMPARE(note->title, title);
        QCOMPARE(note->preview, preview);
        QCOMPARE(note->modifiedAt.msecsTo(kReadAt), ageMs);
    }

    void previews_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("preview");
        QTest::newRow("Courses") << "Courses\nLait\n\n  Pain " << "Courses" << "Lait · Pain";
        QTest::newRow("no title") << "Courses\nLait" << "" << "Courses · Lait";
        QTest::newRow("title elsewhere") << "Lait\nCourses" << "Courses" << "Lait · Courses";
        QTest::newRow("every line break") << QStringLiteral("a\rb\r\nc\u2028d\u2029e\u0085f\vg\fh") << ""
                                          << "a · b · c · d · e · f · g · h";
        QTest::newRow("tabs and blanks") << "\t x \t\n \t \n y" << "" << "x · y";
        QTest::newRow("title only") << "Courses" << "Courses" << "";
        QTest::newRow("a title that stops inside a character")
            << QStringLiteral("e\u0301t\u00E9\nx") << "e" << QStringLiteral("e\u0301t\u00E9 · x");
    }
    void previews()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, preview);
        QCOMPARE(AppleNotesBridge::preview(text, title), preview);
    }

    void displayAndShareTexts()
    {
        const AppleNote named = appleNote("a", "Courses", "Lait · Pain");
        QCOMPARE(named.displayTitle(), QStringLiteral("Courses"));
        QCOMPARE(named.shareText(), QStringLiteral("Courses\nLait · Pain"));
        const AppleNote unnamed = appleNote("b", "", "Lait");
        QCOMPARE(unnamed.displayTitle(), QStringLiteral("Nouvelle note"));
        QCOMPARE(unnamed.shareText(), QStringLiteral("Nouvelle note\nLait"));
        QCOMPARE(appleNote("c", "", "").shareText(), QStringLiteral("Nouvelle note"));
    }

    // MARK: - Scripts

    void scripts()
    {
        QCOMPARE(AppleNotesBridge::stampsScript(), FakeNotes::stampsScript());
        QCOMPARE(escapeForScript(QStringLiteral("a\\b\"c\nd\re")), QStringLiteral("a\\\\b\\\"c d\re"));
        // The title goes to `name` escaped for the script only, and into the body as HTML first.
        QCOMPARE(AppleNotesBridge::createScript(QStringLiteral("Pain & \"beurre\" < 3"), QString()),
                 QStringLiteral("tell application \"Notes\"\n"
                                "    make new note at folder \"Notes\" of default account with properties "
                                "{name:\"Pain & \\\"beurre\\\" < 3\", body:\"<div><h1>Pain &amp; \\\"beurre\\\" &lt; 3"
                                "</h1></div>\"}\n"
                                "end tell"));
        QCOMPARE(AppleNotesBridge::createScript(QStringLiteral("T"), QStringLiteral("a>b\nc")),
                 QStringLiteral("tell application \"Notes\"\n"
                                "    make new note at folder \"Notes\" of default account with properties "
                                "{name:\"T\", body:\"<div><h1>T</h1></div><div>a&gt;b c</div>\"}\n"
                                "end tell"));
        QCOMPARE(AppleNotesBridge::showScript(QStringLiteral("x\\y\"z")),
                 QStringLiteral("tell application \"Notes\"\n    show note id \"x\\\\y\\\"z\"\n    activate\nend tell"));
        const QString details = AppleNotesBridge::detailsScript({{"a\\1", "12"}, {"b", "3,5"}});
        QVERIFY(details.startsWith(FakeNotes::detailsHead() + QStringLiteral("{\"a\\\\1\", \"12\"}, {\"b\", \"3,5\"}")));
        QVERIFY(details.endsWith(FakeNotes::detailsTail()));
    }

    // MARK: - Reads through the engine

    void readsTheYoungestNotesNewestFirst()
    {
        Bridge b;
        QList<FakeNotes::Note> all;
        for (int i = 0; i < 45; ++i)
            all.append({QStringLiteral("n%1").arg(i), QStringLiteral("Note %1").arg(i), QStringLiteral("texte %1").arg(i),
                        QString::number(45 - i)});
        all[44].name = QStringLiteral("  Courses ");
        all[44].text = QStringLiteral("Courses\nLait\n\n  Pain ");
        all[43].age = QStringLiteral("1,5");
        b.notes.setNotes(all);
        const AppleNotesReading reading = b.fetch();
        QCOMPARE(reading.availability, AppleNotesAvailability::Ready);
        QVERIFY(reading.notes);
        QCOMPARE(reading.notes->size(), 30);
        QCOMPARE(reading.notes->first().id, QStringLiteral("n44"));
        QCOMPARE(reading.notes->first().title, QStringLiteral("Courses"));
        QCOMPARE(reading.notes->first().preview, QStringLiteral("Lait · Pain"));
        QCOMPARE(reading.notes->first().modifiedAt, kReadAt.addSecs(-1));
        QCOMPARE(reading.notes->at(1).modifiedAt, kReadAt.addMSecs(-1500));
        QCOMPARE(reading.notes->last().id, QStringLiteral("n15"));
        // The second pass asked for exactly those thirty, youngest first.
        const QStringList ran = b.engine->ran();
        QCOMPARE(ran.size(), 2);
        const auto pairs = FakeNotes::pairsOf(ran.last());
        QCOMPARE(pairs.size(), 30);
        QCOMPARE(pairs.first().first, QStringLiteral("n44"));
        QCOMPARE(pairs.last().first, QStringLiteral("n15"));
        // The first pass is compiled once for every read.
        b.fetch();
        QCOMPARE(b.engine->compiled().count(AppleNotesBridge::stampsScript()), 1);
    }

    void readOutcomes_data()
    {
        QTest::addColumn<int>("state"); // 0 not running, 1 error, 2 no script object, 3 no notes, 4 unavailable
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<int>("availability");
        QTest::addColumn<int>("scripts");
        const int ready = int(AppleNotesAvailability::Ready);
        QTest::newRow("not running") << 0 << 0 << false << int(AppleNotesAvailability::NotRunning) << 0;
        QTest::newRow("refused") << 1 << -1743 << false << int(AppleNotesAvailability::Denied) << 1;
        QTest::newRow("quit meanwhile") << 1 << -600 << false << int(AppleNotesAvailability::NotRunning) << 1;
        QTest::newRow("timed out") << 1 << -1712 << true << ready << 1;
        QTest::newRow("lists differ") << 1 << 1 << true << ready << 1;
        // Neither a result nor an error is a failure, not an empty account.
        QTest::newRow("no script object") << 2 << 0 << true << ready << 0;
        QTest::newRow("no notes") << 3 << 0 << false << ready << 1;
        QTest::newRow("no scripting here") << 4 << 0 << false << int(AppleNotesAvailability::Unavailable) << 0;
    }
    void readOutcomes()
    {
        QFETCH(int, state);
        QFETCH(int, error);
        QFETCH(bool, keeps);
        QFETCH(int, availability);
        QFETCH(int, scripts);
        Bridge b;
        b.notes.setNotes({{"a", "A", "a", "1"}});
        if (state == 0)
            b.applications->setRunning(AppleNotesBridge::kNotesIdentifier, false);
        if (state == 1)
            b.notes.failWith(ScriptError{error, QStringLiteral("Délai dépassé.")});
        if (state == 2)
            b.engine->refuseToMake(AppleNotesBridge::stampsScript());
        if (state == 3)
            b.notes.setNotes({});
        if (state == 4)
            b.engine->setUnavailable(UnavailableScriptEngine::error());
        const AppleNotesReading reading = b.fetch();
        QCOMPARE(int(reading.availability), availability);
        QCOMPARE(!reading.notes.has_value(), keeps);
        if (reading.notes)
            QVERIFY(reading.notes->isEmpty());
        QCOMPARE(reading.reason, state == 4 ? UnavailableScriptEngine::error().message : QString());
        QCOMPARE(b.engine->ran().size(), scripts);
    }

    void createsShowsAndOpens()
    {
        Bridge b;
        QCOMPARE(b.create(QStringLiteral("Pain & \"beurre\" < 3")), ScriptOutcome::ok(QStringLiteral("note id x-coredata://notes/p101")));
        QCOMPARE(b.notes.made(), (QList<FakeNotes::Made>{{QStringLiteral("Pain & \"beurre\" < 3"),
                                                         QStringLiteral("<div><h1>Pain &amp; \"beurre\" &lt; 3</h1></div>")}}));
        QCOMPARE(b.show(QStringLiteral("x\\y")), ScriptOutcome::ok(QString()));
        QCOMPARE(b.notes.shown(), QStringList{QStringLiteral("x\\y")});
        b.notes.failWith(ScriptError{-1743, {}});
        QCOMPARE(b.create(QStringLiteral("T")), ScriptOutcome::denied());
        b.notes.failWith(ScriptError{-2700, QStringLiteral("Dossier introuvable.")});
        QCOMPARE(b.create(QStringLiteral("T")), ScriptOutcome::failed(QStringLiteral("Dossier introuvable.")));

        // Started hidden only when installed and not running, and where scripts can read it.
        b.bridge.launchInBackground();
        QCOMPARE(b.applications->opened(), QStringList());
        b.applications->setRunning(AppleNotesBridge::kNotesIdentifier, false);
        b.engine->setUnavailable(UnavailableScriptEngine::error());
        b.bridge.launchInBackground();
        QCOMPARE(b.applications->opened(), QStringList());
        b.engine->setUnavailable(std::nullopt);
        b.bridge.launchInBackground();
        QCOMPARE(b.applications->opened(), QStringList{AppleNotesBridge::kNotesIdentifier + QStringLiteral(" (hidden)")});
        b.applications->setInstalled(AppleNotesBridge::kNotesIdentifier, false);
        b.bridge.launchInBackground();
        QCOMPARE(b.applications->opened().size(), 1);

        b.bridge.openAutomationSettings();
        QCOMPARE(b.opened, QList<QUrl>{QUrl(AppleNotesBridge::kAutomationSettings)});
    }

    // MARK: - Controller

    void aFreshController()
    {
        NotesWorld world;
        QCOMPARE(world.controller.availability(), AppleNotesAvailability::NotRunning);
        QVERIFY(world.controller.notes().isEmpty());
        QVERIFY(!world.controller.isLoading());
        QVERIFY(!world.controller.hasLoaded());
        QVERIFY(!world.controller.isPolling());
    }

    void pollsEverySecondUntilNotesAnswersThenEveryTenSeconds()
    {
        NotesWorld world;
        world.controller.startPolling();
        QCOMPARE(world.applications->opened(), QStringList{AppleNotesBridge::kNotesIdentifier + QStringLiteral(" (hidden)")});
        QCOMPARE(world.bridge->reads.calls(), 1);
        QVERIFY(world.controller.isLoading());
        QVERIFY(world.bridge->reads.finish({QList<AppleNote>(), AppleNotesAvailability::NotRunning, {}}));
        QVERIFY(world.controller.hasLoaded());
        QVERIFY(!world.controller.isLoading());
        world.clock.advance(999ms);
        QCOMPARE(world.bridge->reads.calls(), 1);
        world.clock.advance(1ms);
        QCOMPARE(world.bridge->reads.calls(), 2);
        QVERIFY(world.bridge->reads.finish({QList<AppleNote>(), AppleNotesAvailability::Denied, {}}));
        world.clock.advance(1s);
        QCOMPARE(world.bridge->reads.calls(), 3);
        QVERIFY(world.bridge->reads.finish(notesReading({appleNote("a", "A")})));
        QCOMPARE(world.controller.availability(), AppleNotesAvailability::Ready);
        world.clock.advance(9999ms);
        QCOMPARE(world.bridge->reads.calls(), 3);
        world.clock.advance(1ms);
        QCOMPARE(world.bridge->reads.calls(), 4);
        // A failed read keeps the notes, reports ready and waits 10 s too.
        QVERIFY(world.bridge->reads.finish({std::nullopt, AppleNotesAvailability::Ready, {}}));
        QCOMPARE(world.controller.notes().size(), 1);
        world.clock.advance(10s);
        QCOMPARE(world.bridge->reads.calls(), 5);
    }

    // An application that says when its notes change is read at each change, not every 10 s:
    // a change during a read asks for one more read, a change while the page is away for none,
    // and a pass every minute stays as a safety net.
    void readsAtEachAnnouncedChange()
    {
        NotesWorld world;
        world.bridge->announces = true;
        world.controller.startPolling();
        QVERIFY(world.bridge->reads.finish(notesReading({appleNote("a", "A")})));
        world.clock.advance(30s);
        QCOMPARE(world.bridge->reads.calls(), 1);
        world.bridge->onNotesChanged();
        world.clock.advance(0ms);
        QCOMPARE(world.bridge->reads.calls(), 2);
        // Announced twice while read: one more read, not two.
        world.bridge->onNotesChanged();
        world.bridge->onNotesChanged();
        QVERIFY(world.bridge->reads.finish(notesReading({appleNote("b", "B"), appleNote("a", "A")})));
        world.clock.advance(0ms);
        QCOMPARE(world.bridge->reads.calls(), 3);
        QVERIFY(world.bridge->reads.finish(notesReading({appleNote("b", "B"), appleNote("a", "A")})));
        world.clock.advance(AppleNotesController::kAnnouncedPause - 1ms);
        QCOMPARE(world.bridge->reads.calls(), 3);
        world.clock.advance(1ms);
        QCOMPARE(world.bridge->reads.calls(), 4);
        QVERIFY(world.bridge->reads.finish(notesReading({})));
        // While the application starts, it is asked every second as before.
        world.controller.startPolling();
        QVERIFY(world.bridge->reads.finish({QList<AppleNote>(), AppleNotesAvailability::NotRunning, {}}));
        world.clock.advance(1s);
        QCOMPARE(world.bridge->reads.calls(), 6);
        QVERIFY(world.bridge->reads.finish(notesReading({})));
        world.controller.stopPolling();
        world.bridge->onNotesChanged();
        world.clock.advance(2min);
        QCOMPARE(world.bridge->reads.calls(), 6);
    }

    void everyStartReplacesTheLoopAndReadsAtOnce()
    {
        NotesWorld world;
        world.controller.startPolling();
        QVERIFY(world.bridge->reads.finish(notesReading({})));
        world.controller.startPolling();
        QCOMPARE(world.bridge->reads.calls(), 2);
        QVERIFY(world.bridge->reads.finish(notesReading({})));
        world.clock.advance(10s);
        // One loop: one read after the pause, not two.
        QCOMPARE(world.bridge->reads.calls(), 3);
    }

    void leavingMidReadStoresNothing()
    {
        NotesWorld world;
        world.controller.startPolling();
        QSignalSpy notes(&world.controller, &AppleNotesController::notesChanged);
        QSignalSpy availability(&world.controller, &AppleNotesController::availabilityChanged);
        world.controller.stopPolling();
        QVERIFY(!world.controller.isPolling());
        QVERIFY(world.controller.isLoading());
        QVERIFY(world.bridge->reads.finish(notesReading({appleNote("a", "A")})));
        QVERIFY(!world.controller.isLoading());
        QVERIFY(!world.controller.hasLoaded());
        QCOMPARE(notes.size(), 0);
        QCOMPARE(availability.size(), 0);
        world.clock.advance(60s);
        QCOMPARE(world.bridge->reads.calls(), 1);
    }

    void theLoopDoesNotKeepTheControllerAlive()
    {
        NotesWorld world;
        world.controller.startPolling();
        QVERIFY(world.bridge->reads.finish(notesReading({})));
        world.owned.reset();
        world.clock.advance(60s);
        QCoreApplication::processEvents();
    }

    void whereNoScriptRunsTheLoopWaitsForTheNextStart()
    {
        NotesWorld world;
        world.controller.startPolling();
        const QString reason = UnavailableScriptEngine::error().message;
        QVERIFY(world.bridge->reads.finish({QList<AppleNote>(), AppleNotesAvailability::Unavailable, reason}));
        QCOMPARE(world.controller.availability(), AppleNotesAvailability::Unavailable);
        QCOMPARE(world.controller.unavailableReason(), reason);
        QVERIFY(!world.controller.isPolling());
        world.clock.advance(60s);
        QCOMPARE(world.bridge->reads.calls(), 1);
        world.controller.startPolling();
        QCOMPARE(world.bridge->reads.calls(), 2);
    }

    void createTrimsThenReadsOutsideTheLoop()
    {
        NotesWorld world;
        world.controller.create(QStringLiteral(" \n \t"));
        QCOMPARE(world.bridge->creations.calls(), 0);

        world.controller.startPolling();
        QVERIFY(world.bridge->reads.finish(notesReading({})));
        QSignalSpy created(&world.controller, &AppleNotesController::created);
        world.controller.create(QStringLiteral("  Courses \n"));
        QCOMPARE(world.bridge->createdTitles, QStringList{QStringLiteral("Courses")});
        world.controller.stopPolling();
        QVERIFY(world.bridge->creations.finish(ScriptOutcome::ok(QString())));
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().at(0).toString(), QStringLiteral("Courses"));
        // Its read is not the loop's: stopping the loop did not cancel it.
        QCOMPARE(world.bridge->reads.calls(), 2);
        QVERIFY(world.bridge->reads.finish(notesReading({appleNote("c", "Courses")})));
        QCOMPARE(idsOf(world.controller.notes()), QStringList{QStringLiteral("c")});
    }

    void aFailedCreationIsReportedAndStillReads()
    {
        NotesWorld world;
        QSignalSpy created(&world.controller, &AppleNotesController::created);
        world.controller.create(QStringLiteral("Courses"));
        QVERIFY(world.bridge->creations.finish(ScriptOutcome::failed(QStringLiteral("Dossier introuvable."))));
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().at(1).value<ScriptOutcome>(), ScriptOutcome::failed(QStringLiteral("Dossier introuvable.")));
        QCOMPARE(world.bridge->reads.calls(), 1);
    }

    void filtering_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty") << "" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("spaces only") << "  \t " << QStringList{"1", "2", "3", "4"};
        QTest::newRow("accents and case") << "ÉTÉ" << QStringList{"1", "3"};
        QTest::newRow("preview only, in place") << "lait" << QStringList{"2", "4"};
        QTest::newRow("padded") << "  lait " << QStringList{"2", "4"};
        QTest::newRow("nothing") << "zèbre" << QStringList();
        QTest::newRow("line break stays") << "lait\n" << QStringList();
    }
    void filtering()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, ids);
        const QList<AppleNote> notes{appleNote("1", "été"), appleNote("2", "Courses", "Lait · Pain"),
                                     appleNote("3", "Vacances", "Ete à Lisbonne"), appleNote("4", "Lait", "")};
        QCOMPARE(idsOf(AppleNotesController::filtered(notes, filter)), ids);
    }
};

QTEST_GUILESS_MAIN(TestNotesLogic)
#include "tst_noteslogic.moc"
