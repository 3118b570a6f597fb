/*
 * Turns the player choice into settings text and back, picks the player to begin with and keeps
 * the music module's title in step with it. A change made through MusicController is announced by
 * sourceChanged, which MusicModule passes on as descriptorChanged; a descriptor read after that
 * takes its title from the controller's current source.
 */
#include "modules/standins/MusicStandIn.h"

#include "modules/standins/ApplicationLookup.h"
#include "platform/Defaults.h"

namespace zarn::standins {

QString toRaw(MusicSource source)
{
    return source == MusicSource::Spotify ? QStringLiteral("spotify") : QStringLiteral("appleMusic");
}

std::optional<MusicSource> musicSourceFromRaw(const QString& raw)
{
    // The match is exact and case-sensitive: "Spotify" gives no source.
    if (raw == QLatin1String("spotify"))
        return MusicSource::Spotify;
    if (raw == QLatin1String("appleMusic"))
        return MusicSource::AppleMusic;
    return std::nullopt;
}

bool spotifyIsInstalled()
{
    return hasDesktopEntry({QStringLiteral("spotify"), QStringLiteral("com.spotify.Client")});
}

MusicSource preferredMusicSource(const Defaults& defaults, const std::function<bool()>& spotifyInstalled)
{
    // An absent setting becomes an empty string, which names no player, so it falls through to the
    // installed check just as unknown text does. With a valid stored choice that check is not run.
    if (auto stored = musicSourceFromRaw(defaults.string(QStringLiteral("music.source")).value_or(QString())))
        return *stored;
    return spotifyInstalled() ? MusicSource::Spotify : MusicSource::AppleMusic;
}

MusicController::MusicController(MusicSource source, QObject* parent) : QObject(parent), m_source(source) {}

void MusicController::setSource(MusicSource source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
}

MusicModule::MusicModule(MusicController& controller, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("spotify"), "Spotify", QT_TRANSLATE_NOOP("Modules", "Lecture en cours"),
                                 QStringLiteral("waveform"), ModulePlacement::Card, TileSize::Large, 168, true),
                        parent),
      m_controller(controller)
{
    // The module keeps a plain reference, so the controller must outlive it.
    connect(&controller, &MusicController::sourceChanged, this, &ZarnModule::descriptorChanged);
}

ModuleDescriptor MusicModule::descriptor() const
{
    // Works on a copy: the stored descriptor keeps the title given at construction.
    ModuleDescriptor descriptor = PlaceholderModule::descriptor();
    // The players' names are not translated.
    descriptor.title = m_controller.source() == MusicSource::AppleMusic ? QStringLiteral("Apple Music")
                                                                         : QStringLiteral("Spotify");
    return descriptor;
}

} // namespace zarn::standins
