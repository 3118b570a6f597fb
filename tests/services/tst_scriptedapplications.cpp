// The desktop's scripted applications: installed is a desktop entry named after the identifier,
// running a process of the entry's program, started here for real.
#include "services/ScriptedApplications.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

class TestScriptedApplications : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    bool writeEntry(const QString& identifier, const QByteArray& exec)
    {
        QFile file(m_folder.filePath(identifier + QStringLiteral(".desktop")));
        return file.open(QIODevice::WriteOnly)
            && file.write("[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec + "\n") > 0;
    }

private slots:
    void programOf_data()
    {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::addColumn<QString>("program");
        QTest::newRow("path and arguments") << QByteArray("/usr/bin/sleep\0" "30\0", 18) << "sleep";
        QTest::newRow("bare name") << QByteArray("sleep") << "sleep";
        QTest::newRow("empty (a kernel thread)") << QByteArray() << "";
    }
    void programOf()
    {
        QFETCH(QByteArray, commandLine);
        QFETCH(QString, program);
        QCOMPARE(DesktopScriptedApplications::programOf(commandLine), program);
    }

    void followsARealProcess()
    {
        QVERIFY(m_folder.isValid());
        // A program of this test's own, so that no other process on the machine runs it.
        const QString program = m_folder.filePath(QStringLiteral("zarn-fake-mail"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QVERIFY(writeEntry(QStringLiteral("org.example.mail"), "\"" + program.toUtf8() + "\" %U"));
        DesktopScriptedApplications applications(QStringList{m_folder.path()});

        QVERIFY(applications.isInstalled(QStringLiteral("org.example.mail")));
        QVERIFY(!applications.isInstalled(QStringLiteral("com.apple.mail")));
        QVERIFY(!applications.isRunning(QStringLiteral("com.apple.mail")));
        QVERIFY(!applications.isRunning(QStringLiteral("org.example.mail")));

        QProcess process;
        process.start(program, {QStringLiteral("30")});
        QVERIFY(process.waitForStarted());
        // Started means the program replaced the child; its command line shows a moment later,
        // when the kernel has laid out the new program's arguments.
        QTRY_VERIFY(applications.isRunning(QStringLiteral("org.example.mail")));
        process.kill();
        QVERIFY(process.waitForFinished());
        QVERIFY(!applications.isRunning(QStringLiteral("org.example.mail")));

        // Opening starts the entry's command; an unknown identifier starts nothing.
        QVERIFY(!applications.open(QStringLiteral("com.apple.mail")));
        QVERIFY(!applications.openHidden(QStringLiteral("com.apple.mail")));
    }
};

QTEST_GUILESS_MAIN(TestScriptedApplications)
#include "tst_scriptedapplications.moc"
