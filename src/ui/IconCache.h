#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// Where icons come from. The desktop's icon theme on Linux; a fake in tests.
class IconLoader {
public:
    virtual ~IconLoader() = default;
    // Main thread. The icon of an application (its .desktop entry) or of any file, `pixels` square;
    // a generic icon when the path leads nowhere.
    virtual QImage pathIcon(const QString& path, int pixels) = 0;
    // Any thread: the slow part of a file's icon (reading the file to learn its type). The icon
    // names to try, best first, or none when the file cannot be read.
    virtual std::optional<QStringList> fileIconNames(const QString& path) = 0;
    // Main thread: the first of the named icons the theme has, or a null image.
    virtual QImage namedIcon(const QStringList& names) = 0;
    // The generic "data" icon shown until a file's own icon is known.
    virtual QImage placeholderFileIcon() = 0;
};

// The icon theme of the desktop (the platform's, or Adwaita/hicolor when the platform names none),
// and the Icon key of .desktop entries.
class ThemeIconLoader final : public IconLoader {
public:
    ThemeIconLoader();
    QImage pathIcon(const QString& path, int pixels) override;
    std::optional<QStringList> fileIconNames(const QString& path) override;
    QImage namedIcon(const QStringList& names) override;
    QImage placeholderFileIcon() override;
};

// The Icon value of a .desktop entry's [Desktop Entry] group, or an empty text.
QString desktopEntryIcon(const QString& desktopFilePath);

// One store of icons by path for every view: application icons made once at 72 points and never
// evicted, file icons in a bounded cache read off the main thread. Main thread only.
class IconCache {
public:
    static constexpr int kAppIconPoints = 72;
    // The pixels of an application icon: its points times the densest screen's pixel ratio, rounded
    // up, so that it draws sharp on every screen and holds no more than any screen can show.
    static int appIconPixels();
    static constexpr int kPreloadChunk = 12;
    static constexpr int kFileIconLimit = 200;

    // `yield` lets other main-thread work run between preload chunks (the next event-loop turn by
    // default).
    explicit IconCache(std::unique_ptr<IconLoader> loader, std::function<QCoro::Task<>()> yield = {});
    ~IconCache();

    static IconCache& shared();
    // Replaces the shared instance (tests); the previous one is destroyed.
    static void setShared(std::unique_ptr<IconCache> cache);

    // The icon of the file or application at path, loaded and stored on first use.
    QImage iconForPath(const QString& path);
    bool hasIcon(const QString& path) const { return m_images.contains(path); }
    // Loads the icons not held yet, 12 at a time, yielding after each chunk.
    QCoro::Task<> preloadIcons(QStringList paths);

    // The file's own icon, read in the background; the placeholder when unreadable (and then kept
    // for that path too).
    QCoro::Task<QImage> fileIcon(QString path);
    // What the cache holds for a file, without loading anything.
    std::optional<QImage> cachedFileIcon(const QString& path) const;
    // The generic document icon, decoded the first time a file needs it.
    QImage placeholderFileIcon() const;

private:
    struct Turns;
    // The default yield: the event loop's next turn, or the cache's end.
    QCoro::Task<> nextTurn();

    std::unique_ptr<IconLoader> m_loader;
    std::unique_ptr<Turns> m_turns;
    std::function<QCoro::Task<>()> m_yield;
    QHash<QString, QImage> m_images;
    QCache<QString, QImage> m_fileIcons{kFileIconLimit};
    mutable std::optional<QImage> m_placeholder;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The symbol drawn for an application without an icon.
QString appFallbackSymbol(const QString& appName);

// Icon helpers for QML.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Icons(QObject* parent = nullptr) : QObject(parent) {}
    // "waveform" for Spotify, "message.fill" for Messages, "app.dashed" for WhatsApp, a pair of
    // bubbles otherwise.
    Q_INVOKABLE static QString fallbackSymbol(const QString& appName) { return appFallbackSymbol(appName); }
};

} // namespace zarn
