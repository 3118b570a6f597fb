/*
 * Checks how the activity feed turns a music source and a focus timer into artwork and timer
 * readings on the presentation. Thumbnails are rendered away from the test thread and come back
 * through the event loop, so those tests wait with QTRY macros and number each image to tell a
 * late result from a current one. Timer readings arrive by three ways: on follow, on the source's
 * timingChanged, and by a per-second tick that is registered only while it is needed. The fakes
 * hold plain fields the tests change, and FakeFocus also counts tick registrations.
 */
#include "notch/EdgeNotchPresentation.h"
#include "notch/NotchActivityFeed.h"
#include "platform/Screens.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

using namespace zarn;

namespace {

// The tests fill the list directly. The first entry acts as the main screen, and an empty list
// gives a null rectangle.
class FeedScreens final : public ScreenSource {
public:
    QList<ScreenInfo> list;
    QList<ScreenInfo> screens() const override { return list; }
    QRectF mainScreenGeometry() const override { return list.isEmpty() ? QRectF() : list[0].frame; }
};

// A screen; with a housing of `housing` points when positive.
ScreenInfo screen(double x, double housing = 0, double scale = 1)
{
    ScreenInfo info{QRectF(x, 0, 1512, 982), QRectF(x, 0, 1512, 950)};
    info.scale = scale;
    if (housing > 0) {
        info.safeAreaTop = housing;
        // y grows upward here, so 982 − housing is the strip along the top edge. The two areas
        // cover 0 to 600 and 912 to 1512, leaving a gap of 312 points between them for the
        // housing.
        info.auxiliaryTopLeft = QRectF(x, 982 - housing, 600, housing);
        info.auxiliaryTopRight = QRectF(x + 912, 982 - housing, 600, housing);
    }
    return info;
}

class FakeMusic final : public NotchMusicSource {
public:
    QImage image;
    QImage artwork() const override { return image; }
    // The image is stored before the signal, because a listener may call artwork() from within it.
    void set(const QImage& next)
    {
        image = next;
        emit artworkChanged();
    }
};

// Changing a field tells nobody; a test must emit timingChanged or call tick afterwards, which
// allows it to check that the feed has not read the new value too early.
class FakeFocus final : public NotchFocusSource {
public:
    bool endDate = false;
    bool paused = false;
    double length = 1500;
    // Empty means there is no time to report, which is different from 0 seconds left.
    std::optional<double> remaining;
    QHash<QUuid, std::function<void()>> ticks;
    // Counts real additions and removals of ticks, so that needless repeated calls by the feed
    // show up.
    int reschedules = 0;

