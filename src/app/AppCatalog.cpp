#include "app/AppCatalog.h"

#include "platform/Defaults.h"
#include "platform/DesktopEntryLauncher.h"
#include "platform/TextFolding.h"
#include "ui/IconCache.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace zarn {

namespace {

const QString kEntrySuffix = QStringLiteral(".desktop");

// Module identifiers whose application has another name; any other identifier is its own name.
const QHash<QString, QString>& moduleApps()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("spotify"), QStringLiteral("Spotify")},
        {QStringLiteral("nimboplus"), QStringLiteral("NIMBO +")},
        {QStringLiteral("reminders"), QStringLiteral("Reminders")},
        {QStringLiteral("recents"), QStringLiteral("Finder")},
        {QStringLiteral("system"), QStringLiteral("System Settings")},
        {QStringLiteral("contacts"), QStringLiteral("Contacts")},
        {QStringLiteral("shortcuts"), QStringLiteral("Shortcuts")},
        {QStringLiteral("applenotes"), QStringLiteral("Notes")},
        {QStringLiteral("dictionary"), QStringLiteral("Dictionary")},
    };
    return table;
}

// The Name of a desktop entry's [Desktop Entry] group, or an empty text.
QString desktopEntryName(const QString& path) { return desktopEntries::field(path, QStringLiteral("Name")); }

} // namespace

const QStringList& AppCatalog::knownNames()
{
    static const QStringList names{
        QStringLiteral("Spotify"),  QStringLiteral("Messages"),        QStringLiteral("WhatsApp"),
        QStringLiteral("Music"),    QStringLiteral("Calendar"),        QStringLiteral("Mail"),
        QStringLiteral("NIMBO +"),  QStringLiteral("Safari"),          QStringLiteral("Reminders"),
        QStringLiteral("Finder"),   QStringLiteral("System Settings"), QStringLiteral("Contacts"),
        QStringLiteral("Shortcuts"), QStringLiteral("Notes"),          QStringLiteral("Dictionary"),
    };
    return names;
}

QStringList AppCatalog::standardFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    folders.removeDuplicates();
    return folders;
}

AppCatalog::AppCatalog(Defaults& defaults, QStringList folders, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_folders(std::move(folders))
{
    preloadIcons = [](QStringList paths) { return IconCache::shared().preloadIcons(std::move(paths)); };
}

QList<AppShortcut> AppCatalog::scanApplications(const QStringList& folders)
{
    const QStringList& known = knownNames();
    QList<QString> foldedKnown;
    for (const QString& name : known)
        foldedKnown << text::fold(name);

    QSet<QString> taken;
    QList<AppShortcut> result;
    for (const QString& folder : folders) {
        // An unreadable or missing folder simply lists nothing.
        const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*") + kEntrySuffix},
                                                                 QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString base = text::fold(entry.completeBaseName());
            qsizetype index = foldedKnown.indexOf(base);
            if (index < 0) {
                const QString shown = desktopEntryName(entry.filePath());
                if (!shown.isEmpty())
                    index = foldedKnown.indexOf(text::fold(shown));
            }
            if (index < 0 || taken.contains(known[index]))
                continue;
            taken.insert(known[index]);
            result.append({known[index], QUrl::fromLocalFile(entry.absoluteFilePath()), true});
        }
    }
    for (const QString& name : known) {
        if (taken.contains(name))
            continue;
        std::optional<QString> found;
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(name + kEntrySuffix);
            if (QFileInfo::exists(candidate)) {
                found = candidate;
                break;
            }
        }
        // A missing application points where it would be installed in the first folder.
        const QString where = found.value_or(QDir(folders.value(0, QStringLiteral("/usr/share/applications")))
                                                 .filePath(name + kEntrySuffix));
        result.append({name, QUrl::fromLocalFile(where), found.has_value()});
    }
    QCollator collator;
    std::stable_sort(result.begin(), result.end(),
                     [&](const AppShortcut& a, const AppShortcut& b) { return collator.compare(a.name, b.name) < 0; });
    return result;
}

