// The frames of the panel's slide and fade on a real X server, drawn on a stepped animation clock:
// pictures of the same instants of a reveal and a dismissal compared with the pictures kept in
// tests/panel/reveal-frames, so that a change to how the panel draws keeps its look. Set
// ZARN_UPDATE_REVEAL_FRAMES=1 to write those pictures again (then look at them).
#include "PanelFakes.h"

#include "panel/SidebarPanel.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "platform/X11Connection.h"
#include "platform/X11InputShape.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/SteppedAnimations.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <unistd.h>

using namespace zarn;
using namespace zarn::test;

namespace {

struct Rig {
    ManualClock clock;
    FakeScreens screens{{{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080)}}};
    X11Connection x11;
    X11InputShape shape{x11};
    QQmlEngine engine;
    SidebarPresentation presentation;
    ModuleRegistry registry;
    std::unique_ptr<SidebarPanel> window;

    explicit Rig(PanelEdge edge)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        SidebarPanel::Environment environment{clock, screens, &shape};
        environment.homeView = QUrl::fromLocalFile(qEnvironmentVariable("ZARN_SOURCE_DIR")
                                                   + QStringLiteral("/tests/panel/reveal-frames/Home.qml"));
        window = std::make_unique<SidebarPanel>(environment, edge);
        const QString errors = window->load(engine, presentation, registry);
        if (!errors.isEmpty())
            qFatal("%s", qPrintable(errors));
        window->isInteractive = [this] { return presentation.isRevealed(); };
        window->panelDepth = [] { return 228.0; };
        const double y = edge == PanelEdge::Top ? 1080 - 284 : 0;
        window->setFrame(QRectF(654, y, 612, 284));
        window->orderFront();
    }
};

// The number of pixels of two pictures of one size that differ by more than `tolerance` in a channel.
int differingPixels(const QImage& a, const QImage& b, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            const int d = std::max({std::abs(qRed(p[column]) - qRed(q[column])),
                                    std::abs(qGreen(p[column]) - qGreen(q[column])),
                                    std::abs(qBlue(p[column]) - qBlue(q[column])),
                                    std::abs(qAlpha(p[column]) - qAlpha(q[column]))});
            if (d > tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

class RevealFramesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void framesOfTheSlideAndFadeKeepTheirLook_data();
    void framesOfTheSlideAndFadeKeepTheirLook();
    void poolWorkersWaitOutTheFramesAndEndAfterTheLast();
    void aRestingPointerIsHoveredOnceTheSlideHasLanded();
    void nothingThatHoldsTheContentMovesDuringTheSlide();
    void theContentMovesOnlyWhereTheRendererSeesItMove_data();
    void theContentMovesOnlyWhereTheRendererSeesItMove();
};

void RevealFramesTest::initTestCase()
{
    X11Connection x11;
    QVERIFY2(x11.isValid(), "needs an X server");
    pointerTo(QPointF(1900, 10));
}

void RevealFramesTest::framesOfTheSlideAndFadeKeepTheirLook_data()
{
    QTest::addColumn<PanelEdge>("edge");
    QTest::newRow("bottom") << PanelEdge::Bottom;
    QTest::newRow("top") << PanelEdge::Top;
}

// A rounding of a channel's value by one or two levels is tolerated (a blend computed in another
// order); no pixel may differ by more.
void RevealFramesTest::framesOfTheSlideAndFadeKeepTheirLook()
{
    QFETCH(PanelEdge, edge);
    SteppedAnimations animations;
    animations.install();
    Rig rig(edge);
    QTRY_VERIFY(rig.window->isExposed());
    QTRY_VERIFY(rig.window->rootView()->width() > 0);
    QTRY_VERIFY(rig.window->rootView()->findChild<QQuickItem*>(QStringLiteral("homePage")));
    animations.step(1000);

    const QString edgeName = edge == PanelEdge::Top ? QStringLiteral("top") : QStringLiteral("bottom");
    const QDir kept(qEnvironmentVariable("ZARN_SOURCE_DIR") + QStringLiteral("/tests/panel/reveal-frames"));
    const bool update = qEnvironmentVariableIntValue("ZARN_UPDATE_REVEAL_FRAMES") == 1;
    const QString shots = screenshotFolder();
    // The instants pictured, in milliseconds after the change: the first frames of the slide,
    // its middle while the content fades in, its landing, and the same of the dismissal.
    const QList<int> instants{16, 96, 160, 240, 800};
    for (const bool revealed : {true, false}) {
        rig.presentation.setRevealed(revealed);
        rig.window->updateActiveArea();
        // The animations that the change starts join the clock on the loop's next turn.
        QCoreApplication::processEvents();
        int at = 0;
        for (int instant : instants) {
            while (at < instant) {
                animations.step(16);
                QCoreApplication::processEvents();
                at += 16;
            }
            const QImage frame = rig.window->grabWindow();
            const QString name = QStringLiteral("%1-%2-%3ms.png")
                                     .arg(edgeName, revealed ? QStringLiteral("reveal") : QStringLiteral("dismiss"))
                                     .arg(instant, 3, 10, QLatin1Char('0'));
            frame.save(shots + QStringLiteral("/revealframes-") + name);
            if (update) {
                QVERIFY(QDir().mkpath(kept.path()));
                QVERIFY(frame.save(kept.filePath(name)));
                continue;
            }
            const QImage reference(kept.filePath(name));
            QVERIFY2(!reference.isNull(), qPrintable(kept.filePath(name) + " is missing"));
            QCOMPARE(frame.size(), reference.size());
            const int differing = differingPixels(frame, reference, 2);
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ from the kept picture (this "
                                                               "run's is in screenshots/revealframes-%1)")
                                                    .arg(name)
                                                    .arg(differing)));
        }
    }
    animations.uninstall();
}

