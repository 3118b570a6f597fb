#include "X11Barrier.h"
#include "services/HotKeyCenter.h"

#include <QSignalSpy>
#include <QTest>

// The XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

using namespace zarn;

namespace {

// Records what the centre asks of the platform; refuses the key while `refuse` is set.
class FakeGrab final : public HotKeyGrab {
public:
    void installHandler(std::function<void()> onPress) override
    {
        ++installs;
        handler = std::move(onPress);
    }
    void removeHandler() override { handler = nullptr; }
    bool hasHandler() const override { return bool(handler); }
    bool registerKey() override
    {
        ++registrations;
        held = !refuse;
        return held;
    }
    void unregisterKey() override { held = false; }

    std::function<void()> handler;
    bool refuse = false;
    bool held = false;
    int installs = 0;
    int registrations = 0;
};

} // namespace

class TestHotKeyCenter : public QObject {
    Q_OBJECT
private slots:
    void refusedKeyIsRetriedWithOneHandler()
    {
        FakeGrab grab;
        grab.refuse = true;
        HotKeyCenter center(grab);
        int triggers = 0;
        center.onTrigger = [&] { ++triggers; };

        center.registerHotKey();
        QVERIFY(!center.isRegistered());
        grab.refuse = false;
        center.registerHotKey();
        QVERIFY(center.isRegistered());
        // A second registration after a refusal used to install a second handler, so each press
        // toggled the panel twice.
        QCOMPARE(grab.installs, 1);
        center.registerHotKey(); // held: nothing to do
        QCOMPARE(grab.registrations, 2);

        grab.handler();
        QCOMPARE(triggers, 1);
        center.onTrigger = nullptr;
        grab.handler(); // no callback: nothing happens
        QCOMPARE(triggers, 1);

        center.unregisterHotKey();
        QVERIFY(!center.isRegistered());
        QVERIFY(!grab.held);
        QVERIFY(!grab.hasHandler());
    }

    void altSpaceUnderX11()
    {
        X11Connection connection;
        if (!connection.isValid())
            QSKIP("no X display");
        X11HotKeyGrab grab(connection);
        HotKeyCenter center(grab);
        int triggers = 0;
        center.onTrigger = [&] { ++triggers; };
        QSignalSpy registered(&center, &HotKeyCenter::isRegisteredChanged);

        center.registerHotKey();
        QVERIFY(center.isRegistered());
        QCOMPARE(registered.count(), 1);

        struct Press {
            const char* name;
            QStringList keys;
            int triggers;
        };
        const Press presses[] = {
            {"alt+space", {"key", "alt+space"}, 1},
            {"with caps lock", {"key", "Caps_Lock", "alt+space", "Caps_Lock"}, 1},
            {"with num lock", {"key", "Num_Lock", "alt+space", "Num_Lock"}, 1},
            {"space alone", {"key", "space"}, 0},
            {"ctrl+alt+space", {"key", "ctrl+alt+space"}, 0},
        };
        for (const Press& press : presses) {
            triggers = 0;
            QVERIFY2(test::xdotool(press.keys), press.name);
            test::settle(connection);
            QCOMPARE(triggers, press.triggers);
        }

        // Unregistered, the key reaches no one; registered again, it works once per press.
        center.unregisterHotKey();
        triggers = 0;
        QVERIFY(test::xdotool({"key", "alt+space"}));
        test::settle(connection);
        QCOMPARE(triggers, 0);
        center.registerHotKey();
        QVERIFY(test::xdotool({"key", "alt+space"}));
        test::settle(connection);
        QCOMPARE(triggers, 1);
    }

    // Held down, X repeats the key about every 40 ms after 0.66 s; each repeat toggled the panel,
    // 33 times in 1.3 s. Repeats come as presses alone when the client asked the server to make
    // them detectable, as release-and-press pairs of one instant otherwise.
    void aHeldKeyTriggersOnce_data()
    {
        QTest::addColumn<bool>("detectable");
        QTest::newRow("release and press pairs") << false;
        QTest::newRow("detectable autorepeat") << true;
    }
    void aHeldKeyTriggersOnce()
    {
        QFETCH(bool, detectable);
        X11Connection connection;
        if (!connection.isValid())
            QSKIP("no X display");
        if (detectable) {
            xcb_connection_t* c = connection.get();
            free(xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr));
            auto* flags = xcb_xkb_per_client_flags_reply(c,
                xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                    XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
                nullptr);
            QVERIFY(flags && (flags->value & XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT));
            free(flags);
        }
        X11HotKeyGrab grab(connection);
        HotKeyCenter center(grab);
        int triggers = 0;
        center.onTrigger = [&] { ++triggers; };
        center.registerHotKey();
        QVERIFY(center.isRegistered());

        QVERIFY(test::xdotool({"keydown", "alt+space"}));
        QTest::qWait(2000);
        QVERIFY(test::xdotool({"keyup", "alt+space"}));
        test::settle(connection);
        QCOMPARE(triggers, 1);
        // Released, the next press counts again.
        QVERIFY(test::xdotool({"key", "alt+space"}));
        test::settle(connection);
        QCOMPARE(triggers, 2);
    }

    void keyOwnedByAnotherClient()
    {
        X11Connection other;
        X11Connection ours;
        if (!other.isValid() || !ours.isValid())
            QSKIP("no X display");
        X11HotKeyGrab otherGrab(other);
        QVERIFY(otherGrab.registerKey());

        X11HotKeyGrab grab(ours);
        HotKeyCenter center(grab);
        int triggers = 0;
        center.onTrigger = [&] { ++triggers; };
        center.registerHotKey();
        QVERIFY(!center.isRegistered());

        // Once the other client lets go, registering again takes the key.
        otherGrab.unregisterKey();
        // The release travels on the other connection: wait until the server has handled it.
        test::settle(other);
        center.registerHotKey();
        QVERIFY(center.isRegistered());
        QVERIFY(test::xdotool({"key", "alt+space"}));
        test::settle(ours);
        QCOMPARE(triggers, 1);
    }
};

QTEST_GUILESS_MAIN(TestHotKeyCenter)
#include "tst_hotkeycenter.moc"
