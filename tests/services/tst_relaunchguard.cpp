#include "services/RelaunchGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>

using namespace zarn;

namespace {

// An application folder: bin/opener writes its argument to the marker file.
struct AppFolder {
    QTemporaryDir dir{QDir::tempPath() + "/Zarn+ app.XXXXXX"}; // "+" and "." must be escaped in the pattern
    QString path() const { return dir.path(); }
    QString marker() const { return dir.filePath("marker"); }
    QString opener() const { return dir.filePath("bin/opener"); }

    AppFolder()
    {
        QDir(path()).mkpath("bin");
        QFile file(opener());
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/../marker\"\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        writeVersion("2.0");
    }
    void writeVersion(const QByteArray& version)
    {
        QFile file(dir.filePath("VERSION"));
        file.open(QIODevice::WriteOnly);
        file.write(version + "\n");
    }
};

// Waits for the guard to end and tells whether it exited normally.
bool reap(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
}

} // namespace

class TestRelaunchGuard : public QObject {
    Q_OBJECT
private slots:
    void reopensOnceTheOldProcessHasGone()
    {
        AppFolder app;
        QProcess old;
        old.start("sleep", {"30"});
        QVERIFY(old.waitForStarted());
        const auto guard = RelaunchGuard::spawnWatcher(pid_t(old.processId()), app.path(), "2.0", app.opener(), 5);
        QVERIFY(guard);
        QVERIFY(!QFile::exists(app.marker()));
        old.kill();
        old.waitForFinished();
        QVERIFY(reap(*guard));
        QFile marker(app.marker());
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(marker.readAll()), app.path());
    }

    void oldProcessThatNeverEndsIsWaitedForOnlySoLong()
    {
        AppFolder app;
        QProcess old;
        old.start("sleep", {"60"});
        QVERIFY(old.waitForStarted());
        // Two checks of the old process, then two of the version (it never matches).
        const auto guard = RelaunchGuard::spawnWatcher(pid_t(old.processId()), app.path(), "9.9", app.opener(), 2, 2);
        QVERIFY(guard);
        QVERIFY(reap(*guard));
        QVERIFY(QFile::exists(app.marker()));
        old.kill();
        old.waitForFinished();
    }

    void aCopyAlreadyRunningIsLeftAlone()
    {
        AppFolder app;
        // A program started from the folder's bin/ counts as the application running again.
        QVERIFY(QFile::copy("/bin/sleep", app.dir.filePath("bin/zarnplus")));
        QProcess running;
        running.start(app.dir.filePath("bin/zarnplus"), {"30"});
        QVERIFY(running.waitForStarted());
        const auto guard = RelaunchGuard::spawnWatcher(999999, app.path(), "2.0", app.opener(), 1);
        QVERIFY(guard);
        QVERIFY(reap(*guard));
        QVERIFY(!QFile::exists(app.marker()));
        running.kill();
        running.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestRelaunchGuard)
#include "tst_relaunchguard.moc"