// Qt's raster painting hands every fill taller than a few dozen rows to the global pool, whose
// workers the application lets end as soon as they run out of work: each such fill started them
// again, some 150 threads made and ended in one reveal. While the panel draws frames they wait for
// the next fill; once the frames have stopped a moment, they end at once again.
void RevealFramesTest::poolWorkersWaitOutTheFramesAndEndAfterTheLast()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(0); // as the application starts
    // The slide runs on a stepped animation clock: it lands when the test says, not after a while.
    SteppedAnimations animations;
    animations.install();
    const auto land = [&animations] {
        for (int at = 0; at < 1000; at += 16) {
            animations.step(16);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    };
    // The slide's first frame: the change's animations join the clock on the loop's next turn, and
    // move at its next step.
    const auto firstFrame = [&animations] {
        QCoreApplication::processEvents();
        animations.step(16);
    };
    Rig rig(PanelEdge::Bottom);
    QTRY_VERIFY(rig.window->isExposed());
    rig.presentation.setRevealed(true);
    rig.window->updateActiveArea();
    firstFrame();
    QTRY_VERIFY(pool.expiryTimeout() > 0);
    // A worker that ran a task while frames come is still there for the next one.
    QSemaphore done;
    std::atomic<pid_t> worker = 0;
    pool.start([&] {
        worker = gettid();
        done.release();
    });
    QVERIFY(done.tryAcquire(1, 5000));
    QTest::qWait(50);
    QVERIFY(QFileInfo::exists(QStringLiteral("/proc/self/task/%1").arg(worker.load())));
    // The reveal lands and its frames stop; a moment after the last one, the workers end at once again.
    land();
    rig.clock.advance(1s);
    QCOMPARE(pool.expiryTimeout(), 0);
    // The next frames keep them again.
    rig.presentation.setRevealed(false);
    rig.window->updateActiveArea();
    firstFrame();
    QTRY_VERIFY(pool.expiryTimeout() > 0);
    land();
    rig.clock.advance(1s);
    QCOMPARE(pool.expiryTimeout(), 0);
    animations.uninstall();
}

// After each frame of the slide Qt Quick hands the resting pointer to the views again, a walk
// through the whole content at every frame: the home, growing under a pointer that does not move,
// used to learn it was hovered halfway through the slide. The slide holds hover back; once it has
// landed, what the pointer rests on is hovered.
void RevealFramesTest::aRestingPointerIsHoveredOnceTheSlideHasLanded()
{
    SteppedAnimations animations;
    animations.install();
    Rig rig(PanelEdge::Bottom);
    QTRY_VERIFY(rig.window->isExposed());
    QQuickItem* hover = nullptr;
    QTRY_VERIFY((hover = rig.window->rootView()->findChild<QQuickItem*>(QStringLiteral("homeHover"))));
    QTRY_VERIFY(hover->width() > 0 && hover->height() > 0);
    auto* body = rig.window->rootView()->findChild<QObject*>(QStringLiteral("bodyMotion"));
    QVERIFY(body);
    // Inside the landed panel, 60 points above the screen's bottom, above the collapsed bar.
    pointerTo(QPointF(654 + 306, 1080 - 60));
    QTest::qWait(100);

    rig.presentation.setRevealed(true);
    rig.window->updateActiveArea();
    // The pointer enters the window as it starts taking clicks.
    QTest::qWait(200);
    int hoveredFrames = 0, slideFrames = 0;
    for (int at = 0; at < 1500 && body->property("running").toBool(); at += 16) {
        animations.step(16);
        QCoreApplication::processEvents();
        QTest::qWait(5);
        ++slideFrames;
        if (hover->property("containsMouse").toBool() && body->property("running").toBool())
            ++hoveredFrames;
    }
    QVERIFY(slideFrames > 10);
    QVERIFY(!body->property("running").toBool());
    QCOMPARE(hoveredFrames, 0);
    QTRY_VERIFY(hover->property("containsMouse").toBool());
    animations.uninstall();
    pointerTo(QPointF(1900, 10));
}

