// The arithmetic and the texts of the music card and page: the scrubber's knob and drag, the
// volume bar, the marquee's decision and loop, the cover's badge, the equalizer's bars and the
// troubles with their titles.
#include "modules/music/MusicViews.h"

#include <QTest>

using namespace zarn;
using namespace zarn::musicview;

// The functions under test take plain numbers and states, so no QML is loaded here.
class TestMusicViews : public QObject {
    Q_OBJECT

private slots:
    void knobStaysWholeInsideTheBar_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("offset");
        // The knob is centred on the progress and kept inside the bar. In the middle, 0.5 * 200 is
        // 100, less half a knob of 5 gives 95. At 0.02 the same sum gives -1 and is held at 0; at
        // 0.99 it gives 193 and is held at 190, where a knob of 10 ends flush with the bar.
        QTest::newRow("start") << 0.0 << 200.0 << 0.0;
        QTest::newRow("just past start") << 0.02 << 200.0 << 0.0;
        QTest::newRow("middle") << 0.5 << 200.0 << 95.0;
        QTest::newRow("near end") << 0.99 << 200.0 << 190.0;
        QTest::newRow("end") << 1.0 << 200.0 << 190.0;
    }
    void knobStaysWholeInsideTheBar()
    {
        QFETCH(double, progress);
        QFETCH(double, width);
        QFETCH(double, offset);
        QCOMPARE(knobOffset(progress, width), offset);
    }

    void dragAndVolumeFollowThePointer_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("volume");
        // The fraction is x over the width, held between 0 and 1. The volume is that fraction in
        // whole percent, cut and not rounded: 57.9 of 100 gives 57.
        QTest::newRow("quarter") << 50.0 << 200.0 << 0.25 << 25;
        QTest::newRow("57.9 % truncates") << 57.9 << 100.0 << 0.579 << 57;
        QTest::newRow("left of the bar") << -12.0 << 200.0 << 0.0 << 0;
        QTest::newRow("at the start") << 0.0 << 200.0 << 0.0 << 0;
        QTest::newRow("right of the bar") << 260.0 << 200.0 << 1.0 << 100;
        // A width below 1 counts as 1, which keeps the division defined for a bar not laid out
        // yet: with a width of 0, an x of 3 gives 3 and is held at 1.
        QTest::newRow("narrow bar: x itself") << 0.4 << 1.0 << 0.4 << 40;
        QTest::newRow("empty bar beyond 1") << 3.0 << 0.0 << 1.0 << 100;
    }
    void dragAndVolumeFollowThePointer()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(double, fraction);
        QFETCH(int, volume);
        // qFuzzyCompare() is relative and does not work against zero, which several rows expect,
        // so both sides are moved up by 1.
        QVERIFY(qFuzzyCompare(1 + dragFraction(x, width), 1 + fraction));
        QCOMPARE(volumeLevel(x, width), volume);
    }

    void marqueeScrollsOnlyBeyondItsRoomWhileShownAndMoving_data()
    {
        QTest::addColumn<double>("content");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("revealed");
        QTest::addColumn<bool>("scrolls");
        // The room is the 200 passed by the test below. One point more is tolerated and 1.5 points
        // are not, so a small excess in the measured width starts no scrolling.
        QTest::newRow("1 pt wider") << 201.0 << false << true << false;
        QTest::newRow("1.5 pt wider") << 201.5 << false << true << true;
        // These rows are far too wide for the room, so only the flag can be what stops the
        // scrolling.
        QTest::newRow("reduced motion") << 400.0 << true << true << false;
        QTest::newRow("panel hidden") << 400.0 << false << false << false;
        QTest::newRow("empty") << 0.0 << false << true << false;
    }
    void marqueeScrollsOnlyBeyondItsRoomWhileShownAndMoving()
    {
        QFETCH(double, content);
        QFETCH(bool, reduceMotion);
        QFETCH(bool, revealed);
        QFETCH(bool, scrolls);
        QCOMPARE(marqueeScrolls(content, 200, reduceMotion, revealed), scrolls);
    }

    void marqueeLoopMovesOneCopyAndTheGap()
    {
        // One loop moves the text by its own width plus the gap, 200 + 46 = 246, which puts the
        // second copy where the first one began. At 30 points a second that takes 246 / 30 = 8.2
        // seconds.
        QCOMPARE(marqueeTravel(200, 46), 246.0);
        QVERIFY(qFuzzyCompare(marqueeDuration(200, 46, 30), 8.2));
        // Nothing to move, or no speed to move it with, gives a duration of zero; the second case
        // would otherwise divide by zero.
        QCOMPARE(marqueeDuration(0, 0, 30), 0.0);
        QCOMPARE(marqueeDuration(200, 46, 0), 0.0);
    }

    void badgeFollowsTheCoverSize()
    {
        const BadgeGeometry small = badgeGeometry(40);
        QCOMPARE(small.barHeight, 8.0);
        QCOMPARE(small.capsuleWidth, 30.5);
        QCOMPARE(small.capsuleHeight, 14.0);
        QCOMPARE(small.cornerDistance, 4.0);

        // The badge does not grow in proportion to the cover: on one four times as large the bars
        // double from 8 to 16, and the distance to the corner goes from 4 to 9.6.
        const BadgeGeometry large = badgeGeometry(160);
        QCOMPARE(large.barHeight, 16.0);
        QVERIFY(qFuzzyCompare(large.horizontalInset, 8.8));
        QVERIFY(qFuzzyCompare(large.verticalInset, 7.2));
        QVERIFY(qFuzzyCompare(large.cornerDistance, 9.6));
    }

    void barsRestPeakAndNeverShareAPeriod()
    {
        // Both lists follow the order of kEqualizerBars. The loop runs over the bars and not over
        // these lists, so a bar added there needs an entry in each of them.
        const double rests[] = {0.3, 0.55, 0.28, 0.48, 0.34};
        const double peaks[] = {1.0, 0.78, 0.92, 0.85, 1.0};
        // A set keeps equal values once, so five entries prove five different periods. Two bars
        // with the same period would move in step.
        QSet<double> periods;
        for (size_t i = 0; i < kEqualizerBars.size(); ++i) {
            QCOMPARE(kEqualizerBars[i].rest, rests[i]);
            QCOMPARE(kEqualizerBars[i].peak, peaks[i]);
            QVERIFY(kEqualizerBars[i].rest < kEqualizerBars[i].peak);
            periods.insert(kEqualizerBars[i].period);
        }
        QCOMPARE(periods.size(), 5);
        QCOMPARE(kEqualizerBars[0].period, 0.5);
        QCOMPARE(kEqualizerBars[1].period, 0.36);
    }

    void troubleIsDecidedInOrder_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<MusicAvailability>("availability");
        QTest::addColumn<QString>("track");
        QTest::addColumn<MusicTrouble>("trouble");
        // This row has a ready player and a track, so only the loading flag can make it
        // Connecting.
        QTest::newRow("loading wins") << true << MusicAvailability::Ready << "Song" << MusicTrouble::Connecting;
        QTest::newRow("not installed") << false << MusicAvailability::NotInstalled << "" << MusicTrouble::NotInstalled;
        QTest::newRow("denied") << false << MusicAvailability::PermissionDenied << "" << MusicTrouble::PermissionDenied;
        QTest::newRow("closed") << false << MusicAvailability::NotRunning << "" << MusicTrouble::NotRunning;
        QTest::newRow("ready, no track") << false << MusicAvailability::Ready << "" << MusicTrouble::NothingPlaying;
        QTest::newRow("ready, a track") << false << MusicAvailability::Ready << "Song" << MusicTrouble::NoTrouble;
    }
    void troubleIsDecidedInOrder()
    {
        QFETCH(bool, loading);
        QFETCH(MusicAvailability, availability);
        QFETCH(QString, track);
        QFETCH(MusicTrouble, trouble);
        MusicState state;
        state.availability = availability;
        // The same for each row, so "ready, no track" shows that the empty title decides and not
        // the playback.
        state.playback = MusicPlayback::Playing;
        state.track = track;
        // The fetched column hides the function of the same name, hence the namespace.
        QCOMPARE(musicview::trouble(loading, state), trouble);
    }

    void troublesHaveTheirTitlesButtonsAndSymbols_data()
    {
        QTest::addColumn<MusicTrouble>("trouble");
        QTest::addColumn<MusicSource>("source");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("symbol");
        const auto S = MusicSource::Spotify;
        const auto A = MusicSource::AppleMusic;
        QTest::newRow("connecting S") << MusicTrouble::Connecting << S << "Connexion à Spotify…" << "" << "waveform";
        QTest::newRow("connecting A") << MusicTrouble::Connecting << A << "Connexion à Rhythmbox…" << "" << "waveform";
        // For a missing player the title names the chosen one and the button offers the other. For
        // a closed player, further down, title and button name the same one.
        QTest::newRow("missing S") << MusicTrouble::NotInstalled << S << "Spotify n'est pas installé."
                                   << "Utiliser Rhythmbox" << "questionmark.app.dashed";
        QTest::newRow("missing A") << MusicTrouble::NotInstalled << A << "Rhythmbox n'est pas installé."
                                   << "Utiliser Spotify" << "questionmark.app.dashed";
        // Nothing here lifts a refusal: no button.
        QTest::newRow("denied A") << MusicTrouble::PermissionDenied << A << "Le système empêche Zarn+ de piloter Rhythmbox."
                                  << "" << "hand.raised";
        QTest::newRow("closed S") << MusicTrouble::NotRunning << S << "Spotify est fermé." << "Ouvrir Spotify" << "music.note";
        QTest::newRow("closed A") << MusicTrouble::NotRunning << A << "Rhythmbox est fermé." << "Ouvrir Rhythmbox" << "music.note";
        // A ready player without a track shares its button and symbol with a closed one; only the
        // title differs.
        QTest::newRow("nothing A") << MusicTrouble::NothingPlaying << A << "Rien en lecture." << "Ouvrir Rhythmbox" << "music.note";
    }
    void troublesHaveTheirTitlesButtonsAndSymbols()
    {
        QFETCH(MusicTrouble, trouble);
        QFETCH(MusicSource, source);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, symbol);
        // The name passed in belongs to the player other than Spotify. It is needed for Spotify
        // too, whose "not installed" button offers that other player.
        QCOMPARE(troubleTitle(trouble, source, QStringLiteral("Rhythmbox")), title);
        QCOMPARE(troubleButtonTitle(trouble, source, QStringLiteral("Rhythmbox")), button);
        QCOMPARE(troubleSymbol(trouble), symbol);
    }
};

QTEST_GUILESS_MAIN(TestMusicViews)
#include "tst_musicviews.moc"