    bool hasEndDate() const override { return endDate; }
    bool hasPausedRemaining() const override { return paused; }
    double currentLength() const override { return length; }
    std::optional<double> remainingTime() const override { return remaining; }
    QString clockText(double seconds) const override
    {
        // Part seconds round up, so the text reaches 00:00 only when no time is left. 290 gives
        // 290 / 60 = 4 and 290 % 60 = 50, hence "04:50".
        const int s = int(std::ceil(seconds));
        return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    void setSecondTick(const QUuid& id, std::function<void()> handler) override
    {
        // Must be asked before the insert, which would make the id known. Replacing the handler of
        // a known id is not counted.
        const bool added = !ticks.contains(id);
        ticks.insert(id, std::move(handler));
        if (added)
            ++reschedules;
    }
    void removeSecondTick(const QUuid& id) override
    {
        // remove reports whether the id was there, so removing an unknown one counts nothing.
        if (ticks.remove(id))
            ++reschedules;
    }
    void run(double remainingSeconds)
    {
        endDate = true;
        paused = false;
        remaining = remainingSeconds;
        emit timingChanged();
    }
    void tick()
    {
        // Walks the live hash, so a handler must not add or remove ticks while it is called.
        for (const auto& handler : std::as_const(ticks))
            handler();
    }
};

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

class NotchFeedTest : public QObject {
    Q_OBJECT
private slots:
    void thumbnailSide_data();
    void thumbnailSide();
    void thumbnailIsTheCentreSquare();
    void sameImageTwiceDecodesOnce();
    void newerImageDropsTheOlderResult();
    void noImageClearsTheArtwork();
    void pausedTimerReadsWithoutTicking();
    void unwatchedScreenWaitsThenRefreshesAtOnce();
    void hidingTheTimerWingRemovesTheTickOnce();
    void readingFraction_data();
    void readingFraction();
};

// The side is a size in points times a scale. Without a housing it is 20 points at the largest
// scale, so scales 1 and 2 give 40 pixels.
void NotchFeedTest::thumbnailSide_data()
{
    QTest::addColumn<QList<ScreenInfo>>("screens");
    QTest::addColumn<int>("pixels");
    QTest::newRow("no housing: 20 pt at the largest scale") << QList{screen(0, 0, 1), screen(1512, 0, 2)} << 40;
    QTest::newRow("38 pt housing: 24 pt") << QList{screen(0, 38)} << 24;
    QTest::newRow("25 pt housing: 14 pt") << QList{screen(0, 25)} << 14;
    // The screen with the housing decides alone: 20 points at its scale 1, although the other
    // screen has scale 2.
    QTest::newRow("housing screen's scale wins") << QList{screen(0, 32, 1), screen(1512, 0, 2)} << 20;
    // With no screen to ask, scale 2 is assumed, giving 20 × 2 = 40.
    QTest::newRow("no screens: scale 2") << QList<ScreenInfo>{} << 40;
    QTest::newRow("fractional scale rounds up") << QList{screen(0, 0, 1.25)} << 25;
}

void NotchFeedTest::thumbnailSide()
{
    QFETCH(QList<ScreenInfo>, screens);
    QFETCH(int, pixels);
    FeedScreens source;
    source.list = screens;
    EdgeNotchPresentation notch;
    NotchActivityFeed feed(notch, &source);
    QCOMPARE(feed.thumbnailSide(), pixels);
}

void NotchFeedTest::thumbnailIsTheCentreSquare()
{
    // A wide image: red, a blue centre square, red.
    QImage wide(300, 100, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    // Blue fills columns 100 to 199, exactly the centre square of a 300 by 100 image.
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            wide.setPixelColor(x, y, Qt::blue);
    const auto thumb = NotchActivityFeed::thumbnail(wide, 20);
    QVERIFY(thumb);
    QCOMPARE(thumb->size(), QSize(20, 20));
    // The outermost columns, 0 and 19, must be blue as well; a crop that was too wide or off
    // centre would bring red in there.
    QCOMPARE(thumb->pixelColor(0, 10), QColor(Qt::blue));
    QCOMPARE(thumb->pixelColor(19, 10), QColor(Qt::blue));
    // A side of 0 or a null image gives no thumbnail instead of an empty picture.
    QCOMPARE(NotchActivityFeed::thumbnail(wide, 0), std::nullopt);
    QCOMPARE(NotchActivityFeed::thumbnail(QImage(), 20), std::nullopt);
}

void NotchFeedTest::sameImageTwiceDecodesOnce()
{
    FeedScreens screens;
    screens.list = {screen(0)};
    EdgeNotchPresentation notch;
    NotchActivityFeed feed(notch, &screens);
    // Atomic because render runs on another thread while the test reads the count.
    std::atomic<int> renders = 0;
    // Replaced before follow, which already starts the first decode.
    feed.render = [&renders](const QImage& image, int side) {
        ++renders;
        return NotchActivityFeed::thumbnail(image, side);
    };
    FakeMusic music;
    music.image = picture(64, 64);
    feed.follow(&music, nullptr);
    QTRY_VERIFY(notch.artwork().has_value());
    QCOMPARE(notch.artwork()->image.size(), QSize(20, 20));
    // The id is the feed's generation number, and the first image gets 1.
    QCOMPARE(notch.artwork()->id, 1);
    // A copy shares the image: the same artwork.
    music.set(QImage(music.image));
    music.set(music.image);
    // Gives an unwanted second decode time to start before the count is checked.
    QTest::qWait(50);
    QCOMPARE(renders.load(), 1);
    QCOMPARE(feed.artworkGeneration(), 1);
}

// Holds the first decode back until the second image is in place, then lets it finish and checks
// that its result is thrown away. The second decode must be able to run while the first is
// blocked.
void NotchFeedTest::newerImageDropsTheOlderResult()
{
    FeedScreens screens;
    screens.list = {screen(0)};
    EdgeNotchPresentation notch;
    NotchActivityFeed feed(notch, &screens);
    // The first image's decode waits until the second image has been applied.
    QSemaphore gate;
    // A failing check must not leave the decode waiting forever.
    const auto opened = qScopeGuard([&gate] { gate.release(); });
    std::atomic<int> renders = 0;
    feed.render = [&](const QImage& image, int side) {
        // Counted before the wait, so the test can see that the first decode has begun.
        ++renders;
        // Only the first image is 64 wide; the second, at 32, passes without waiting.
        if (image.width() == 64)
            gate.acquire();
        return NotchActivityFeed::thumbnail(image, side);
    };
    FakeMusic music;
    music.image = picture(64, 64);
    feed.follow(&music, nullptr);
    // The first decode has begun when the second image comes.
    QTRY_COMPARE(renders.load(), 1);
    QImage second = picture(32, 32);
    second.fill(Qt::green);
    music.set(second);
    QTRY_VERIFY(notch.artwork().has_value());
    QCOMPARE(notch.artwork()->id, 2);
    // Attached after the second artwork has arrived, so any signal counted from here on would come
    // from the outdated one.
    QSignalSpy changes(&notch, &EdgeNotchPresentation::artworkChanged);
    gate.release();
    QTRY_COMPARE(renders.load(), 2);
    // The released decode still has to deliver its result through the event loop; without this
    // wait the check could pass too soon.
    QTest::qWait(50);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(notch.artwork()->id, 2);
    QCOMPARE(notch.artwork()->image.pixelColor(5, 5), QColor(Qt::green));
}

void NotchFeedTest::noImageClearsTheArtwork()
{
    FeedScreens screens;
    EdgeNotchPresentation notch;
    NotchActivityFeed feed(notch, &screens);
    FakeMusic music;
    music.image = picture(10, 10);
    feed.follow(&music, nullptr);
    QTRY_VERIFY(notch.artwork().has_value());
    // A null image takes the artwork away and also counts as a generation, the second.
    music.set(QImage());
    QTRY_VERIFY(!notch.artwork().has_value());
    // A failed thumbnail leaves the wing without artwork too.
    feed.render = [](const QImage&, int) { return std::optional<QImage>(); };
    music.set(picture(10, 10));
    QTest::qWait(50);
    QVERIFY(!notch.artwork().has_value());
    // The third image raised the number although its thumbnail failed: generations count images,
    // not successes.
    QCOMPARE(feed.artworkGeneration(), 3);
}

// A paused timer has a reading, but its text does not change, so no tick is registered even though
// the wing is shown.
void NotchFeedTest::pausedTimerReadsWithoutTicking()
{
    EdgeNotchPresentation notch;
    NotchActivityFeed feed(notch, nullptr);
    FakeFocus focus;
    focus.paused = true;
    focus.remaining = 600;
    feed.setTimerWingShown(true);
    feed.follow(nullptr, &focus);
    QVERIFY(notch.timer().has_value());
    QCOMPARE(notch.timer()->label, QStringLiteral("10:00"));
    // 600 of 1500 seconds remain, which is 0.4.
    QCOMPARE(notch.timer()->progress, 0.4);
    QVERIFY(focus.ticks.isEmpty());
    QVERIFY(!feed.isTickingSeconds());
}

// While unwatched the feed drops its tick and leaves the text alone. Coming back must update the
// text within the call, since an old time would otherwise be seen.
void NotchFeedTest::unwatchedScreenWaitsThenRefreshesAtOnce()
{
    EdgeNotchPresentation notch;
    NotchActivityFeed feed(notch, nullptr);
    FakeFocus focus;
    feed.follow(nullptr, &focus);
    feed.setTimerWingShown(true);
    focus.run(300);
    QTRY_COMPARE(notch.timer()->label, QStringLiteral("05:00"));
    QCOMPARE(focus.ticks.size(), 1);

    feed.setUnwatched(true);
    QVERIFY(focus.ticks.isEmpty());
    focus.remaining = 290;
    emit focus.timingChanged();
    // Lets a queued update run, so the check below shows it was held back and not just late.
    QTest::qWait(10);
    // Unwatched, the text waits; only the wing's coming and going is written.
    QCOMPARE(notch.timer()->label, QStringLiteral("05:00"));

    feed.setUnwatched(false);
    // No wait here: the refresh has to be done when setUnwatched returns, and the tick is
    // registered again.
    QCOMPARE(notch.timer()->label, QStringLiteral("04:50"));
    QCOMPARE(focus.ticks.size(), 1);
    focus.remaining = 289;
    // The tick alone must bring the new text, as timingChanged is not emitted for 289.
    focus.tick();
    QCOMPARE(notch.timer()->label, QStringLiteral("04:49"));

    // The timer stops while unwatched: the reading goes all the same.
    feed.setUnwatched(true);
    // With neither an end date nor a pause there is no timer left, so the wing has to go even
    // while unwatched.
    focus.endDate = false;
    focus.remaining.reset();
    emit focus.timingChanged();
    QTRY_VERIFY(!notch.timer().has_value());
}

void NotchFeedTest::hidingTheTimerWingRemovesTheTickOnce()
{
    EdgeNotchPresentation notch;
    NotchActivityFeed feed(notch, nullptr);
    FakeFocus focus;
    focus.endDate = true;
    focus.remaining = 1200;
    feed.follow(nullptr, &focus);
    // Following a running timer registers nothing while the wing is hidden.
    QCOMPARE(focus.reschedules, 0);
    feed.setTimerWingShown(true);
    QCOMPARE(focus.ticks.size(), 1);
    QCOMPARE(focus.reschedules, 1);
    feed.setTimerWingShown(true);
    QCOMPARE(focus.reschedules, 1);
    feed.setTimerWingShown(false);
    QVERIFY(focus.ticks.isEmpty());
    // One addition and one removal make 2; the repeated calls with an unchanged value add nothing.
    QCOMPARE(focus.reschedules, 2);
    feed.setTimerWingShown(false);
    QCOMPARE(focus.reschedules, 2);

    // Stop removes it as well, and the presentation keeps its reading.
    feed.setTimerWingShown(true);
    // stop releases the tick but does not clear what was already written to the presentation.
    feed.stop();
    QVERIFY(focus.ticks.isEmpty());
    QVERIFY(notch.timer().has_value());
}

// Progress is remaining over length, kept within 0 to 1: 2000 / 1500 is cut to 1 and −5 becomes 0.
// A length of 0 gives 0 instead of a division by zero.
void NotchFeedTest::readingFraction_data()
{
    QTest::addColumn<double>("remaining");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("progress");
    QTest::newRow("half") << 750.0 << 1500.0 << 0.5;
    QTest::newRow("capped at 1") << 2000.0 << 1500.0 << 1.0;
    QTest::newRow("no length") << 10.0 << 0.0 << 0.0;
    QTest::newRow("negative") << -5.0 << 1500.0 << 0.0;
}

void NotchFeedTest::readingFraction()
{
    QFETCH(double, remaining);
    QFETCH(double, length);
    QFETCH(double, progress);
    FakeFocus focus;
    focus.endDate = true;
    focus.remaining = remaining;
    focus.length = length;
    const auto reading = NotchActivityFeed::timerReading(focus);
    QVERIFY(reading);
    QCOMPARE(reading->progress, progress);
    // The remaining time is still set here; without an end date or a pause it is not reported.
    focus.endDate = false;
    QCOMPARE(NotchActivityFeed::timerReading(focus), std::nullopt);
}

// The core application supplies the event loop that the waiting macros run, and no display is
// needed.
QTEST_GUILESS_MAIN(NotchFeedTest)
#include "tst_feed.moc"
