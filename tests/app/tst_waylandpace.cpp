// The real application in the test's own process, in a Wayland session on a headless sway of its
// own: the panel pushed out from the bottom edge slides at the pace of the software renderer that
// draws it, as on X11. Its animations stepped at Qt's own 60 a second there, which no display
// paces, so a reveal drew half as many frames again as on X11, each a repaint on the processor.
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPresentation.h"
#include "support/RunningApp.h"
#include "support/WaylandSession.h"

#include <QElapsedTimer>
#include <QTest>

#include <vector>

using namespace zarn;
using namespace zarn::test;

class TestWaylandPace : public QObject {
    Q_OBJECT

public:
    explicit TestWaylandPace(HeadlessSway& sway) : m_sway(sway) {}

private:
    HeadlessSway& m_sway;
    RunningApp m_app;

    // The pointer pushed against the bottom edge until the panel is out and at rest.
    bool pushOpen() { return m_sway.pushAgainstTheBottomEdge() && m_app.settle(15000); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_sway.pointerTo({m_sway.size().width() - 200, 60}));
        QVERIFY(m_app.launch());
    }

    void cleanupTestCase() { m_app.delegate().applicationWillTerminate(); }

    // A busy machine makes frames later and fewer, never more: the count is bounded by one frame
    // every 25 ms across the slide, plus the panel's first and a few for content that comes in on
    // its own. At 60 steps a second the same slide draws one frame every 16.7 ms.
    // Counted on the second reveal: the first builds the panel's views, and draws fewer frames.
    void theSlideDrawsAtTheSoftwarePace()
    {
        QVERIFY(pushOpen());
        QVERIFY(m_sway.pointerTo({m_sway.size().width() - 200, 60}));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().coordinator().state() == RevealState::Hidden, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.delegate().panelController().presentation().isLanding(), 5000);

        std::vector<qint64> frames;
        QElapsedTimer clock;
        clock.start();
        const auto counting = connect(&m_app.panel(), &QQuickWindow::beforeSynchronizing, this,
                                      [&] { frames.push_back(clock.elapsed()); }, Qt::DirectConnection);
        QVERIFY(pushOpen());
        disconnect(counting);
        // A machine this slow (a sanitized build under load) cannot show frames coming too often.
        if (frames.size() < 10)
            QSKIP(qPrintable(QStringLiteral("%1 frames: too few to tell a pace").arg(frames.size())));
        const qint64 span = frames.back() - frames.front();
        QVERIFY2(qint64(frames.size()) <= span / 25 + 5,
                 qPrintable(QStringLiteral("%1 frames in %2 ms").arg(frames.size()).arg(span)));
    }
};

int main(int argc, char** argv)
{
    return runInWaylandSession(argc, argv, [&](HeadlessSway& sway, PrivateSession&) {
        TestWaylandPace test(sway);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_waylandpace.moc"
