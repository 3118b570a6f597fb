#include "app/AppCatalog.h"

#include "support/TestDefaults.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

namespace {

// Folders of desktop entries made for the test.
struct Folders {
    QTemporaryDir root;
    QStringList paths;
    explicit Folders(int count)
    {
        for (int i = 0; i < count; ++i) {
            paths << root.filePath(QStringLiteral("folder%1").arg(i));
            QDir().mkpath(paths.last());
        }
    }
    QString add(int folder, const QString& file, const QString& name = {})
    {
        const QString path = QDir(paths[folder]).filePath(file);
        QFile entry(path);
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\n");
        if (!name.isEmpty())
            entry.write("Name=" + name.toUtf8() + "\n");
        return path;
    }
};

std::optional<AppShortcut> find(const QList<AppShortcut>& apps, const QString& name)
{
    for (const AppShortcut& app : apps) {
        if (app.name == name)
            return app;
    }
    return std::nullopt;
}

} // namespace

class TestAppCatalog : public QObject {
    Q_OBJECT

private slots:
    void scanFindsEachKnownApplicationOnce()
    {
        Folders folders(2);
        const QString first = folders.add(0, QStringLiteral("spötify.desktop"));
        folders.add(1, QStringLiteral("Spotify.desktop"));
        folders.add(1, QStringLiteral("org.example.Mailer.desktop"), QStringLiteral("Mail"));
        folders.add(0, QStringLiteral("gimp.desktop"), QStringLiteral("GIMP"));
        folders.add(1, QStringLiteral("Notes.desktop"));
        const QList<AppShortcut> apps = AppCatalog::scanApplications(folders.paths + QStringList{u"/no/such/folder"_qs});

        QCOMPARE(apps.size(), 15);
        QStringList names;
        for (const AppShortcut& app : apps)
            names << app.name;
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::localeAwareCompare(a, b) < 0;
        });
        QCOMPARE(names, sorted);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 15);

        // Folded for case and accents, the first folder wins.
        QCOMPARE(find(apps, u"Spotify"_qs)->url, QUrl::fromLocalFile(first));
        QVERIFY(find(apps, u"Spotify"_qs)->isInstalled);
        // Matched by the entry's Name when the file name says nothing.
        QVERIFY(find(apps, u"Mail"_qs)->isInstalled);
        QVERIFY(find(apps, u"Notes"_qs)->isInstalled);
        QVERIFY(!find(apps, u"GIMP"_qs));
        const AppShortcut whatsApp = *find(apps, u"WhatsApp"_qs);
        QVERIFY(!whatsApp.isInstalled);
        QCOMPARE(whatsApp.path(), QDir(folders.paths[0]).filePath(u"WhatsApp.desktop"_qs));
    }

    void appForModule_data()
    {
        QTest::addColumn<QString>("musicSource");
        QTest::addColumn<QString>("messagesSource");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("app");
        QTest::newRow("spotify") << "spotify" << "" << "spotify" << "Spotify";
        QTest::newRow("spotify module, Apple Music chosen") << "appleMusic" << "" << "spotify" << "Music";
        QTest::newRow("no choice, Spotify installed") << "" << "" << "spotify" << "Spotify";
        QTest::newRow("own name") << "" << "" << "mail" << "Mail";
        QTest::newRow("table name") << "" << "" << "applenotes" << "Notes";
        QTest::newRow("no application") << "" << "" << "clipboard" << "";
        QTest::newRow("messages") << "" << "" << "messages" << "Messages";
        QTest::newRow("messages, WhatsApp chosen and installed") << "" << "whatsapp" << "messages" << "WhatsApp";
    }
    void appForModule()
    {
        QFETCH(QString, musicSource);
        QFETCH(QString, messagesSource);
        QFETCH(QString, module);
        QFETCH(QString, app);
        Folders folders(1);
        for (const char* name : {"Spotify", "Music", "Mail", "Notes", "Messages", "WhatsApp"})
            folders.add(0, QString::fromLatin1(name) + u".desktop"_qs);
        test::TestDefaults defaults;
        if (!musicSource.isEmpty())
            defaults->set(u"music.source"_qs, musicSource);
        if (!messagesSource.isEmpty())
            defaults->set(u"messages.source"_qs, messagesSource);
        AppCatalog catalog(*defaults, folders.paths);
        catalog.preloadIcons = nullptr;
        QCoro::waitFor(catalog.load());
        const auto found = catalog.appForModule(module);
        QCOMPARE(found ? found->name : QString(), app);
    }

    void loadsOnceAndPreloadsEveryIcon()
    {
        Folders folders(1);
        folders.add(0, u"Spotify.desktop"_qs);
        test::TestDefaults defaults;
        AppCatalog catalog(*defaults, folders.paths);
        QStringList preloaded;
        int preloads = 0;
        bool loaded = false;
        bool preloadedAfterLoad = false;
        catalog.preloadIcons = [&](QStringList paths) -> QCoro::Task<> {
            ++preloads;
            preloaded = paths;
            preloadedAfterLoad = loaded;
            co_return;
        };
        QSignalSpy changed(&catalog, &AppCatalog::appsChanged);
        auto first = catalog.load().then([&] { loaded = true; });
        QVERIFY(catalog.hasLoaded());
        auto second = catalog.load();
        QCoro::waitFor(first);
        QCoro::waitFor(second);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(catalog.apps().size(), 15);
        // The icons load after the catalog's load has ended, not within it.
        QTRY_COMPARE(preloads, 1);
        QVERIFY(preloadedAfterLoad);
        QCOMPARE(preloaded.size(), 15);
    }
};

QTEST_MAIN(TestAppCatalog)
#include "tst_appcatalog.moc"
