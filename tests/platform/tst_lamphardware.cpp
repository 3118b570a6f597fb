// The lamp's back ends: the keyboard LED lamp over fake keyboards (the report line, the retry gate,
// hot plug, close), the composite and its fallback pulse; the evdev layer over a sysfs folder of
// the test's own whose device nodes are plain files, which receive the real LED events; and a
// uinput keyboard when the machine has /dev/uinput.
#include "platform/Clock.h"
#include "platform/LampHardware.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

using namespace zarn;

namespace {

// Stands in for the kernel's devices. A test plugs and unplugs by editing attached and then
// calling changed, makes a node fail through refusals, and reads what the lamp did from writes.
// The lock guards that record, as the lamp writes from its queue while the test takes the list.
class FakeLedDevices final : public LedDevices {
public:
    QList<Keyboard> keyboards() const override { return attached; }
    std::expected<int, int> open(const QString& node) override
    {
        // A refused node gives back its errno and gets no handle, so openHandles lists just what
        // the lamp really holds.
        if (const auto it = refusals.find(node); it != refusals.end())
            return std::unexpected(it->second);
        ++opens;
        // Numbers are never reused, so a late write to an old handle cannot pass for a write to a
        // keyboard opened since.
        const int handle = nextHandle++;
        openHandles[handle] = node;
        return handle;
    }
    void close(int handle) override { openHandles.erase(handle); }
    void write(int handle, bool on) override
    {
        std::lock_guard guard(lock);
        // A write that comes after its handle was closed is kept under the name "closed" instead
        // of being dropped, so that a test can see the wrong order.
        writes.append({openHandles.contains(handle) ? openHandles[handle] : QStringLiteral("closed"), on});
    }
    void watch(std::function<void()> onChange) override { changed = std::move(onChange); }
    // Cleared here, so whether changed is set also tells if the lamp is watching.
    void unwatch() override { changed = nullptr; }

    QList<QPair<QString, bool>> takeWrites()
    {
        std::lock_guard guard(lock);
        // Leaves an empty list behind: each call returns only the writes since the last one.
        return std::exchange(writes, {});
    }

    QList<Keyboard> attached;
    std::map<QString, int> refusals;
    std::map<int, QString> openHandles;
    std::function<void()> changed;
    int nextHandle = 10;
    int opens = 0;
    std::mutex lock;
    QList<QPair<QString, bool>> writes;
};

// The members' order matters: they are destroyed from the last to the first, so the lamp goes
// before the clock, devices and log it refers to.
struct Rig {
    ManualClock clock;
    FakeLedDevices devices;
    InputAccess access = InputAccess::Granted;
    QStringList log;
    std::unique_ptr<KeyboardLEDLamp> lamp;
    // Apart from construction because the lamp scans as it is made: a test sets the keyboards,
    // access and refusals first, then calls this.
    void make()
    {
        lamp = std::make_unique<KeyboardLEDLamp>(KeyboardLEDLamp::Dependencies{
            .clock = clock,
            .devices = devices,
            .checkAccess = [this] { return access; },
            .log = [this](const QString& line) { log << line; },
        });
    }
};

const QString kOne = QStringLiteral("/dev/input/event3");
const QString kTwo = QStringLiteral("/dev/input/event7");

} // namespace

