// The real application with a FIFO in place of its to-do file: opening it used to block the load
// for ever, and SIGTERM then left the process hanging at exit until it was killed.
#include "modules/todo/TodoStore.h"
#include "support/CopyEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <sys/stat.h>

class TestTodoApp : public QObject {
    Q_OBJECT
private slots:
    void aFifoInPlaceOfTheFileLetsTheApplicationQuit()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("data/Zarn+"));
        const QString file = folder + QStringLiteral("/todo.json");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);

        auto environment = zarn::test::privateFolders(home.path());
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
        QVERIFY(app.waitForStarted());
        const auto stop = qScopeGuard([&] {
            if (app.state() != QProcess::NotRunning) {
                app.kill();
                app.waitForFinished(3000);
            }
        });
        QByteArray errors;
        // The load ends at once: the FIFO is no document and is moved aside.
        QTRY_VERIFY_WITH_TIMEOUT((errors += app.readAllStandardError()).contains("unreadable file moved to"), 20000);
        const QStringList aside = QDir(folder).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^todo-illisible-\\d+\\.json$")).match(aside[0]).hasMatch());

        app.terminate();
        const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(zarn::TodoStore::kLoadWaitAtQuit);
        QVERIFY2(app.waitForFinished(int(bound.count()) + 5000), errors.constData());
        errors += app.readAllStandardError();
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, errors.constData());
        QVERIFY2(errors.contains("terminated: everything written"), errors.constData());
    }
};

QTEST_GUILESS_MAIN(TestTodoApp)
#include "tst_todoapp.moc"
