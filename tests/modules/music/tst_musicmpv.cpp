/*
 * Starts a real mpv on a private session bus and drives a bridge against it. initTestCase() brings
 * up the process, the bus connection, the player list and the bridge in that order, and the test
 * slots share them. Qt Test runs the slots in the order they are declared, and they depend on it:
 * the first expects the starting volume of 80, which the last one changes to 30.
 */
#include "modules/music/MprisMusicBridge.h"
#include "platform/MprisPlayers.h"
#include "support/PrivateSession.h"
#include "support/TestDefaults.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace zarn;

namespace {

const QString kScript = QStringLiteral("/usr/lib/mpv-mpris/mpris.so");

} // namespace

// mpv with its MPRIS script, headless on a private bus, playing a generated tone: the bridge reads
// it, pauses it and sets its volume.
class TestMusicMpv : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        QVERIFY2(QFileInfo::exists(kScript), "mpv-mpris is not installed (tools/packages.txt lists it)");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the child process gets the private address, so its script registers there and not
        // on the desktop's bus.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_session.address());
        environment.remove("DISPLAY");
        m_mpv.setProcessEnvironment(environment);
        m_mpv.setProgram("mpv");
        // The null audio output and the generated tone need neither a sound device nor a media
        // file. Ten minutes of tone outlast all the waits below.
        m_mpv.setArguments({"--no-config", "--script=" + kScript, "--idle=yes", "--force-window=no", "--no-video",
                            "--ao=null", "--no-terminal", "--volume=80",
                            "av://lavfi:sine=frequency=440:duration=600"});
        m_mpv.start();
        QVERIFY2(m_mpv.waitForStarted(5000), qPrintable(m_mpv.errorString()));

        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_session.address(), "mpv-test"));
        // waitForStarted() only says that the process runs; the script takes its bus name some
        // time later.
        QTRY_VERIFY_WITH_TIMEOUT(m_bus->interface()->isServiceRegistered("org.mpris.MediaPlayer2.mpv").value(), 10000);
        m_players = std::make_unique<MprisPlayers>(*m_bus);
        m_bridge = std::make_unique<MprisMusicBridge>(MprisMusicBridge::Dependencies{
            .players = *m_players, .defaults = *m_defaults});
    }

    void cleanupTestCase()
    {
        // Built over *m_players, the bridge has to go before it.
        m_bridge.reset();
        m_players.reset();
        m_mpv.terminate();
        // A polite end first, then a forced one after three seconds; the last wait collects the
        // process before QProcess is destroyed.
        if (!m_mpv.waitForFinished(3000))
            m_mpv.kill();
        m_mpv.waitForFinished(3000);
    }

    void readsThePlayer()
    {
        std::optional<MusicState> state;
        // mpv says it plays before it says what: on a loaded machine the title came a read later.
        QTRY_VERIFY_WITH_TIMEOUT((state = read()) && state->playback == MusicPlayback::Playing && !state->track.isEmpty(), 10000);
        QCOMPARE(state->availability, MusicAvailability::Ready);
        QCOMPARE(state->volume, 80);
        QCOMPARE(m_bridge->playerName(MusicSource::AppleMusic), "mpv");
        QCOMPARE(m_bridge->otherService(), "org.mpris.MediaPlayer2.mpv");
    }

    void pausesAndResumes()
    {
        // The last argument decides the outcome: false ends in Paused, true in Playing.
        m_bridge->channel().send(MusicCommand::PlayPause, MusicSource::AppleMusic, false);
        QTRY_VERIFY_WITH_TIMEOUT(read()->playback == MusicPlayback::Paused, 5000);
        m_bridge->channel().send(MusicCommand::PlayPause, MusicSource::AppleMusic, true);
        QTRY_VERIFY_WITH_TIMEOUT(read()->playback == MusicPlayback::Playing, 5000);
    }

    void setsTheVolume()
    {
        m_bridge->channel().apply(MusicSetting::volume(30), MusicSource::AppleMusic);
        // Sending does not wait for mpv, so the volume is read again until it has changed.
        QTRY_COMPARE_WITH_TIMEOUT(read()->volume, 30, 5000);
    }

private:
    std::optional<MusicState> read() { return QCoro::waitFor(m_bridge->readState(MusicSource::AppleMusic)); }

    test::PrivateSession m_session;
    test::TestDefaults m_defaults;
    QProcess m_mpv;
    std::unique_ptr<QDBusConnection> m_bus;
    std::unique_ptr<MprisPlayers> m_players;
    std::unique_ptr<MprisMusicBridge> m_bridge;
};

QTEST_GUILESS_MAIN(TestMusicMpv)
#include "tst_musicmpv.moc"