class TestLampHardware : public QObject {
    Q_OBJECT

private slots:
    void theReportLine_data()
    {
        QTest::addColumn<QList<LedDevices::Keyboard>>("keyboards");
        QTest::addColumn<InputAccess>("access");
        // The errno that each keyboard's open fails with, or 0 to let them open. The report shows
        // it as eight hexadecimal digits for each failed node: EACCES is 13, hence 0x0000000d, and
        // ENODEV is 19, hence 0x00000013.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("hasLED");
        QTest::addColumn<bool>("refused");
        using K = LedDevices::Keyboard;
        QTest::newRow("one keyboard, granted")
            << QList<K>{{kOne, true}} << InputAccess::Granted << 0
            << "LED : Surveillance de l'entrée accordée : 1/1 clavier(s) ouverts, 1 témoin(s)" << true << false;
        // Without access the keyboard is still counted but not opened, hence 0/1, and as no open
        // was tried there is no error to list.
        QTest::newRow("denied: nothing opened")
            << QList<K>{{kOne, true}} << InputAccess::Denied << 0
            << "LED : Surveillance de l'entrée refusée : 0/1 clavier(s) ouverts, 0 témoin(s)" << false << false;
        QTest::newRow("never asked")
            << QList<K>{{kOne, true}} << InputAccess::Unknown << 0
            << "LED : Surveillance de l'entrée jamais demandée : 0/1 clavier(s) ouverts, 0 témoin(s)" << false << false;
        // Opened and counted all the same, 1/1, but without a Caps Lock LED it gives the lamp
        // nothing to light.
        QTest::newRow("no Caps Lock LED")
            << QList<K>{{kOne, false}} << InputAccess::Granted << 0
            << "LED : Surveillance de l'entrée accordée : 1/1 clavier(s) ouverts, 0 témoin(s)" << false << false;
        // Not in the group "input": refused, which the page shows with the reason.
        QTest::newRow("opens refused")
            << QList<K>{{kOne, true}, {kTwo, true}} << InputAccess::Granted << EACCES
            << "LED : Surveillance de l'entrée accordée : 0/2 clavier(s) ouverts, 0 témoin(s), refus 0x0000000d,0x0000000d"
            << false << true;
        QTest::newRow("opens not permitted")
            << QList<K>{{kOne, true}} << InputAccess::Granted << EPERM
            << "LED : Surveillance de l'entrée accordée : 0/1 clavier(s) ouverts, 0 témoin(s), refus 0x00000001"
            << false << true;
        // A failure that is no permission problem is not reported as one.
        QTest::newRow("opens failing otherwise")
            << QList<K>{{kOne, true}} << InputAccess::Granted << ENODEV
            << "LED : Surveillance de l'entrée accordée : 0/1 clavier(s) ouverts, 0 témoin(s), refus 0x00000013"
            << false << false;
    }
    void theReportLine()
    {
        QFETCH(QList<LedDevices::Keyboard>, keyboards);
        QFETCH(InputAccess, access);
        QFETCH(int, refusal);
        Rig rig;
        rig.devices.attached = keyboards;
        rig.access = access;
        if (refusal)
            for (const auto& k : keyboards)
                rig.devices.refusals[k.node] = refusal;
        rig.make();
        // value(0) gives an empty string if nothing was logged, so the row fails in the comparison
        // instead of stopping on a bad index.
        QTEST(rig.log.value(0), "report");
        QCOMPARE(rig.log.size(), 1);
        QTEST(rig.lamp->hasLED(), "hasLED");
        QCOMPARE(rig.lamp->isAvailable(), rig.lamp->hasLED());
        QTEST(rig.lamp->isRefused(), "refused");
        // The reason speaks of "input" exactly when the lamp is refused; in the other rows it must
        // not send the user after a permission.
        QCOMPARE(rig.lamp->reason().contains(u"input"), rig.lamp->isRefused());
        // An unchanged situation is not logged again.
        rig.lamp->rescan();
        QCOMPARE(rig.log.size(), 1);
    }

    void lightingWritesEveryLEDOnTheQueue()
    {
        Rig rig;
        // The middle keyboard has no Caps Lock LED, so it must be missing from the writes expected
        // below.
        rig.devices.attached = {{kOne, true}, {kTwo, false}, {QStringLiteral("/dev/input/event9"), true}};
        rig.make();
        rig.lamp->setLit(true);
        rig.lamp->setLit(false);
        // setLit only queues its writes; without this wait the list could be taken before they are
        // made.
        rig.lamp->drain();
        // Both LEDs are lit before either is darkened: the queue keeps the order of the calls.
        const QList<QPair<QString, bool>> expected{
            {kOne, true}, {QStringLiteral("/dev/input/event9"), true},
            {kOne, false}, {QStringLiteral("/dev/input/event9"), false}};
        QCOMPARE(rig.devices.takeWrites(), expected);
    }

    void hotPlugOpensAndDrops()
    {
        Rig rig;
        rig.make();
        QVERIFY(!rig.lamp->hasLED());
        // The lamp watches for changes even when it found no keyboard, or the first one plugged in
        // later would go unseen.
        QVERIFY(rig.devices.changed);
        rig.devices.attached = {{kOne, true}};
        rig.devices.changed();
        QVERIFY(rig.lamp->hasLED());
        // Not drained on purpose: this write may still be waiting in the queue when the keyboard
        // goes.
        rig.lamp->setLit(true);
        // Unplugged: its writes are done before its handle is closed, and it leaves the targets.
        rig.devices.attached.clear();
        rig.devices.changed();
        QVERIFY(!rig.lamp->hasLED());
        QVERIFY(rig.devices.openHandles.empty());
        for (const auto& write : rig.devices.takeWrites())
            QCOMPARE(write.first, kOne); // never to a closed handle
        rig.lamp->setLit(true);
        rig.lamp->drain();
        QVERIFY(rig.devices.takeWrites().isEmpty());
        // Back again.
        rig.devices.attached = {{kOne, true}};
        rig.devices.changed();
        QVERIFY(rig.lamp->hasLED());
        QCOMPARE(rig.log.last(), QStringLiteral("LED : Surveillance de l'entrée accordée : 1/1 clavier(s) ouverts, 1 témoin(s)"));
    }

