// The music engine: one reading processed (the player's properties to the shown state), a large
// cover decoded to its thumbnail and accent, and the timers left armed with the panel hidden and the
// player paused. Prints medians.
#include "BenchFigures.h"
#include "modules/music/MprisMusicBridge.h"
#include "modules/music/MusicController.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QBuffer>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QThreadPool>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// Answers at once with the given properties turned into a state, so that only the reading's own
// work is timed: the properties parsed, the holds applied, the state, position and progress set.
class ReadyBridge final : public MusicBridge {
public:
    // Parsed afresh at each reading, so a change made here between two refreshes is what the next
    // refresh sees.
    QVariantMap properties;
    qlonglong position = 0;

    // Nothing is awaited inside, and a QCoro task starts running when it is called, so the answer
    // is ready by the time the call returns.
    QCoro::Task<std::optional<MusicState>> readState(MusicSource) override
    {
        // MPRIS counts positions in microseconds: each reading moves the player on by one second
        // (1,000,000 at the first, 2,000,000 at the second), so no two readings carry the same
        // position.
        properties["Position"] = position += 1'000'000;
        MusicState base = MusicState::idle();
        base.availability = MusicAvailability::Ready;
        co_return MprisMusicBridge::parseState(properties, base).state;
    }
    QCoro::Task<MusicAvailability> presence(MusicSource) override { co_return MusicAvailability::Ready; }
    // The cover every track has, when set.
    std::optional<QByteArray> cover;
    // Raised before the answer is given, and whether or not a cover is set; the last measurement
    // waits on it and prints it.
    int coverReads = 0;

    QCoro::Task<std::optional<QByteArray>> readArtworkData() override
    {
        ++coverReads;
        // A copy: the task's promise would move the member out.
        co_return std::optional<QByteArray>(cover);
    }
    QCoro::Task<bool> copyTrackLink() override { co_return false; }
    void revealTrack(MusicSource) override {}
    void openApp(MusicSource) override {}
    QString refusalReason(MusicSource) const override { return {}; }
    std::optional<QString> desktopEntry(MusicSource) const override { return std::nullopt; }
    QString playerName(MusicSource) const override { return QStringLiteral("Spotify"); }
    MusicCommandChannel& channel() override { return m_channel; }

private:
    MusicCommandChannel m_channel{{}};
};

QVariantMap playingProperties()
{
    // The values have the types a player sends over D-Bus: an object path for the track, a list
    // for the artists, and a length in microseconds, 215'000'000 being 215 s.
    const QVariantMap metadata{
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/com/spotify/track/4uLU6hMCjMI75M1A2tKUQC"))},
        {"mpris:length", qulonglong(215'000'000)},
        {"mpris:artUrl", "https://i.scdn.co/image/ab67616d0000b273"},
        {"xesam:title", "A Title Long Enough To Scroll"},
        {"xesam:artist", QStringList{"One", "Two"}},
        {"xesam:album", "The Album"},
        {"xesam:url", "https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC"},
    };
    return {{"PlaybackStatus", "Playing"}, {"Volume", 0.72}, {"Shuffle", false}, {"LoopStatus", "None"},
            {"Metadata", metadata}};
}

QByteArray largeCover()
{
    QImage image(3000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 3000, 3000);
    gradient.setColorAt(0, QColor(180, 40, 60));
    gradient.setColorAt(1, QColor(30, 60, 160));
    painter.fillRect(image.rect(), gradient);
    // The squares give the encoder edges and colours a plain gradient lacks. The remainder by 2900
    // keeps each 100-pixel square inside the 3000-pixel image, and the same picture comes out at
    // each run: square 30 is at x = 2910 % 2900 = 10, y = 1590, with hue 1110 % 360 = 30.
    for (int i = 0; i < 300; ++i)
        painter.fillRect((i * 97) % 2900, (i * 53) % 2900, 100, 100, QColor::fromHsv((i * 37) % 360, 200, 200));
    // The painter lets go of the image before it is encoded.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

// A progressive JPEG of 12000 × 12000 pixels, as a scan of a record sleeve can be.
QByteArray hugeProgressiveCover()
{
    // One byte a pixel: 144 MB to hold the picture, where a 32-bit format would take 576 MB.
    QImage image(12000, 12000, QImage::Format_Grayscale8);
    // Horizontal bands of 500 rows, written a whole row at a time: rows 0 to 499 are 60, rows 500
    // to 999 are 200, and so on.
    for (int y = 0; y < image.height(); ++y)
        std::memset(image.scanLine(y), (y / 500) % 2 ? 200 : 60, size_t(image.bytesPerLine()));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        std::fprintf(stderr, "music: the large cover could not be made: %s\n", qPrintable(writer.errorString()));
    return jpeg;
}

// This process's resident memory now and at its peak since the last reset, in MB.
std::pair<double, double> residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double now = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        // The kernel gives lines such as "VmRSS:   204800 kB". Both labels are six characters
        // long, so mid(6) leaves the number and its unit; 204800 kB gives 200 MB. If the file
        // cannot be opened, both figures stay 0.
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                now = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return {now, peak};
}

