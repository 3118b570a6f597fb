// Opening at login through an XDG autostart entry: the entry that registering writes is a valid
// desktop entry starting this copy's program (whatever its path holds), another copy's entry or a
// switched-off one does not count, and unregistering removes it.
#include "platform/LoginItem.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

class TestLoginItem : public QObject {
    Q_OBJECT

private slots:
    void registerWritesAValidEntry_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("exec");
        // The expected Exec value is the path in double quotes, for a plain path as well as for
        // one with a space, where the quotes keep it a single argument.
        QTest::newRow("installed") << "/usr/bin/zarnplus" << "\"/usr/bin/zarnplus\"";
        QTest::newRow("space in the path") << "/home/ana/.local/my apps/bin/zarnplus"
                                           << "\"/home/ana/.local/my apps/bin/zarnplus\"";
    }
    void registerWritesAValidEntry()
    {
        QFETCH(QString, executable);
        QFETCH(QString, exec);
        QTemporaryDir config;
        // The entry goes under a temporary directory, so the test leaves the autostart entries of
        // the user running it alone.
        XdgAutostart item(executable, config.path());
        QCOMPARE(item.status(), LoginItem::Status::NotRegistered);
        QVERIFY(item.registerItem());
        QCOMPARE(item.status(), LoginItem::Status::Enabled);

        QFile entry(item.entryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // The newlines on both sides make this match a whole line, so extra arguments after the
        // path would fail it.
        QVERIFY(entry.readAll().contains("\nExec=" + exec.toUtf8() + "\n"));
        // A missing validator fails the test instead of skipping the check.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty(),
                 "desktop-file-validate (desktop-file-utils) is missing");
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {item.entryPath()});
        // Also false when the process could not start or is still running after 10 s, so the exit
        // code below is that of a finished run.
        QVERIFY(validate.waitForFinished(10000));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());

        // Another copy of the program does not see it as its own.
        QCOMPARE(XdgAutostart(QStringLiteral("/elsewhere/bin/zarnplus"), config.path()).status(),
                 LoginItem::Status::NotRegistered);
        QVERIFY(item.unregisterItem());
        QCOMPARE(item.status(), LoginItem::Status::NotRegistered);
        QVERIFY(!QFile::exists(item.entryPath()));
        // Unregistering with no entry left still succeeds, so callers need not check the status
        // first.
        QVERIFY(item.unregisterItem());
    }

    void switchedOffEntriesDoNotCount_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("hidden") << QByteArray("Hidden=true");
        QTest::newRow("GNOME switched off") << QByteArray("X-GNOME-Autostart-enabled=false");
    }
    void switchedOffEntriesDoNotCount()
    {
        QFETCH(QByteArray, line);
        QTemporaryDir config;
        XdgAutostart item(QStringLiteral("/usr/bin/zarnplus"), config.path());
        QVERIFY(item.registerItem());
        QFile entry(item.entryPath());
        // Appending keeps the Exec line just written, so the entry still names this program and
        // the added line alone must turn the status.
        QVERIFY(entry.open(QIODevice::Append));
        entry.write(line + '\n');
        // Closing flushes the buffered line to disk; without it status could read the entry before
        // the line is there.
        entry.close();
        QCOMPARE(item.status(), LoginItem::Status::NotRegistered);
    }
};

QTEST_GUILESS_MAIN(TestLoginItem)
#include "tst_loginitem.moc"
