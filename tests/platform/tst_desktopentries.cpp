/*
 * Checks how desktop entries are parsed, looked up and chosen as handlers, against real files in
 * temporary folders. The command rows each become a player.desktop whose Exec line is split into
 * words. The lookup test sets the order of ids against the order of folders. The handler test
 * points the XDG variables at a folder of its own, then rewrites lists and entries step by step,
 * each step building on the files the one before left.
 */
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
        // A word that is nothing but a code disappears, as %f does here, while a word with other
        // text keeps that text: --name=%c gives --name=.
        QTest::newRow("codes inside a word go, %% stays") << "run --name=%c --rate=50%% %f" << QStringList{"run", "--name=", "--rate=50%"};
        QTest::newRow("quoted") << "\"/opt/My Player/play\" --x \"a \\\"b\\\"\"" << QStringList{"/opt/My Player/play", "--x", "a \"b\""};
        // An unclosed quote voids the whole line instead of giving the words read so far.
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
        // The action group comes first with an Exec of its own, so a reader that ignored groups
        // would return "wrong", even in the row where the main group has no Exec.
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
        // The order of ids outweighs the order of folders: com.spotify.Client is in the first
        // folder, yet spotify is asked for first and wins from the second.
        QCOMPARE(desktopEntries::find({"spotify", "com.spotify.Client"}, {first.path(), second.path()}),
                 second.filePath("spotify.desktop"));
        QCOMPARE(desktopEntries::find({"com.spotify.Client"}, {first.path(), second.path()}),
                 first.filePath("com.spotify.Client.desktop"));
        QVERIFY(!desktopEntries::find({"vlc", "../spotify", ""}, {first.path(), second.path()}));
    }

    // The desktop's choice as its lists and entries stand at each question, however soon after
    // the last one: a list written, an entry installed, removed or edited in place.
    void handlerFollowsTheDesktopsChanges()
    {
        QTemporaryDir home;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
        const QDir config(home.filePath("XDG_CONFIG_HOME"));
        const QDir applications(home.filePath("XDG_DATA_HOME/applications"));
        QVERIFY(config.mkpath(".") && applications.mkpath("."));
        const auto write = [](const QString& path, const QByteArray& text) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
        };
        const auto handler = [] { return desktopEntries::handlerFor("x-scheme-handler/mailto").value_or("none"); };

        // With no list written yet, the entry's own MimeType decides; evolution.desktop declares
        // none and is passed over.
        QVERIFY(write(applications.filePath("mutt.desktop"), "[Desktop Entry]\nMimeType=text/plain;x-scheme-handler/mailto;\n"));
        QVERIFY(write(applications.filePath("evolution.desktop"), "[Desktop Entry]\nName=Evolution\n"));
        QCOMPARE(handler(), applications.filePath("mutt.desktop"));

        // An added association is enough by itself: evolution.desktop still has no MimeType, yet
        // it now comes before mutt.desktop.
        QVERIFY(write(config.filePath("mimeapps.list"), "[Added Associations]\nx-scheme-handler/mailto=evolution.desktop;\n"));
        QCOMPARE(handler(), applications.filePath("evolution.desktop"));

        QVERIFY(write(config.filePath("mimeapps.list"),
                      "[Default Applications]\nx-scheme-handler/mailto=thunderbird.desktop;mutt.desktop\n"
                      "[Added Associations]\nx-scheme-handler/mailto=evolution.desktop;\n"));
        // thunderbird.desktop is the first default but is not installed yet, so the next default
        // is taken, still ahead of the added association.
        QCOMPARE(handler(), applications.filePath("mutt.desktop"));
        QVERIFY(write(applications.filePath("thunderbird.desktop"), "[Desktop Entry]\nName=Thunderbird\n"));
        QCOMPARE(handler(), applications.filePath("thunderbird.desktop"));

        QVERIFY(QFile::remove(config.filePath("mimeapps.list")) && QFile::remove(applications.filePath("thunderbird.desktop")));
        QCOMPARE(handler(), applications.filePath("mutt.desktop"));
        QVERIFY(write(applications.filePath("mutt.desktop"), "[Desktop Entry]\nMimeType=text/plain;\n"));
        QCOMPARE(handler(), "none");
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "tst_desktopentries.moc"