// Makes the peak start again from what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The settings go to a temporary folder, so the bench leaves the user's own alone. Folder and
    // settings are declared before the controllers that use them, and so outlive them; the three
    // controllers share these settings.
    QTemporaryDir folder;
    Defaults defaults(folder.filePath("defaults.json"));
    defaults.set("music.source", "spotify");

    {
        ManualClock clock;
        auto ready = std::make_unique<ReadyBridge>();
        // The controller takes over the bridge below; this plain pointer is kept to reach it
        // afterwards and must not be used once the controller is gone.
        ReadyBridge* bridge = ready.get();
        bridge->properties = playingProperties();
        MusicController controller({.clock = clock, .defaults = defaults, .bridge = std::move(ready)});
        controller.onProgress = [](std::optional<double>) {};
        std::vector<double> reads;
        for (int run = 0; run < 5000; ++run) {
            QElapsedTimer timer;
            timer.start();
            // The event loop is not turned between runs, so the figure covers what refresh() does
            // before it returns, and nothing it may leave queued.
            controller.refresh();
            reads.push_back(double(timer.nsecsElapsed()) / 1000.0);
        }
        std::printf("music: one reading processed: median %.1f µs (target 200 µs)\n", median(reads));
    }

    // Encoded once, outside the timed part; each run then decodes the same bytes, so the size kept
    // from the last run stands for them all.
    const QByteArray jpeg = largeCover();
    std::vector<double> decodes;
    QSize size;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer timer;
        timer.start();
        const MusicController::DecodedPixels decoded = MusicController::decodePixels(jpeg);
        decodes.push_back(double(timer.nsecsElapsed()) / 1e6);
        size = decoded.image.size();
    }
    std::printf("music: a 3000 × 3000 JPEG (%lld KB) to a %d × %d thumbnail and accent: median %.1f ms "
                "(target 60 ms)\n",
                qlonglong(jpeg.size() / 1024), size.width(), size.height(), median(decodes));

    {
        SystemClock clock;
        auto ready = std::make_unique<ReadyBridge>();
        ready->properties = playingProperties();
        ready->properties["PlaybackStatus"] = "Paused";
        MusicController controller({.clock = clock, .defaults = defaults, .bridge = std::move(ready)});
        controller.start(MusicController::Cadence::Foreground);
        controller.rest();
        // Lets the events already queued by start() and rest() be handled before the timers are
        // counted.
        QCoreApplication::processEvents();
        // This clock was made for this controller alone, so the count holds no timer of the
        // earlier measurement. Without a pace for the loop, the line prints 0 s.
        std::printf("music: panel hidden, player paused: %d timer(s) armed, next read in %.0f s\n",
                    clock.pendingCount(), toSeconds(controller.loopPace().value_or(Duration::zero())));
    }
    {
        // Track after track with a huge cover, the tracks changing faster than a cover decodes.
        QByteArray huge = hugeProgressiveCover();
        // Hands the heap memory freed after making the covers back to the system; otherwise it
        // could still count as resident in the "before" figure.
        malloc_trim(0);
        defaults.set("music.source", "appleMusic");
        SystemClock clock;
        auto ready = std::make_unique<ReadyBridge>();
        ReadyBridge* bridge = ready.get();
        bridge->properties = playingProperties();
        // Moved, so that no second holder remains here. The copies the bridge answers with share
        // the same bytes, QByteArray copying them only on a write.
        bridge->cover = std::move(huge);
        MusicController controller({.clock = clock, .defaults = defaults, .bridge = std::move(ready)});
        controller.onProgress = [](std::optional<double>) {};
        QVariantMap metadata = bridge->properties["Metadata"].toMap();
        // The map is a copy, so the new title has to be put back into the properties before the
        // refresh. Only the title tells one track from the next: identifier, address and length
        // stay the same.
        const auto changeTrack = [&](int n) {
            metadata["xesam:title"] = QStringLiteral("Track %1").arg(n);
            bridge->properties["Metadata"] = metadata;
            controller.refresh();
        };
        // After the cover is made and before the first track: the peak would otherwise still hold
        // the 12000 × 12000 image that was encoded.
        resetPeak();
        const double before = residentMB().first;
        changeTrack(0);
        // The first track's cover read and decoded (or refused) before the changes begin.
        while (bridge->coverReads == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The order matters: the pool finishes its decodes, then the events they queued for this
        // thread are handled, and only then is the peak read.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const double firstPeak = residentMB().second;
        // Each track has the event loop for 20 ms before the next replaces it, about 4 s in all.
        // The peak is not reset here, so the last one includes the first track's, and their
        // difference is what the changes added: 180 MB then 195 MB prints +15 MB.
        for (int n = 1; n <= 200; ++n) {
            changeTrack(n);
            QElapsedTimer turn;
            turn.start();
            while (turn.elapsed() < 20)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const double peak = residentMB().second;
        std::printf("music: 200 track changes with a %lld KB progressive 12000 × 12000 cover: resident %.0f MB "
                    "before, peak %.0f MB with the first track, %.0f MB over all (%+.0f MB; target 30 MB), "
                    "%d cover reads\n",
                    qlonglong(bridge->cover->size() / 1024), before, firstPeak, peak, peak - firstPeak,
                    bridge->coverReads);
    }
    return 0;
}