// At each frame, Qt Quick's software renderer walks everything an item holds once for each of its
// moves, resizes, clips and fades. The body grows at every frame of the slide, and the content it
// used to hold moved with it and back against it: the content block is held by items that keep
// their place and size while only its clip follows the body.
void RevealFramesTest::nothingThatHoldsTheContentMovesDuringTheSlide()
{
    SteppedAnimations animations;
    animations.install();
    Rig rig(PanelEdge::Bottom);
    QTRY_VERIFY(rig.window->isExposed());
    auto* block = rig.window->rootView()->findChild<QQuickItem*>(QStringLiteral("contentBlock"));
    QVERIFY(block);
    QList<std::pair<QQuickItem*, QRectF>> holders;
    for (QQuickItem* up = block->parentItem(); up; up = up->parentItem())
        holders.append({up, QRectF(up->position(), up->size())});
    const QRectF blockStart(block->mapToScene(QPointF()), block->size());
    rig.presentation.setRevealed(true);
    rig.window->updateActiveArea();
    QCoreApplication::processEvents();
    for (int at = 0; at < 800; at += 16) {
        animations.step(16);
        QCoreApplication::processEvents();
        for (const auto& [holder, place] : std::as_const(holders))
            QCOMPARE(QRectF(holder->position(), holder->size()), place);
    }
    // The block itself stays where the landed body shows it.
    QCOMPARE(QRectF(block->mapToScene(QPointF()), block->size()), blockStart);
    animations.uninstall();
}

// The renderer keeps an item's place in single precision, and walks everything an item holds again
// for each frame its place was set anew, even where the place is back where it was. The content
// block is placed from the growing body: it was placed from the body's new size and old place and
// then put back at each frame of the slide, and in double precision it came out a millionth of a
// point apart from one frame to the next where the renderer saw the same place. Each time the whole
// content was walked once more. The block moves once a frame at most, and only where the renderer
// sees it move.
void RevealFramesTest::theContentMovesOnlyWhereTheRendererSeesItMove_data()
{
    framesOfTheSlideAndFadeKeepTheirLook_data();
}

void RevealFramesTest::theContentMovesOnlyWhereTheRendererSeesItMove()
{
    QFETCH(PanelEdge, edge);
    SteppedAnimations animations;
    animations.install();
    Rig rig(edge);
    QTRY_VERIFY(rig.window->isExposed());
    auto* block = rig.window->rootView()->findChild<QQuickItem*>(QStringLiteral("contentBlock"));
    QVERIFY(block);
    QTRY_VERIFY(block->width() > 0);
    QPointF place = block->position();
    int moves = 0;
    int xMoves = 0;
    int yMoves = 0;
    QStringList unseen;
    const auto moved = [&](double was, double now, QChar axis) {
        ++moves;
        if (float(was) == float(now))
            unseen << QStringLiteral("%1 %2 → %3").arg(axis).arg(was, 0, 'f', 9).arg(now, 0, 'f', 9);
    };
    QObject::connect(block, &QQuickItem::xChanged, block, [&] {
        ++xMoves;
        moved(place.x(), block->x(), QLatin1Char('x'));
        place.setX(block->x());
    });
    QObject::connect(block, &QQuickItem::yChanged, block, [&] {
        ++yMoves;
        moved(place.y(), block->y(), QLatin1Char('y'));
        place.setY(block->y());
    });
    int frames = 0;
    QStringList twice;
    for (const bool revealed : {true, false}) {
        rig.presentation.setRevealed(revealed);
        rig.window->updateActiveArea();
        QCoreApplication::processEvents();
        for (int at = 0; at < 800; at += 16) {
            xMoves = yMoves = 0;
            animations.step(16);
            QCoreApplication::processEvents();
            ++frames;
            if (xMoves > 1 || yMoves > 1)
                twice << QStringLiteral("%1 ms %2").arg(at + 16).arg(revealed ? "after the reveal" : "after the dismissal");
        }
    }
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("placed more than once a frame at %1 of %2 frames: %3")
                                             .arg(twice.size())
                                             .arg(frames)
                                             .arg(twice.mid(0, 5).join(QStringLiteral(", ")))));
    QVERIFY2(unseen.isEmpty(), qPrintable(QStringLiteral("%1 of %2 moves the renderer does not see: %3")
                                              .arg(unseen.size())
                                              .arg(moves)
                                              .arg(unseen.mid(0, 5).join(QStringLiteral(", ")))));
    animations.uninstall();
}

QTEST_MAIN(RevealFramesTest)
#include "tst_revealframes.moc"
