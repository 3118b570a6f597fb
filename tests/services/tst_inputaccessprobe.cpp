#include "services/InputAccessProbe.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;
using namespace std::chrono_literals;

namespace {

QString applicationPath() { return qEnvironmentVariable("ZARN_BINARY_DIR") + "/bin/zarnplus"; }

// A stand-in child: a shell script with the given body.
QString script(const QTemporaryDir& folder, const QByteArray& body)
{
    const QString path = folder.filePath("child.sh");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class TestInputAccessProbe : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected"); // empty: no answer
        QTest::newRow("granted") << "granted" << "granted";
        QTest::newRow("denied") << "denied" << "denied";
        QTest::newRow("unknown") << "unknown" << "unknown";
        QTest::newRow("trailing newline") << "granted\n" << "granted";
        QTest::newRow("surrounding blanks") << "  denied \r\n" << "denied";
        QTest::newRow("capitalised") << "Granted" << "";
        QTest::newRow("prefix") << "grant" << "";
        QTest::newRow("two words") << "granted denied" << "";
        QTest::newRow("empty") << "" << "";
    }

    void parse()
    {
        QFETCH(QString, output);
        QFETCH(QString, expected);
        const auto access = parseInputAccess(output);
        QCOMPARE(access ? toRaw(*access) : QString(), expected);
    }

    // The real executable in probe mode: one word, no newline, status 0, and nothing of the
    // application started (it would report its launch on the zarn.app channel).
    void probeModePrintsOneWordAndExits()
    {
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        child.setProcessEnvironment(environment);
        child.start(applicationPath(), {"--phare-acces"});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QByteArray word = child.readAllStandardOutput();
        QVERIFY2(word == "granted" || word == "denied" || word == "unknown", word.constData());
        QVERIFY(!child.readAllStandardError().contains("launched"));
    }

    void probeModeWithoutADisplayAnswersUnknown()
    {
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        child.setProcessEnvironment(environment);
        child.start(applicationPath(), {"--phare-acces"});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.readAllStandardOutput(), QByteArray("unknown"));
    }

    // Only the exact flag selects probe mode: otherwise the application starts, and quits in
    // order on SIGTERM.
    void nearMissesStartTheApplication_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("longer") << "--phare-acces=1";
        QTest::newRow("other letter case") << "--PHARE-ACCES";
    }

    void nearMissesStartTheApplication()
    {
        QFETCH(QString, argument);
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // A runtime folder of its own: another test's copy of the application on this display
        // would otherwise be asked to show its panel, and this one would exit at once.
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        child.setProcessEnvironment(environment);
        child.start(applicationPath(), {argument});
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += child.readAllStandardError()).contains("launched"), 10000);
        QVERIFY(child.readAllStandardOutput().isEmpty());
        child.terminate();
        QVERIFY(child.waitForFinished(10000));
        errors += child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, errors.constData());
    }

    void theParentSideReadsTheChildsAnswer()
    {
        // As patient as the application: the sanitized application alone takes more than 2 s to
        // start on a loaded machine.
        const auto access = QCoro::waitFor(runInputAccessProbe(applicationPath(), kInputProbePatience));
        QVERIFY(access.has_value());
    }

    // A child as slow to answer as the application's own probe child on a loaded machine (its
    // dynamic linking alone): the application's wait used to end at 2 s, and access read as unknown
    // at every launch of the sanitized build.
    void aSlowChildIsWaitedFor()
    {
        QTemporaryDir folder;
        const auto access = QCoro::waitFor(runInputAccessProbe(script(folder, "sleep 2.5; printf granted"), kInputProbePatience));
        QVERIFY(access.has_value());
        QCOMPARE(*access, InputAccess::Granted);
    }

    void badChildrenGiveNoAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("hangs") << QByteArray("exec sleep 30");
        QTest::newRow("prints something else") << QByteArray("printf yes");
        QTest::newRow("crashes") << QByteArray("printf granted; kill -SEGV $$");
    }

    void badChildrenGiveNoAnswer()
    {
        QFETCH(QByteArray, body);
        QTemporaryDir folder;
        const auto access = QCoro::waitFor(runInputAccessProbe(script(folder, body), 300ms));
        QVERIFY(!access.has_value());
    }

    // The application quitting while the child runs ends the probe with no answer before the loop
    // stops, and the child with it.
    void quittingEndsTheProbe()
    {
        QTemporaryDir folder;
        const QString pidFile = folder.filePath("pid");
        std::optional<std::optional<InputAccess>> result;
        auto run = [&]() -> QCoro::Task<> {
            auto probing = runInputAccessProbe(script(folder, "echo $$ > '" + pidFile.toUtf8() + "'; exec sleep 30"), 20s);
            result = co_await probing;
        };
        auto running = run();
        QTRY_VERIFY(QFile(pidFile).size() > 0);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(result.has_value());
        QVERIFY(!result->has_value());
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        QVERIFY(!QFile::exists("/proc/" + QString::fromLatin1(pid.readAll().trimmed())));
    }

    void aMissingExecutableGivesNoAnswer()
    {
        QVERIFY(!QCoro::waitFor(runInputAccessProbe("/nonexistent/zarnplus", 300ms)).has_value());
    }
};

QTEST_MAIN(TestInputAccessProbe)
#include "tst_inputaccessprobe.moc"
