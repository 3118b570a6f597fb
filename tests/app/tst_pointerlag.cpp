// The edge trigger on the desktop's own pointer facilities and the private X server, while the
// application falls behind the stream of moves (the work of a reveal or a dismissal in the
// middle of it): far moves keep skipping the round trip to the server; and pushes against the edge
// count at once after the pointer got there by an absolute move of the test extension, as remote
// desktops and VNC servers move it, or by a warp.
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

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>

using namespace zarn;

namespace {

// The test extension's FakeInput request, as a remote desktop sends it: a motion to a place on the
// screen, or a relative one. Written out here: its client library is not among the tests' packages.
xcb_extension_t g_xtest = {"XTEST", 0};

struct FakeInput {
    uint8_t majorOpcode = 0;
    uint8_t minorOpcode = 0;
    uint16_t length = 0;
    uint8_t type = XCB_MOTION_NOTIFY;
    uint8_t detail = 0; // 1: relative
    uint8_t pad0[2] = {};
    uint32_t time = XCB_CURRENT_TIME;
    xcb_window_t root = XCB_NONE;
    uint8_t pad1[8] = {};
    int16_t rootX = 0;
    int16_t rootY = 0;
    uint8_t pad2[7] = {};
    uint8_t deviceId = 0;
};
static_assert(sizeof(FakeInput) == 36);

bool fakeMotion(X11Connection& x11, bool relative, int x, int y)
{
    FakeInput request;
    request.detail = relative ? 1 : 0;
    request.rootX = int16_t(x);
    request.rootY = int16_t(y);
    xcb_protocol_request_t header{.count = 2, .ext = &g_xtest, .opcode = 2, .isvoid = 1};
    iovec parts[4] = {{}, {}, {&request, sizeof request}, {nullptr, 0}};
    const unsigned int sequence = xcb_send_request(x11.get(), XCB_REQUEST_CHECKED, parts + 2, &header);
    xcb_generic_error_t* error = xcb_request_check(x11.get(), xcb_void_cookie_t{sequence});
    free(error);
    return sequence != 0 && !error;
}

class Indicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState) override {}
    void setIndicatorPanelScreen(std::optional<QRectF>) override {}
    void setIndicatorAppeared(bool) override {}
};

// The edge trigger on the desktop's own pointer facilities, in fake time.
struct DesktopTrigger {
    DesktopFacilities desktop;
    AppFacilities facilities = desktop.facilities();
    ManualClock clock;
    test::TestDefaults defaults;
    Indicator indicator;
    EdgeTriggerController trigger{{.clock = clock, .defaults = *defaults, .screens = facilities.screens,
                                   .monitor = facilities.pointerMonitor, .indicator = indicator,
                                   .pointerLocation = facilities.pointerLocation,
                                   .systemLocation = facilities.systemLocation}};

    DesktopTrigger() { trigger.trace = nullptr; }
    X11PointerMonitor* monitor() { return dynamic_cast<X11PointerMonitor*>(&facilities.pointerMonitor); }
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
        DesktopTrigger rig;
        X11PointerMonitor* monitor = rig.monitor();
        if (!monitor || !monitor->isAvailable())
            QSKIP("no XInput 2 on this display");
        X11Connection x11;
        QVERIFY(x11.isValid());
        AppFacilities& facilities = rig.facilities;
        EdgeTriggerController& trigger = rig.trigger;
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

    // Pushes every 8 ms against the bottom edge right after the pointer got there: the first push
    // that reveals. An absolute move of the test extension was once taken as a movement by its
    // place's values, and a warp was not seen at all: both left the estimate far from the edge, the
    // pushes were far moves, checked one in 64, and the 64th revealed, half a second late.
    void pushesAfterAJump_data()
    {
        QTest::addColumn<bool>("warp");
        QTest::newRow("an absolute move") << false;
        QTest::newRow("a warp") << true;
    }
    void pushesAfterAJump()
    {
        QFETCH(bool, warp);
        DesktopTrigger rig;
        X11PointerMonitor* monitor = rig.monitor();
        if (!monitor || !monitor->isAvailable())
            QSKIP("no XInput 2 on this display");
        X11Connection x11;
        QVERIFY(x11.isValid());
        AppFacilities& facilities = rig.facilities;
        EdgeTriggerController& trigger = rig.trigger;
        QVERIFY2(xcb_get_extension_data(x11.get(), &g_xtest) && xcb_get_extension_data(x11.get(), &g_xtest)->present,
                 "the X server has no test extension");
        int events = 0;
        int pushed = 0;
        trigger.onPointerActivity = [&] { ++events; };
        trigger.onPointerPushed = [&](QRectF) { ++pushed; };
        trigger.start();
        const QRectF screen = facilities.screens.mainScreenGeometry();
        const auto handled = [&](int count) {
            return QTest::qWaitFor([&] { return events >= count; }, 5000);
        };
        // In the middle of the screen, where the estimate starts from the server's answer.
        QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(int(screen.width() / 2)),
                                                      QString::number(int(screen.height() / 2))});
        QVERIFY(fakeMotion(x11, true, 3, 0));
        QVERIFY(handled(1));
        // To the bottom edge, then pushes downwards.
        const int edgeX = int(screen.width() / 2), edgeY = int(screen.height()) - 1;
        int before = events;
        if (warp) {
            // The raw moves never report a warp: the pointer rests a little before and after it.
            QTest::qWait(100);
            xcb_warp_pointer(x11.get(), XCB_NONE, x11.root(), 0, 0, 0, 0, int16_t(edgeX), int16_t(edgeY));
            x11.flush();
            QTest::qWait(100);
        } else {
            QVERIFY(fakeMotion(x11, false, edgeX, edgeY));
            QVERIFY(handled(++before));
        }
        int pushes = 0;
        while (pushed == 0 && pushes < 100) {
            QVERIFY(fakeMotion(x11, true, 0, 5));
            ++pushes;
            QVERIFY(handled(before + pushes));
            QTest::qWait(8);
        }
        trigger.stop();
        qInfo("pushes every 8 ms after %s to the bottom edge before one reveals: %d", QTest::currentDataTag(), pushes);
        QCOMPARE(pushed, 1);
        QVERIFY2(pushes <= 3, qPrintable(QString::number(pushes)));
    }
};

QTEST_MAIN(TestPointerLag)
#include "tst_pointerlag.moc"
