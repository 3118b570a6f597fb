// The settings file under damage in the real application on the private X server: a file damaged
// while the application runs, with nothing changed since, and a settings file that is a link
// pointing nowhere. Each time the application is ended as the session ends it, by SIGTERM.
#include "support/CopyEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The application on the folders of `home`, its information and warnings kept.
struct Application {
    QProcess process;
    QByteArray errors;

    explicit Application(const QTemporaryDir& home)
    {
        auto environment = zarn::test::privateFolders(home.path());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
    }
    ~Application()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(3000);
    }
    bool said(const char* line) { return (errors += process.readAllStandardError()).contains(line); }
    // Ended by SIGTERM, as a logout ends it; false when it did not end on its own.
    bool terminate()
    {
        process.terminate();
        const bool ended = process.waitForFinished(15000);
        errors += process.readAllStandardError();
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
};

QString settingsFolder(const QTemporaryDir& home) { return home.filePath(QStringLiteral("config/Zarn+")); }

} // namespace

class TestSettingsFileApp : public QObject {
    Q_OBJECT

private slots:
    // The file was damaged on disk while the application ran, and nothing was changed before
    // quitting: the application wrote nothing back, and the next launch found the damaged file,
    // set it aside and started with no settings at all. An emptied file (nothing, blanks, "{}")
    // was read as valid settings: nothing was written back and the next launch started empty.
    void aFileDamagedWhileRunningGetsTheLastGoodSettingsBack_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QString>("tag"); // of the copy set aside
        QTest::newRow("cut JSON") << QByteArray("{\"welcome.shown\": tr") << QStringLiteral("damaged");
        QTest::newRow("emptied") << QByteArray() << QStringLiteral("emptied");
        QTest::newRow("blank") << QByteArray("\n   \n") << QStringLiteral("emptied");
        QTest::newRow("{}") << QByteArray("{}") << QStringLiteral("emptied");
    }

    void aFileDamagedWhileRunningGetsTheLastGoodSettingsBack()
    {
        QFETCH(QByteArray, damaged);
        QFETCH(QString, tag);
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(settingsFolder(home)));
        const QString path = settingsFolder(home) + QStringLiteral("/Zarn+.json");
        const QJsonObject settings{{"welcome.shown", true}, {"panel.edge", "top"}, {"clock.seconds", 42}};
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(settings).toJson());
        }
        Application app(home);
        QTRY_VERIFY_WITH_TIMEOUT(app.said("launched:"), 30000);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        }
        QVERIFY2(app.terminate(), app.errors.constData());
        QVERIFY2(app.errors.contains("terminated: everything written"), app.errors.constData());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
        for (const QString& key : settings.keys())
            QCOMPARE(written.value(key), settings.value(key));
        // The damaged file is kept beside it for the user.
        const QStringList aside = QDir(settingsFolder(home)).entryList({QStringLiteral("Zarn+.json.*-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(aside.first().startsWith(QStringLiteral("Zarn+.json.") + tag + u'-'), qPrintable(aside.first()));
        QFile kept(settingsFolder(home) + u'/' + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        // The settings hold the quick note's text: the file is the user's alone.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // Zarn+.json is a link to a file in a folder that is not there (a synchronised folder not yet
    // mounted, say). Writing the settings used to make the missing folders where the link pointed,
    // and quitting said that everything was written whatever became of them.
    void aLinkPointingNowhereMakesNoFolderAndIsNamed()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(settingsFolder(home)));
        const QString target = home.filePath(QStringLiteral("unmounted/sync/Zarn+.json"));
        QVERIFY(QFile::link(target, settingsFolder(home) + QStringLiteral("/Zarn+.json")));

        Application app(home);
        QTRY_VERIFY_WITH_TIMEOUT(app.said("launched:"), 30000);
        // The first launch stores that the welcome was offered: a write that must fail.
        QTRY_VERIFY_WITH_TIMEOUT(app.said("which points nowhere"), 10000);
        QVERIFY2(app.terminate(), app.errors.constData());
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("unmounted"))));
        QVERIFY(QFileInfo(settingsFolder(home) + QStringLiteral("/Zarn+.json")).isSymLink());
        QVERIFY2(!app.errors.contains("terminated: everything written"), app.errors.constData());
        QVERIFY2(app.errors.contains("terminated: the settings could not be written"), app.errors.constData());
    }
};

QTEST_GUILESS_MAIN(TestSettingsFileApp)
#include "tst_settingsfileapp.moc"