QCoro::Task<> AppCatalog::load()
{
    if (m_hasLoaded)
        co_return;
    m_hasLoaded = true;
    emit hasLoadedChanged();
    QPointer<AppCatalog> self(this);
    const QStringList folders = m_folders;
    // The future is named: GCC 12 destroys a temporary awaited in an initialiser twice.
    QFuture<QList<AppShortcut>> scan = QtConcurrent::run([folders] { return scanApplications(folders); });
    QList<AppShortcut> apps = co_await scan;
    if (!self)
        co_return;
    setApps(std::move(apps));
    if (preloadIcons) {
        QStringList paths;
        for (const AppShortcut& app : std::as_const(m_apps))
            paths << app.path();
        // A task of its own, not awaited: drawing goes on while icons load. It starts once this load
        // has ended, as a coroutine called here would load its first chunk before returning, and
        // whoever waits for the catalog would wait for those icons too.
        QMetaObject::invokeMethod(
            this, [preload = preloadIcons, paths] { preload(paths); }, Qt::QueuedConnection);
    }
}

void AppCatalog::setApps(QList<AppShortcut> apps)
{
    if (apps == m_apps)
        return;
    m_apps = std::move(apps);
    emit appsChanged();
}

QVariantList AppCatalog::appsForQml() const
{
    QVariantList list;
    for (const AppShortcut& app : m_apps)
        list << QVariant::fromValue(app);
    return list;
}

std::optional<AppShortcut> AppCatalog::named(const QString& lowerName) const
{
    for (const AppShortcut& app : m_apps) {
        if (app.name.toLower() == lowerName)
            return app;
    }
    return std::nullopt;
}

MusicSource AppCatalog::preferredMusicSource() const
{
    return musicSource::preferred(m_defaults, [this] {
        const auto spotify = named(QStringLiteral("spotify"));
        return spotify && spotify->isInstalled;
    });
}

bool AppCatalog::savedSourceIsWhatsApp() const
{
    return messages::savedSourceIsWhatsApp(m_defaults, std::nullopt, m_folders);
}

std::optional<AppShortcut> AppCatalog::appForModule(const QString& moduleId) const
{
    if (moduleId == QLatin1String("messages")) {
        if (savedSourceIsWhatsApp())
            return messagingApp(MessageSource::WhatsApp, messages::applicationURL(MessageSource::WhatsApp, m_folders));
        return messagingApp(MessageSource::IMessage, std::nullopt);
    }
    if (moduleId == QLatin1String("spotify"))
        return musicApp(preferredMusicSource());
    return named(moduleApps().value(moduleId, moduleId).toLower());
}

QVariant AppCatalog::appForModuleValue(const QString& moduleId) const
{
    const auto app = appForModule(moduleId);
    return app ? QVariant::fromValue(*app) : QVariant();
}

std::optional<AppShortcut> AppCatalog::musicApp(MusicSource source) const
{
    if (source == MusicSource::AppleMusic && otherPlayerEntry) {
        if (const std::optional<QString> entry = otherPlayerEntry(); entry && QFileInfo(*entry).isFile()) {
            const QString name = desktopEntryName(*entry);
            return AppShortcut{name.isEmpty() ? QFileInfo(*entry).completeBaseName() : name,
                               QUrl::fromLocalFile(*entry), true};
        }
    }
    return named(source == MusicSource::AppleMusic ? QStringLiteral("music") : QStringLiteral("spotify"));
}

QVariant AppCatalog::messagingAppValue(const QString& raw) const
{
    const MessageSource source = messages::sourceFromRaw(raw).value_or(MessageSource::IMessage);
    const std::optional<QUrl> url = source == MessageSource::WhatsApp
                                        ? messages::applicationURL(MessageSource::WhatsApp, m_folders)
                                        : std::nullopt;
    const auto app = messagingApp(source, url);
    return app ? QVariant::fromValue(*app) : QVariant();
}

std::optional<AppShortcut> AppCatalog::messagingApp(MessageSource source, const std::optional<QUrl>& url) const
{
    if (source == MessageSource::WhatsApp && url)
        return AppShortcut{QStringLiteral("WhatsApp"), *url, true};
    return named(source == MessageSource::WhatsApp ? QStringLiteral("whatsapp") : QStringLiteral("messages"));
}

} // namespace zarn
