/*
 * Runs a music controller against a fake player on a hand-driven clock, so that polling, ticks,
 * holds and cover loads fall at known times. A test sets what the player will answer, triggers the
 * controller, advances the clock, then compares the read counts, the shown state and the events
 * sent. A read takes 10 ms unless a test changes that, so its result shows only after an advance.
 * Covers are also awaited in real time with the QTRY macros, since the fake clock alone doesn't
 * settle when they arrive.
 */
#include "FakeMusicBridge.h"
#include "modules/music/MusicController.h"
#include "support/TestDefaults.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using test::FakeMusicBridge;
using Cadence = MusicController::Cadence;

// Lets a Cadence be a test data column, stored and fetched through QVariant.
Q_DECLARE_METATYPE(zarn::MusicController::Cadence)

namespace {

// What a ready player would answer, at volume 40. For Stopped, the track, position and duration
// arguments are ignored and the idle values stay.
MusicState reading(MusicPlayback playback, QString track = "Song", double position = 10, double duration = 200)
{
    MusicState state = MusicState::idle();
    state.availability = MusicAvailability::Ready;
    state.playback = playback;
    if (playback != MusicPlayback::Stopped) {
        state.track = track;
        state.artist = "Artist";
        state.album = "Album";
        state.duration = duration;
        state.position = position;
    }
    state.volume = 40;
    return state;
}

QByteArray png(const QColor& color)
{
    // One flat colour in a lossless format, so that a test can tell from a single pixel which
    // cover is shown.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A JPEG of `side` pixels; with `claimed`, its header then says it has that many a side (the
// pixels stay those of the small picture).
QByteArray jpeg(int side, bool progressive, int claimed = 0)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    if (claimed > 0) {
        // The frame header: FF C0 (baseline) or FF C2 (progressive), length, precision, height, width.
        const qsizetype frame = bytes.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
        // From the marker, two bytes of marker, two of length and one of precision put the height
        // at +5 and the width at +7. Both are stored high byte first: 12000 is 0x2EE0, written as
        // 2E then E0.
        for (const qsizetype at : {frame + 5, frame + 7}) {
            bytes[at] = char(claimed >> 8);
            bytes[at + 1] = char(claimed & 0xFF);
        }
    }
    return bytes;
}

// Serves the bodies it holds for their addresses; anything else goes to the network.
class CannedNetwork final : public QNetworkAccessManager {
public:
    // Looked up by the whole address, so it must match the requested one exactly.
    QHash<QUrl, QByteArray> bodies;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        // The request comes in const, so a copy is changed. A data: address carries the body in
        // itself, and Qt answers it without any connection, yet through a real reply that finishes
        // later.
        QNetworkRequest served(request);
        if (bodies.contains(request.url()))
            served.setUrl(QUrl("data:image/png;base64," + QString::fromLatin1(bodies[request.url()].toBase64())));
        return QNetworkAccessManager::createRequest(op, served, data);
    }
};

// The controller over a fake player, in fake time; reads take 10 ms.
struct Fixture {
    explicit Fixture(MusicSource source = MusicSource::AppleMusic, QNetworkAccessManager* network = nullptr)
    {
        // Stored before the controller is built, so that it starts out with this player.
        defaults->set("music.source", toRaw(source));
        auto fake = std::make_unique<FakeMusicBridge>(clock);
        // Taken before the move: the controller owns the fake from then on, and this pointer is
        // good only as long as the controller lives.
        bridge = fake.get();
        controller = std::make_unique<MusicController>(MusicController::Dependencies{
            .clock = clock, .defaults = *defaults, .bridge = std::move(fake), .network = network});
        controller->onProgress = [this](std::optional<double> p) { progress.append(p); };
    }

    // Lets the fake time pass, and the event loop turn for what resumes on it.
    void advance(Duration d)
    {
        // Time moves first, then the event loop resumes what was waiting. That may schedule work
        // for a moment already reached, and runDue() runs it now rather than at the next advance.
        clock.advance(d);
        QCoreApplication::processEvents();
        clock.runDue();
    }

    // Declared ahead of the controller, as the defaults are, so that both are destroyed after it.
    ManualClock clock;
    test::TestDefaults defaults;
    FakeMusicBridge* bridge = nullptr;
    std::unique_ptr<MusicController> controller;
    QList<std::optional<double>> progress;
};

} // namespace

