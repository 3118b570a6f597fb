#pragma once

#include "modules/messages/MessageSource.h"
#include "modules/music/MusicState.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zarn {

class Defaults;

// One of the known applications, installed or not.
struct AppShortcut {
    Q_GADGET
    QML_VALUE_TYPE(appShortcut)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QUrl url MEMBER url CONSTANT)
    Q_PROPERTY(bool isInstalled MEMBER isInstalled CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
public:
    // The canonical name ("Spotify", "NIMBO +").
    QString name;
    // The application's desktop entry; for a missing application, where it would be.
    QUrl url;
    bool isInstalled = false;

    QString path() const { return url.toLocalFile(); }
    bool operator==(const AppShortcut&) const = default;
};

// The applications that modules stand for, found once among the desktop entries of the data
// folders, and the application behind each module. Main thread, apart from the one scan.
class AppCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The fifteen applications, sorted by name; empty until loaded.
    Q_PROPERTY(QVariantList apps READ appsForQml NOTIFY appsChanged)
    // True from the start of the load on.
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY hasLoadedChanged)
public:
    // The known applications, in the order of the scan's second pass.
    static const QStringList& knownNames();
    // The folders searched: "applications" under each XDG data folder, the user's first.
    static QStringList standardFolders();

    AppCatalog(Defaults& defaults, QStringList folders = standardFolders(), QObject* parent = nullptr);

    const QList<AppShortcut>& apps() const { return m_apps; }
    QVariantList appsForQml() const;
    bool hasLoaded() const { return m_hasLoaded; }

    // Loads the catalog once; a second call, even during the scan, does nothing. Then starts the
    // icon preload without waiting for it.
    QCoro::Task<> load();

    // Any thread. One shortcut per known name, sorted: the entries of the folders first (the first
    // folder wins), then each missing name looked up as "<name>.desktop", or not installed.
    static QList<AppShortcut> scanApplications(const QStringList& folders);

    // The application behind a module, or none.
    std::optional<AppShortcut> appForModule(const QString& moduleId) const;
    // For views: the AppShortcut, or null.
    Q_INVOKABLE QVariant appForModuleValue(const QString& moduleId) const;
    // Spotify's entry, or the desktop entry of the user's other player (from
    // otherPlayerEntry, else one named "Music").
    std::optional<AppShortcut> musicApp(MusicSource source) const;
    std::optional<AppShortcut> messagingApp(MessageSource source, const std::optional<QUrl>& url) const;
    // For the messages source switch: the application of the source with this raw value (WhatsApp
    // through its desktop entry), or null.
    Q_INVOKABLE QVariant messagingAppValue(const QString& raw) const;

    // The stored music choice, or Spotify when it is installed and Apple Music otherwise.
    MusicSource preferredMusicSource() const;
    // Whether the saved conversations source is WhatsApp and WhatsApp is installed, as the messages
    // module finds it among the catalog's folders.
    bool savedSourceIsWhatsApp() const;

    // The desktop entry of the user's other player, as the music module found it; none by default.
    std::function<std::optional<QString>()> otherPlayerEntry;

    // What load calls to preload the icons; the shared icon cache by default.
    std::function<QCoro::Task<>(QStringList)> preloadIcons;

signals:
    void appsChanged();
    void hasLoadedChanged();

private:
    void setApps(QList<AppShortcut> apps);
    std::optional<AppShortcut> named(const QString& lowerName) const;

    Defaults& m_defaults;
    QStringList m_folders;
    QList<AppShortcut> m_apps;
    bool m_hasLoaded = false;
};

} // namespace zarn
