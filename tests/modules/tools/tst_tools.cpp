// The tools tile's rules: the quick note (written through, blank, first line), the screen tools'
// codes and names, captures by a tool script, the strip's runner, and the pills' texts and routing.
#include "ToolsRig.h"
#include "platform/ColorSampler.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace zarn;
using namespace zarn::test;

namespace {

// A capture tool: a shell script given the file's path last.
QStringList captureScript(const QTemporaryDir& dir, const QByteArray& body)
{
    // The number is the count of the directory's entries before this file is made. Nothing removes
    // a script, so each new one in the same directory gets a name of its own and an earlier tool
    // keeps its script.
    const QString path = dir.filePath(QStringLiteral("capture-%1.sh").arg(QDir(dir.path()).count()));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    // Closing flushes the text to disk; it has to happen before a tool starts the script.
    file.close();
    // The script is started by its path, with no shell named in the command, so it needs the
    // executable bit as well as its first line.
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return {path};
}

// Turns the callback into a return value by running the event loop until the answer comes, for
// about ten seconds at most (1000 waits of 10 ms). A null result means the capture gave no file.
std::optional<QString> runCapture(DesktopScreenTools& tools, const QDateTime& date)
{
    // Two levels: the outer optional says whether the callback has run, the inner one is what it
    // said. A single level could not tell a cancelled capture from one still running.
    std::optional<std::optional<QString>> answer;
    // Assigning a null path still fills the outer optional, so a cancelled capture ends the wait
    // below at once.
    tools.capture(date, [&answer](std::optional<QString> path) { answer = path; });
    for (int i = 0; i < 1000 && !answer; ++i)
        QTest::qWait(10);
    // Running out of time returns a text, not null; otherwise a callback that never comes would
    // pass for a cancelled capture.
    return answer.value_or(std::optional(QStringLiteral("no answer")));
}

// A colour picker without a screen: it answers before sample() returns, with whatever colour the
// test has set. Left unset, it acts as a cancelled pick.
class NoSampler final : public ColorSampler {
public:
    void sample(std::function<void(std::optional<QColor>)> done) override { done(colour); }
    std::optional<QColor> colour;
};

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data is not a test: it
// fills the table for the slot of the same name, which then runs once for each row.
class TestTools : public QObject {
    Q_OBJECT

private slots:
    void theNoteIsWrittenThroughOnRealChanges()
    {
        TestDefaults defaults;
        NotesStore store(defaults.get());
        QStringList hooked;
        // The hook and the signal are watched separately, since both have to stay quiet when the
        // text does not change.
        store.onChange = [&hooked](const QString& text) { hooked << text; };
        QSignalSpy changed(&store, &NotesStore::textChanged);
        store.setText(QStringLiteral("  lait\n"));
        store.setText(QStringLiteral("  lait\n")); // equal: nothing
        QCOMPARE(hooked, QStringList{QStringLiteral("  lait\n")});
        QCOMPARE(changed.size(), 1);
        // The stored text keeps its leading spaces and its line break: the store writes what was
        // typed, untrimmed.
        QCOMPARE(defaults->string(NotesStore::kTextKey), std::optional(QStringLiteral("  lait\n")));
        // Cleared: the key stays, with the empty text, and the next launch starts empty.
        store.setText(QString());
        // An empty text and a missing key are different answers here: std::optional(QString())
        // would not equal std::nullopt, so removing the key on clearing would fail this line.
        QCOMPARE(defaults->string(NotesStore::kTextKey), std::optional(QString()));
        QCOMPARE(NotesStore(defaults.reopen().get()).text(), QString());
        // One call for the first text and one for the clearing. The repeated text added none, and
        // the hook belongs to this store alone, so the stores built for reading do not count.
        QCOMPARE(hooked.size(), 2);
        // A stored value of another type reads as the empty note.
        defaults->set(NotesStore::kTextKey, 42);
        QCOMPARE(NotesStore(defaults.get()).text(), QString());
    }

