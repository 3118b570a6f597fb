/*
 * Checks how the preferred music player is chosen and how the music module's title follows it. The
 * choice runs as a table over the stored setting and whether Spotify is installed. The title is
 * read again from a fresh descriptor after each change of the controller's source, while a spy
 * counts the change signals.
 */
#include "modules/standins/MusicStandIn.h"
#include "platform/Clock.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::standins;

class TestStandIns : public QObject {
    Q_OBJECT
private slots:
    void preferredMusicSource_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("spotifyInstalled");
        QTest::addColumn<MusicSource>("expected");

        // A stored choice wins even when that player is not installed; the installed check matters
        // only when the setting is absent or unusable.
        QTest::newRow("stored spotify without Spotify") << QVariant("spotify") << false << MusicSource::Spotify;
        QTest::newRow("stored appleMusic with Spotify") << QVariant("appleMusic") << true << MusicSource::AppleMusic;
        QTest::newRow("absent, Spotify installed") << QVariant() << true << MusicSource::Spotify;
        QTest::newRow("absent, no Spotify") << QVariant() << false << MusicSource::AppleMusic;
        QTest::newRow("other letter case is another text") << QVariant("Spotify") << false << MusicSource::AppleMusic;
        // A number is treated like an absent setting, so the installed player decides.
        QTest::newRow("not a text") << QVariant(1) << true << MusicSource::Spotify;
    }

    void preferredMusicSource()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, spotifyInstalled);
        QFETCH(MusicSource, expected);
        test::TestDefaults defaults;
        defaults->set("music.source", stored);
        // The installed check is passed in as a function, so the result does not depend on this
        // machine.
        QCOMPARE(standins::preferredMusicSource(*defaults, [&] { return spotifyInstalled; }), expected);
    }

    void musicTitleFollowsThePlayerAtEveryRead()
    {
        MusicController controller(MusicSource::Spotify);
        MusicModule module(controller);
        QSignalSpy changed(&module, &ZarnModule::descriptorChanged);
        QCOMPARE(module.descriptor().title, "Spotify");

        controller.setSource(MusicSource::AppleMusic);
        QCOMPARE(module.descriptor().title, "Apple Music");
        QCOMPARE(changed.count(), 1);
        // Choosing the same player again is no change.
        controller.setSource(MusicSource::AppleMusic);
        QCOMPARE(changed.count(), 1);
        // The id stays "spotify" with Apple Music chosen: only the title follows the player.
        QCOMPARE(module.descriptor().id, "spotify");
    }
};

QTEST_MAIN(TestStandIns)
#include "tst_standins.moc"
