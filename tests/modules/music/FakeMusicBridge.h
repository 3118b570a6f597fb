#pragma once

#include "modules/music/MusicBridge.h"
#include "platform/Clock.h"

#include <QPointer>

#include <deque>
#include <mutex>
#include <vector>

namespace zarn::test {

// A player behind the music bridge, in fake time: each read takes readDelay on the clock and
// answers the next scripted reading, or `player` when none is scripted. Commands are recorded as
// the channel delivers them. Reads still waiting when the bridge goes end with nothing.
class FakeMusicBridge final : public MusicBridge {
public:
    struct Sent {
        MusicEvent event;
        SendOptions options;
        bool operator==(const Sent&) const = default;
    };

    explicit FakeMusicBridge(Clock& clock)
        : m_clock(clock), m_channel([this](const MusicEvent& event, SendOptions options) {
              std::lock_guard lock(m_sentLock);
              m_sent.push_back({event, options});
          })
    {
    }

    Duration readDelay = 10ms;
    std::deque<std::optional<MusicState>> scripted;
    std::optional<MusicState> player = MusicState::idle();
    MusicAvailability presenceAnswer = MusicAvailability::Ready;
    std::optional<QByteArray> artworkData;
    Duration artworkDelay = 10ms;
    QString otherName = QStringLiteral("Musique");
    std::optional<QString> entry;
    bool linkCopies = true;

    int reads = 0;
    QList<MusicSource> readSources;
    int artworkReads = 0;
    QList<MusicSource> revealed;
    QList<MusicSource> opened;

    QCoro::Task<std::optional<MusicState>> readState(MusicSource source) override
    {
        ++reads;
        readSources << source;
        QPointer<MusicBridge> self(this);
        auto sleeping = m_clock.sleep(readDelay, m_gone.token());
        co_await sleeping;
        if (!self)
            co_return std::nullopt;
        // A copy: co_return moves from what it is given.
        std::optional<MusicState> next = scripted.empty() ? player : scripted.front();
        if (scripted.empty())
            co_return next;
        scripted.pop_front();
        co_return next;
    }
    QCoro::Task<MusicAvailability> presence(MusicSource) override { co_return presenceAnswer; }
    QCoro::Task<std::optional<QByteArray>> readArtworkData() override
    {
        ++artworkReads;
        QPointer<MusicBridge> self(this);
        const std::optional<QByteArray> data = artworkData;
        auto sleeping = m_clock.sleep(artworkDelay, m_gone.token());
        co_await sleeping;
        co_return self ? data : std::nullopt;
    }
    QCoro::Task<bool> copyTrackLink() override { co_return linkCopies; }
    void revealTrack(MusicSource source) override { revealed << source; }
    void openApp(MusicSource source) override { opened << source; }
    QString refusalReason(MusicSource source) const override { return QStringLiteral("refused: ") + playerName(source); }
    std::optional<QString> desktopEntry(MusicSource) const override { return entry; }
    QString playerName(MusicSource source) const override
    {
        return source == MusicSource::Spotify ? QStringLiteral("Spotify") : otherName;
    }
    MusicCommandChannel& channel() override { return m_channel; }

    // What the channel has delivered so far, once what is queued has run.
    std::vector<Sent> sent()
    {
        m_channel.queue().drain();
        std::lock_guard lock(m_sentLock);
        return m_sent;
    }

private:
    Clock& m_clock;
    std::mutex m_sentLock;
    std::vector<Sent> m_sent;
    MusicCommandChannel m_channel;
    CancelSource m_gone;
};

} // namespace zarn::test
