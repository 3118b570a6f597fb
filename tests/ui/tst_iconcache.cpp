#include "ui/IconCache.h"
#include "ui/IconItems.h"

#include <QIcon>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <malloc.h>

using namespace zarn;

namespace {

// Records what it was asked; icons are one-pixel images whose colour says which path they are for.
struct FakeLoader final : IconLoader {
    QStringList* log;
    explicit FakeLoader(QStringList* log) : log(log) {}
    QImage pathIcon(const QString& path, int) override
    {
        log->append(path);
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(QColor(qHash(path) & 0xff, 0, 0));
        return image;
    }
    std::optional<QStringList> fileIconNames(const QString& path) override
    {
        if (path.contains(QLatin1String("unreadable")))
            return std::nullopt;
        return QStringList{path};
    }
    QImage namedIcon(const QStringList& names) override { return pathIcon(QStringLiteral("named:") + names.value(0), 1); }
    QImage placeholderFileIcon() override
    {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        return image;
    }
};

template<typename T>
T wait(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

class TestIconCache : public QObject {
    Q_OBJECT

private slots:
    void preloadRunsInChunksOfTwelve()
    {
        QStringList log;
        auto cache = std::make_unique<IconCache>(std::make_unique<FakeLoader>(&log), [&log]() -> QCoro::Task<> {
            log.append(QStringLiteral("|"));
            co_return;
        });
        QStringList paths;
        for (int i = 0; i < 30; ++i)
            paths << QStringLiteral("/apps/%1").arg(i);
        cache->iconForPath(paths[3]);
        log.clear();
        wait(cache->preloadIcons(paths));
        // 12, 12 and 6 paths, a yield after each chunk; the one already held is skipped.
        QCOMPARE(log.count(QStringLiteral("|")), 3);
        QCOMPARE(log.indexOf(QStringLiteral("|")), 11);
        QCOMPARE(log.lastIndexOf(QStringLiteral("|")), log.size() - 1);
        QVERIFY(!log.contains(paths[3]));
        QCOMPARE(log.size() - 3, 29);
        for (const QString& path : paths)
            QVERIFY(cache->hasIcon(path));

        log.clear();
        wait(cache->preloadIcons({}));
        QVERIFY(log.isEmpty());
    }

    // A preload waiting for the event loop's next turn when the cache goes, as when the application
    // quits with icons still loading, ends with the cache: suspended for ever, it kept its memory.
    // Started again, the loop turns no more for it.
    void aPreloadEndsWithTheCache()
    {
        QStringList log;
        auto cache = std::make_unique<IconCache>(std::make_unique<FakeLoader>(&log));
        QStringList paths;
        for (int i = 0; i < 30; ++i)
            paths << QStringLiteral("/apps/%1").arg(i);
        QCoro::Task<> preload = cache->preloadIcons(paths);
        QCOMPARE(log.size(), IconCache::kPreloadChunk);
        QVERIFY(!preload.isReady());

        cache.reset();
        QVERIFY(preload.isReady());
        QTest::qWait(20);
        QCOMPARE(log.size(), IconCache::kPreloadChunk);
    }

    void appIconsAreLoadedOnce()
    {
        QStringList log;
        IconCache cache(std::make_unique<FakeLoader>(&log));
        const QImage first = cache.iconForPath(QStringLiteral("/apps/a"));
        QCOMPARE(cache.iconForPath(QStringLiteral("/apps/a")), first);
        QCOMPARE(log, QStringList{QStringLiteral("/apps/a")});
    }

    void unreadableFileKeepsThePlaceholder()
    {
        QStringList log;
        IconCache cache(std::make_unique<FakeLoader>(&log));
        QVERIFY(!cache.cachedFileIcon(QStringLiteral("/unreadable")));
        const QImage image = wait(cache.fileIcon(QStringLiteral("/unreadable")));
        QCOMPARE(image, cache.placeholderFileIcon());
        QCOMPARE(cache.cachedFileIcon(QStringLiteral("/unreadable")), cache.placeholderFileIcon());

        const QImage own = wait(cache.fileIcon(QStringLiteral("/readable")));
        QVERIFY(own != cache.placeholderFileIcon());
        log.clear();
        QCOMPARE(wait(cache.fileIcon(QStringLiteral("/readable"))), own);
        QVERIFY(log.isEmpty());
    }

    // The item shows the placeholder at once, its own icon once read, and on a new url never the
    // old file's icon.
    void fileIconItemFollowsItsUrl()
    {
        QStringList log;
        IconCache::setShared(std::make_unique<IconCache>(std::make_unique<FakeLoader>(&log)));
        FileIcon item;
        QSignalSpy loaded(&item, &FileIcon::loaded);
        const QImage placeholder = IconCache::shared().placeholderFileIcon();
        // The read runs on a worker and may already be done when setUrl returns, so the
        // placeholder is only required until the icon has loaded.
        item.setUrl(QUrl::fromLocalFile(QStringLiteral("/files/a.txt")));
        QVERIFY(loaded.count() == 1 || item.shownImage() == placeholder);
        QTRY_COMPARE(loaded.count(), 1);
        const QImage ownA = item.shownImage();
        QVERIFY(ownA != placeholder);
        item.setUrl(QUrl::fromLocalFile(QStringLiteral("/files/b.txt")));
        QVERIFY(item.shownImage() != ownA);
        QVERIFY(loaded.count() == 2 || item.shownImage() == placeholder);
        QTRY_COMPARE(loaded.count(), 2);
        QVERIFY(item.shownImage() != ownA);
        QVERIFY(item.shownImage() != placeholder);
        IconCache::setShared(nullptr);
    }

    void fallbackSymbols_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("spotify") << "Spotify" << "waveform";
        QTest::newRow("messages") << "messages" << "message.fill";
        QTest::newRow("whatsapp") << "WhatsApp" << "app.dashed";
        QTest::newRow("other") << "Mail" << "bubble.left.and.bubble.right.fill";
    }
    void fallbackSymbols()
    {
        QFETCH(QString, name);
        QFETCH(QString, symbol);
        QCOMPARE(appFallbackSymbol(name), symbol);
    }

    void desktopEntryIconIsReadFromItsGroup()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("x.desktop")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Action new]\nIcon=wrong\n[Desktop Entry]\nName=X\nIcon=spotify-client\n");
        file.close();
        QCOMPARE(desktopEntryIcon(file.fileName()), QStringLiteral("spotify-client"));
        QCOMPARE(desktopEntryIcon(dir.filePath(QStringLiteral("missing.desktop"))), QString());
    }

    // Icons of a theme that has them as large pictures only: each comes back at the asked size, and
    // nothing of the picture it was made from stays. Qt's cache of theme icons used to keep every
    // source decoded at full size, 1 MB for a 512-pixel icon, for as long as the process lived.
    void themeIconsKeepNoSourcePicture()
    {
        QTemporaryDir dir;
        QDir themes(dir.path());
        QVERIFY(themes.mkpath(QStringLiteral("large/512x512/apps")));
        QFile index(themes.filePath(QStringLiteral("large/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Large\nDirectories=512x512/apps\n\n[512x512/apps]\nSize=512\nType=Fixed\n");
        index.close();
        constexpr int kIcons = 16;
        QImage picture(512, 512, QImage::Format_ARGB32);
        for (int i = 0; i < kIcons; ++i) {
            picture.fill(QColor(i * 10, 80, 160));
            QVERIFY(picture.save(themes.filePath(QStringLiteral("large/512x512/apps/app-%1.png").arg(i))));
        }
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("large"));
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeName(themeName);
            QIcon::setThemeSearchPaths(searchPaths);
        });
        ThemeIconLoader loader;
        const auto heapInUse = [] {
            const struct mallinfo2 info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        const size_t before = heapInUse();
        for (int i = 0; i < kIcons; ++i) {
            const QImage icon = loader.namedIcon({QStringLiteral("app-%1").arg(i)});
            const int pixels = IconCache::appIconPixels();
            QCOMPARE(icon.size(), QSize(pixels, pixels));
            QCOMPARE(icon.pixelColor(pixels / 2, pixels / 2),
                     QColor(i * 10, 80, 160));
        }
        // Qt's pixmap cache keeps what was drawn last (up to 10 MB) until it is emptied, as the panel
        // does once hidden. Held sources would be 16 MB more; the icons themselves are dropped at once.
        QPixmapCache::clear();
        const auto retainedMB = [&] { return double(heapInUse() - std::min(before, heapInUse())) / (1 << 20); };
        QVERIFY2(retainedMB() < 2, qPrintable(QStringLiteral("%1 MB still held").arg(retainedMB())));

        // The applications' icons are preloaded after the launch has emptied the caches: the preload
        // leaves no source in Qt's pixmap cache either, with nobody emptying it after.
        QStringList entries;
        for (int i = 0; i < kIcons; ++i) {
            QFile entry(dir.filePath(QStringLiteral("app-%1.desktop").arg(i)));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write(QStringLiteral("[Desktop Entry]\nName=App %1\nIcon=app-%1\n").arg(i).toUtf8());
            entries << entry.fileName();
        }
        IconCache cache(std::make_unique<ThemeIconLoader>(), []() -> QCoro::Task<> { co_return; });
        wait(cache.preloadIcons(entries));
        QCOMPARE(cache.iconForPath(entries.last()).pixelColor(10, 10), QColor((kIcons - 1) * 10, 80, 160));
        QVERIFY2(retainedMB() < 2, qPrintable(QStringLiteral("%1 MB still held after the preload").arg(retainedMB())));
    }
};

QTEST_MAIN(TestIconCache)
#include "tst_iconcache.moc"
