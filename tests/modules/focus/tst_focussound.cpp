// The desktop's sound player with no sound server to reach: it answers at once and plays nothing.
#include "platform/SoundPlayer.h"
#include "support/MappedLibraries.h"

#include <QTest>

using namespace zarn;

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
};

QTEST_GUILESS_MAIN(TestFocusSound)
#include "tst_focussound.moc"
