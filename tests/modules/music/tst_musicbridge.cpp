#include "modules/music/EmbeddedCover.h"
#include "modules/music/MprisMusicBridge.h"
#include "modules/music/MusicController.h"
#include "platform/Clock.h"
#include "platform/MprisPlayers.h"
#include "support/FakeMprisPlayer.h"
#include "support/PrivateSession.h"
#include "support/TestDefaults.h"

#include <QBuffer>
#include <QDBusObjectPath>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

using namespace zarn;
using test::FakeMprisPlayer;

namespace {

// A short audio file made by GStreamer's encoder `encoder` ("lamemp3enc", "flacenc"...).
bool encodeAudio(const QString& path, const QString& encoder, const QString& muxer = {})
{
    QStringList pipeline{"-q", "audiotestsrc", "num-buffers=8", "!", "audioconvert", "!", encoder};
    if (!muxer.isEmpty())
        pipeline << "!" << muxer;
    pipeline << "!" << "filesink" << ("location=" + path);
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"), pipeline);
    return gst.waitForFinished(20000) && gst.exitCode() == 0 && QFileInfo(path).size() > 0;
}

QByteArray pngOf(const QColor& color)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TagLib::ByteVector vectorOf(const QByteArray& bytes) { return TagLib::ByteVector(bytes.constData(), uint(bytes.size())); }

TagLib::FLAC::Picture* flacPicture(const QByteArray& bytes, TagLib::FLAC::Picture::Type type)
{
    auto* picture = new TagLib::FLAC::Picture;
    picture->setType(type);
    picture->setMimeType("image/png");
    picture->setData(vectorOf(bytes));
    return picture;
}

// Stores a back cover, then a front cover, in the file, as a tagger would.
bool storePictures(const QString& path, const QByteArray& back, const QByteArray& front)
{
    const QByteArray name = QFile::encodeName(path);
    if (path.endsWith(".mp3")) {
        TagLib::MPEG::File file(name.constData());
        for (const auto& [bytes, type] : {std::pair(back, TagLib::ID3v2::AttachedPictureFrame::BackCover),
                                          std::pair(front, TagLib::ID3v2::AttachedPictureFrame::FrontCover)}) {
            auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
            frame->setMimeType("image/png");
            frame->setType(type);
            frame->setPicture(vectorOf(bytes));
            file.ID3v2Tag(true)->addFrame(frame);
        }
        return file.save();
    }
    if (path.endsWith(".flac")) {
        TagLib::FLAC::File file(name.constData());
        file.addPicture(flacPicture(back, TagLib::FLAC::Picture::BackCover));
        file.addPicture(flacPicture(front, TagLib::FLAC::Picture::FrontCover));
        return file.save();
    }
    TagLib::Ogg::Vorbis::File file(name.constData());
    file.tag()->addPicture(flacPicture(back, TagLib::FLAC::Picture::BackCover));
    file.tag()->addPicture(flacPicture(front, TagLib::FLAC::Picture::FrontCover));
    return file.save();
}

QVariantMap playingProperties()
{
    const QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/org/fake/track/7"))},
        {"mpris:length", qlonglong(215'000'000)},
        {"xesam:title", "Title"},
        {"xesam:artist", QStringList{"One", "Two"}},
        {"xesam:album", "Album"},
        {"xesam:url", "https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC"},
    };
    return {{"PlaybackStatus", "Playing"}, {"Volume", 0.72},     {"Position", qlonglong(12'500'000)},
            {"Shuffle", true},             {"LoopStatus", "None"}, {"Metadata", metadata}};
}

