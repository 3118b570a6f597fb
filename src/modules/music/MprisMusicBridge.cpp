#include "modules/music/MprisMusicBridge.h"

#include "modules/music/CoverDownload.h"
#include "modules/music/EmbeddedCover.h"

#include "platform/Defaults.h"
#include "platform/DesktopEntryLauncher.h"
#include "platform/Logging.h"
#include "platform/MprisPlayers.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// Covers of 32 bytes or fewer are no pictures.
constexpr qsizetype kLeastArtworkBytes = 33;

int indexOf(MusicSource source) { return source == MusicSource::Spotify ? 0 : 1; }

// A finite number of any of the bus's numeric types; none for anything else.
std::optional<double> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        const double number = value.toDouble();
        if (std::isfinite(number))
            return number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Microseconds to seconds, never negative.
double secondsOf(const QVariant& microseconds)
{
    return std::max(0.0, numberOf(microseconds).value_or(0) / 1e6);
}

bool isObjectPath(const QString& path)
{
    static const QRegularExpression pattern(QStringLiteral("^/([A-Za-z0-9_]+(/[A-Za-z0-9_]+)*)?$"));
    return pattern.match(path).hasMatch();
}

// The address Spotify shows a track at: its own "spotify:" link, or its web player's link turned
// into one ("https://open.spotify.com/track/ID" gives "spotify:track:ID"). Any other address is
// refused: it came from whatever process owns the name on the bus.
std::optional<QUrl> spotifyLink(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("spotify"))
        return url;
    if (scheme != QLatin1String("https"))
        return std::nullopt;
    const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
    if (url.host() == QLatin1String("open.spotify.com") && parts.size() == 2)
        return QUrl(QStringLiteral("spotify:%1:%2").arg(parts[0], parts[1]));
    return url;
}

} // namespace

MprisMusicBridge::MprisMusicBridge(Dependencies d, QObject* parent)
    : MusicBridge(parent)
    , m_players(d.players)
    , m_defaults(d.defaults)
    , m_network(d.network)
    , m_findEntry(std::move(d.findEntry))
    , m_launchEntry(std::move(d.launchEntry))
    , m_openUrl(std::move(d.openUrl))
    , m_copyText(std::move(d.copyText))
    , m_targets(std::make_shared<Targets>())
{
    m_targets->connection = m_players.connection();
    m_targets->service[0] = kSpotifyService;
    m_channel = std::make_unique<MusicCommandChannel>(
        [targets = m_targets](const MusicEvent& event, SendOptions options) { deliver(*targets, event, options); });
    connect(&m_players, &MprisPlayers::playerChanged, this, [this](const QString& service) {
        const bool spotify = service == kSpotifyService || service.startsWith(kSpotifyService + u'.');
        emit playerDidChange(spotify ? MusicSource::Spotify : MusicSource::AppleMusic);
    });
}

// The channel goes first: it sends what is queued while the targets still live.
MprisMusicBridge::~MprisMusicBridge() { m_channel.reset(); }

QVariantMap MprisMusicBridge::metadataOf(const QVariant& value)
{
    QVariantMap map;
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::MapType && argument.currentSignature() == QLatin1String("a{sv}"))
            argument >> map;
    }
    return map;
}

