// The process runner with real /bin/sh scripts: empty and ill-formed output, a megabyte on standard
// error, a tool past its time-out, one that ignores SIGTERM, a grandchild that keeps the pipes, and
// paths that name nothing runnable.
#include "platform/ProcessRunner.h"
#include "support/Awaited.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <sys/stat.h>

using namespace zarn;
using namespace std::chrono_literals;

class TestProcessRunner : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    QString script(const QString& name, const QByteArray& body, bool executable = true)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        ::chmod(QFile::encodeName(path).constData(), executable ? 0755 : 0644);
        return path;
    }

private slots:
    void outputs_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("silent") << QByteArray("exit 0") << QStringList{} << 0 << "" << "";
        QTest::newRow("both streams and a status")
            << QByteArray("printf 'dehors'; printf 'oups' >&2; exit 3") << QStringList{} << 3 << "dehors" << "oups";
        QTest::newRow("ill-formed UTF-8") << QByteArray("printf 'a\\377b'") << QStringList{} << 0
                                         << QStringLiteral("a\uFFFDb") << "";
        // Arguments reach the tool as they are: no shell splits or expands them.
        QTest::newRow("arguments unchanged") << QByteArray("printf '%s|' \"$@\"")
                                             << QStringList{"un deux", "$HOME", "«été»"} << 0
                                             << QStringLiteral("un deux|$HOME|«été»|") << "";
        // Standard input is /dev/null: a tool that reads it sees its end at once.
        QTest::newRow("stdin at its end") << QByteArray("cat; echo fin") << QStringList{} << 0 << "fin\n" << "";
        QTest::newRow("killed by a signal") << QByteArray("kill -9 $$") << QStringList{} << 9 << "" << "";
    }
    void outputs()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const std::optional<ProcessOutput> output = runProcess(script(QTest::currentDataTag(), body), arguments, 5s);
        QVERIFY(output);
        QCOMPARE(output->status, status);
        QCOMPARE(output->stdoutText, out);
        QCOMPARE(output->stderrText, err);
        QVERIFY(!output->timedOut);
    }

    void aMegabyteOnStandardErrorDoesNotStall()
    {
        // Far more than a pipe holds, on the stream a naive runner reads last.
        const std::optional<ProcessOutput> output
            = runProcess(script("loud", "head -c 1048576 /dev/zero | tr '\\0' x >&2; echo done"), {}, 20s);
        QVERIFY(output);
        QCOMPARE(output->stderrText.size(), 1048576);
        QCOMPARE(output->stdoutText, QStringLiteral("done\n"));
        QVERIFY(!output->timedOut);
    }

    void timeOuts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("written");
        QTest::newRow("sleeps past it") << QByteArray("echo avant; exec sleep 30") << "avant\n";
        // SIGTERM ignored: the kill 2 s later ends it.
        QTest::newRow("ignores SIGTERM") << QByteArray("trap '' TERM; echo têtu; while :; do sleep 0.05; done")
                                         << "têtu\n";
        // The tool's child is in its group and goes with it.
        QTest::newRow("child in the group") << QByteArray("sleep 30 & echo parent; wait") << "parent\n";
    }
    void timeOuts()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, written);
        QElapsedTimer timer;
        timer.start();
        const std::optional<ProcessOutput> output = runProcess(script(QTest::currentDataTag(), body), {}, 300ms);
        QVERIFY(output);
        QVERIFY(output->timedOut);
        QCOMPARE(output->stdoutText, written);
        // Well before any of the tools would have ended by itself.
        QVERIFY2(timer.elapsed() < 10000, QByteArray::number(timer.elapsed()));
    }

    void aGrandchildOutsideTheGroupDoesNotHoldTheCaller()
    {
        // The tool ends at once, but a grandchild in a session of its own keeps both pipes open for
        // 30 s: once nothing of the tool's group is left, the runner stops waiting for them.
        const QString tool = script("escapes", "setsid sleep 30 & echo parti");
        QElapsedTimer timer;
        timer.start();
        const std::optional<ProcessOutput> output = runProcess(tool, {}, std::nullopt);
        QVERIFY(output);
        QCOMPARE(output->status, 0);
        QCOMPARE(output->stdoutText, QStringLiteral("parti\n"));
        QVERIFY(!output->timedOut);
        QVERIFY2(timer.elapsed() < 10000, QByteArray::number(timer.elapsed()));
    }

    void nothingRunnable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a directory") << m_folder.path();
        QTest::newRow("not executable") << script("plain", "echo non", false);
        QTest::newRow("missing") << m_folder.filePath("absent");
        QTest::newRow("relative") << QStringLiteral("sh");
        QTest::newRow("empty") << QString();
    }
    void nothingRunnable()
    {
        QFETCH(QString, path);
        QVERIFY(!runProcess(path, {}, 1s));
    }

    void awaitedOffTheCallingThread()
    {
        const QString tool = script("async", "echo ok");
        const std::optional<ProcessOutput> output = zarn::test::awaited(runProcessAsync(tool, {}, 5s), 10s);
        QVERIFY(output);
        QCOMPARE(output->stdoutText, QStringLiteral("ok\n"));
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)

#include "tst_processrunner.moc"
