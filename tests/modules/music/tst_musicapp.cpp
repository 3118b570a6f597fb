// The music card and page in the real application on the private X server, with a scripted player
// on the test's session bus as Spotify and mpv as the other player: each trouble's button on the
// card does what it says (another player, or the player's desktop entry started through the
// launcher), a player that quits reads as closed, the card shows the title, a click opens the
// page, and the page's play button reaches the player and shows it paused after the next read.
#include "support/AppDriving.h"
#include "support/FakeMprisPlayer.h"
#include "support/RunningApp.h"

#include "app/AppFacilities.h"
#include "modules/music/MusicController.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace zarn;
using namespace zarn::test;

namespace {

QVariantMap playing(const QString& status)
{
    const QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/org/fake/track/1"))},
        {"mpris:length", qlonglong(215'000'000)},
        {"xesam:title", "Les Feuilles mortes, version longue enregistrée en public"},
        {"xesam:artist", QStringList{"Yves Montand"}},
        {"xesam:album", "Récital"},
        {"xesam:url", "https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC"},
    };
    return {{"PlaybackStatus", status}, {"Volume", 0.6}, {"Position", qlonglong(42'000'000)}, {"Metadata", metadata}};
}

} // namespace

class TestMusicApp : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeMprisPlayer> m_player;
    RunningApp m_app;
    QProcess m_mpv;
    // The desktop entries the card asked the launcher to start.
    QStringList m_launched;
    bool m_launchStartsMpv = true;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("music-") + name)); }

    void startMpv()
    {
        m_mpv.setProgram(QStringLiteral("mpv"));
        m_mpv.setArguments({"--no-config", "--script=/usr/lib/mpv-mpris/mpris.so", "--idle=yes", "--force-window=no",
                            "--no-video", "--ao=null", "--no-terminal", "av://lavfi:sine=frequency=440:duration=600"});
        m_mpv.start();
    }
    void stopMpv()
    {
        if (m_mpv.state() == QProcess::NotRunning)
            return;
        m_mpv.kill();
        m_mpv.waitForFinished(3000);
    }

    // The music card's trouble line and button, once the title reads `title`.
    QQuickItem* cardButtonUnder(const QString& title)
    {
        QQuickItem* card = tileOf(panel(), "spotify");
        QQuickItem* line = nullptr;
        if (!QTest::qWaitFor([&] {
                line = card ? named(panel(), QStringLiteral("troubleTitle"), card) : nullptr;
                return line && line->isVisible() && line->property("text").toString() == title;
            }, 10000)) {
            qWarning() << "the card reads" << (line ? line->property("text").toString() : QStringLiteral("(no trouble)"));
            return nullptr;
        }
        return named(panel(), QStringLiteral("troubleButton"), card);
    }

    // Clicks the button on the card, as a person would: it must be drawn with a size.
    static bool clickShown(QQuickItem* button)
    {
        if (!button || !button->isVisible() || button->width() < 40 || button->height() < 16)
            return false;
        clickAt(centreOf(button));
        return true;
    }