    void retryPassesOnceASecond()
    {
        Rig rig;
        rig.make();
        // Making the lamp logs its first scan but does not use up the retry gate: the first retry
        // below passes though the clock has not moved.
        const int scans = rig.log.size();
        rig.devices.attached = {{kOne, true}};
        // A line is logged only when the situation changes, so the refusal is what makes this scan
        // visible in the log.
        rig.devices.refusals[kOne] = EACCES;
        rig.lamp->retry(); // passes: the first
        QCOMPARE(rig.log.size(), scans + 1);
        // From here the keyboard would open if scanned, so only the gate can keep the LED away in
        // the next retry.
        rig.devices.refusals.clear();
        rig.clock.advance(500ms);
        rig.lamp->retry(); // 0.5 s later: gated
        QVERIFY(!rig.lamp->hasLED());
        // Makes exactly 1000 ms since the retry that passed: the limit itself is already enough.
        rig.clock.advance(500ms);
        rig.lamp->retry(); // 1 s after the first: passes
        QVERIFY(rig.lamp->hasLED());
    }

    void noteAccessOpensOnceGranted()
    {
        Rig rig;
        rig.access = InputAccess::Denied;
        rig.devices.attached = {{kOne, true}};
        rig.make();
        QVERIFY(!rig.lamp->hasLED());
        rig.lamp->retry();
        QVERIFY(!rig.lamp->hasLED()); // still denied
        // The value handed over is what counts, as rig.access still says Denied. The clock has not
        // moved since the retry above either, so the gate does not hold this back.
        rig.lamp->noteAccess(InputAccess::Granted);
        QVERIFY(rig.lamp->hasLED());
    }

    void closeThenLightingTheCompositeReopens()
    {
        int pulses = 0;
        ManualClock clock;
        FakeLedDevices devices;
        devices.attached = {{kOne, true}};
        auto keyboards = std::make_unique<KeyboardLEDLamp>(KeyboardLEDLamp::Dependencies{
            .clock = clock, .devices = devices, .checkAccess = [] { return InputAccess::Granted; },
            .log = [](const QString&) {}});
        // The composite takes ownership on the next line; this pointer stays usable as long as the
        // composite lives, and lets the test drain the queue and look at the LED lamp alone.
        KeyboardLEDLamp* primary = keyboards.get();
        CompositeLamp lamp(std::move(keyboards), std::make_unique<NotchLamp>([&pulses] { ++pulses; }));
        QVERIFY(lamp.hasLED());
        lamp.setLit(true);
        lamp.close(); // waits for its darkening
        // No drain is needed here: close has already waited, and the dark write came before the
        // handle was closed.
        QCOMPARE(devices.takeWrites(), (QList<QPair<QString, bool>>{{kOne, true}, {kOne, false}}));
        QVERIFY(devices.openHandles.empty());
        QVERIFY(!primary->isOpen());
        QVERIFY(!lamp.hasLED());
        QVERIFY(lamp.isAvailable()); // the edge can still pulse
        lamp.setLit(true); // the retry reopens and lights the LED, no pulse
        primary->drain();
        QCOMPARE(devices.takeWrites(), (QList<QPair<QString, bool>>{{kOne, true}}));
        QCOMPARE(pulses, 0);
        // Unplugged: the edge pulses instead; darkening the edge is nothing.
        devices.attached.clear();
        devices.changed();
        // The lighting that reopened the LED used the gate at time 0; a second later a retry may
        // pass again, finds no keyboard, and the edge pulses.
        clock.advance(1s);
        lamp.setLit(true);
        lamp.setLit(false);
        QCOMPARE(pulses, 1);
        // Within a second of the last retry, lighting does not rescan.
        devices.attached = {{kOne, true}};
        // changed is not called, so only a rescan could find the keyboard that is back. The last
        // retry was at this same clock time, so none is made and the edge pulses a second time.
        lamp.setLit(true);
        QCOMPARE(pulses, 2);
    }

