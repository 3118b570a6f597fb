// The desktop's sound player with no sound server to reach (it answers at once and plays nothing),
// then through a sound server of the test's own, where its stream is seen arriving.
#include "platform/SoundPlayer.h"
#include "support/MappedLibraries.h"
#include "support/PrivatePulse.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestFocusSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No server at this address, and none may be started for the test.
        qputenv("PULSE_SERVER", "unix:/nonexistent/zarn-no-sound-server");
        qputenv("PULSE_RUNTIME_PATH", QByteArray("/nonexistent/zarn-no-runtime"));
    }

    void namesMapToTheThemesEvents_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("event");
        QTest::newRow("Glass") << "Glass" << "complete";
        QTest::newRow("Purr") << "Purr" << "message";
        QTest::newRow("any other") << "Basso" << "";
        QTest::newRow("case matters") << "glass" << "";
    }
    void namesMapToTheThemesEvents()
    {
        QFETCH(QString, name);
        QFETCH(QString, event);
        QCOMPARE(CanberraSoundPlayer::eventFor(name), event);
    }

    void noServerPlaysNothing()
    {
        CanberraSoundPlayer player;
        // The sound theme's library is opened by the first sound, not before.
        QVERIFY(!testing::isMapped("libcanberra.so"));
        player.play(QStringLiteral("Glass"));
        QVERIFY(testing::isMapped("libcanberra.so"));
        QVERIFY(!player.lastPlayed());
        // The second attempt does not log again, and still plays nothing.
        player.play(QStringLiteral("Purr"));
        QVERIFY(!player.lastPlayed());
        player.play(QStringLiteral("Basso"));
        QVERIFY(!player.lastPlayed());
    }

    // The cue reaches a real sound server: a stream of the player's comes to its sink. The sound
    // theme is read through the desktop's own audio path (ALSA's default device, which leads to the
    // sound server), so this is the path a user's phase end takes.
    void theCuePlaysThroughASoundServer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Glass") << "Glass";
        QTest::newRow("Purr") << "Purr";
    }
    void theCuePlaysThroughASoundServer()
    {
        QFETCH(QString, name);
        static PrivatePulse pulse;
        if (!pulse.isRunning())
            QSKIP("no PulseAudio could start here");
        pulse.exportServer();
        PrivatePulse::Events events(pulse);
        QVERIFY(events.isListening());
        {
            CanberraSoundPlayer player; // a new connection, to this server
            player.play(name);
            QVERIFY(player.lastPlayed());
            QVERIFY2(events.waitFor(QStringLiteral("'new' on sink-input")), qPrintable(events.lines().join(u'\n')));
            // The sound plays to its end, and its stream goes.
            QVERIFY(events.waitFor(QStringLiteral("'remove' on sink-input")));
        }
        // The player gone the moment its sound ended: the thread that played it may still be on its
        // way out of the output driver, whose code must stay (the process crashed now and then).
        QVERIFY(testing::isMapped("libcanberra-alsa.so") || testing::isMapped("libcanberra-pulse.so"));
    }
};

QTEST_GUILESS_MAIN(TestFocusSound)
#include "tst_focussound.moc"