    void blankAndFirstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("firstLine"); // empty: none
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("white space only") << " \t\n \r\n\t" << true << "";
        QTest::newRow("line breaks only") << "\n\n\r\n\u2028" << true << "";
        // The first line holds only spaces and is skipped. The second is trimmed at both ends,
        // which gives "Bonjour"; "suite" is never reached.
        QTest::newRow("first line with content") << "  \n\tBonjour  \nsuite" << false << "Bonjour";
        QTest::newRow("spaces inside stay") << "\t a  b \t" << false << "a  b";
        // Paragraph separator, next line, vertical tab and form feed all count as line breaks: the
        // first three leave empty lines to skip, and the form feed ends "un".
        QTest::newRow("other breaks") << "\u2029\u0085\vun\fdeux" << false << "un";
        QTest::newRow("carriage return") << "\r\r  x" << false << "x";
    }
    void blankAndFirstLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, firstLine);
        // No defaults are needed: with a null pointer the store still holds its text in memory,
        // which is all these rules read.
        NotesStore store(nullptr);
        store.setText(text);
        QTEST(store.isBlank(), "blank");
        QCOMPARE(store.firstLine().value_or(QString()), firstLine);
        // The line above treats a missing first line and an empty one alike. This one tells them
        // apart: a blank note must give no line at all, never an empty one.
        QCOMPARE(store.firstLine().has_value(), !firstLine.isEmpty());
    }

    void hexCodes_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("code");
        QTest::newRow("red") << 1.0 << 0.0 << 0.0 << "#FF0000";
        // 0.5 × 255 is 127.5, which rounds up to 128, or 80 in hexadecimal; cutting off the
        // fraction would give 7F.
        QTest::newRow("halves round away") << 0.5 << 0.5 << 0.5 << "#808080";
        // 30 is 1E and 144 is 90 in hexadecimal, so dividing by 255 and scaling back must return
        // the same whole numbers.
        QTest::newRow("dodger blue") << 30 / 255.0 << 144 / 255.0 << 1.0 << "#1E90FF";
        // Out of range used to print malformed codes ("#-1" or three digits): clamped first.
        QTest::newRow("above one") << 1.5 << 2.0 << 300.0 << "#FFFFFF";
        QTest::newRow("below zero") << -0.2 << -1.0 << 0.0 << "#000000";
        // NaN is neither below zero nor above one, so plain comparisons with the bounds let it
        // through. Its channel must come out as 00 and leave the others alone.
        QTest::newRow("not a number") << std::nan("") << 0.0 << 1.0 << "#0000FF";
    }
    void hexCodes()
    {
        QFETCH(double, r);
        QFETCH(double, g);
        QFETCH(double, b);
        QTEST(ScreenTools::hexCode(r, g, b), "code");
    }

    void captureNames()
    {
        // A fixed offset of one hour: the name has to show the date's own clock time, 14.05.09,
        // whatever zone the machine is in.
        const QDateTime date(QDate(2025, 3, 7), QTime(14, 5, 9), QTimeZone(3600));
        QCOMPARE(ScreenTools::captureFileName(date), QStringLiteral("Capture 2025-03-07 à 14.05.09.png"));
        QTemporaryDir dir;
        const QString first = ScreenTools::uniqueCapturePath(dir.path(), date);
        QCOMPARE(first, dir.filePath(QStringLiteral("Capture 2025-03-07 à 14.05.09.png")));
        // Opening for writing creates an empty file, and that is enough to take the name: the
        // search for a free one goes by existence, not by content.
        QFile(first).open(QIODevice::WriteOnly);
        QCOMPARE(ScreenTools::uniqueCapturePath(dir.path(), date),
                 dir.filePath(QStringLiteral("Capture 2025-03-07 à 14.05.09 2.png")));
        // With the plain name and " 2" both taken, the search has to go on counting and not stop
        // after one retry.
        QFile(dir.filePath(QStringLiteral("Capture 2025-03-07 à 14.05.09 2.png"))).open(QIODevice::WriteOnly);
        QCOMPARE(ScreenTools::uniqueCapturePath(dir.path(), date),
                 dir.filePath(QStringLiteral("Capture 2025-03-07 à 14.05.09 3.png")));
        // Only the end is checked, because what comes before it depends on the machine and the
        // user.
        QVERIFY(ScreenTools::capturesFolder().endsWith(QStringLiteral("/Zarn+ Captures")));
    }

    // Two captures in one second used to share a name, and a cancelled second one answered with the
    // first file: each capture now gets a fresh name and is judged by its own file.
    void capturesByTheTool()
    {
        // Scripts and captures live in separate directories, so the count that numbers the scripts
        // is not changed by the captures.
        QTemporaryDir scripts, home;
        NoSampler sampler;
        FakePasteboard pasteboard;
        // Neither "Pictures" nor the folder inside it exists yet, so the first capture has to
        // create both levels.
        const QString folder = home.filePath(QStringLiteral("Pictures/Zarn+ Captures"));
        const QDateTime date(QDate(2025, 3, 7), QTime(14, 5, 9));
        // Each call makes a tool with its own script but the same folder, so files left by one
        // tool affect the names the next one picks. The steps below depend on that order.
        const auto tools = [&](const QByteArray& body) {
            return std::make_unique<DesktopScreenTools>(DesktopScreenTools::Dependencies{
                .sampler = sampler, .pasteboard = pasteboard, .captureCommand = captureScript(scripts, body),
                .folder = folder});
        };
        // The script finds the target path in $1 because the tool appends it to the command.
        auto saving = tools("printf png > \"$1\"");
        const auto first = runCapture(*saving, date);
        QCOMPARE(first, std::optional(folder + QStringLiteral("/Capture 2025-03-07 à 14.05.09.png")));
        QVERIFY(QDir(folder).exists()); // made on the first capture
        auto cancelled = tools("exit 1");
        // The first capture's file is still in the folder at this point. Answering with it would
        // be wrong, as this script wrote nothing to the path it was given.
        QCOMPARE(runCapture(*cancelled, date), std::nullopt);
        const auto second = runCapture(*saving, date);
        // The cancelled run left no file, so " 2" was still free for the same second.
        QCOMPARE(second, std::optional(folder + QStringLiteral("/Capture 2025-03-07 à 14.05.09 2.png")));
        // A tool that gives up leaving an empty file: no result, and no empty file left behind.
        auto empty = tools(": > \"$1\"; exit 1");
        QCOMPARE(runCapture(*empty, date), std::nullopt);
        // " 3" is the name this run was given, the first two being taken. Left behind, the empty
        // file would also push the next capture to " 4".
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Capture 2025-03-07 à 14.05.09 3.png")));
        // A tool that cannot start.
        auto missing = std::make_unique<DesktopScreenTools>(DesktopScreenTools::Dependencies{
            .sampler = sampler, .pasteboard = pasteboard,
            .captureCommand = {scripts.filePath(QStringLiteral("nothing-here"))}, .folder = folder});
        // A failed start must still call back. Without that, runCapture would return "no answer"
        // after its ten seconds and the comparison would fail.
        QCOMPARE(runCapture(*missing, date), std::nullopt);
    }

    void pickedColoursGoOnThePasteboard()
    {
        NoSampler sampler;
        FakePasteboard pasteboard;
        pasteboard.text = QStringLiteral("before");
        DesktopScreenTools tools({.sampler = sampler, .pasteboard = pasteboard});
        // Starts as a text so that the null checked below can only have come from the callback.
        std::optional<QString> answer = QStringLiteral("unset");
        tools.pickColor([&answer](std::optional<QString> code) { answer = code; });
        // No waiting is needed, since the sampler above answers within the call.
        QCOMPARE(answer, std::nullopt); // cancelled
        QCOMPARE(pasteboard.text, std::optional(QStringLiteral("before")));
        sampler.colour = QColor(255, 0, 0);
        tools.pickColor([&answer](std::optional<QString> code) { answer = code; });
        QCOMPARE(answer, std::optional(QStringLiteral("#FF0000")));
        QCOMPARE(pasteboard.text, std::optional(QStringLiteral("#FF0000")));
    }

    // A paste into the note: the pasteboard's text replaces the selection, cut where the note
    // would pass its longest (never inside a character); a text too long even to read is left out.
    void pastesKeepTheNoteWithinItsLongest_data()
    {
        const qsizetype longest = NotesStore::kMaxLength;
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("cut");
        QTest::newRow("into the middle") << "Code  ici" << 5 << 5 << "4512" << "Code 4512 ici" << 9 << false;
        // The selection is given backwards, from 9 to 5, as when it is dragged to the left. The
        // two ends must be put in order: "XXXX" goes, and the cursor lands at 5 + 4 = 9.
        QTest::newRow("over the selection") << "Code XXXX ici" << 9 << 5 << "4512" << "Code 4512 ici" << 9 << false;
        // Both positions are brought back to the note's length, 4; the five pasted units then put
        // the cursor at 9.
        QTest::newRow("a position past the end") << "Code" << 40 << 40 << " 4512" << "Code 4512" << 9 << false;
        // The row holds only while two million lies above the longest note and within 64 times
        // that length. Past the second bound the paste would be left out whole, as in the last
        // row.
        QTest::newRow("two megabytes into an empty note")
            << QString() << 0 << 0 << QString(2'000'000, u'a') << QString(longest, u'a') << int(longest) << true;
        // The note has room for three units and gets three: reaching the limit exactly is not a
        // cut.
        QTest::newRow("up to the longest exactly")
            << QString(longest - 3, u'a') << 0 << 0 << "bcd" << "bcd" + QString(longest - 3, u'a') << 3 << false;
        // The note is full, but the two selected units make room before the paste is measured. Two
        // of the three pasted units fit, so "bc" goes in and "d" is lost.
        QTest::newRow("one unit too many, over a selection")
            << QString(longest, u'a') << 0 << 2 << "bcd" << "bc" + QString(longest - 2, u'a') << 2 << true;
        // Two units are free and the paste has three: "x" and an emoji stored as a surrogate pair.
        // Cutting at two would keep half of the pair, so only "x" goes in and the note ends one
        // unit short of the limit.
        QTest::newRow("a character left whole")
            << QString(longest - 2, u'a') << int(longest - 2) << int(longest - 2)
            << QString::fromUcs4(U"x\U0001F600") << QString(longest - 2, u'a') + u'x' << int(longest - 1)
            << true;
        // One unit above 64 times the longest note: the note and the cursor stay as they were, yet
        // the signal is still sent and reports a cut.
        QTest::newRow("not even read") << "Code" << 4 << 4 << QString(64 * longest + 1, u'b') << "Code" << 4 << true;
    }
    void pastesKeepTheNoteWithinItsLongest()
    {
        QFETCH(QString, note);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        ToolsRig rig;
        rig.notes.setText(note);
        rig.pasteboard.copy(pasted);
        QSignalSpy done(rig.module.get(), &ToolsModule::notePasted);
        rig.module->pasteIntoNote(start, end);
        QCOMPARE(done.size(), 1);
        // Sizes come first, so a failure on a very long note shows two numbers; the line below
        // then checks the content without printing it.
        QCOMPARE(rig.notes.text().size(), expected.size());
        QVERIFY(rig.notes.text() == expected);
        QTEST(done.first().at(0).toInt(), "cursor");
        QTEST(done.first().at(1).toBool(), "cut");
    }

    void oneToolAtATime()
    {
        ToolsRig rig;
        ToolRunner runner;
        runner.setModule(rig.module.get());
        QSignalSpy busy(&runner, &ToolRunner::isBusyChanged);
        runner.runColorTool();
        // The fake screen answers only when finish() is called, which keeps the runner busy for as
        // long as the test wants.
        QVERIFY(runner.isBusy());
        runner.runColorTool();
        runner.runCaptureTool(); // ignored while the picker is open
        QCOMPARE(rig.screen.picks, 1);
        QVERIFY(rig.screen.captureDates.isEmpty());
        rig.screen.finish(QStringLiteral("#1E90FF"));
        QVERIFY(!runner.isBusy());
        QCOMPARE(rig.actions.lastResult(), std::optional(QStringLiteral("#1E90FF copié")));
        // A cancelled pick announces nothing and frees the tools.
        rig.clock.advance(5s);
        runner.runColorTool();
        rig.screen.finish(std::nullopt);
        QVERIFY(!runner.isBusy());
        // The five seconds on the rig's clock let the earlier "copié" message lapse; otherwise it
        // would still be the last result here.
        QCOMPARE(rig.actions.lastResult(), std::nullopt);
        // Two runs, each turning busy on and off. The two calls ignored meanwhile must not signal.
        QCOMPARE(busy.size(), 4);
    }

    void capturesLandOnTheShelf()
    {
        ToolsRig rig;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Capture.png"));
        QFile(file).open(QIODevice::WriteOnly);
        ToolRunner runner;
        runner.setModule(rig.module.get());
        runner.runCaptureTool();
        QCOMPARE(rig.screen.captureDates.size(), 1);
        rig.screen.finish(file);
        QCOMPARE(rig.shelf.items().size(), 1);
        QCOMPARE(rig.shelf.items().first().url, QUrl::fromLocalFile(file));
        QCOMPARE(rig.actions.lastResult(), std::optional(QStringLiteral("Capture déposée")));
        // Without a quick-action centre the capture still reaches the shelf, silently.
        rig.module->quickActions = nullptr;
        rig.clock.advance(5s);
        const QString other = dir.filePath(QStringLiteral("Other.png"));
        QFile(other).open(QIODevice::WriteOnly);
        runner.runCaptureTool();
        rig.screen.finish(other);
        QCOMPARE(rig.shelf.items().size(), 2);
        // The first capture's message has lapsed too, so a null here shows that the second one
        // announced nothing.
        QCOMPARE(rig.actions.lastResult(), std::nullopt);
        // Cancelled: nothing shelved.
        runner.runCaptureTool();
        rig.screen.finish(std::nullopt);
        QCOMPARE(rig.shelf.items().size(), 2);
    }

    void theNextEdge_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("help");
        QTest::newRow("absent") << QVariant() << "top" << "arrow.up.to.line" << "Passer la barre en haut";
        QTest::newRow("bottom") << QVariant("bottom") << "top" << "arrow.up.to.line" << "Passer la barre en haut";
        // Only "top" leads to the bottom. Any other stored value in this table, be it a side, an
        // unknown word, a number or nothing, leads to the top.
        QTest::newRow("top") << QVariant("top") << "bottom" << "arrow.down.to.line" << "Passer la barre en bas";
        QTest::newRow("left") << QVariant("left") << "top" << "arrow.up.to.line" << "Passer la barre en haut";
        QTest::newRow("right") << QVariant("right") << "top" << "arrow.up.to.line" << "Passer la barre en haut";
        QTest::newRow("unknown") << QVariant("middle") << "top" << "arrow.up.to.line" << "Passer la barre en haut";
        QTest::newRow("not a text") << QVariant(3) << "top" << "arrow.up.to.line" << "Passer la barre en haut";
    }
    void theNextEdge()
    {
        QFETCH(QVariant, stored);
        ToolsRig rig;
        // The "absent" row passes an invalid QVariant here. The edge is set before the pill is
        // asked for.
        rig.defaults->set(QStringLiteral("panel.edge"), stored);
        const QVariantMap pill = rig.module->barEdgePill();
        QTEST(pill.value("edge").toString(), "edge");
        QTEST(pill.value("symbol").toString(), "symbol");
        QTEST(pill.value("help").toString(), "help");
    }

    void theNotePill()
    {
        ToolsRig rig;
        rig.notes.setText(QStringLiteral(" \n\t"));
        QVariantMap pill = rig.module->notePill();
        QCOMPARE(pill.value("symbol").toString(), QStringLiteral("note.text"));
        QCOMPARE(pill.value("help").toString(), QStringLiteral("Bloc-notes"));
        QVERIFY(!pill.value("active").toBool());
        rig.notes.setText(QStringLiteral("\n\t  Appeler  Léa \nsuite"));
        pill = rig.module->notePill();
        QCOMPARE(pill.value("symbol").toString(), QStringLiteral("note.text.badge.plus"));
        // Only the outer white space is trimmed: the two spaces inside stay, and "suite", on the
        // next line, is not shown.
        QCOMPARE(pill.value("help").toString(), QStringLiteral("Notes · Appeler  Léa"));
        QVERIFY(pill.value("active").toBool());
        // "Copier" copies the note as typed; "Effacer" empties it.
        rig.module->copyNote();
        QCOMPARE(rig.pasteboard.text, std::optional(rig.notes.text()));
        QCOMPARE(rig.actions.lastResult(), std::optional(QStringLiteral("Note copiée")));
        rig.module->clearNote();
        QCOMPARE(rig.notes.text(), QString());
    }

    void ringFractions_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::addColumn<QVariant>("remaining");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("fraction");
        // Idle wins over the 100 seconds given as remaining, so the ring is empty.
        QTest::newRow("idle") << true << QVariant(100.0) << 1500.0 << 0.0;
        QTest::newRow("half") << false << QVariant(750.0) << 1500.0 << 0.5;
        QTest::newRow("capped at one") << false << QVariant(2000.0) << 1500.0 << 1.0;
        QTest::newRow("no remaining time") << false << QVariant() << 1500.0 << 0.0;
        // The length is the divisor, so zero has to be caught first and give an empty ring.
        QTest::newRow("no length") << false << QVariant(10.0) << 0.0 << 0.0;
        QTest::newRow("negative") << false << QVariant(-5.0) << 1500.0 << 0.0;
    }
    void ringFractions()
    {
        QFETCH(bool, idle);
        QFETCH(QVariant, remaining);
        QFETCH(double, length);
        // A table column cannot leave a number out, so an invalid QVariant stands for "no
        // remaining time" and becomes an empty optional.
        const auto left = remaining.isValid() ? std::optional(remaining.toDouble()) : std::nullopt;
        QTEST(ToolsModule::ringFraction(idle, left, length), "fraction");
    }

    void theFocusPillFollowsTheTimer()
    {
        ToolsRig rig;
        QVariantMap pill = rig.module->focusPill();
        QCOMPARE(pill.value("label").toString(), QStringLiteral("Focus"));
        QCOMPARE(pill.value("symbol").toString(), QStringLiteral("timer"));
        QCOMPARE(pill.value("symbolSize").toDouble(), 11.0);
        QVERIFY(!pill.value("active").toBool());
        rig.timer.start();
        rig.clock.advance(1s);
        pill = rig.module->focusPill();
        QVERIFY(pill.value("active").toBool());
        QCOMPARE(pill.value("symbol").toString(), QString()); // a running focus phase has none
        // After one second the fraction is 1 − 1/length, just under one. The lower bound holds for
        // a phase longer than 100 seconds, so the test does not depend on the exact setting.
        QVERIFY(pill.value("fraction").toDouble() < 1 && pill.value("fraction").toDouble() > 0.99);
        rig.timer.pause();
        pill = rig.module->focusPill();
        QCOMPARE(pill.value("symbol").toString(), QStringLiteral("pause.fill"));
        // The time is taken from the pill itself, so this checks how the label is built and that
        // both show the same time.
        QCOMPARE(pill.value("label").toString(),
                 QStringLiteral("Concentration, %1, en pause").arg(pill.value("time").toString()));
    }

    void theLampPill()
    {
        // One state of the lamp and what a click does to it. The rows below are filled by
        // position, so the order of the members matters.
        struct Case {
            const char* name;
            bool on;
            InputAccess access;
            bool canArm;
            bool refused;
            QString situation;
            QString help;
            QString page;        // what the click opens
            bool onAfterClick;
            int flashes;         // lightings caused by the click
        };
        const QList<Case> cases{
            {"off, access fine", false, InputAccess::Granted, true, false, "off",
             "Allumer le phare · la LED clignote quand vous tapez", "", true, 1},
            {"lit", true, InputAccess::Granted, true, false, "lit", "Éteindre le phare", "", false, 0},
            {"needs access", true, InputAccess::Denied, false, false, "attention",
             "Le phare attend une autorisation · voir ce qui manque", "phare", true, 0},
            {"off, no access", false, InputAccess::Denied, false, false, "off",
             "Allumer le phare · la LED clignote quand vous tapez", "phare", true, 0},
            // The keyboards refused to open: not lit, and the page says why.
            {"keyboards refused", true, InputAccess::Granted, true, true, "attention",
             "Le phare attend une autorisation · voir ce qui manque", "phare", true, 0},
        };
        for (const Case& c : cases) {
            // A fresh rig for each case, so no flash or switch from an earlier one carries over.
            ToolsRig rig;
            rig.access = c.access;
            *rig.canArm = c.canArm;
            rig.refused = c.refused;
            rig.led = !c.refused;
            // Access and the back end's answers are set before this, because the lamp has to find
            // them in place when it is switched on.
            rig.lamp->setEnabled(c.on);
            const QVariantMap pill = rig.module->lampPill();
            QVERIFY2(pill.value("situation").toString() == c.situation, c.name);
            QVERIFY2(pill.value("help").toString() == c.help, c.name);
            QVERIFY2(pill.value("symbol").toString()
                         == (c.on ? QStringLiteral("light.beacon.max.fill") : QStringLiteral("light.beacon.max")),
                     c.name);
            // Counted before the click and subtracted after it, since switching the lamp on above
            // may already have flashed. Without a light the count is zero.
            const int before = rig.light ? rig.light->flashes() : 0;
            // The click returns the page to open, empty for none. A lamp that is on but needs
            // attention stays on and opens its page; a lit one is simply switched off.
            QVERIFY2(rig.module->clickLampPill() == c.page, c.name);
            QVERIFY2(rig.lamp->isEnabled() == c.onAfterClick, c.name);
            QVERIFY2((rig.light ? rig.light->flashes() : 0) - before == c.flashes, c.name);
        }
        // A lamp whose back end can show nothing stays dimmed.
        ToolsRig rig;
        rig.lightable = false;
        rig.lamp->setEnabled(true);
        QVERIFY(rig.module->lampPill().value("dimmed").toBool());
    }
};

// The test class is declared in this source file, so its moc output is included below; without it
// the Q_OBJECT members would have no definition.
QTEST_MAIN(TestTools)
#include "tst_tools.moc"