MprisReading MprisMusicBridge::parseState(const QVariantMap& properties, MusicState base)
{
    MprisReading reading;
    MusicState& state = base;
    const QString status = textOf(properties.value(QStringLiteral("PlaybackStatus")));
    state.playback = status == QLatin1String("Playing") ? MusicPlayback::Playing
        : status == QLatin1String("Paused")             ? MusicPlayback::Paused
                                                        : MusicPlayback::Stopped;
    const double volume = numberOf(properties.value(QStringLiteral("Volume"))).value_or(0) * 100;
    state.volume = int(std::lround(std::clamp(volume, 0.0, 100.0)));
    state.position = secondsOf(properties.value(QStringLiteral("Position")));
    const QVariant shuffle = properties.value(QStringLiteral("Shuffle"));
    state.isShuffling = shuffle.typeId() == QMetaType::Bool && shuffle.toBool();
    const QString loop = textOf(properties.value(QStringLiteral("LoopStatus")));
    state.isRepeating = !loop.isEmpty() && loop != QLatin1String("None");

    // A stopped player has no current track, whatever its metadata still says.
    if (state.playback != MusicPlayback::Stopped) {
        const QVariantMap metadata = metadataOf(properties.value(QStringLiteral("Metadata")));
        state.track = textOf(metadata.value(QStringLiteral("xesam:title")));
        const QVariant artist = metadata.value(QStringLiteral("xesam:artist"));
        state.artist = artist.typeId() == QMetaType::QStringList ? artist.toStringList().join(QStringLiteral(", "))
                                                                 : textOf(artist);
        state.album = textOf(metadata.value(QStringLiteral("xesam:album")));
        state.duration = secondsOf(metadata.value(QStringLiteral("mpris:length")));
        const QString art = textOf(metadata.value(QStringLiteral("mpris:artUrl")));
        if (!art.isEmpty()) {
            const QUrl url(art, QUrl::StrictMode);
            if (url.isValid() && !url.isRelative())
                state.artworkURL = url;
        }
        const QVariant trackId = metadata.value(QStringLiteral("mpris:trackid"));
        const QString id = trackId.typeId() == qMetaTypeId<QDBusObjectPath>() ? trackId.value<QDBusObjectPath>().path()
                                                                               : textOf(trackId);
        if (isObjectPath(id) && id != QLatin1String("/org/mpris/MediaPlayer2/TrackList/NoTrack"))
            reading.trackId = id;
        reading.trackUrl = textOf(metadata.value(QStringLiteral("xesam:url")));
    }
    reading.state = state;
    return reading;
}

QString MprisMusicBridge::otherService() const { return m_otherService; }

QCoro::Task<QString> MprisMusicBridge::serviceFor(MusicSource source)
{
    if (source == MusicSource::Spotify)
        co_return kSpotifyService;
    QPointer<MprisMusicBridge> self(this);
    auto listing = m_players.playerNames();
    const QStringList names = co_await listing;
    if (!self)
        co_return QString();
    const QString configured = m_defaults.string(kOtherPlayerKey).value_or(QString()).trimmed();
    QString chosen;
    if (!configured.isEmpty()) {
        const QString wanted = MprisPlayers::kPrefix + configured;
        // A second instance of a player takes "<name>.instance<pid>".
        const auto found = std::find_if(names.begin(), names.end(), [&](const QString& name) {
            return name == wanted || name.startsWith(wanted + u'.');
        });
        chosen = names.contains(wanted) ? wanted : found != names.end() ? *found : wanted;
    } else if (!m_otherService.isEmpty() && names.contains(m_otherService)) {
        chosen = m_otherService;
    } else {
        const auto found = std::find_if(names.begin(), names.end(), [](const QString& name) {
            return name != kSpotifyService && !name.startsWith(kSpotifyService + u'.');
        });
        // A player that quits stays the one until another comes: it is closed, not gone. Before
        // any was seen, an installed player is the one to open.
        if (found != names.end())
            chosen = *found;
        else if (!m_otherService.isEmpty())
            chosen = m_otherService;
        else if (const auto installed = installedPlayer())
            chosen = installed->service;
    }
    if (chosen != m_otherService) {
        m_otherService = chosen;
        m_identityFromBus = false;
        m_otherIdentity.clear();
        m_otherEntry.clear();
        m_otherArtUrl.clear();
        m_otherTrackUrl.clear();
        {
            std::lock_guard lock(m_targets->lock);
            m_targets->service[1] = chosen;
            m_targets->trackId[1].clear();
        }
        emit playerNameChanged();
        if (!chosen.isEmpty()) {
            auto learning = learnIdentity(chosen);
            co_await learning;
            if (!self)
                co_return QString();
        }
        // A player that is not on the bus is called by its desktop entry's name.
        if (m_otherIdentity.isEmpty() && chosen == m_otherService) {
            if (const auto installed = installedPlayer(); installed && installed->service == chosen && !installed->name.isEmpty()) {
                m_otherIdentity = installed->name;
                emit playerNameChanged();
            }
        }
    } else if (!chosen.isEmpty() && !m_identityFromBus && names.contains(chosen)) {
        // Known until now by its entry only: once on the bus, it says its own name.
        auto learning = learnIdentity(chosen);
        co_await learning;
        if (!self)
            co_return QString();
    }
    co_return chosen;
}