    void capabilityBitmaps_data()
    {
        QTest::addColumn<QByteArray>("bitmap");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("set");
        // A laptop keyboard's key bitmap: KEY_Q (16), KEY_A (30) and KEY_Z (44) in the last word.
        QTest::newRow("letters") << QByteArray("402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n") << 30 << true;
        // The last digit, e, is 1110 in binary, so bit 0 is clear while bits 1 to 3 are set.
        QTest::newRow("escape") << QByteArray("402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe") << 0 << false;
        // Words are hexadecimal, 64 bits each, with the highest first: bit 64 is bit 0 of the
        // second word from the right, here 1.
        QTest::newRow("a higher word") << QByteArray("1 0") << 64 << true;
        // Bit 200 would be in the fourth word from the right (200 / 64 = 3), and there is only
        // one: absent words count as zero.
        QTest::newRow("beyond the words") << QByteArray("ff") << 200 << false;
        // LED_CAPSL is bit 1: 7 is 111 in binary and has it, while 1 in the next row has bit 0
        // alone.
        QTest::newRow("Caps Lock LED") << QByteArray("7") << LED_CAPSL << true;
        QTest::newRow("num lock only") << QByteArray("1") << LED_CAPSL << false;
        QTest::newRow("garbage") << QByteArray("zz") << 1 << false;
        QTest::newRow("empty") << QByteArray() << 1 << false;
    }
    void capabilityBitmaps()
    {
        QFETCH(QByteArray, bitmap);
        QFETCH(int, bit);
        QTEST(EvdevLedDevices::hasCapability(bitmap, bit), "set");
    }

    // The evdev layer over a folder of the test's own: device nodes are plain files, so what the
    // lamp writes is read back as input events.
    void evdevWritesLEDEventsToTheNodes()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString sys = root.filePath(QStringLiteral("sys")), dev = root.filePath(QStringLiteral("dev"));
        // Lays out one device as sysfs does, with its capabilities under sys and its node under
        // dev. The node is written last, so that by the time it appears the files describing it
        // are complete.
        const auto addDevice = [&](const QString& name, const QByteArray& keys, const QByteArray& leds) {
            QDir().mkpath(sys + QLatin1Char('/') + name + QStringLiteral("/device/capabilities"));
            const auto put = [](const QString& path, const QByteArray& data) {
                QFile file(path);
                // Inside this lambda a failure is recorded but returns from put alone; the test
                // itself goes on.
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(data);
            };
            put(sys + QLatin1Char('/') + name + QStringLiteral("/device/capabilities/key"), keys);
            put(sys + QLatin1Char('/') + name + QStringLiteral("/device/capabilities/led"), leds);
            put(dev + QLatin1Char('/') + name, {});
        };
        // put creates files but no folders, so dev must exist before the first device is added.
        QDir().mkpath(dev);
        const QByteArray letters("402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n");
        addDevice(QStringLiteral("event10"), letters, "7\n");          // a keyboard with Caps Lock
        addDevice(QStringLiteral("event2"), letters, "0\n");           // a keyboard without LEDs
        // 0x70000 is bits 16 to 18 of the fifth word from the right, so 4 * 64 + 16 = 272 up to
        // 274: the left, right and middle buttons. It has no letter keys and must not be listed as
        // a keyboard.
        addDevice(QStringLiteral("event4"), "70000 0 0 0 0\n", "0\n"); // a mouse's buttons
        EvdevLedDevices devices(sys, dev);
        const auto keyboards = devices.keyboards();
        // Ordered by number: sorted as text, event10 would come before event2.
        QCOMPARE(keyboards, (QList<LedDevices::Keyboard>{{dev + QStringLiteral("/event2"), false},
                                                         {dev + QStringLiteral("/event10"), true}}));
        ManualClock clock;
        QStringList log;
        KeyboardLEDLamp lamp({.clock = clock, .devices = devices, .checkAccess = [] { return InputAccess::Granted; },
                              .log = [&log](const QString& line) { log << line; }});
        QCOMPARE(log.value(0), QStringLiteral("LED : Surveillance de l'entrée accordée : 2/2 clavier(s) ouverts, 1 témoin(s)"));
        lamp.setLit(true);
        lamp.setLit(false);
        lamp.drain();
        QFile node(dev + QStringLiteral("/event10"));
        QVERIFY(node.open(QIODevice::ReadOnly));
        const QByteArray bytes = node.readAll();
        // Each change of the lamp writes two events, the LED's and the EV_SYN that ends the
        // report, so lighting and darkening make four.
        QCOMPARE(bytes.size(), qsizetype(4 * sizeof(input_event)));
        const auto* events = reinterpret_cast<const input_event*>(bytes.constData());
        QCOMPARE(events[0].type, EV_LED);
        QCOMPARE(events[0].code, LED_CAPSL);
        QCOMPARE(events[0].value, 1);
        QCOMPARE(events[1].type, EV_SYN);
        QCOMPARE(events[2].value, 0);
        QCOMPARE(QFile(dev + QStringLiteral("/event2")).size(), 0); // no LED, nothing written

