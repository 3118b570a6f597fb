/*
 * Feeds a music command channel with commands and settings, and records what it hands to its
 * deliver function together with the send options. A test either leaves the deliver blocked, so
 * that later requests pile up behind the first, or releases it beforehand so that events pass
 * straight through. It then drains the queue and compares the record with the expected list. The
 * release has to come before the drain, because a blocked deliver waits for it without a time
 * limit.
 */
#include "modules/music/MusicCommands.h"

#include <QTest>

#include <cmath>
#include <condition_variable>
#include <mutex>

using namespace zarn;

// Lets a MusicSetting be a test data column, stored and fetched through QVariant.
Q_DECLARE_METATYPE(zarn::MusicSetting)

namespace {

using Sent = std::pair<MusicEvent, SendOptions>;

// A deliver that holds the queue on its first event until released, so that what follows waits
// behind it, as behind a player slow to answer.
class BlockingDeliver {
public:
    MusicCommandChannel::Deliver deliver()
    {
        // The function keeps a pointer to this object, so the BlockingDeliver must outlive the
        // channel. The tests declare it first, which destroys it last.
        return [this](const MusicEvent& event, SendOptions options) {
            std::unique_lock lock(m_lock);
            m_sent.push_back({event, options});
            // Waiting gives up the lock, so release() and sent() can take it meanwhile. The event
            // is recorded before the wait, so it counts as sent even while it is held.
            m_wake.wait(lock, [this] { return m_released; });
        };
    }
    void release()
    {
        std::lock_guard lock(m_lock);
        // Stays true, so deliveries that start after the release don't wait either.
        m_released = true;
        m_wake.notify_all();
    }
    std::vector<Sent> sent()
    {
        std::lock_guard lock(m_lock);
        return m_sent;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_released = false;
    std::vector<Sent> m_sent;
};

MusicEvent volume(int percent) { return MusicEvent{MusicSource::Spotify, MusicSetting::volume(percent)}; }
MusicEvent position(double seconds) { return MusicEvent{MusicSource::Spotify, MusicSetting::position(seconds)}; }

} // namespace

class TestMusicChannel : public QObject {
    Q_OBJECT
private slots:
    void onlyTheNewestValueOfASlotIsSent()
    {
        BlockingDeliver blocking;
        MusicCommandChannel channel(blocking.deliver());
        channel.send(MusicCommand::PlayPause, MusicSource::Spotify, false); // holds the queue
        channel.apply(MusicSetting::volume(10), MusicSource::Spotify);
        channel.apply(MusicSetting::volume(20), MusicSource::Spotify);
        channel.apply(MusicSetting::position(42), MusicSource::Spotify);
        channel.apply(MusicSetting::volume(30), MusicSource::Spotify);
        // The slots count separately: three volumes give ticket 3, one position gives ticket 1.
        // Volumes 10 and 20 hold older tickets than 30 and are dropped.
        QCOMPARE(channel.tickets().latest(MusicSetting::Slot::Volume), 3u);
        QCOMPARE(channel.tickets().latest(MusicSetting::Slot::Position), 1u);
        blocking.release();
        channel.queue().drain();

        // The position and the volume don't drop each other: their slots differ.
        const std::vector<Sent> expected{
            {MusicEvent::command(MusicCommand::PlayPause, MusicSource::Spotify), SendOptions::NoReply},
            {position(42), SendOptions::WaitForReply},
            {volume(30), SendOptions::WaitForReply},
        };
        QCOMPARE(blocking.sent(), expected);
    }

    void commandsKeepTheirOrderAndReplyChoice()
    {
        BlockingDeliver blocking;
        blocking.release();
        MusicCommandChannel channel(blocking.deliver());
        // Spotify's previous, as the controller sends it: once waiting, once not.
        channel.send(MusicCommand::Previous, MusicSource::Spotify, true);
        channel.send(MusicCommand::Previous, MusicSource::Spotify, false);
        channel.send(MusicCommand::Next, MusicSource::AppleMusic, false);
        channel.queue().drain();
        const std::vector<Sent> expected{
            {MusicEvent::command(MusicCommand::Previous, MusicSource::Spotify), SendOptions::WaitForReply},
            {MusicEvent::command(MusicCommand::Previous, MusicSource::Spotify), SendOptions::NoReply},
            {MusicEvent::command(MusicCommand::Next, MusicSource::AppleMusic), SendOptions::NoReply},
        };
        QCOMPARE(blocking.sent(), expected);
        // Pins the raw values, so that a renumbered enum fails here.
        QCOMPARE(int(SendOptions::WaitForReply), 35);
        QCOMPARE(int(SendOptions::NoReply), 33);
    }

    void settingsAreLimited_data()
    {
        QTest::addColumn<MusicSetting>("setting");
        QTest::addColumn<double>("sent");
        QTest::newRow("position -5") << MusicSetting::position(-5) << 0.0;
        QTest::newRow("position 0") << MusicSetting::position(0) << 0.0;
        // NaN is neither below nor above a limit, so comparisons alone wouldn't bring it into
        // range; it has to come out as 0.
        QTest::newRow("position NaN") << MusicSetting::position(std::nan("")) << 0.0;
        QTest::newRow("position 12.5") << MusicSetting::position(12.5) << 12.5;
        QTest::newRow("volume 150") << MusicSetting::volume(150) << 100.0;
        QTest::newRow("volume -3") << MusicSetting::volume(-3) << 0.0;
        QTest::newRow("volume 64") << MusicSetting::volume(64) << 64.0;
    }

    void settingsAreLimited()
    {
        QFETCH(MusicSetting, setting);
        QFETCH(double, sent);
        BlockingDeliver blocking;
        blocking.release();
        MusicCommandChannel channel(blocking.deliver());
        channel.apply(setting, MusicSource::AppleMusic);
        channel.queue().drain();
        const std::vector<Sent> sentEvents = blocking.sent();
        QCOMPARE(sentEvents.size(), 1u);
        const MusicEvent event = sentEvents.front().first;
        // std::get throws if the event holds a command rather than a setting.
        QCOMPARE(std::get<MusicSetting>(event.what).value, sent);
        QCOMPARE(event.source, MusicSource::AppleMusic);
    }

    void theQueueHasItsLabel()
    {
        // An empty deliver will do, as nothing is sent here.
        MusicCommandChannel channel({});
        QCOMPARE(channel.queue().label(), "com.zarnplus.music.commands");
    }
};


QTEST_GUILESS_MAIN(TestMusicChannel)
#include "tst_musicchannel.moc"
