#include "X11Barrier.h"
#include "platform/X11KeystrokeTap.h"
#include "platform/X11PointerMonitor.h"
#include "services/KeystrokeSource.h"

#include <QTest>

using namespace zarn;

namespace {

// A source whose taps are counted instead of installed.
struct Fixture {
    bool allowed = true;
    bool tapCanBeMade = true;
    int arms = 0;
    int disarms = 0;
    std::function<void()> tapHandler;
    KeyboardKeystrokes source{[this] { return allowed; },
                              [this](std::function<void()> handler) -> KeyboardKeystrokes::Disarm {
                                  if (!tapCanBeMade)
                                      return {};
                                  ++arms;
                                  tapHandler = std::move(handler);
                                  return [this] { ++disarms; tapHandler = nullptr; };
                              }};
};

} // namespace

class TestKeystrokeSource : public QObject {
    Q_OBJECT
private slots:
    void startStopAndListening()
    {
        Fixture f;
        int first = 0, second = 0;
        f.source.start([&] { ++first; });
        QVERIFY(f.source.isArmed());
        f.tapHandler();
        QCOMPARE(first, 1);

        // Start twice: the first tap goes before the second is made.
        f.source.start([&] { ++second; });
        QCOMPARE(f.arms, 2);
        QCOMPARE(f.disarms, 1);
        f.tapHandler();
        QCOMPARE(second, 1);
        QCOMPARE(first, 1);

        // Off then on: one tap removed, exactly one new one.
        f.source.setListening(false);
        QVERIFY(!f.source.isArmed());
        f.source.setListening(false);
        f.source.setListening(true);
        f.source.setListening(true);
        QCOMPARE(f.arms, 3);
        QCOMPARE(f.disarms, 2);

        f.source.stop();
        QVERIFY(!f.source.isArmed());
        QCOMPARE(f.disarms, 3);
        // Without a handler, listening can't be switched on.
        f.source.setListening(true);
        QVERIFY(!f.source.isArmed());
    }

    void withoutPermission()
    {
        Fixture f;
        f.allowed = false;
        f.source.start([] {});
        QVERIFY(!f.source.isArmed());
        // Asked to listen, it tries without asking again, and stays unarmed when no tap is made.
        f.tapCanBeMade = false;
        f.source.setListening(true);
        QVERIFY(!f.source.isArmed());
        f.tapCanBeMade = true;
        f.source.setListening(true);
        QVERIFY(f.source.isArmed());
    }

    void rawKeysUnderX11()
    {
        X11Connection probe;
        if (!probe.isValid())
            QSKIP("no X display");
        int presses = 0;
        std::unique_ptr<X11KeystrokeTap> tap = X11KeystrokeTap::create([&] { ++presses; });
        QVERIFY(tap);

        // A pointer monitor on another connection keeps its own selection on the same root window.
        X11PointerMonitor pointer(probe, [] { return QRectF(0, 0, 1920, 1080); });
        int moves = 0;
        pointer.start(PointerEventType::Moved, [&](const PointerEvent&) { ++moves; });

        QVERIFY(test::xdotool({"type", "--delay", "1", "abc"}));
        QVERIFY(test::xdotool({"key", "ctrl+shift+x"}));
        test::settle(tap->connection());
        QCOMPARE(presses, 6); // a, b, c, then ctrl, shift and x: every key-down counts

        QVERIFY(test::xdotool({"mousemove_relative", "5", "5"}));
        test::settle(probe);
        QVERIFY(moves > 0);

        tap->stop();
        QVERIFY(test::xdotool({"key", "a"}));
        test::settle(tap->connection());
        QCOMPARE(presses, 6);
        pointer.stop();
    }

    void theDesktopsOwnTap()
    {
        X11Connection probe;
        if (!probe.isValid())
            QSKIP("no X display");
        KeyboardKeystrokes source;
        int presses = 0;
        source.start([&] {
            // Stopping from inside the handler is safe: the tap goes away after its dispatch.
            if (++presses == 2)
                source.stop();
        });
        QVERIFY(source.isArmed());
        QVERIFY(test::xdotool({"type", "--delay", "1", "xyz"}));
        QTRY_COMPARE(presses, 2);
        QVERIFY(!source.isArmed());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_GUILESS_MAIN(TestKeystrokeSource)
#include "tst_keystrokesource.moc"