std::optional<MprisMusicBridge::InstalledPlayer> MprisMusicBridge::installedPlayer() const
{
    if (!m_findEntry)
        return std::nullopt;
    // Players that answer on the bus, by the suffix of their bus name and their desktop entries.
    static const std::pair<const char*, QStringList> kKnown[] = {
        {"mpv", {QStringLiteral("mpv"), QStringLiteral("io.mpv.Mpv")}},
        {"vlc", {QStringLiteral("vlc"), QStringLiteral("org.videolan.VLC")}},
        {"rhythmbox", {QStringLiteral("org.gnome.Rhythmbox3"), QStringLiteral("rhythmbox")}},
        {"audacious", {QStringLiteral("audacious"), QStringLiteral("org.atheme.audacious")}},
        {"strawberry", {QStringLiteral("org.strawberrymusicplayer.strawberry"), QStringLiteral("strawberry")}},
        {"clementine", {QStringLiteral("org.clementine_player.Clementine"), QStringLiteral("clementine")}},
    };
    for (const auto& [suffix, ids] : kKnown) {
        if (const auto entry = m_findEntry(ids))
            return InstalledPlayer{MprisPlayers::kPrefix + QLatin1String(suffix), desktopEntries::field(*entry, QStringLiteral("Name"))};
    }
    return std::nullopt;
}

QCoro::Task<> MprisMusicBridge::learnIdentity(QString service)
{
    QPointer<MprisMusicBridge> self(this);
    auto reading = m_players.properties(service, MprisPlayers::kRootInterface);
    const MprisProperties root = co_await reading;
    if (!self || root.error || service != m_otherService)
        co_return;
    const QString identity = textOf(root.values.value(QStringLiteral("Identity"))).trimmed();
    m_otherEntry = textOf(root.values.value(QStringLiteral("DesktopEntry")));
    m_identityFromBus = true;
    if (identity.isEmpty())
        co_return;
    if (identity != m_otherIdentity) {
        m_otherIdentity = identity;
        emit playerNameChanged();
    }
}

QStringList MprisMusicBridge::entryIds(MusicSource source) const
{
    if (source == MusicSource::Spotify)
        return {QStringLiteral("spotify"), QStringLiteral("com.spotify.Client")};
    QStringList ids;
    if (!m_otherEntry.isEmpty())
        ids << m_otherEntry;
    if (m_otherService.startsWith(MprisPlayers::kPrefix)) {
        const QString suffix = m_otherService.mid(MprisPlayers::kPrefix.size());
        ids << suffix.section(u'.', 0, 0) << suffix;
    }
    ids.removeDuplicates();
    return ids;
}

QCoro::Task<MusicAvailability> MprisMusicBridge::presence(MusicSource source)
{
    QPointer<MprisMusicBridge> self(this);
    auto resolving = serviceFor(source);
    const QString service = co_await resolving;
    if (!self || service.isEmpty())
        co_return MusicAvailability::NotInstalled;
    auto asking = m_players.hasOwner(service);
    const bool running = co_await asking;
    if (!self)
        co_return MusicAvailability::NotInstalled;
    if (running)
        co_return MusicAvailability::Ready;
    const bool installed = desktopEntry(source).has_value();
    co_return installed ? MusicAvailability::NotRunning : MusicAvailability::NotInstalled;
}

