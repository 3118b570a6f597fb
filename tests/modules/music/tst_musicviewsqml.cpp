// The music card, page and controls offscreen over the real controller and a fake player: the
// faces by state, the copy button's confirmation, the scrubber without a duration, and the small
// card's line.
#include "FakeMusicBridge.h"
#include "modules/music/MusicController.h"
#include "modules/music/MusicModule.h"
#include "support/HomeSlots.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"
#include "support/ViewDriving.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QJSValue>
#include <QTest>

using namespace zarn;
using test::FakeMusicBridge;

namespace {

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Music/MusicCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Music/MusicPage.qml"));

// A ready player, ten seconds into a track and at volume 40. A test that needs something else
// changes the result or passes a duration of 0.
MusicState playingTrack(QString artist, double duration = 200)
{
    MusicState state = MusicState::idle();
    state.availability = MusicAvailability::Ready;
    state.playback = MusicPlayback::Playing;
    state.track = QStringLiteral("Song");
    state.artist = artist;
    state.duration = duration;
    state.position = 10;
    state.volume = 40;
    return state;
}

// The controller over a fake player in fake time, and the module the views are made for.
struct Fixture {
    explicit Fixture(MusicSource source, std::optional<MusicState> player)
    {
        // Stored before the controller is built, so that the source is in place whenever the
        // controller looks for it.
        defaults->set("music.source", toRaw(source));
        auto fake = std::make_unique<FakeMusicBridge>(clock);
        fake->player = player;
        // The controller takes ownership of the fake below. This plain pointer stays behind so
        // that tests can steer the fake and count what was sent, and it is good only as long as
        // the controller lives.
        bridge = fake.get();
        controller = std::make_unique<MusicController>(
            MusicController::Dependencies{.clock = clock, .defaults = *defaults, .bridge = std::move(fake)});
        module = std::make_unique<MusicModule>(*controller);
    }
    // Runs before any member is destroyed, so the controller shuts down while its clock, its
    // defaults and the module still exist.
    ~Fixture() { controller->shutDown(); }

    // Until this is called the controller has read nothing, and the views show that they are
    // connecting. Several tests rely on that and look at the views first.
    void read()
    {
        controller->start(MusicController::Cadence::Foreground);
        // A read passes through both the event loop and the fake clock, so each round moves the
        // time by 10 ms, delivers events and runs what is due. The next round picks up what the
        // last one queued, and the call after the loop delivers the rest to the views.
        for (int i = 0; i < 3; ++i) {
            clock.advance(10ms);
            QCoreApplication::processEvents();
            clock.runDue();
        }
        QCoreApplication::processEvents();
    }
    // The view gets a plain pointer to the module, so the Fixture has to outlive the view.
    QVariantMap properties() const { return {{QStringLiteral("module"), QVariant::fromValue<QObject*>(module.get())}}; }

    // Members are destroyed from the last to the first: the module goes before the controller it
    // refers to, and the controller before the defaults and the clock it was given. Reordering
    // them would break this.
    ManualClock clock;
    test::TestDefaults defaults;
    FakeMusicBridge* bridge = nullptr;
    std::unique_ptr<MusicController> controller;
    std::unique_ptr<MusicModule> module;
};

// A null item counts as hidden, and isVisible() is true only if the parents are visible too.
bool shown(QQuickItem* item) { return item && item->isVisible(); }

} // namespace