private slots:
    void initTestCase()
    {
        const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY2(!bus.isEmpty(), "needs the session bus the test runner starts");
        QVERIFY2(QFileInfo::exists("/usr/lib/mpv-mpris/mpris.so"), "mpv-mpris is not installed (tools/packages.txt lists it)");
        m_app.adjust = [this](AppFacilities& facilities) {
            facilities.launchEntry = [this](const QString& entry) {
                m_launched << entry;
                if (m_launchStartsMpv)
                    startMpv();
                return true;
            };
        };
        QVERIFY(m_app.launch(QJsonObject{{"music.source", "spotify"}}));
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
    }

    void cleanupTestCase() { stopMpv(); }

    // Spotify is not installed here: its card offers the other player, whose desktop entry (mpv's)
    // makes it a closed player rather than a missing one.
    void theMissingPlayersButtonSwitchesToTheOther()
    {
        QQuickItem* button = cardButtonUnder(QStringLiteral("Spotify n'est pas installé."));
        QVERIFY(button);
        keepPicture(QStringLiteral("card-not-installed"));
        QVERIFY(clickShown(button));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.delegate().music().source(), MusicSource::AppleMusic, 5000);
        QVERIFY(cardButtonUnder(QStringLiteral("mpv Media Player est fermé.")));
    }

    // The closed player's button starts its desktop entry; once it plays, the card shows its track.
    // Killed mid-song it reads as closed, by its own name, and its button starts it again.
    void aClosedPlayersButtonStartsItThroughTheLauncher()
    {
        QQuickItem* button = cardButtonUnder(QStringLiteral("mpv Media Player est fermé."));
        QVERIFY(button);
        QTest::qWait(400); // the card fades in after the change of player
        keepPicture(QStringLiteral("card-closed"));
        QVERIFY(clickShown(button));
        QTRY_COMPARE_WITH_TIMEOUT(m_launched, QStringList{"/usr/share/applications/mpv.desktop"}, 5000);
        QQuickItem* title = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((title = named(panel(), QStringLiteral("cardTitle"), tileOf(panel(), "spotify")))
                                     && title->isVisible() && !title->property("text").toString().isEmpty(), 15000);

        stopMpv();
        button = cardButtonUnder(QStringLiteral("mpv est fermé."));
        QVERIFY(button);
        QCOMPARE(button->property("title").toString(), QStringLiteral("Ouvrir mpv"));
        keepPicture(QStringLiteral("card-quit"));
        QVERIFY(clickShown(button));
        QTRY_COMPARE_WITH_TIMEOUT(m_launched.size(), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT((title = named(panel(), QStringLiteral("cardTitle"), tileOf(panel(), "spotify")))
                                     && title->isVisible(), 15000);
    }

    // A player with nothing to play: the card (which opens the page) offers to bring it forward.
    void nothingPlayingsButtonOpensThePlayer()
    {
        m_launchStartsMpv = false;
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            "org.mpris.MediaPlayer2.mpv", "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player", "Stop"));
        QQuickItem* button = cardButtonUnder(QStringLiteral("Rien en lecture."));
        QVERIFY(button);
        keepPicture(QStringLiteral("card-nothing-playing"));
        const qsizetype before = m_launched.size();
        QVERIFY(clickShown(button));
        QTRY_COMPARE_WITH_TIMEOUT(m_launched.size(), before + 1, 5000);
        QCOMPARE(m_launched.last(), QStringLiteral("/usr/share/applications/mpv.desktop"));
        stopMpv();
    }

    // A refusal offers nothing that cannot help: no button, only the player switch.
    void aRefusedPlayerHasNoButton()
    {
        m_player = std::make_unique<FakeMprisPlayer>(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("spotify"));
        QVERIFY(m_player->isValid());
        m_player->propertiesError = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
        m_app.delegate().music().selectSource(MusicSource::Spotify);
        QQuickItem* button = cardButtonUnder(QStringLiteral("Le système empêche Zarn+ de piloter Spotify."));
        QVERIFY(!button || !button->isVisible());
        keepPicture(QStringLiteral("card-refused"));
        m_player->propertiesError.reset();
    }

    void theCardOpensThePageWhosePlayButtonDrivesThePlayer()
    {
        m_player->player = playing(QStringLiteral("Playing"));
        m_player->announce(m_player->player);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), "spotify")), 5000);
        QQuickItem* title = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((title = named(panel(), QStringLiteral("cardTitle"), card)) && title->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(title->property("text").toString(),
                                  QStringLiteral("Les Feuilles mortes, version longue enregistrée en public"), 10000);
        keepPicture(QStringLiteral("card"));

        clickAt(centreOf(named(panel(), QStringLiteral("cardArtist"), card)));
        QQuickItem* play = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((play = named(panel(), QStringLiteral("pagePlayButton"))) && play->isVisible(), 5000);
        QVERIFY(m_app.settle());
        QCOMPARE(play->property("isPlaying").toBool(), true);
        keepPicture(QStringLiteral("page"));

        m_player->player = playing(QStringLiteral("Paused"));
        clickAt(centreOf(play));
        QTRY_VERIFY_WITH_TIMEOUT(m_player->commands().contains(QStringLiteral("PlayPause")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(play->property("isPlaying").toBool(), false, 5000);
        keepPicture(QStringLiteral("page-paused"));
    }
};

QTEST_MAIN(TestMusicApp)
#include "tst_musicapp.moc"
