/*
 * Checks the functions that turn raw input into what the music module shows: seconds into text, a
 * stored word into a source, MPRIS properties into a state, a state into an artwork key, and
 * picture bytes into a thumbnail and an accent colour. Most tests come in pairs: the slot ending
 * in _data fills a table, and Qt Test runs the slot of the same name once for each row. No player
 * and no bus take part, and the pictures are made in memory.
 */
#include "modules/music/MprisMusicBridge.h"
#include "modules/music/MusicController.h"
#include "modules/music/MusicState.h"
#include "support/TestDefaults.h"

#include <QBuffer>
#include <QDBusObjectPath>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>

using namespace zarn;

// The accent table has a column of this type, and QTest stores column values by their metatype.
Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {

// The entries of extra go in last and replace those of the same name. The last row of
// parseState_data() uses this to put a text where the Metadata map belongs.
QVariantMap playing(QVariantMap metadata, QVariantMap extra = {})
{
    QVariantMap properties{{"PlaybackStatus", "Playing"}, {"Metadata", metadata}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        properties.insert(it.key(), it.value());
    return properties;
}

// One flat colour, so the average of the picture is that colour and the expected accent follows
// from it directly.
QImage filled(const QColor& color, QSize size = {64, 64})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

class TestMusicState : public QObject {
    Q_OBJECT
private slots:
    void timeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00";
        QTest::newRow("negative zero") << -0.0 << "0:00";
        // Rounding comes before the split into minutes and seconds: 59.5 becomes 60 and then
        // "1:00". Rounding the seconds after the split would give "0:60".
        QTest::newRow("just under a minute") << 59.4 << "0:59";
        QTest::newRow("half rounds up") << 59.5 << "1:00";
        QTest::newRow("61") << 61.0 << "1:01";
        QTest::newRow("no hours field") << 3600.0 << "60:00";
        // 99 * 60 + 59.6 is 5999.6, which rounds to 6000 seconds, or 100 whole minutes.
        QTest::newRow("99:59.6") << 99 * 60 + 59.6 << "100:00";
        // Negative, NaN and infinite input all read as zero. A finite number too large for an
        // integer is another case and gives dashes, as the last row shows.
        QTest::newRow("negative") << -1.0 << "0:00";
        QTest::newRow("NaN") << std::nan("") << "0:00";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0:00";
        QTest::newRow("a whole day") << 86400.0 << "1440:00";
        // Tracks past a day used to show "--:--".
        QTest::newRow("past a day") << 86400.6 << "1440:01";
        QTest::newRow("a week") << 7 * 86400.0 << "10080:00";
        QTest::newRow("past any integer") << 1e300 << "--:--";
    }

    void timeText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(MusicState::timeText(seconds), text);
    }

    void preferred_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("spotifyInstalled");
        QTest::addColumn<MusicSource>("expected");
        // A known stored word wins, whatever is installed: the two first rows each name the player
        // that the installed flag speaks against.
        QTest::newRow("stored spotify without Spotify") << QVariant("spotify") << false << MusicSource::Spotify;
        QTest::newRow("stored appleMusic with Spotify") << QVariant("appleMusic") << true << MusicSource::AppleMusic;
        // Without a usable word the installed flag decides: Spotify when it is there, the other
        // source when it is not. Unknown words, other capitals and values that are no text all
        // take this path.
        QTest::newRow("absent, Spotify installed") << QVariant() << true << MusicSource::Spotify;
        QTest::newRow("absent, no player at all") << QVariant() << false << MusicSource::AppleMusic;
        QTest::newRow("other capitals are another word") << QVariant("AppleMusic") << true << MusicSource::Spotify;
        QTest::newRow("any other word") << QVariant("radio") << false << MusicSource::AppleMusic;
        QTest::newRow("not a text") << QVariant(1) << true << MusicSource::Spotify;
    }

    void preferred()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, spotifyInstalled);
        QFETCH(MusicSource, expected);
        test::TestDefaults defaults;
        // The absent rows pass an invalid QVariant here, and the last comparison expects the same
        // invalid value back.
        defaults->set("music.source", stored);
        // The answer about Spotify is handed in as a function, so the result does not depend on
        // what this machine has installed.
        QCOMPARE(musicSource::preferred(*defaults, [&] { return spotifyInstalled; }), expected);
        // Never written by reading it.
        QCOMPARE(defaults->value("music.source"), stored);
    }

    void equality()
    {
        MusicState a = MusicState::idle();
        MusicState b = a;
        QVERIFY(a == b); // both without an artwork address
        b.position = 1;
        QVERIFY(a != b);
    }

    void parseState_data()
    {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<MusicState>("expected");
        QTest::addColumn<QString>("trackId");

        // The same base that parseState() passes in. Each expected state below starts from it and
        // sets only the fields its properties should change, so a rejected value shows as a field
        // left as it was.
        MusicState ready = MusicState::idle();
        ready.availability = MusicAvailability::Ready;

        // MPRIS counts time in microseconds and volume from 0 to 1: 12'500'000 becomes 12.5
        // seconds, 215'000'000 becomes 215, and 0.72 becomes 72. Several artists are joined with a
        // comma and a space, and the loop status "Playlist" counts as repeating.
        MusicState full = ready;
        full.playback = MusicPlayback::Playing;
        full.volume = 72;
        full.position = 12.5;
        full.isShuffling = false;
        full.isRepeating = true;
        full.track = "Title";
        full.artist = "One, Two";
        full.album = "Album";
        full.duration = 215;
        full.artworkURL = QUrl("https://i.scdn.co/image/abc");
        QTest::newRow("every field") << playing({{"xesam:title", "Title"},
                                                 {"xesam:artist", QStringList{"One", "Two"}},
                                                 {"xesam:album", "Album"},
                                                 {"mpris:length", qlonglong(215'000'000)},
                                                 {"mpris:artUrl", "https://i.scdn.co/image/abc"},
                                                 {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/track/1"))}},
                                                {{"Volume", 0.72}, {"Position", qlonglong(12'500'000)},
                                                 {"Shuffle", false}, {"LoopStatus", "Playlist"}})
                                      << full << "/track/1";

        // The letters in the row names are D-Bus type codes: t is an unsigned 64-bit integer, i a
        // signed 32-bit one and d a double. Each carries 3'000'000 microseconds and has to give 3
        // seconds.
        MusicState lengths = ready;
        lengths.playback = MusicPlayback::Playing;
        lengths.duration = 3;
        QTest::newRow("length as t") << playing({{"mpris:length", qulonglong(3'000'000)}}) << lengths << "";
        QTest::newRow("length as i") << playing({{"mpris:length", int(3'000'000)}}) << lengths << "";
        QTest::newRow("length as d") << playing({{"mpris:length", 3e6}}) << lengths << "";
        // A length that is a text, NaN or negative is ignored, even where the text would read as a
        // good number. The player still counts as playing.
        MusicState noLength = ready;
        noLength.playback = MusicPlayback::Playing;
        QTest::newRow("length as a text") << playing({{"mpris:length", "3000000"}}) << noLength << "";
        QTest::newRow("length NaN") << playing({{"mpris:length", std::nan("")}}) << noLength << "";
        QTest::newRow("length negative") << playing({{"mpris:length", qlonglong(-5)}}) << noLength << "";
        // An id may arrive as a D-Bus object path or as a plain text, but it has to look like a
        // path: "/org/mpd/1" passes and "spotify:track:1" gives an empty id. The NoTrack path, by
        // which MPRIS says there is no track, gives an empty id too.
        QTest::newRow("track id as a text") << playing({{"mpris:trackid", "/org/mpd/1"}}) << noLength << "/org/mpd/1";
        QTest::newRow("track id not a path") << playing({{"mpris:trackid", "spotify:track:1"}}) << noLength << "";
        QTest::newRow("no track") << playing({{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(
                                                                     "/org/mpris/MediaPlayer2/TrackList/NoTrack"))}})
                                  << noLength << "";

        // MPRIS gives the artists as a list; a single text is accepted as well and taken as the
        // one name.
        MusicState oneArtist = noLength;
        oneArtist.artist = "Solo";
        QTest::newRow("artist as one text") << playing({{"xesam:artist", "Solo"}}) << oneArtist << "";
        QTest::newRow("title of the wrong type") << playing({{"xesam:title", 42}}) << noLength << "";
        QTest::newRow("relative cover address") << playing({{"mpris:artUrl", "cover.jpg"}}) << noLength << "";

        // When stopped, the title and length still present in the metadata are dropped, while the
        // volume, which belongs to the player and not to the track, is kept: 0.5 becomes 50.
        MusicState stopped = ready;
        stopped.volume = 50;
        QTest::newRow("stopped keeps no track")
            << QVariantMap{{"PlaybackStatus", "Stopped"}, {"Volume", 0.5},
                           {"Metadata", QVariantMap{{"xesam:title", "Old"}, {"mpris:length", qlonglong(9)}}}}
            << stopped << "";

        MusicState paused = ready;
        paused.playback = MusicPlayback::Paused;
        QTest::newRow("paused, nothing else") << QVariantMap{{"PlaybackStatus", "Paused"}} << paused << "";
        // A status outside the known words leaves the playback of the base state, the same as no
        // status at all.
        QTest::newRow("unknown status") << QVariantMap{{"PlaybackStatus", "Buffering"}} << ready << "";
        QTest::newRow("nothing at all") << QVariantMap{} << ready << "";

        // A finite volume above 1 is held at 100, but an infinite one is not: like NaN or a text,
        // it leaves the state equal to the base.
        MusicState loud = ready;
        loud.volume = 100;
        QTest::newRow("volume above 1") << QVariantMap{{"Volume", 1.7}} << loud << "";
        QTest::newRow("volume negative") << QVariantMap{{"Volume", -0.3}} << ready << "";
        QTest::newRow("volume NaN") << QVariantMap{{"Volume", std::nan("")}} << ready << "";
        QTest::newRow("volume infinite") << QVariantMap{{"Volume", std::numeric_limits<double>::infinity()}} << ready << "";
        QTest::newRow("volume as a text") << QVariantMap{{"Volume", "0.5"}} << ready << "";
        MusicState half = ready;
        half.volume = 50;
        // An integer is a number too, so 1 means full volume. Shuffle is stricter: there the
        // integer 1 is not taken for true.
        QTest::newRow("volume as an integer") << QVariantMap{{"Volume", 1}} << loud << "";
        // 0.504 makes 50.4 and ends as the whole number 50.
        QTest::newRow("volume half") << QVariantMap{{"Volume", 0.504}} << half << "";
        QTest::newRow("position negative") << QVariantMap{{"Position", qlonglong(-1'000'000)}} << ready << "";
        QTest::newRow("position infinite") << QVariantMap{{"Position", -std::numeric_limits<double>::infinity()}} << ready << "";

        MusicState shuffling = ready;
        shuffling.isShuffling = true;
        QTest::newRow("shuffle on") << QVariantMap{{"Shuffle", true}, {"LoopStatus", "None"}} << shuffling << "";
        QTest::newRow("shuffle as a number") << QVariantMap{{"Shuffle", 1}, {"LoopStatus", 3}} << ready << "";
        // "Track" and "Playlist" both set the one repeat flag; the state does not tell them apart
        // in these rows.
        MusicState repeating = ready;
        repeating.isRepeating = true;
        QTest::newRow("repeat one track") << QVariantMap{{"LoopStatus", "Track"}} << repeating << "";
        QTest::newRow("metadata of the wrong type") << playing({}, {{"Metadata", "garbage"}}) << noLength << "";
    }

    void parseState()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(MusicState, expected);
        QFETCH(QString, trackId);
        MusicState base = MusicState::idle();
        base.availability = MusicAvailability::Ready;
        const MprisReading reading = MprisMusicBridge::parseState(properties, base);
        // The fields are compared one by one first, so that a failure names the field that
        // differs. The comparison of the whole state after them also covers what has no line of
        // its own, such as the availability.
        QCOMPARE(reading.state.playback, expected.playback);
        QCOMPARE(reading.state.volume, expected.volume);
        QCOMPARE(reading.state.position, expected.position);
        QCOMPARE(reading.state.duration, expected.duration);
        QCOMPARE(reading.state.track, expected.track);
        QCOMPARE(reading.state.artist, expected.artist);
        QCOMPARE(reading.state.album, expected.album);
        QCOMPARE(reading.state.artworkURL, expected.artworkURL);
        QCOMPARE(reading.state.isShuffling, expected.isShuffling);
        QCOMPARE(reading.state.isRepeating, expected.isRepeating);
        QCOMPARE(reading.state, expected);
        QCOMPARE(reading.trackId, trackId);
    }

    void artworkKey_data()
    {
        QTest::addColumn<MusicSource>("source");
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key"); // empty: none

        // The B and C in the key are the artist and album that artworkKey() sets for each row.
        QTest::newRow("other player: track, artist and album") << MusicSource::AppleMusic << "A" << "" << "A|B|C";
        // Without a track there is no key for this source, even though the row has a cover
        // address.
        QTest::newRow("other player without a track") << MusicSource::AppleMusic << "" << "file:///c.jpg" << "";
        QTest::newRow("Spotify: the address") << MusicSource::Spotify << "A" << "https://i.scdn.co/x" << "https://i.scdn.co/x";
        QTest::newRow("Spotify without an address") << MusicSource::Spotify << "A" << "" << "";
    }

    void artworkKey()
    {
        QFETCH(MusicSource, source);
        QFETCH(QString, track);
        QFETCH(QString, url);
        QFETCH(QString, key);
        MusicState state;
        state.track = track;
        state.artist = "B";
        state.album = "C";
        // An empty column leaves artworkURL unset instead of storing an empty address in it.
        if (!url.isEmpty())
            state.artworkURL = QUrl(url);
        const std::optional<QString> found = MusicController::artworkKey(state, source);
        QCOMPARE(found.value_or(QString()), key);
        // value_or() makes a missing key and an empty one look alike, so the presence is checked
        // separately.
        QCOMPARE(found.has_value(), !key.isEmpty());
    }

    void accent_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<std::optional<QColor>>("accent");

        // Grey has no hue and a fully transparent picture has no colour, so neither gives an
        // accent to compare.
        QTest::newRow("grey gives none") << filled(QColor(128, 128, 128)) << std::optional<QColor>();
        QTest::newRow("transparent gives none") << filled(Qt::transparent) << std::optional<QColor>();
        // Pure red has a saturation of 1, which is held at 0.75; its brightness is already 1 and
        // stays.
        QTest::newRow("red: saturation capped")
            << filled(QColor(255, 0, 0)) << std::optional(QColor::fromHsvF(0, 0.75f, 1.0f));
        // Dark but saturated: brightness raised to its floor.
        QTest::newRow("dark blue: brightness floor")
            << filled(QColor(0, 0, 64)) << std::optional(QColor::fromHsvF(240 / 360.0f, 0.75f, 0.72f));
        // One opaque and one clear pixel average to a red of about 127 with an alpha of about 127.
        // Dividing by the alpha restores 255; without that step the brightness would miss the
        // expected 1.0.
        QImage halves = filled(QColor(255, 0, 0), {2, 1});
        halves.setPixelColor(1, 0, Qt::transparent);
        // Half transparent red averages to red at half opacity: the colour is unpremultiplied.
        QTest::newRow("half transparent red") << halves << std::optional(QColor::fromHsvF(0, 0.75f, 1.0f));
    }

    void accent()
    {
        QFETCH(QImage, image);
        QFETCH(std::optional<QColor>, accent);
        const std::optional<QColor> found = MusicController::accentColor(image);
        QCOMPARE(found.has_value(), accent.has_value());
        // The rows that expect no colour end here; there is nothing to dereference below.
        if (!accent)
            return;
        // Averaging and whole-number colour channels lose a little, so hue, saturation and
        // brightness may each differ by up to 0.01. The alpha has to be full, also for the half
        // transparent picture.
        QVERIFY2(std::abs(found->hsvHueF() - accent->hsvHueF()) < 0.01, qPrintable(found->name()));
        QVERIFY(std::abs(found->hsvSaturationF() - accent->hsvSaturationF()) < 0.01);
        QVERIFY(std::abs(found->valueF() - accent->valueF()) < 0.01);
        QCOMPARE(found->alphaF(), 1.0f);
    }

    void decodesToAThumbnail()
    {
        // Twice as wide as high: scaled by 0.32, 1600 x 800 becomes 512 x 256, so the longer side
        // is limited and the shape is kept.
        QImage big(1600, 800, QImage::Format_RGB32);
        big.fill(QColor(200, 20, 20));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(big.save(&buffer, "JPEG"));
        const MusicController::DecodedPixels decoded = MusicController::decodePixels(jpeg);
        QCOMPARE(decoded.image.size(), QSize(512, 256));
        // JPEG changes colours slightly, so only the presence of an accent is checked and not its
        // value.
        QVERIFY(decoded.accent.has_value());

        // Bytes that are no picture give a null image, which callers can test for.
        QVERIFY(MusicController::decodePixels(QByteArray(100, 'x')).image.isNull());
        // A truncated picture decodes to what it holds, or nothing; it never fails harder than that.
        MusicController::decodePixels(jpeg.left(40));
    }
};

QTEST_GUILESS_MAIN(TestMusicState)
#include "tst_musicstate.moc"