// Where a test uses a Fixture, it declares it before the QML view, so that the view is destroyed
// first and its bindings never see a deleted module.
class TestMusicViewsQml : public QObject {
    Q_OBJECT

private slots:
    void cardWithoutTileSizeIsLargeAndConnectingOpensNothing()
    {
        Fixture f(MusicSource::AppleMusic, playingTrack("Artist"));
        test::QmlFixture card(kCard, f.properties());
        QVERIFY2(card.isReady(), card.errors());
        // No tileSize has been set yet, so this is the card's own default.
        QVERIFY(shown(card.find("largeFace")));
        QVERIFY(!shown(card.find("smallFace")));
        // read() has not run, so the large face shows its trouble instead of a track and does not
        // open.
        QVERIFY(shown(card.find("largeTrouble")));
        QCOMPARE(card.find("largeFace")->property("opens").toBool(), false);

        card.root()->setProperty("tileSize", int(TileSize::Small));
        QCOMPARE(card.find("smallTrouble")->property("text").toString(), QStringLiteral("Connexion à Musique…"));

        // The first read replaces the connecting line with the title and the artist.
        f.read();
        QVERIFY(!shown(card.find("smallTrouble")));
        QCOMPARE(card.find("smallLine")->property("text").toString(), QStringLiteral("Song · Artist"));

        // The small face, for people to look at (the large one is pictured in the application).
        const QString folder = zarn::test::screenshotFolder();
        card.root()->setSize({120, 47});
        card.window().resize(QSize(120, 47));
        card.window().setColor(QColor(22, 22, 24));
        // Real time, because the fake clock moves the controller and not the rendering of the
        // window.
        QTest::qWait(300);
        QVERIFY(card.window().grabWindow().save(folder + QStringLiteral("/music-card-small.png")));
    }

