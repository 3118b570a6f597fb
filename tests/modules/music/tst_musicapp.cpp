// The music card and page in the real application on the private X server, with a scripted player
// on the test's session bus as Spotify: the card shows the title, a click opens the page, and the
// page's play button reaches the player and shows it paused after the next read.
#include "support/AppDriving.h"
#include "support/FakeMprisPlayer.h"
#include "support/RunningApp.h"

#include <QDBusObjectPath>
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

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("music-") + name)); }

private slots:
    void initTestCase()
    {
        const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY2(!bus.isEmpty(), "needs the session bus the test runner starts");
        m_player = std::make_unique<FakeMprisPlayer>(bus, QStringLiteral("spotify"));
        QVERIFY(m_player->isValid());
        m_player->player = playing(QStringLiteral("Playing"));
        QVERIFY(m_app.launch(QJsonObject{{"music.source", "spotify"}}));
    }

    void theCardOpensThePageWhosePlayButtonDrivesThePlayer()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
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