QCoro::Task<std::optional<MusicState>> MprisMusicBridge::readState(MusicSource source)
{
    QPointer<MprisMusicBridge> self(this);
    MusicState state = MusicState::idle();
    auto asking = presence(source);
    const MusicAvailability availability = co_await asking;
    if (!self)
        co_return std::nullopt;
    if (availability != MusicAvailability::Ready) {
        state.availability = availability;
        co_return state;
    }
    // Nothing on this desktop asks the user before another application may drive a player, so
    // there is no consent prompt to put off while the welcome window is open.
    state.availability = MusicAvailability::Ready;
    const QString service = source == MusicSource::Spotify ? kSpotifyService : m_otherService;
    auto reading = m_players.properties(service, MprisPlayers::kPlayerInterface);
    const MprisProperties properties = co_await reading;
    if (!self)
        co_return std::nullopt;
    if (properties.error) {
        switch (*properties.error) {
        case MprisError::NotRunning: {
            // It was starting or quitting while we read: only a player that is gone says so.
            auto again = m_players.hasOwner(service);
            const bool running = co_await again;
            if (!self || running)
                co_return std::nullopt;
            state.availability = MusicAvailability::NotRunning;
            co_return state;
        }
        case MprisError::Denied:
            state.availability = MusicAvailability::PermissionDenied;
            co_return state;
        case MprisError::Failed:
            co_return std::nullopt;
        }
    }
    const MprisReading parsed = parseState(properties.values, state);
    {
        std::lock_guard lock(m_targets->lock);
        m_targets->trackId[indexOf(source)] = parsed.trackId;
    }
    if (source == MusicSource::AppleMusic) {
        m_otherArtUrl = parsed.state.artworkURL.value_or(QUrl());
        m_otherTrackUrl = QUrl(parsed.trackUrl, QUrl::StrictMode);
    }
    co_return parsed.state;
}

QCoro::Task<std::optional<QByteArray>> MprisMusicBridge::readArtworkData()
{
    QPointer<MprisMusicBridge> self(this);
    const QUrl url = m_otherArtUrl;
    QByteArray bytes;
    const QString scheme = url.scheme().toLower();
    if (url.isEmpty() && m_otherTrackUrl.isLocalFile()) {
        // A player that names no cover (mpv's bridge names only pictures beside the file): the
        // one stored in the track's own file, read off the main thread.
        const QString path = m_otherTrackUrl.toLocalFile();
        QFuture<QByteArray> reading = QtConcurrent::run([path] { return embeddedCover(path, kMaxArtworkBytes).value_or(QByteArray()); });
        bytes = co_await reading;
    } else if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        // Read off the main thread; only a regular file, and only up to the limit.
        QFuture<QByteArray> reading = QtConcurrent::run([path] {
            const QFileInfo info(path);
            QFile file(path);
            if (!info.isFile() || info.size() > kMaxArtworkBytes || !file.open(QIODevice::ReadOnly))
                return QByteArray();
            QByteArray data = file.read(kMaxArtworkBytes + 1);
            return data.size() > kMaxArtworkBytes ? QByteArray() : data;
        });
        bytes = co_await reading;
    } else if (m_network && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
        auto downloading = downloadCover(*m_network, url);
        bytes = (co_await downloading).value_or(QByteArray());
    }
    if (!self || bytes.size() < kLeastArtworkBytes)
        co_return std::nullopt;
    co_return bytes;
}

QCoro::Task<QString> MprisMusicBridge::currentLink(MusicSource source)
{
    QPointer<MprisMusicBridge> self(this);
    const QString service = source == MusicSource::Spotify ? kSpotifyService : m_otherService;
    if (service.isEmpty())
        co_return QString();
    auto reading = m_players.properties(service, MprisPlayers::kPlayerInterface);
    const MprisProperties properties = co_await reading;
    if (!self || properties.error)
        co_return QString();
    co_return parseState(properties.values, MusicState::idle()).trackUrl;
}

