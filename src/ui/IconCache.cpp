#include "ui/IconCache.h"

#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <coroutine>
#include <utility>
#include <vector>

#include <qcoro/qcorofuture.h>

namespace zarn {

namespace {

QImage squareImage(const QIcon& themeIcon, int pixels)
{
    if (themeIcon.isNull())
        return {};
    // Qt keeps the icons of the theme in a cache of its own, and each of them the picture it drew
    // from, decoded at its full size (1 MB for a 512-pixel icon) for the process's life. Drawn from
    // a detached copy, the picture goes with the copy once the square is made.
    QIcon icon = themeIcon;
    icon.detach();
    const QPixmap pixmap = icon.pixmap(QSize(pixels, pixels));
    if (pixmap.isNull())
        return {};
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.width() == pixels && image.height() == pixels)
        return image;
    // Centre a smaller or oblong icon on a transparent square.
    QImage square(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage scaled = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2, scaled);
    return square;
}

std::unique_ptr<IconCache>& sharedSlot()
{
    static std::unique_ptr<IconCache> slot;
    return slot;
}

} // namespace

QString desktopEntryIcon(const QString& desktopFilePath)
{
    QFile file(desktopFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(QLatin1String("Icon=")))
            return line.mid(5).trimmed();
    }
    return {};
}

ThemeIconLoader::ThemeIconLoader()
{
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        const bool adwaita = QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists();
        QIcon::setThemeName(adwaita ? QStringLiteral("Adwaita") : QStringLiteral("hicolor"));
    }
}

QImage ThemeIconLoader::pathIcon(const QString& path, int pixels)
{
    QIcon icon;
    if (path.endsWith(QLatin1String(".desktop"))) {
        const QString name = desktopEntryIcon(path);
        if (QFileInfo(name).isAbsolute())
            icon = QIcon(name);
        else if (!name.isEmpty())
            icon = QIcon::fromTheme(name);
        if (icon.isNull())
            icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    } else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    return squareImage(icon, pixels);
}

std::optional<QStringList> ThemeIconLoader::fileIconNames(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable())
        return std::nullopt;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    if (!type.isValid())
        return std::nullopt;
    return QStringList{type.iconName(), type.genericIconName()};
}

QImage ThemeIconLoader::namedIcon(const QStringList& names)
{
    for (const QString& name : names) {
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            return squareImage(icon, IconCache::appIconPixels());
    }
    return {};
}

QImage ThemeIconLoader::placeholderFileIcon()
{
    return namedIcon({QStringLiteral("application-octet-stream"), QStringLiteral("text-x-generic")});
}

int IconCache::appIconPixels()
{
    qreal ratio = 1;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (const QScreen* screen : QGuiApplication::screens())
            ratio = std::max(ratio, screen->devicePixelRatio());
    }
    return int(std::ceil(kAppIconPoints * ratio));
}

// The turns of the event loop that preloads wait for. The cache's end ends their waits too: a preload
// still under way when the event loop stops for good (the application quitting, a test ending) would
// otherwise stay suspended for ever, and the memory it holds with it.
struct IconCache::Turns {
    QObject context;
    std::vector<std::coroutine_handle<>> waiting;

    struct Awaiter {
        Turns& turns;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            turns.waiting.push_back(waiter);
            QTimer::singleShot(0, &turns.context, [&turns = turns, waiter] {
                std::erase(turns.waiting, waiter);
                waiter.resume();
            });
        }
        void await_resume() const noexcept {}
    };
};

IconCache::IconCache(std::unique_ptr<IconLoader> loader, std::function<QCoro::Task<>()> yield)
    : m_loader(std::move(loader))
    , m_turns(std::make_unique<Turns>())
    , m_yield(yield ? std::move(yield) : [this] { return nextTurn(); })
{
}

QCoro::Task<> IconCache::nextTurn() { co_await Turns::Awaiter{*m_turns}; }

QImage IconCache::placeholderFileIcon() const
{
    if (!m_placeholder)
        m_placeholder = m_loader->placeholderFileIcon();
    return *m_placeholder;
}

IconCache::~IconCache()
{
    *m_alive = false;
    // The turns still to come are dropped with their context; each preload waiting for one goes on
    // at once, sees the cache gone and ends.
    const std::vector<std::coroutine_handle<>> waiting = std::exchange(m_turns->waiting, {});
    m_turns.reset();
    for (std::coroutine_handle<> waiter : waiting)
        waiter.resume();
}

IconCache& IconCache::shared()
{
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<IconCache>(std::make_unique<ThemeIconLoader>());
    return *slot;
}

void IconCache::setShared(std::unique_ptr<IconCache> cache) { sharedSlot() = std::move(cache); }

QImage IconCache::iconForPath(const QString& path)
{
    if (auto it = m_images.constFind(path); it != m_images.cend())
        return *it;
    QImage image = m_loader->pathIcon(path, appIconPixels());
    m_images.insert(path, image);
    return image;
}

QCoro::Task<> IconCache::preloadIcons(QStringList paths)
{
    const auto alive = m_alive;
    for (qsizetype start = 0; start < paths.size(); start += kPreloadChunk) {
        bool loaded = false;
        for (qsizetype i = start; i < std::min(paths.size(), start + kPreloadChunk); ++i) {
            if (!m_images.contains(paths[i])) {
                iconForPath(paths[i]);
                loaded = true;
            }
        }
        // Qt's icon engines read each file through QPixmap::load, which keeps the picture, decoded at
        // its full size, in Qt's pixmap cache (up to 10 MB) until that is emptied. The preload runs
        // past the launch's own release of caches: it empties it itself, the squares being made.
        if (loaded)
            QPixmapCache::clear();
        co_await m_yield();
        if (!*alive)
            co_return;
    }
}

std::optional<QImage> IconCache::cachedFileIcon(const QString& path) const
{
    if (const QImage* image = m_fileIcons.object(path))
        return *image;
    return std::nullopt;
}

QCoro::Task<QImage> IconCache::fileIcon(QString path)
{
    if (auto cached = cachedFileIcon(path))
        co_return *cached;
    const auto alive = m_alive;
    IconLoader* loader = m_loader.get();
    // The loader outlives the read: the cache is only replaced in tests, after their reads end.
    // The future is named: GCC 12 destroys a temporary awaited in an initialiser twice.
    QFuture<std::optional<QStringList>> read = QtConcurrent::run([loader, path] { return loader->fileIconNames(path); });
    const std::optional<QStringList> names = co_await read;
    if (!*alive)
        co_return QImage();
    QImage image = names ? m_loader->namedIcon(*names) : QImage();
    if (image.isNull())
        image = placeholderFileIcon();
    m_fileIcons.insert(path, new QImage(image));
    co_return image;
}

QString appFallbackSymbol(const QString& appName)
{
    const QString name = appName.toLower();
    if (name == QLatin1String("spotify"))
        return QStringLiteral("waveform");
    if (name == QLatin1String("messages"))
        return QStringLiteral("message.fill");
    if (name == QLatin1String("whatsapp"))
        return QStringLiteral("app.dashed");
    return QStringLiteral("bubble.left.and.bubble.right.fill");
}

} // namespace zarn