        // A new keyboard appears: the inotify watch rescans.
        addDevice(QStringLiteral("event11"), letters, "2\n");
        // The waiting form is needed because it runs the event loop, through which the notice of
        // the new node arrives.
        QTRY_COMPARE(log.last(), QStringLiteral("LED : Surveillance de l'entrée accordée : 3/3 clavier(s) ouverts, 2 témoin(s)"));
        // A node that cannot be opened for writing is reported with its error number.
        QFile::remove(dev + QStringLiteral("/event11"));
        // A folder in the node's place fails to open for writing with EISDIR even for root, whom
        // file permissions would not stop.
        QDir().mkpath(dev + QStringLiteral("/event11"));
        // Drops the handles, so that the retry has to open each node again; the one on the removed
        // event11 would otherwise still be good.
        lamp.close();
        clock.advance(1s);
        lamp.retry();
        QCOMPARE(log.last(), QStringLiteral("LED : Surveillance de l'entrée accordée : 2/3 clavier(s) ouverts, 1 témoin(s), "
                                            "refus 0x%1").arg(EISDIR, 8, 16, QLatin1Char('0')));
    }

    // A real keyboard made through uinput, with a Caps Lock LED: the lamp finds it in sysfs, opens
    // its node and the keyboard receives the LED events. Needs /dev/uinput and root.
    void aUinputKeyboardReceivesTheLED()
    {
        // Opened for reading too, as the LED events sent to the keyboard are read back from this
        // descriptor; non-blocking, so that a read with nothing waiting returns instead of hanging
        // the test.
        const int fd = ::open("/dev/uinput", O_RDWR | O_NONBLOCK);
        if (fd < 0)
            QSKIP("no writable /dev/uinput here");
        // Runs however the test ends, since a failed check returns early. The lamp is declared
        // later and is therefore destroyed before the device goes.
        const auto done = qScopeGuard([fd] {
            ioctl(fd, UI_DEV_DESTROY);
            ::close(fd);
        });
        // The event types, keys and LED have to be declared before UI_DEV_CREATE, which fixes what
        // the device can do.
        ioctl(fd, UI_SET_EVBIT, EV_KEY);
        ioctl(fd, UI_SET_EVBIT, EV_LED);
        for (int key : {KEY_Q, KEY_A, KEY_Z})
            ioctl(fd, UI_SET_KEYBIT, key);
        ioctl(fd, UI_SET_LEDBIT, LED_CAPSL);
        uinput_setup setup{};
        setup.id.bustype = BUS_USB;
        std::strcpy(setup.name, "zarn lamp test keyboard");
        QCOMPARE(ioctl(fd, UI_DEV_SETUP, &setup), 0);
        QCOMPARE(ioctl(fd, UI_DEV_CREATE), 0);
        char sysname[64] = {};
        QVERIFY(ioctl(fd, UI_GET_SYSNAME(sizeof sysname), sysname) >= 0);
        ManualClock clock;
        EvdevLedDevices devices;
        // Polled, because the new device's entries may take a moment to appear after the create
        // call returns.
        QTRY_VERIFY(std::ranges::any_of(devices.keyboards(), [](const auto& k) { return k.hasCapsLock; }));
        KeyboardLEDLamp lamp({.clock = clock, .devices = devices, .checkAccess = [] { return InputAccess::Granted; },
                              .log = [](const QString&) {}});
        QVERIFY(lamp.hasLED());
        lamp.setLit(true);
        lamp.drain();
        // Kept outside the lambda, which runs again at each try: an event seen in one pass has
        // been consumed and would not come back in the next.
        bool lit = false;
        QTRY_VERIFY([&] {
            input_event event{};
            // Reads until a whole event is no longer there, so the EV_SYN events and others in
            // between are passed over.
            while (::read(fd, &event, sizeof event) == sizeof event)
                if (event.type == EV_LED && event.code == LED_CAPSL && event.value == 1)
                    lit = true;
            return lit;
        }());
        lamp.close();
    }
};

QTEST_GUILESS_MAIN(TestLampHardware)
#include "tst_lamphardware.moc"