QCoro::Task<bool> MprisMusicBridge::copyTrackLink()
{
    QPointer<MprisMusicBridge> self(this);
    auto reading = currentLink(MusicSource::Spotify);
    const QString link = co_await reading;
    if (!self || link.isEmpty() || !m_copyText)
        co_return false;
    m_copyText(link);
    co_return true;
}

void MprisMusicBridge::revealTrack(MusicSource source)
{
    if (source == MusicSource::AppleMusic) {
        if (!m_otherService.isEmpty())
            MprisPlayers::send(m_players.connection(), m_otherService, MprisPlayers::kRootInterface,
                               QStringLiteral("Raise"));
        return;
    }
    [](QPointer<MprisMusicBridge> self) -> QCoro::Task<> {
        auto reading = self->currentLink(MusicSource::Spotify);
        const QString link = co_await reading;
        if (!self)
            co_return;
        const std::optional<QUrl> url = spotifyLink(link);
        if (url && self->m_openUrl)
            self->m_openUrl(*url);
        else
            self->openApp(MusicSource::Spotify);
    }(this);
}

void MprisMusicBridge::openApp(MusicSource source)
{
    if (const auto entry = desktopEntry(source); entry && m_launchEntry && m_launchEntry(*entry))
        return;
    if (source == MusicSource::Spotify && m_openUrl) {
        m_openUrl(QUrl(QStringLiteral("spotify:")));
        return;
    }
    qCWarning(lcModules) << "no desktop entry starts the player" << (m_otherService.isEmpty() ? QStringLiteral("(none)") : m_otherService);
}

QString MprisMusicBridge::refusalReason(MusicSource source) const
{
    // The bus answers AccessDenied when a rule of its configuration forbids the message; a player
    // may also give that answer of its own.
    return QCoreApplication::translate("Music", "Le bus de session refuse les messages de Zarn+ à %1 : une règle de la "
                                                "configuration de D-Bus, ou %1 lui-même, les interdit.")
        .arg(playerName(source));
}

QString MprisMusicBridge::playerName(MusicSource source) const
{
    if (source == MusicSource::Spotify)
        return QStringLiteral("Spotify");
    return m_otherIdentity.isEmpty() ? QCoreApplication::translate("Music", "Musique") : m_otherIdentity;
}

std::optional<QString> MprisMusicBridge::desktopEntry(MusicSource source) const
{
    return m_findEntry ? m_findEntry(entryIds(source)) : std::nullopt;
}

void MprisMusicBridge::deliver(Targets& targets, const MusicEvent& event, SendOptions options)
{
    QDBusConnection connection(QString{});
    QString service;
    QString trackId;
    {
        std::lock_guard lock(targets.lock);
        connection = targets.connection;
        service = targets.service[indexOf(event.source)];
        trackId = targets.trackId[indexOf(event.source)];
    }
    if (service.isEmpty())
        return;
    const QString& player = MprisPlayers::kPlayerInterface;
    if (const auto* command = std::get_if<MusicCommand>(&event.what)) {
        const QString method = *command == MusicCommand::PlayPause ? QStringLiteral("PlayPause")
            : *command == MusicCommand::Next                       ? QStringLiteral("Next")
                                                                   : QStringLiteral("Previous");
        if (options == SendOptions::WaitForReply)
            MprisPlayers::call(connection, service, player, method);
        else
            MprisPlayers::send(connection, service, player, method);
        return;
    }
    const MusicSetting& setting = std::get<MusicSetting>(event.what);
    if (setting.slot == MusicSetting::Slot::Volume) {
        MprisPlayers::setProperty(connection, service, player, QStringLiteral("Volume"), setting.value / 100.0);
        return;
    }
    // A position is set within the track it was read with; without one there is nothing to aim at.
    if (trackId.isEmpty())
        return;
    MprisPlayers::call(connection, service, player, QStringLiteral("SetPosition"),
                       {QVariant::fromValue(QDBusObjectPath(trackId)), qlonglong(std::llround(setting.value * 1e6))});
}

} // namespace zarn