// The bridge over a private bus, with the desktop's entries, launcher, browser and clipboard
// recorded.
struct Fixture {
    explicit Fixture(const QString& address)
        : connection(QDBusConnection::connectToBus(address, QStringLiteral("bridge-") + QString::number(++count)))
        , players(connection)
        , bridge({.players = players,
                  .defaults = *defaults,
                  .findEntry = [this](const QStringList& ids) -> std::optional<QString> {
                      for (const QString& id : ids) {
                          if (entries.contains(id))
                              return entryRoot + u'/' + id + QStringLiteral(".desktop");
                      }
                      return std::nullopt;
                  },
                  .launchEntry = [this](const QString& path) { launched << path; return true; },
                  .openUrl = [this](const QUrl& url) { opened << url; },
                  .copyText = [this](const QString& text) { copied << text; }})
    {
    }
    ~Fixture() { QDBusConnection::disconnectFromBus(connection.name()); }

    std::optional<MusicState> read(MusicSource source) { return QCoro::waitFor(bridge.readState(source)); }

    static inline int count = 0;
    test::TestDefaults defaults;
    QDBusConnection connection;
    MprisPlayers players;
    QStringList entries;
    // Where the entries lie; nothing is read there unless a test puts files in it.
    QString entryRoot = QStringLiteral("/apps");
    QStringList launched;
    QList<QUrl> opened;
    QStringList copied;
    MprisMusicBridge bridge;
};

} // namespace

