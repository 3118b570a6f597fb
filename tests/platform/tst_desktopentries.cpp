#include "platform/DesktopEntryLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

class TestDesktopEntries : public QObject {
    Q_OBJECT
private slots:
    void command_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("field codes go") << "spotify %U" << QStringList{"spotify"};
        QTest::newRow("codes inside a word go, %% stays") << "run --name=%c --rate=50%% %f" << QStringList{"run", "--name=", "--rate=50%"};
        QTest::newRow("quoted") << "\"/opt/My Player/play\" --x \"a \\\"b\\\"\"" << QStringList{"/opt/My Player/play", "--x", "a \"b\""};
        QTest::newRow("quote left open") << "\"/opt/player --x" << QStringList{};
        QTest::newRow("no Exec") << "" << QStringList{};
    }

    void command()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, words);
        QTemporaryDir folder;
        const QString path = folder.filePath("player.desktop");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nName=Player\n");
        if (!exec.isEmpty())
            file.write(("Exec=" + exec + "\n").toUtf8());
        file.close();
        QCOMPARE(desktopEntries::command(path), words);
        QCOMPARE(desktopEntries::field(path, "Name"), "Player");
    }

    void findsTheFirstIdInTheFirstFolder()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        for (const QString& path : {second.filePath("spotify.desktop"), second.filePath("com.spotify.Client.desktop"),
                                    first.filePath("com.spotify.Client.desktop")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QDir(first.path()).mkdir("spotify.desktop"); // a folder is no entry
        QCOMPARE(desktopEntries::find({"spotify", "com.spotify.Client"}, {first.path(), second.path()}),
                 second.filePath("spotify.desktop"));
        QCOMPARE(desktopEntries::find({"com.spotify.Client"}, {first.path(), second.path()}),
                 first.filePath("com.spotify.Client.desktop"));
        QVERIFY(!desktopEntries::find({"vlc", "../spotify", ""}, {first.path(), second.path()}));
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "tst_desktopentries.moc"
