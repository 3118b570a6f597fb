#include "modules/music/MusicState.h"

#include "platform/Defaults.h"

#include <cmath>
#include <limits>

namespace zarn {

QString toRaw(MusicPlayback playback)
{
    switch (playback) {
    case MusicPlayback::Playing:
        return QStringLiteral("playing");
    case MusicPlayback::Paused:
        return QStringLiteral("paused");
    case MusicPlayback::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}

QString toRaw(MusicSource source)
{
    return source == MusicSource::Spotify ? QStringLiteral("spotify") : QStringLiteral("appleMusic");
}

std::optional<MusicSource> musicSourceFromRaw(const QString& raw)
{
    if (raw == QLatin1String("spotify"))
        return MusicSource::Spotify;
    if (raw == QLatin1String("appleMusic"))
        return MusicSource::AppleMusic;
    return std::nullopt;
}

MusicSource musicSource::preferred(const Defaults& defaults, const std::function<bool()>& spotifyInstalled)
{
    if (auto stored = musicSourceFromRaw(defaults.string(kDefaultsKey).value_or(QString())))
        return *stored;
    return spotifyInstalled && spotifyInstalled() ? MusicSource::Spotify : MusicSource::AppleMusic;
}

QString MusicState::timeText(double seconds)
{
    if (!(seconds >= 0) || std::isinf(seconds))
        return QStringLiteral("0:00");
    // A recording of a whole day or more (a live stream's archive, a sleep sound) is shown as it
    // is; only a time past what the integer holds is garbage.
    if (seconds > kLongestTime)
        return QStringLiteral("--:--");
    const qint64 n = qint64(std::round(seconds));
    return QStringLiteral("%1:%2").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zarn
