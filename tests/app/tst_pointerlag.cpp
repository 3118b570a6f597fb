// The edge trigger on the desktop's own pointer facilities and the private X server, while the
// application falls behind the stream of moves (the work of a reveal or a dismissal in the
// middle of it): far moves keep skipping the round trip to the server.
#include "app/AppFacilities.h"
#include "panel/EdgeTriggerController.h"
#include "platform/X11Connection.h"
#include "platform/X11PointerMonitor.h"
#include "support/TestDefaults.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QThread>

using namespace zarn;

namespace {

class Indicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState) override {}
    void setIndicatorPanelScreen(std::optional<QRectF>) override {}
    void setIndicatorAppeared(bool) override {}
};

} // namespace

class TestPointerLag : public QObject {
    Q_OBJECT
private slots:
    // The check of the moves' places compared the place of a move already past with the
    // pointer's place now: a few moves behind, they differed by more than a point, and the
    // shortcut was switched off for the rest of the session (2,002 round trips for 2,000 moves).
    // Then one warp of the pointer, which the raw moves never report (a window manager warps it on
    // a focus change), switched it off just the same: 977 round trips per 1,000 moves after it.
    void farMovesCostNoRoundTrip_data()
    {
        QTest::addColumn<bool>("warp");
        QTest::newRow("behind the stream") << false;
        QTest::newRow("a warp on the way") << true;
    }
    void farMovesCostNoRoundTrip()
    {
        QFETCH(bool, warp);
        DesktopFacilities desktop;
        AppFacilities facilities = desktop.facilities();
        auto* monitor = dynamic_cast<X11PointerMonitor*>(&facilities.pointerMonitor);
        if (!monitor || !monitor->isAvailable())
            QSKIP("no XInput 2 on this display");
        X11Connection x11;
        QVERIFY(x11.isValid());
        ManualClock clock;
        test::TestDefaults defaults;
        Indicator indicator;
        EdgeTriggerController trigger({.clock = clock, .defaults = *defaults, .screens = facilities.screens,
                                       .monitor = facilities.pointerMonitor, .indicator = indicator,
                                       .pointerLocation = facilities.pointerLocation,
                                       .systemLocation = facilities.systemLocation});
        trigger.trace = nullptr;
        const QRectF screen = facilities.screens.mainScreenGeometry();
        int events = 0;
        trigger.onPointerActivity = [&] {
            ++events;
            if (warp && events == 100) {
                // 100 pixels up and right of the middle: still far from every band.
                xcb_warp_pointer(x11.get(), XCB_NONE, x11.root(), 0, 0, 0, 0, int16_t(screen.width() / 2 + 100),
                                 int16_t(screen.height() / 2 - 100));
                x11.flush();
            } else if (!warp && (events == 100 || events == 400)) {
                // Busy twice on the way, as a reveal and a dismissal are.
                QThread::msleep(150);
            }
        };
        trigger.start();
        QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(int(screen.width() / 2)),
                                                      QString::number(int(screen.height() / 2))});
        QTest::qWait(200);

        // Runs of 20 moves one way and 20 back: far from every band, whatever the screen's size.
        QStringList arguments;
        for (int i = 0; i < 600; ++i)
            arguments << "mousemove_relative" << "--" << QString::number((i / 20) % 2 ? -4 : 4) << "0";
        events = 0;
        const qint64 before = monitor->roundTrips();
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        QElapsedTimer waited;
        waited.start();
        while ((events < 600 || xdotool.state() != QProcess::NotRunning) && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCOMPARE(events, 600);
        QVERIFY(trigger.trustsEventLocation());
        // One check in 64 moves at the most, and none while moves wait.
        QVERIFY2(monitor->roundTrips() - before <= 600 / 64 + 2, qPrintable(QString::number(monitor->roundTrips() - before)));
        trigger.stop();
    }
};

QTEST_MAIN(TestPointerLag)
#include "tst_pointerlag.moc"