    // In a large slot as narrow as the home gives it, a trouble's title shows whole, on a second
    // line when one does not hold it, and the button and switch below it stay inside the tile: the
    // missing player's line was cut to "Spotify n'est pas installé sur …".
    void theLargeCardsTroubleTitleShowsWhole_data()
    {
        // The row names also become parts of picture names below, so they have to stay distinct
        // and fit for a file name.
        QTest::addColumn<MusicSource>("source");
        QTest::addColumn<MusicAvailability>("availability");
        QTest::addColumn<QString>("title");
        QTest::newRow("Spotify missing") << MusicSource::Spotify << MusicAvailability::NotInstalled << "Spotify n'est pas installé.";
        QTest::newRow("the other player missing")
            << MusicSource::AppleMusic << MusicAvailability::NotInstalled << "Musique n'est pas installé.";
        QTest::newRow("refused") << MusicSource::Spotify << MusicAvailability::PermissionDenied
                                 << "Le système empêche Zarn+ de piloter Spotify.";
        QTest::newRow("closed") << MusicSource::Spotify << MusicAvailability::NotRunning << "Spotify est fermé.";
    }
    void theLargeCardsTroubleTitleShowsWhole()
    {
        QFETCH(MusicSource, source);
        QFETCH(MusicAvailability, availability);
        QFETCH(QString, title);
        MusicState state = MusicState::idle();
        state.availability = availability;
        Fixture f(source, state);
        test::QmlFixture card(kCard, f.properties());
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setProperty("tileSize", int(TileSize::Large));
        // The narrowest case counts: the width of a large home slot, and a height of 90 that the
        // bounds below use again.
        test::resizeView(card, test::homeSlotWidths().large, 90);
        f.read();
        QQuickItem* line = card.find("troubleTitle");
        // Text and layout may settle a few events after the read, so both are waited for before
        // anything is measured.
        QTRY_COMPARE(line->property("text").toString(), title);
        QTRY_VERIFY(line->height() > 0);
        QVERIFY2(!line->property("truncated").toBool(), qPrintable(QStringLiteral("cut in %1 points").arg(line->width())));
        for (QQuickItem* item : {line, card.find<QQuickItem>("troubleButton")}) {
            // A refusal has no button title, so a button may be hidden here, and a hidden one has
            // no place to check.
            if (!shown(item))
                continue;
            // The item's box in the card's own coordinates, since its x and y are relative to its
            // parent.
            const QRectF box = item->mapRectToItem(card.root(), QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(box.top() >= 0 && box.bottom() <= 90 && box.right() <= card.root()->width(),
                     qPrintable(item->objectName() + QStringLiteral(" out of the tile")));
        }
        // The row "Spotify missing" gives music-card-large-Spotify-missing.png.
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        QVERIFY(test::keepViewPicture(card, QStringLiteral("music-card-large-%1.png").arg(row)));
    }

    // The small card's trouble line never shrank: its smallest size, meant in pixels, was read in
    // points, larger than the font itself, so a long line was cut at its full size.
    void theSmallTroubleLineShrinksBeforeItIsCut()
    {
        // read() is left out on purpose of the test: the connecting line is the text being
        // measured.
        Fixture f(MusicSource::AppleMusic, playingTrack("Artist"));
        test::QmlFixture card(kCard, f.properties());
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setProperty("tileSize", int(TileSize::Small));
        QQuickItem* line = card.find("smallTrouble");
        QVERIFY(shown(line));
        // Far more room than the text needs, so the width measured next is that of the text at its
        // full size.
        line->setWidth(1000);
        QTRY_VERIFY(line->property("contentWidth").toDouble() > 0);
        const double natural = line->property("contentWidth").toDouble();
        // With 85 % of that width the full size no longer fits, but a moderately smaller one does:
        // a text of 100 points gets 85. The line has to shrink and must not be cut.
        line->setWidth(natural * 0.85);
        // fontInfo tells the size really used after fitting, while the font property keeps the
        // size that was asked for.
        QTRY_VERIFY(line->property("fontInfo").value<QJSValue>().property("pixelSize").toNumber() < 11);
        QVERIFY(!line->property("truncated").toBool());
    }

    void smallLineWithoutArtistHasNoSeparator()
    {
        // An empty artist leaves the title alone, without the dot that joins the two in the other
        // test.
        Fixture f(MusicSource::Spotify, playingTrack(QString()));
        test::QmlFixture card(kCard, f.properties());
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setProperty("tileSize", int(TileSize::Small));
        f.read();
        QCOMPARE(card.find("smallLine")->property("text").toString(), QStringLiteral("Song"));
    }

    void noDurationShowsZeroAndEmptyFillAndTheScrubberDoesNotSeek()
    {
        Fixture f(MusicSource::Spotify, playingTrack("Artist", 0));
        // A duration of zero while the position is 10: the fill must not divide by it, and a seek
        // would have no target.
        test::QmlFixture page(kPage, f.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({468, 160});
        f.read();
        QVERIFY(shown(page.find("playerRow")));
        QCOMPARE(page.find("scrubberDuration")->property("text").toString(), QStringLiteral("0:00"));
        QCOMPARE(page.find("scrubberFill")->width(), 0.0);

        auto* bar = page.find("scrubberBar");
        QVERIFY(bar);
        // Counted after the read, so that only what the mouse causes can change the number.
        const size_t before = f.bridge->sent().size();
        // A quarter of the way along the bar. On a track of 200 seconds this spot would mean 50
        // seconds; mapToScene() gives the window coordinates that the mouse calls expect.
        const QPoint at = bar->mapToScene(QPointF(bar->width() / 4, 6)).toPoint();
        QTest::mousePress(bar->window(), Qt::LeftButton, {}, at);
        // Checked between press and release, since a finished drag would no longer show as
        // scrubbing.
        QCOMPARE(f.controller->isScrubbing(), false);
        QTest::mouseRelease(bar->window(), Qt::LeftButton, {}, at);
        // Delivers anything the release may have queued; without it a late command would escape
        // the count.
        QCoreApplication::processEvents();
        QCOMPARE(f.bridge->sent().size(), before);
    }

    void copyButtonOnlyForSpotifyAndCheckedOnlyWhenCopied()
    {
        // The same track from the other source: here the page offers the reveal button and no link
        // to copy.
        Fixture apple(MusicSource::AppleMusic, playingTrack("Artist"));
        test::QmlFixture otherPage(kPage, apple.properties());
        QVERIFY2(otherPage.isReady(), otherPage.errors());
        apple.read();
        QVERIFY(!shown(otherPage.find("copyLinkButton")));
        QVERIFY(shown(otherPage.find("revealButton")));

        Fixture f(MusicSource::Spotify, playingTrack("Artist"));
        test::QmlFixture page(kPage, f.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({468, 160});
        f.read();
        auto* button = page.find("copyLinkButton");
        QVERIFY(shown(button));

        // The fake reports that the copy failed, and the button must not confirm it.
        f.bridge->linkCopies = false;
        QMetaObject::invokeMethod(button, "clicked");
        // A change that should not happen cannot be waited for, so the test gives it 20 ms to
        // appear.
        QTest::qWait(20);
        QCOMPARE(button->property("copied").toBool(), false);

        f.bridge->linkCopies = true;
        QMetaObject::invokeMethod(button, "clicked");
        // The confirmation has to come within a second of a successful copy, then go away by
        // itself.
        QTRY_COMPARE_WITH_TIMEOUT(button->property("copied").toBool(), true, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(button->property("copied").toBool(), false, 3000);
    }

    // Where no renderer blurs (this machine's), the wash is blurred on the processor: a sharp
    // checkerboard cover used to show through the page as a sharp copy at 30 %.
    void theWashIsBlurredNeverASharpCopy()
    {
        // Black and white squares of 16 pixels, the hardest edges a cover can have, so that any
        // sharp remainder is easy to measure.
        QImage cover(512, 512, QImage::Format_RGB32);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                cover.setPixel(x, y, ((x / 16 + y / 16) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        // The black ground adds no light, so what is measured below comes from the wash alone.
        test::QmlFixture wash("import QtQuick\nimport Zarn.Music\nRectangle { width: 468; height: 160; color: \"black\"\n"
                              "  property alias image: w.image\n  ArtworkWash { id: w; anchors.fill: parent } }");
        QVERIFY2(wash.isReady(), wash.errors());
        wash.root()->setProperty("image", cover);
        QQuickItem* const shownCover = wash.find(QStringLiteral("washCover"));
        QVERIFY(shownCover);
        QTRY_COMPARE(shownCover->opacity(), 0.3); // the fade in, over
        // Converted to a known format, so that each pixel reads as plain red, green and blue.
        const QImage picture = wash.window().grabWindow().convertToFormat(QImage::Format_RGB32);
        const QString folder = zarn::test::screenshotFolder();
        QVERIFY(picture.save(folder + QStringLiteral("/music-wash.png")));
        // The cover is black and white, so the green channel alone stands for the brightness. The
        // columns start at 1 because each pixel is compared with its left neighbour.
        int brightest = 0;
        int steepest = 0;
        for (int y = 30; y < 130; ++y) {
            for (int x = 1; x < 200; ++x) {
                brightest = std::max(brightest, qGreen(picture.pixel(x, y)));
                steepest = std::max(steepest, std::abs(qGreen(picture.pixel(x, y)) - qGreen(picture.pixel(x - 1, y))));
            }
        }
        // Without this check an entirely black picture would pass the next one, having no steps at
        // all.
        QVERIFY2(brightest > 8, "the wash shows");
        // At an opacity of 0.3, a sharp white square on black would make a step of about 76 (0.3 *
        // 255) at its edge. A blurred one spreads that over many pixels, and at most 3 are allowed
        // between neighbours.
        QVERIFY2(steepest <= 3, qPrintable(QStringLiteral("a step of %1 between neighbours").arg(steepest)));
    }

    void aReadyPlayerWithoutTrackShowsNothingPlaying()
    {
        MusicState empty = playingTrack("Artist");
        // The player still says that it is playing and has an artist; the missing title alone
        // hides the player row.
        empty.track.clear();
        Fixture f(MusicSource::Spotify, empty);
        test::QmlFixture page(kPage, f.properties());
        QVERIFY2(page.isReady(), page.errors());
        f.read();
        QVERIFY(!shown(page.find("playerRow")));
        QCOMPARE(page.find("troubleTitle")->property("text").toString(), QStringLiteral("Rien en lecture."));
    }
};

// These tests open windows and send mouse events, so they need a full application object, unlike
// those started with QTEST_GUILESS_MAIN.
QTEST_MAIN(TestMusicViewsQml)
#include "tst_musicviewsqml.moc"