class TestMusicController : public QObject {
    Q_OBJECT
private slots:
    void startingTwiceReadsOnce()
    {
        Fixture f;
        f.controller->start(Cadence::Foreground);
        f.controller->start(Cadence::Foreground);
        f.advance(10ms);
        // A second start that asked for a read of its own would give 2 here: a request made during
        // a read starts another as soon as the first one ends.
        QCOMPARE(f.bridge->reads, 1);
        QVERIFY(f.controller->isPolling());
        QVERIFY(f.controller->isTicking());
        QVERIFY(!f.controller->isLoading());
    }

    // In the foreground the pace is 900 ms whatever the player does. In the background it is 30 s
    // while playing and 300 s when paused or stopped.
    void cadence_data()
    {
        QTest::addColumn<Cadence>("cadence");
        QTest::addColumn<MusicPlayback>("playback");
        QTest::addColumn<Duration>("pace");
        QTest::newRow("foreground, playing") << Cadence::Foreground << MusicPlayback::Playing << Duration(900ms);
        QTest::newRow("foreground, stopped") << Cadence::Foreground << MusicPlayback::Stopped << Duration(900ms);
        QTest::newRow("background, playing") << Cadence::Ambient << MusicPlayback::Playing << Duration(30s);
        QTest::newRow("background, paused") << Cadence::Ambient << MusicPlayback::Paused << Duration(300s);
        QTest::newRow("background, stopped") << Cadence::Ambient << MusicPlayback::Stopped << Duration(300s);
    }

    // The read at start, then one every pace after the loop (re)starts.
    void cadence()
    {
        QFETCH(Cadence, cadence);
        QFETCH(MusicPlayback, playback);
        QFETCH(Duration, pace);
        Fixture f;
        f.bridge->player = reading(playback);
        f.controller->start(cadence);
        f.advance(10ms);
        QCOMPARE(f.bridge->reads, 1);
        // A missing pace becomes 0, which matches no row.
        QCOMPARE(f.controller->loopPace().value_or(0ns), pace);
        QCOMPARE(f.controller->isTicking(), cadence == Cadence::Foreground);
        // A loop started at 0 that learns of playing at 10 ms restarts there at the sooner pace.
        const Duration start = playback == MusicPlayback::Playing && cadence == Cadence::Ambient ? 10ms : 0ms;
        // Stops 1 ms short of the second read. For background and playing that read is due at 10
        // ms + 30 s = 30010 ms; the clock stands at 10 ms and moves on by 29999 ms, to 30009 ms.
        f.advance(start + pace - 10ms - 1ms);
        QCOMPARE(f.bridge->reads, 1);
        f.advance(1ms);
        QCOMPARE(f.bridge->reads, 2);
        // The added 10 ms covers the length of the second read, so the third has started whether
        // the pace counts from that read's start or its end.
        f.advance(10ms + pace);
        QCOMPARE(f.bridge->reads, 3);
    }

