/*
 * Tests a trace log that is switched on by the existence of its file: with no file nothing is
 * written or created, otherwise messages are appended. The tests work on a path inside a temporary
 * folder that is deleted at the end of the test, and read the file back as bytes. They also check
 * that links, foreign files, fifos and folders at that path are left alone, and that parallel
 * writers don't mix their lines.
 */
#include "services/DebugTrace.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace zarn;

namespace {

// A file that can't be opened and an empty file both give an empty array.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the file or truncates an existing one. A failed QVERIFY leaves just this helper; the
// calling test is marked as failed but goes on.
void touch(const QString& path, const QByteArray& content = {})
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestDebugTrace : public QObject {
    Q_OBJECT
private slots:
    void anAbsentFileStaysAbsent()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("zarnplus.log");
        QVERIFY(!debugTraceEnabled(path));
        debugLog(path, "bande : poussée");
        QVERIFY(!QFile::exists(path));
    }

    void linesAreAppendedWithOneLineFeed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("zarnplus.log");
        touch(path, "earlier\n");
        QVERIFY(debugTraceEnabled(path));
        debugLog(path, "saisie : finie");
        debugLog(path, "two\nlines");
        const QString text = QString::fromUtf8(contents(path));
        // The pattern requires some text before each message without fixing its form. A line feed
        // inside a message is kept as it is, and exactly one follows the message.
        const QRegularExpression expected(
            "^earlier\\n\\S.* saisie : finie\\n\\S.* two\\nlines\\n$");
        QVERIFY2(expected.match(text).hasMatch(), qPrintable(text));
    }

    // Another local user can plant the path in /tmp before us; nothing may reach through it.
    void plantedPathsAreNeverWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symbolic link") << "symlink";
        QTest::newRow("hard link") << "hardlink";
        QTest::newRow("another owner's file") << "foreign";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    void plantedPathsAreNeverWritten()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath("zarnplus.log");
        const QString victim = folder.filePath("victim");
        touch(victim, "precious\n");
        if (kind == "symlink") {
            QVERIFY(QFile::link(victim, path));
        } else if (kind == "hardlink") {
            // A hard link is a regular file sharing the victim's data, so a check for symbolic
            // links would not notice it, and a write through the path would show up in the victim.
            QCOMPARE(::link(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()), 0);
        } else if (kind == "foreign") {
            touch(path);
            if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
                QSKIP("changing a file's owner needs root");
        } else if (kind == "fifo") {
            // Nobody reads from this fifo, so a blocking open for writing would hang the test
            // here.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QVERIFY(QDir(folder.path()).mkdir("zarnplus.log"));
        }
        debugLog(path, "révélation : armée");
        QCOMPARE(contents(victim), QByteArray("precious\n"));
        // The foreign file is separate from the victim, so its own content has to be checked.
        if (kind == "foreign")
            QCOMPARE(contents(path), QByteArray());
    }

    void concurrentWritersLeaveWholeLines()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("zarnplus.log");
        touch(path);
        const int writers = 8, lines = 200;
        // Long enough that a line written in pieces would probably be split by another thread.
        const QString payload(300, u'x');
        std::vector<std::thread> threads;
        // The lambda copies w, which changes as the loop goes on, and refers to the rest, which
        // outlives the threads because they are joined below.
        for (int w = 0; w < writers; ++w)
            threads.emplace_back([&, w] {
                for (int i = 0; i < lines; ++i)
                    debugLog(path, QStringLiteral("w%1 l%2 %3").arg(w).arg(i).arg(payload));
            });
        for (auto& t : threads)
            t.join();
        const QList<QByteArray> written = contents(path).split('\n');
        // 8 writers with 200 lines each make 1600 lines, and splitting after the final line feed
        // adds an empty part: 1601.
        QCOMPARE(written.size(), writers * lines + 1); // the last split is empty
        // Demands the full 300 characters at the end of the line, so a cut or interleaved line
        // fails.
        const QRegularExpression whole(QStringLiteral("^\\S.* w\\d+ l\\d+ x{300}$"));
        for (int i = 0; i < writers * lines; ++i)
            QVERIFY2(whole.match(QString::fromUtf8(written[i])).hasMatch(), written[i].constData());
    }
};

QTEST_MAIN(TestDebugTrace)
#include "tst_debugtrace.moc"