class TestMusicBridge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString())); }

    void availability_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<MusicAvailability>("availability");
        QTest::newRow("nowhere") << false << QStringList{} << MusicAvailability::NotInstalled;
        QTest::newRow("installed, closed") << false << QStringList{"spotify"} << MusicAvailability::NotRunning;
        QTest::newRow("flatpak entry, closed") << false << QStringList{"com.spotify.Client"} << MusicAvailability::NotRunning;
        QTest::newRow("on the bus without an entry") << true << QStringList{} << MusicAvailability::Ready;
    }

    void availability()
    {
        QFETCH(bool, running);
        QFETCH(QStringList, entries);
        QFETCH(MusicAvailability, availability);
        Fixture f(m_session.address());
        f.entries = entries;
        std::unique_ptr<FakeMprisPlayer> player;
        if (running) {
            player = std::make_unique<FakeMprisPlayer>(m_session.address(), "spotify");
            QVERIFY(player->isValid());
        }
        const std::optional<MusicState> state = f.read(MusicSource::Spotify);
        QVERIFY(state);
        QCOMPARE(state->availability, availability);
        if (availability != MusicAvailability::Ready)
            QCOMPARE(*state, [&] { MusicState s; s.availability = availability; return s; }());
    }

    void readsThePlayerOverTheBus()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "spotify");
        player.player = playingProperties();
        const std::optional<MusicState> state = f.read(MusicSource::Spotify);
        QVERIFY(state);
        QCOMPARE(state->availability, MusicAvailability::Ready);
        QCOMPARE(state->playback, MusicPlayback::Playing);
        QCOMPARE(state->volume, 72);
        QCOMPARE(state->position, 12.5);
        QCOMPARE(state->duration, 215.0);
        QCOMPARE(state->track, "Title");
        QCOMPARE(state->artist, "One, Two");
        QCOMPARE(state->album, "Album");
        QVERIFY(state->isShuffling);
        QVERIFY(!state->isRepeating);
    }

    void refusalsAndFailures_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("availability"); // -1: a failed read
        QTest::newRow("access denied") << "org.freedesktop.DBus.Error.AccessDenied"
                                       << int(MusicAvailability::PermissionDenied);
        QTest::newRow("the player's own error") << "org.mpris.MediaPlayer2.Error.Broken" << -1;
        QTest::newRow("an unanswered call from a live player") << "org.freedesktop.DBus.Error.NoReply" << -1;
    }

    void refusalsAndFailures()
    {
        QFETCH(QString, error);
        QFETCH(int, availability);
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "spotify");
        player.player = playingProperties();
        player.propertiesError = error;
        const std::optional<MusicState> state = f.read(MusicSource::Spotify);
        QCOMPARE(state.has_value(), availability >= 0);
        if (state) {
            MusicState expected;
            expected.availability = MusicAvailability(availability);
            QCOMPARE(*state, expected);
        }
    }

    // A player whose reads keep failing is logged once, and once again when it reads anew; it used
    // to log a warning at every read, each 0.9 s.
    void aFailureIsLoggedOnceAndItsEnd()
    {
        static QStringList logged;
        logged.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("zarn.platform.info=true"));
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QLatin1String(context.category) == QLatin1String("zarn.platform"))
                logged << text;
        });
        const auto restore = qScopeGuard([previous] {
            qInstallMessageHandler(previous);
            QLoggingCategory::setFilterRules(QString());
        });
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "spotify");
        player.player = playingProperties();
        player.propertiesError = QStringLiteral("org.mpris.MediaPlayer2.Error.Broken");
        for (int i = 0; i < 3; ++i)
            QVERIFY(!f.read(MusicSource::Spotify));
        QCOMPARE(logged.size(), 1);
        QVERIFY(logged.constFirst().contains("failed"));
        player.propertiesError.reset();
        QVERIFY(f.read(MusicSource::Spotify));
        QVERIFY(f.read(MusicSource::Spotify));
        QCOMPARE(logged.size(), 2);
        QVERIFY(logged.last().contains("works again"));
    }

    void aPlayerQuittingMidReadIsNotRunning()
    {
        Fixture f(m_session.address());
        f.entries = {"spotify"};
        FakeMprisPlayer player(m_session.address(), "spotify");
        player.player = playingProperties();
        player.vanishOnRead = true;
        const std::optional<MusicState> state = f.read(MusicSource::Spotify);
        QVERIFY(state);
        QCOMPARE(state->availability, MusicAvailability::NotRunning);
        QCOMPARE(state->track, QString());
    }

    void theOtherPlayer()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer spotify(m_session.address(), "spotify");
        FakeMprisPlayer vlc(m_session.address(), "vlc");
        vlc.root = {{"Identity", "VLC media player"}, {"DesktopEntry", "vlc"}};
        vlc.player = {{"PlaybackStatus", "Paused"}};
        FakeMprisPlayer rhythmbox(m_session.address(), "rhythmbox");
        rhythmbox.root = {{"Identity", "Rhythmbox"}};
        QSignalSpy renamed(&f.bridge, &MusicBridge::playerNameChanged);
        QCOMPARE(f.bridge.playerName(MusicSource::AppleMusic), "Musique");

        // The first other player in sorted order, called by its own name.
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::Ready);
        QCOMPARE(f.bridge.otherService(), "org.mpris.MediaPlayer2.rhythmbox");
        QCOMPARE(f.bridge.playerName(MusicSource::AppleMusic), "Rhythmbox");
        QVERIFY(renamed.count() >= 1);

        // The one the settings name.
        f.defaults->set("music.otherPlayer", "vlc");
        QCOMPARE(f.read(MusicSource::AppleMusic)->playback, MusicPlayback::Paused);
        QCOMPARE(f.bridge.playerName(MusicSource::AppleMusic), "VLC media player");
        f.entries = {"vlc"};
        QCOMPARE(f.bridge.desktopEntry(MusicSource::AppleMusic), "/apps/vlc.desktop");

        // Named but gone: not running when its entry is there.
        vlc.vanish();
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::NotRunning);
        f.bridge.openApp(MusicSource::AppleMusic);
        QCOMPARE(f.launched, QStringList{"/apps/vlc.desktop"});
    }

    void aSecondInstanceIsFoundByItsPrefix()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer mpv(m_session.address(), "mpv.instance4242");
        f.defaults->set("music.otherPlayer", "mpv");
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::Ready);
        QCOMPARE(f.bridge.otherService(), "org.mpris.MediaPlayer2.mpv.instance4242");
    }

    void noOtherPlayerIsNotInstalled()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer spotify(m_session.address(), "spotify");
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::NotInstalled);
        QCOMPARE(f.bridge.playerName(MusicSource::AppleMusic), "Musique");
    }

    void changesAreSignalled()
    {
        Fixture f(m_session.address());
        QSignalSpy changed(&f.bridge, &MusicBridge::playerDidChange);
        FakeMprisPlayer spotify(m_session.address(), "spotify");
        FakeMprisPlayer other(m_session.address(), "mpv");
        QTRY_COMPARE(changed.count(), 2); // both appeared
        changed.clear();
        other.announce({{"PlaybackStatus", "Paused"}});
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<MusicSource>(), MusicSource::AppleMusic);
        spotify.announce({{"Volume", 0.5}});
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<MusicSource>(), MusicSource::Spotify);
        // A player leaving the bus is a change too.
        spotify.vanish();
        QTRY_VERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).value<MusicSource>(), MusicSource::Spotify);
    }

    void commandsArriveInOrder()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "spotify");
        player.player = playingProperties();
        QVERIFY(f.read(MusicSource::Spotify)); // learns the track
        f.bridge.channel().send(MusicCommand::PlayPause, MusicSource::Spotify, false);
        f.bridge.channel().send(MusicCommand::Next, MusicSource::Spotify, false);
        f.bridge.channel().send(MusicCommand::Previous, MusicSource::Spotify, true);
        f.bridge.channel().apply(MusicSetting::volume(30), MusicSource::Spotify);
        f.bridge.channel().apply(MusicSetting::position(12), MusicSource::Spotify);
        QTRY_COMPARE(player.commands(),
                     (QStringList{"PlayPause", "Next", "Previous", "Set Volume", "SetPosition"}));
        const auto calls = player.calls();
        QCOMPARE(calls[calls.size() - 2].arguments.value(2).toDouble(), 0.3);
        QCOMPARE(calls.last().arguments.value(0).value<QDBusObjectPath>().path(), "/org/fake/track/7");
        QCOMPARE(calls.last().arguments.value(1).toLongLong(), 12'000'000);
    }

    void aPositionWithoutATrackIsNotSent()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "spotify");
        player.player = {{"PlaybackStatus", "Playing"}};
        QVERIFY(f.read(MusicSource::Spotify));
        f.bridge.channel().apply(MusicSetting::position(12), MusicSource::Spotify);
        f.bridge.channel().send(MusicCommand::Next, MusicSource::Spotify, false);
        QTRY_COMPARE(player.commands(), QStringList{"Next"});
    }

    void linkAndReveal()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "spotify");
        player.player = playingProperties();
        QVERIFY(QCoro::waitFor(f.bridge.copyTrackLink()));
        QCOMPARE(f.copied, QStringList{"https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC"});

        // The web link is shown in Spotify itself.
        f.bridge.revealTrack(MusicSource::Spotify);
        QTRY_COMPARE(f.opened, QList<QUrl>{QUrl("spotify:track:4uLU6hMCjMI75M1A2tKUQC")});

        // Any other address came from whoever holds the name: the player is opened instead.
        QVariantMap metadata = MprisMusicBridge::metadataOf(player.player["Metadata"]);
        metadata["xesam:url"] = "file:///etc/passwd";
        player.player["Metadata"] = metadata;
        f.opened.clear();
        f.bridge.revealTrack(MusicSource::Spotify);
        QTRY_COMPARE(f.opened, QList<QUrl>{QUrl("spotify:")});

        player.vanish();
        QVERIFY(!QCoro::waitFor(f.bridge.copyTrackLink()));
    }

    void theOtherPlayerIsRaised()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "mpv");
        QVERIFY(f.read(MusicSource::AppleMusic));
        f.bridge.revealTrack(MusicSource::AppleMusic);
        QTRY_COMPARE(player.commands(), QStringList{"Raise"});
    }

    void coverFiles()
    {
        QTemporaryDir folder;
        const QString cover = folder.filePath("cover.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(cover));
        const QString tiny = folder.filePath("tiny.bin");
        QFile file(tiny);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(32, 'x'));
        file.close();

        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "mpv");
        const auto coverOf = [&](const QString& url) {
            QVariantMap properties = playingProperties();
            QVariantMap metadata = properties["Metadata"].toMap();
            metadata["mpris:artUrl"] = url;
            properties["Metadata"] = metadata;
            player.player = properties;
            f.read(MusicSource::AppleMusic);
            return QCoro::waitFor(f.bridge.readArtworkData());
        };
        QCOMPARE(coverOf(QUrl::fromLocalFile(cover).toString()), [&] {
            QFile read(cover);
            read.open(QIODevice::ReadOnly);
            return std::optional(read.readAll());
        }());
        QVERIFY(!coverOf(QUrl::fromLocalFile(tiny).toString()));                  // 32 bytes: none
        QVERIFY(!coverOf(QUrl::fromLocalFile(folder.path()).toString()));          // not a file
        QVERIFY(!coverOf(QUrl::fromLocalFile(folder.filePath("gone.png")).toString()));
    }

    // A track whose only cover is stored inside its file showed none: mpv's bridge names only the
    // pictures beside the file. With no cover named, the front cover inside a local track is read.
    void coversInsideTheTrack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("muxer");
        QTest::newRow("MP3, ID3v2") << "track.mp3" << "lamemp3enc" << "";
        QTest::newRow("FLAC") << "track.flac" << "flacenc" << "";
        QTest::newRow("Ogg Vorbis") << "track.ogg" << "vorbisenc" << "oggmux";
    }
    void coversInsideTheTrack()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoder);
        QFETCH(QString, muxer);
        QTemporaryDir folder;
        const QString track = folder.filePath(name);
        QVERIFY(encodeAudio(track, encoder, muxer));
        const QByteArray front = pngOf(Qt::red), back = pngOf(Qt::blue);
        QVERIFY(storePictures(track, back, front));

        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "mpv");
        QVariantMap properties = playingProperties();
        QVariantMap metadata = properties["Metadata"].toMap();
        metadata["xesam:url"] = QUrl::fromLocalFile(track).toString();
        properties["Metadata"] = metadata;
        player.player = properties;
        QVERIFY(f.read(MusicSource::AppleMusic));
        QCOMPARE(QCoro::waitFor(f.bridge.readArtworkData()), std::optional(front));

        // A cover the player names comes first; a track without a picture has none.
        const QString beside = folder.filePath("cover.png");
        QFile named(beside);
        QVERIFY(named.open(QIODevice::WriteOnly) && named.write(back) == back.size());
        named.close();
        metadata["mpris:artUrl"] = QUrl::fromLocalFile(beside).toString();
        properties["Metadata"] = metadata;
        player.player = properties;
        QVERIFY(f.read(MusicSource::AppleMusic));
        QCOMPARE(QCoro::waitFor(f.bridge.readArtworkData()), std::optional(back));
        const QString bare = folder.filePath("bare." + name.section('.', 1));
        QVERIFY(encodeAudio(bare, encoder, muxer));
        metadata.remove("mpris:artUrl");
        metadata["xesam:url"] = QUrl::fromLocalFile(bare).toString();
        properties["Metadata"] = metadata;
        player.player = properties;
        QVERIFY(f.read(MusicSource::AppleMusic));
        QVERIFY(!QCoro::waitFor(f.bridge.readArtworkData()));
    }

    // A picture past the cap is skipped unread: one of 150 MB used to be read whole by the tag
    // library, then weighed against the cap (the process grew by 310 MB at that track). Counted by
    // the reader itself; with a cap above it, the same picture is read, and counted.
    void aPicturePastTheCapIsNotRead_data() { coversInsideTheTrack_data(); }
    void aPicturePastTheCapIsNotRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoder);
        QFETCH(QString, muxer);
        QTemporaryDir folder;
        const QString track = folder.filePath(name);
        QVERIFY(encodeAudio(track, encoder, muxer));
        QByteArray large(6 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(large.data()), large.size() / 4);
        QVERIFY(storePictures(track, pngOf(Qt::blue), large));

        constexpr qint64 cap = 2 * 1024 * 1024;
        qint64 read = -1;
        QVERIFY(!embeddedCover(track, cap, &read));
        QVERIFY2(read >= 0 && read <= cap + kTagRoom, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
        QCOMPARE(embeddedCover(track, 2 * large.size(), &read), std::optional(large));
        QVERIFY2(read >= large.size(), qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    }

    // A player that quits is closed, named as it was, and its entry opens it again; it used to
    // read as not installed, offering Spotify.
    void aPlayerThatQuitsIsClosed()
    {
        Fixture f(m_session.address());
        f.entries = {"mpv"};
        auto mpv = std::make_unique<FakeMprisPlayer>(m_session.address(), "mpv");
        mpv->root = {{"Identity", "mpv"}};
        mpv->player = {{"PlaybackStatus", "Playing"}};
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::Ready);
        mpv.reset();
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::NotRunning);
        QCOMPARE(f.bridge.playerName(MusicSource::AppleMusic), "mpv");
        f.bridge.openApp(MusicSource::AppleMusic);
        QCOMPARE(f.launched, QStringList{"/apps/mpv.desktop"});

        // Another player coming takes its place.
        FakeMprisPlayer vlc(m_session.address(), "vlc");
        vlc.root = {{"Identity", "VLC media player"}};
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::Ready);
        QCOMPARE(f.bridge.playerName(MusicSource::AppleMusic), "VLC media player");
    }

    // Before any player was seen, an installed one is the one to open, by its entry's name.
    void anInstalledPlayerIsClosedBeforeItIsSeen()
    {
        QTemporaryDir folder;
        Fixture f(m_session.address());
        f.entryRoot = folder.path();
        f.entries = {"vlc"};
        QFile entry(folder.filePath("vlc.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=VLC media player\nExec=vlc %U\n");
        entry.close();
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::NotRunning);
        QCOMPARE(f.bridge.otherService(), "org.mpris.MediaPlayer2.vlc");
        QCOMPARE(f.bridge.playerName(MusicSource::AppleMusic), "VLC media player");
    }

    // Nothing in this application can lift a refusal; its reason names the bus and the player.
    void aRefusalSaysWhereItComesFrom()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer mpv(m_session.address(), "mpv");
        mpv.root = {{"Identity", "mpv"}};
        QCOMPARE(f.read(MusicSource::AppleMusic)->availability, MusicAvailability::Ready);
        const QString reason = f.bridge.refusalReason(MusicSource::AppleMusic);
        QVERIFY2(reason.contains("D-Bus") && reason.contains("mpv"), qPrintable(reason));
        QVERIFY(f.bridge.refusalReason(MusicSource::Spotify).contains("Spotify"));
    }

    // The controller follows a player on the bus: a signal leads to a read.
    void theControllerFollowsTheBus()
    {
        Fixture f(m_session.address());
        FakeMprisPlayer player(m_session.address(), "mpv");
        player.player = {{"PlaybackStatus", "Paused"}};
        SystemClock clock;
        test::TestDefaults defaults;
        defaults->set("music.source", "appleMusic");
        auto bridge = std::make_unique<MprisMusicBridge>(MprisMusicBridge::Dependencies{
            .players = f.players, .defaults = *defaults});
        MusicController controller({.clock = clock, .defaults = *defaults, .bridge = std::move(bridge)});
        controller.start(MusicController::Cadence::Ambient);
        controller.observePlayers();
        QTRY_COMPARE(controller.state().playback, MusicPlayback::Paused);
        QCOMPARE(controller.sourceName(), "Fake Player");
        player.player = playingProperties();
        player.announce({{"PlaybackStatus", "Playing"}});
        QTRY_COMPARE(controller.state().playback, MusicPlayback::Playing);
        QCOMPARE(controller.state().track, "Title");
        controller.shutDown();
    }

private:
    test::PrivateSession m_session;
};

QTEST_GUILESS_MAIN(TestMusicBridge)
#include "tst_musicbridge.moc"