    void backgroundAfterForegroundStopsTheTick()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Paused);
        f.controller->start(Cadence::Foreground);
        f.advance(10ms);
        f.controller->start(Cadence::Ambient);
        QVERIFY(!f.controller->isTicking());
        f.advance(10ms);
        QCOMPARE(f.bridge->reads, 2); // read at once
        // The background loop began at 10 ms, so its next read is due at 300.01 s. This step
        // brings the clock to 300 s, just before it, and the next one to 300.02 s.
        f.advance(300s - 20ms);
        QCOMPARE(f.bridge->reads, 2);
        f.advance(20ms);
        QCOMPARE(f.bridge->reads, 3);
    }

    void aNotificationReadsAndRepaces()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Paused);
        f.controller->start(Cadence::Ambient);
        f.controller->observePlayers();
        f.controller->observePlayers(); // once only
        f.advance(10ms);
        f.advance(100s);
        // Paused in the background means a pace of 300 s, so 100 s bring no read. The reads
        // counted below can then come only from the signal.
        QCOMPARE(f.bridge->reads, 1);

        // Another player's signal is none of our business.
        emit f.bridge->playerDidChange(MusicSource::Spotify);
        f.advance(10ms);
        QCOMPARE(f.bridge->reads, 1);

        f.bridge->player = reading(MusicPlayback::Playing);
        emit f.bridge->playerDidChange(MusicSource::AppleMusic);
        // The read starts within the signal itself, before any time passes. Had the second
        // observePlayers() subscribed again, its request would wait for this read to end and then
        // add one more, making 4 below.
        QCOMPARE(f.bridge->reads, 2); // one read for one signal
        f.advance(10ms);
        QCOMPARE(f.controller->state().playback, MusicPlayback::Playing);
        QCOMPARE(f.controller->loopPace().value_or(0ns), Duration(30s));
        // The next read comes 30 s later, not after the rest of 300 s.
        f.advance(30s);
        // The answer came at 100.03 s and restarted the loop at the playing pace, so this read
        // falls at 130.03 s. The old loop would have waited until 300 s.
        QCOMPARE(f.bridge->reads, 3);

        // After this, a signal from the selected player no longer leads to a read.
        f.controller->shutDown();
        emit f.bridge->playerDidChange(MusicSource::AppleMusic);
        QCOMPARE(f.bridge->reads, 3);
    }

    void requestsDuringAReadCoalesce()
    {
        Fixture f;
        // Handed out one for each read, in this order, so the track shown tells which read was
        // used.
        f.bridge->scripted = {reading(MusicPlayback::Playing, "First"), reading(MusicPlayback::Playing, "Second")};
        QSignalSpy changed(f.controller.get(), &MusicController::stateChanged);
        f.controller->refresh();
        f.controller->refresh();
        f.controller->refresh();
        f.controller->refresh();
        f.advance(10ms);
        // The first request reads at once. The other three come in during that read and share a
        // single one, which starts when it ends.
        QCOMPARE(f.bridge->reads, 2);
        QVERIFY(f.controller->isLoading()); // a dropped read clears nothing
        f.advance(10ms);
        QCOMPARE(f.bridge->reads, 2);
        // The first read's result was dropped: it may be stale.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.controller->state().track, "Second");
        QVERIFY(!f.controller->isLoading());
    }

    // It used to lose the read asked for during a cancelled one, for up to a whole pace.
    void aCancelledReadHandsOnTheRequestItDropped()
    {
        Fixture f;
        // Long enough for the test to step in while a read is under way.
        f.bridge->readDelay = 100ms;
        f.controller->start(Cadence::Foreground);
        f.controller->observePlayers();
        f.advance(900ms); // the first read is done, the loop's is on its way
        QCOMPARE(f.bridge->reads, 2);
        f.advance(50ms);
        f.bridge->player = reading(MusicPlayback::Playing);
        emit f.bridge->playerDidChange(MusicSource::AppleMusic); // comes in during the loop's read
        f.controller->setConserving(true);                      // ends the loop
        QVERIFY(!f.controller->isPolling());
        // The loop's read began at 900 ms and would end at 1000 ms; the signal and the cancelling
        // both came at 950 ms. The clock now reaches 1000 ms, where the read asked for by the
        // signal has to start although no loop is left to make it.
        f.advance(50ms);
        QCOMPARE(f.bridge->reads, 3);
        f.advance(100ms);
        QCOMPARE(f.controller->state().playback, MusicPlayback::Playing);
    }

    void theFifthFailedReadResets()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Playing);
        f.controller->refresh();
        f.advance(10ms);
        const MusicState shown = f.controller->state();
        // No answer at all, which counts as a failed read. An idle state would be a successful
        // one.
        f.bridge->player = std::nullopt;
        for (int i = 1; i <= 4; ++i) {
            f.controller->refresh();
            f.advance(10ms);
            QCOMPARE(f.controller->failedReads(), i);
            // Up to four failures in a row keep the last good state on show, so a brief silence of
            // the player doesn't blank the display.
            QCOMPARE(f.controller->state(), shown);
        }
        f.progress.clear();
        f.controller->refresh();
        f.advance(10ms);
        // The fifth failure drops the track. The availability isn't idle's own: it comes from a
        // separate question about the player's presence, which the fake answers here with Ready.
        MusicState idle = MusicState::idle();
        idle.availability = MusicAvailability::Ready; // installed and running
        QCOMPARE(f.controller->state(), idle);
        QCOMPARE(f.progress, QList<std::optional<double>>{std::nullopt});

        // The count goes on past five, and the presence is asked again on this failure, so a
        // player that has quit meanwhile is shown as not running.
        f.bridge->presenceAnswer = MusicAvailability::NotRunning;
        f.controller->refresh();
        f.advance(10ms);
        QCOMPARE(f.controller->failedReads(), 6);
        QCOMPARE(f.controller->state().availability, MusicAvailability::NotRunning);

        f.bridge->player = shown;
        f.controller->refresh();
        f.advance(10ms);
        // One good read is enough to set the count back to 0.
        QCOMPARE(f.controller->failedReads(), 0);
        QCOMPARE(f.controller->state(), shown);
    }

    void theTickAdvancesToTheEnd()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Playing, "Song", 199.9, 200);
        f.controller->start(Cadence::Foreground);
        f.advance(10ms);
        f.progress.clear();
        // With 0.1 s left to play, 190 ms would carry the position from 199.9 to 200.09. It has to
        // stop at the duration, and reaching the end is reported once.
        f.advance(190ms);
        QCOMPARE(f.controller->displayPosition(), 200.0);
        QCOMPARE(f.progress, QList<std::optional<double>>{1.0});
        QCOMPARE(f.controller->progress(), 1.0);
    }

    void pausedTicksDoNothing()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Paused, "Song", 50, 200);
        f.controller->start(Cadence::Foreground);
        f.advance(10ms);
        // Progress is reported as a value only while playing. Paused at 50 of 200 gives no value,
        // not 0.25.
        QCOMPARE(f.progress, QList<std::optional<double>>{std::nullopt});
        f.progress.clear();
        // The clock reaches 810 ms, before the loop's read at 900 ms, so only ticks can have run.
        // They neither move a paused position nor report anything.
        f.advance(800ms);
        QCOMPARE(f.controller->displayPosition(), 50.0);
        QVERIFY(f.progress.isEmpty());
        // The loop's read starts at 900 ms and is answered at 910 ms, just where this step ends.
        f.advance(100ms); // the loop's read
        QCOMPARE(f.progress, QList<std::optional<double>>{std::nullopt});
    }

    void scrubbingHoldsTheDisplay()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Playing, "Song", 50, 200);
        f.controller->start(Cadence::Foreground);
        f.advance(10ms);
        f.controller->setScrubbing(true);
        // Shown at once, without waiting for the player, and sent to it even while scrubbing.
        f.controller->seek(120);
        QCOMPARE(f.controller->displayPosition(), 120.0);
        // The fake goes on answering 50, so a read let through would pull the display back, and a
        // tick would push it past 120. Neither may happen while the user drags.
        f.advance(2s); // ticks and reads
        QCOMPARE(f.controller->displayPosition(), 120.0);
        const int reads = f.bridge->reads;
        f.controller->setScrubbing(false);
        // Letting go reads at once, so the display returns to what the player says rather than
        // staying where the drag left it.
        QCOMPARE(f.bridge->reads, reads + 1);
        f.advance(10ms);
        QCOMPARE(f.controller->displayPosition(), 50.0);
        const auto sent = f.bridge->sent();
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(sent[0].event, (MusicEvent{MusicSource::AppleMusic, MusicSetting::position(120)}));
    }

    void conservingStopsAndResumes()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Paused);
        f.controller->start(Cadence::Foreground);
        f.advance(10ms);
        f.controller->setConserving(true);
        QVERIFY(!f.controller->isPolling());
        QVERIFY(!f.controller->isTicking());
        // While conserving, rest() only notes the background cadence and starts no loop.
        f.controller->rest(); // the panel hides
        QVERIFY(!f.controller->isPolling());
        QCOMPARE(f.controller->cadence(), Cadence::Ambient);
        // Twice the background pace of a paused player, so a loop still running would have read
        // again.
        f.advance(600s);
        QCOMPARE(f.bridge->reads, 1);
        // Resumes at the cadence noted by rest(), not the foreground one it was stopped in: one
        // read at once, then one every 300 s, and no tick.
        f.controller->setConserving(false);
        f.advance(10ms);
        QCOMPARE(f.bridge->reads, 2);
        QCOMPARE(f.controller->loopPace().value_or(0ns), Duration(300s));
        QVERIFY(!f.controller->isTicking());
        // Showing the panel while conserving still polls in the foreground.
        f.controller->setConserving(true);
        f.controller->start(Cadence::Foreground);
        QVERIFY(f.controller->isTicking());
    }

    void playPauseIsHeld()
    {
        Fixture f;
        f.bridge->player = reading(MusicPlayback::Playing);
        f.controller->refresh();
        f.advance(10ms);
        f.controller->playPause();
        // Shown before the player has answered, then held against readings that still say Playing.
        QCOMPARE(f.controller->state().playback, MusicPlayback::Paused);
        // Holds run on the continuous clock: a step back of the wall clock changes nothing.
        f.clock.setWallTime(f.clock.wallNow().addSecs(-3600));
        f.advance(220ms);
        QCOMPARE(f.bridge->reads, 2); // read soon
        f.advance(10ms);
        QCOMPARE(f.controller->state().playback, MusicPlayback::Paused); // the player hasn't caught up
        // 220 + 10 + 1070 ms make 1300 ms since the press. The hold is over by then, and as the
        // fake never paused, the next read shows Playing again.
        f.advance(1070ms);
        f.controller->refresh();
        f.advance(10ms);
        QCOMPARE(f.controller->state().playback, MusicPlayback::Playing);
        const auto sent = f.bridge->sent();
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(sent[0], (FakeMusicBridge::Sent{MusicEvent::command(MusicCommand::PlayPause, MusicSource::AppleMusic),
                                                 SendOptions::NoReply}));
    }

    void playPauseWhileStoppedPlays()
    {
        Fixture f;
        f.controller->playPause();
        // No read has come yet, so the state is still idle. Anything but playing turns into
        // playing.
        QCOMPARE(f.controller->state().playback, MusicPlayback::Playing);
    }

    void volume_data()
    {
        QTest::addColumn<QList<int>>("steps"); // a positive number sets, -1000 toggles mute
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("lastSent");
        // Far from the volumes used in the rows, so that -5 can stand for a volume to be limited,
        // not for a mute.
        constexpr int mute = -1000;
        QTest::newRow("150 is 100") << QList<int>{150} << 100 << 100;
        QTest::newRow("-5 is 0") << QList<int>{-5} << 0 << 0;
        QTest::newRow("mute at 40") << QList<int>{40, mute} << 0 << 0;
        QTest::newRow("unmute to 40") << QList<int>{40, mute, mute} << 40 << 40;
        // Setting 0 leaves no earlier volume to go back to, so toggling from 0 gives 50. After 40
        // and a mute, the same toggle gives 40.
        QTest::newRow("unmute with nothing remembered") << QList<int>{0, mute} << 50 << 50;
    }

    void volume()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, shown);
        QFETCH(int, lastSent);
        Fixture f;
        for (int step : steps) {
            if (step == -1000)
                f.controller->toggleMute();
            else
                f.controller->setVolume(step);
        }
        QCOMPARE(f.controller->state().volume, shown);
        const auto sent = f.bridge->sent();
        QVERIFY(!sent.empty());
        // Only the last event counts, since a row with several steps sends several volumes.
        QCOMPARE(sent.back().event, (MusicEvent{MusicSource::AppleMusic, MusicSetting::volume(lastSent)}));
        QCOMPARE(sent.back().options, SendOptions::WaitForReply);
        // A read within the hold keeps the volume shown; no read follows by itself.
        QCOMPARE(f.bridge->reads, 0);
        // This reading says 40, so without the hold the rows that show 100, 0 or 50 would change
        // here.
        f.bridge->player = reading(MusicPlayback::Playing);
        f.controller->refresh();
        f.advance(10ms);
        QCOMPARE(f.controller->state().volume, shown);
    }

    void previousTrack_data()
    {
        QTest::addColumn<MusicSource>("source");
        QTest::addColumn<QList<SendOptions>>("options");
        // The first command waits for its reply, so the second leaves only once the player has
        // dealt with the first.
        QTest::newRow("Spotify twice") << MusicSource::Spotify
                                       << QList<SendOptions>{SendOptions::WaitForReply, SendOptions::NoReply};
        QTest::newRow("the other player once") << MusicSource::AppleMusic << QList<SendOptions>{SendOptions::NoReply};
    }

    void previousTrack()
    {
        QFETCH(MusicSource, source);
        QFETCH(QList<SendOptions>, options);
        Fixture f(source);
        // Starts at 80 s, so that the 0 seen below comes from previousTrack() and not from an
        // unset position.
        f.bridge->player = reading(MusicPlayback::Playing, "Song", 80);
        f.controller->refresh();
        f.advance(10ms);
        f.controller->previousTrack();
        QCOMPARE(f.controller->displayPosition(), 0.0);
        QList<SendOptions> sentOptions;
        for (const auto& sent : f.bridge->sent()) {
            QCOMPARE(sent.event, MusicEvent::command(MusicCommand::Previous, source));
            sentOptions << sent.options;
        }
        // Comparing the whole list checks the number of commands and their order along with the
        // options.
        QCOMPARE(sentOptions, options);
        f.advance(220ms);
        QCOMPARE(f.bridge->reads, 2);
    }

    void selectingTheSamePlayerDoesNothing()
    {
        Fixture f(MusicSource::Spotify);
        // With the key gone, even writing the same source again would leave a trace. The choice
        // has to be recognised as unchanged before anything is stored or read.
        f.defaults->remove("music.source");
        f.controller->selectSource(MusicSource::Spotify);
        QVERIFY(!f.defaults->string("music.source"));
        QCOMPARE(f.bridge->reads, 0);
    }

    void selectingAnotherPlayerStartsAfresh()
    {
        Fixture f(MusicSource::Spotify);
        MusicState playing = reading(MusicPlayback::Playing);
        playing.artworkURL = QUrl("file:///nowhere.jpg");
        f.bridge->player = playing;
        f.controller->refresh();
        f.advance(10ms);
        // This hold would last far longer than the 20 ms that pass after the switch, so Playing
        // can show at the end only if the switch drops it.
        f.controller->playPause(); // holds paused
        f.progress.clear();
        QSignalSpy named(f.controller.get(), &MusicController::sourceNameChanged);
        // Whoever follows the change finds the key written already (the page's header icon used
        // to show the previous player).
        QString storedWhenTold;
        connect(f.controller.get(), &MusicController::sourceChanged, this,
                [&] { storedWhenTold = f.defaults->string("music.source").value_or(QString()); });

        f.controller->selectSource(MusicSource::AppleMusic);
        QCOMPARE(storedWhenTold, "appleMusic");
        QCOMPARE(f.defaults->string("music.source"), "appleMusic");
        // Checked before any time passes: the old track, cover and position go with the switch
        // itself, not with the new player's first answer.
        QCOMPARE(f.controller->state(), MusicState::idle());
        QVERIFY(f.controller->isLoading());
        QVERIFY(f.controller->artwork().isNull());
        QVERIFY(!f.controller->loadedArtworkKey());
        QCOMPARE(f.controller->displayPosition(), 0.0);
        QCOMPARE(f.progress, QList<std::optional<double>>{std::nullopt});
        QCOMPARE(named.count(), 1);
        QCOMPARE(f.controller->sourceName(), "Musique");

        // The old player's paused hold is not written into the new player's reading.
        f.advance(20ms);
        QCOMPARE(f.bridge->readSources.last(), MusicSource::AppleMusic);
        QVERIFY(!f.controller->isLoading());
        QCOMPARE(f.controller->state().playback, MusicPlayback::Playing);
    }

    void artworkLoadsOncePerKey()
    {
        Fixture f;
        f.bridge->artworkData = png(Qt::red);
        f.bridge->player = reading(MusicPlayback::Playing, "A");
        f.controller->refresh();
        // 10 ms for the state, then 10 ms for the cover read that its new key starts.
        f.advance(20ms);
        QTRY_VERIFY(!f.controller->artwork().isNull());
        // Without an artwork address the key is made of track, artist and album. With Spotify it
        // is the address of the cover.
        QCOMPARE(f.controller->loadedArtworkKey(), "A|Artist|Album");
        QVERIFY(f.controller->accent().has_value());
        const qint64 first = f.controller->artworkGeneration();

        // The same track again loads nothing.
        f.controller->refresh();
        f.advance(20ms);
        QCOMPARE(f.bridge->artworkReads, 1);

        // Another track of the same album loads again; the old cover stays until the new one comes.
        f.bridge->artworkData = png(Qt::blue);
        f.bridge->player = reading(MusicPlayback::Playing, "B");
        f.controller->refresh();
        f.advance(10ms);
        QCOMPARE(f.bridge->artworkReads, 2);
        // Unchanged while the new cover is on its way, so no gap shows between the two.
        QCOMPARE(f.controller->artworkGeneration(), first);
        f.advance(10ms);
        QTRY_VERIFY(f.controller->artworkGeneration() > first); // a new picture is a new object

        // A stopped player has no key: the cover goes.
        f.bridge->player = reading(MusicPlayback::Stopped);
        f.controller->refresh();
        f.advance(10ms);
        // No QTRY is needed: the cover goes together with the reading that has no track, without a
        // load.
        QVERIFY(f.controller->artwork().isNull());
        QVERIFY(!f.controller->accent());
        QVERIFY(!f.controller->loadedArtworkKey());
    }

    void onlyTheLatestTrackCoverIsShown()
    {
        Fixture f;
        f.bridge->artworkDelay = 100ms;
        f.bridge->artworkData = png(Qt::red);
        f.bridge->player = reading(MusicPlayback::Playing, "A");
        f.controller->refresh();
        f.advance(10ms);
        f.bridge->artworkData = png(Qt::green);
        f.bridge->player = reading(MusicPlayback::Playing, "B");
        f.controller->refresh();
        f.advance(10ms);
        f.advance(200ms);
        QTRY_VERIFY(!f.controller->artwork().isNull());
        // Real time for a late red cover to turn up; if it replaced the green one, the next line
        // would fail.
        QTest::qWait(50);
        QCOMPARE(f.controller->artwork().pixelColor(0, 0), QColor(Qt::green));
    }

    // A 2.8 MB progressive JPEG of 12000 × 12000 pixels took the application from 150 MB to 580
    // MB at each load: decoded to 512 pixels, it was still held whole while decoding. Its header
    // now refuses it before any pixel is read; a cover of a sane size is still decoded, small.
    void coversAreDecodedOnlyWithinThePixelCap_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("decoded");
        // Only the header claims the size. The pixels are those of a 64 × 64 picture, so the test
        // itself stays small in memory.
        QTest::newRow("progressive, 12000 a side") << jpeg(64, true, 12000) << QSize();
        QTest::newRow("baseline, 12000 a side") << jpeg(64, false, 12000) << QSize();
        // One pixel more than 4096 a side, 4097 × 4097 = 16785409 pixels, is already refused.
        QTest::newRow("just past the cap") << jpeg(64, false, 4097) << QSize();
        // Past 512 a side, a cover is scaled down to it. The 64 pixel one below is left as it is,
        // not enlarged.
        QTest::newRow("600 a side") << jpeg(600, true) << QSize(512, 512);
        QTest::newRow("small") << jpeg(64, false) << QSize(64, 64);
    }
    void coversAreDecodedOnlyWithinThePixelCap()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, decoded);
        const MusicController::DecodedPixels pixels = MusicController::decodePixels(bytes);
        // A null image has a size of 0 × 0, while QSize() is -1 × -1 and invalid. Mapping one to
        // the other lets the rows use QSize() for a refusal.
        QCOMPARE(pixels.image.isNull() ? QSize() : pixels.image.size(), decoded);
        // A refused picture gives no accent colour either, and a decoded one does.
        QCOMPARE(pixels.accent.has_value(), decoded.isValid());
    }

    // Tracks changing while a cover loaded each started a load of their own, and their decodes ran
    // side by side (1 GB for two of one large cover). One load runs at a time; of those asked for
    // meanwhile, only the last one starts, once it ends.
    void oneCoverLoadsAtATime()
    {
        Fixture f;
        f.bridge->artworkDelay = 100ms;
        f.bridge->artworkData = png(Qt::red);
        f.bridge->player = reading(MusicPlayback::Playing, "A");
        f.controller->refresh();
        f.advance(10ms);
        QCOMPARE(f.bridge->artworkReads, 1);
        // The cover for A loads from 10 to 110 ms. B is read by 20 ms and C by 30 ms, both during
        // that load, so C takes the place of B in the wait.
        for (const char* track : {"B", "C"}) {
            f.bridge->player = reading(MusicPlayback::Playing, track);
            f.controller->refresh();
            f.advance(10ms);
        }
        QCOMPARE(f.bridge->artworkReads, 1);
        f.bridge->artworkData = png(Qt::green);
        f.advance(100ms);
        // The next load follows once A's is finished altogether, which may take some real time,
        // hence the retry.
        QTRY_COMPARE(f.bridge->artworkReads, 2);
        f.advance(100ms);
        QTRY_VERIFY(!f.controller->artwork().isNull());
        QCOMPARE(f.controller->artwork().pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(f.controller->loadedArtworkKey(), "C|Artist|Album");
        // Two loads for three tracks: none was made for B.
        QCOMPARE(f.bridge->artworkReads, 2);
    }

    void noCoverBytesClearTheCover()
    {
        Fixture f;
        f.bridge->artworkData = QByteArray("not a picture, but long enough to be read as one.....");
        f.bridge->player = reading(MusicPlayback::Playing, "A");
        f.controller->refresh();
        f.advance(20ms);
        // No change can be awaited, since the artwork is null before the load as well. The pause
        // gives a wrongly accepted picture time to appear.
        QTest::qWait(50);
        QVERIFY(f.controller->artwork().isNull());
        QCOMPARE(f.controller->loadedArtworkKey(), "A|Artist|Album"); // no retry until the key changes
    }

    // Where a download fails, Spotify's cover is cleared too, rather than showing the previous
    // track's picture under the new one.
    void aFailedDownloadClearsTheCover()
    {
        // Declared before the fixture, so that it outlives the controller that uses it.
        CannedNetwork network;
        const QUrl good("http://127.0.0.1:1/good.png");
        network.bodies.insert(good, png(Qt::red));
        Fixture f(MusicSource::Spotify, &network);
        MusicState playing = reading(MusicPlayback::Playing, "A");
        playing.artworkURL = good;
        f.bridge->player = playing;
        f.controller->refresh();
        f.advance(10ms);
        QTRY_VERIFY(!f.controller->artwork().isNull());
        QVERIFY(f.controller->accent());

        playing.track = "B";
        // No body is held for this address, so the request goes out as it stands, to a local port
        // where no answer is expected.
        playing.artworkURL = QUrl("http://127.0.0.1:1/refused.jpg");
        f.bridge->player = playing;
        f.controller->refresh();
        f.advance(10ms);
        // The key changes as soon as the load starts, whatever becomes of it. The cover goes only
        // once the failure is known, hence the retry on the next line.
        QCOMPARE(f.controller->loadedArtworkKey(), "http://127.0.0.1:1/refused.jpg");
        QTRY_VERIFY(f.controller->artwork().isNull());
        QVERIFY(!f.controller->accent());
    }

    void linkRevealAndOpening()
    {
        Fixture f(MusicSource::Spotify);
        QSignalSpy copied(f.controller.get(), &MusicController::trackLinkCopied);
        // Nothing has been read yet, so there is no track to copy or reveal, and both calls do
        // nothing.
        f.controller->copyTrackLink(); // no track: nothing
        f.controller->revealTrack();
        QCOMPARE(copied.count(), 0);
        QVERIFY(f.bridge->revealed.isEmpty());

        f.bridge->player = reading(MusicPlayback::Playing);
        f.controller->refresh();
        f.advance(10ms);
        f.controller->copyTrackLink();
        QCOMPARE(copied.count(), 1);
        f.bridge->linkCopies = false;
        f.controller->copyTrackLink();
        QCOMPARE(copied.count(), 1); // reported only when copied
        f.controller->revealTrack();
        QCOMPARE(f.bridge->revealed, QList<MusicSource>{MusicSource::Spotify});

        f.controller->selectSource(MusicSource::AppleMusic);
        // Lets the new player's track be read, and the link copy is allowed again below. Only the
        // choice of player is then left to prevent the copy.
        f.advance(10ms);
        f.bridge->linkCopies = true;
        f.controller->copyTrackLink(); // the other player has no link to copy
        QCOMPARE(copied.count(), 1);
    }

    void openingWaitsForThePlayer()
    {
        Fixture f;
        MusicState closed = MusicState::idle();
        closed.availability = MusicAvailability::NotRunning;
        // Still closed after the launch, as a player slow to start would be.
        f.bridge->player = closed;
        f.controller->openPlayer();
        QCOMPARE(f.bridge->opened, QList<MusicSource>{MusicSource::AppleMusic});
        f.advance(230ms);
        QCOMPARE(f.bridge->reads, 1); // read soon
        // A pass comes every 600 ms while the player isn't ready, so three steps add three reads
        // to the first one.
        for (int pass = 1; pass <= 3; ++pass)
            f.advance(600ms);
        QCOMPARE(f.bridge->reads, 4);
        f.bridge->player = reading(MusicPlayback::Paused);
        f.advance(600ms);
        f.advance(10ms);
        QCOMPARE(f.bridge->reads, 5);
        // Room for ten more passes, had the wait not ended with the first reading that said Ready.
        f.advance(6s); // ready: the wait is over
        QCOMPARE(f.bridge->reads, 5);
    }

    void aLaunchWaitGivesUpAfterEightPasses()
    {
        Fixture f;
        MusicState closed = MusicState::idle();
        closed.availability = MusicAvailability::NotRunning;
        f.bridge->player = closed;
        f.controller->openPlayer();
        // Twenty steps cover 12 s, while eight passes take 4.8 s. The rest of the time shows that
        // no ninth pass follows for a player that never starts.
        for (int pass = 0; pass < 20; ++pass)
            f.advance(600ms);
        QCOMPARE(f.bridge->reads, 9); // the read soon and eight passes
    }

    void goingAwayMidReadIsSafe()
    {
        Fixture f;
        f.controller->start(Cadence::Foreground);
        // Leaves a second piece of work pending: besides the read already under way, the one that
        // follows a press soon after.
        f.controller->playPause();
        f.controller.reset();
        // Runs past the moments when both would have finished. There is nothing left to compare:
        // the test passes if neither reaches the destroyed controller or its fake.
        f.advance(2s);
    }
};

QTEST_MAIN(TestMusicController)
#include "tst_musiccontroller.moc"
