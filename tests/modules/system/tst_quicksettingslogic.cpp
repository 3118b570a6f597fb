// The quick settings without a screen: the readers of scripted answers, the trash's folders, size
// and removal on real trees (links never followed), the size and uptime texts, and the controller in
// fake time over a scripted system (the poll cadence, the volume debounce and its pending write,
// read-backs after refused changes, the emptying guard).
#include "FakeSystemBridge.h"
#include "modules/system/SystemController.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zarn;
using namespace zarn::test;
using namespace std::chrono_literals;

// QTest keeps table cells as QVariant, so each optional type used with addColumn and QFETCH below
// has to be declared as a metatype. The macro must stand at global scope, before the first use.
Q_DECLARE_METATYPE(std::optional<zarn::VolumeState>)
Q_DECLARE_METATYPE(std::optional<zarn::BatteryState>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Creates the missing parent folders first, so that a test can name a deep path in one call. A
// failed open is silent: the file is then simply absent, and a later check of the test has to
// notice.
void writeFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'z'));
}

// What a tree takes on disk, as du counts files (blocks of 512 bytes), directories left out.
qint64 blocksOf(const QString& path)
{
    // lstat describes a link itself rather than its target, which is how the trash is expected to
    // be measured. A path that cannot be read counts as 0. For example, a 5000-byte file on a disk
    // with 4096-byte blocks takes 16 units of 512, so 8192.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_blocks) * 512 : 0;
}

// The member order matters: the clock and the bridge must exist before the controller is built
// from them, and the controller is destroyed first. The controller owns the bridge through the
// unique_ptr; the raw pointer only lets a test script and inspect it, and is valid as long as the
// controller is.
struct Controlled {
    ManualClock clock;
    FakeSystemBridge* bridge = new FakeSystemBridge;
    SystemController controller{clock, std::unique_ptr<SystemBridge>(bridge)};
};

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot of the same name ending
// in _data, if there is one. Controller tests build their own Controlled, so no clock, bridge or
// call log is carried from one to the next.
class TestQuickSettingsLogic : public QObject {
    Q_OBJECT

private slots:
    // The expected texts are French ("2,35 Go", "532 octets"), so the default locale is set here
    // instead of being taken from the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    // MARK: - Readers

    void volumeSettings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<VolumeState>>("state");
        QTest::newRow("level and not muted") << "output volume:35, output muted:false" << std::optional(VolumeState{35, false});
        QTest::newRow("muted") << "output volume:35, output muted:true" << std::optional(VolumeState{35, true});
        // Only the exact lower-case word mutes. Another word still gives a valid state, read as
        // not muted.
        QTest::newRow("True is not true") << "output volume:35, output muted:True" << std::optional(VolumeState{35, false});
        // Spaces around the value, a plus sign and the final newline are accepted, then 150 is
        // brought down to 100.
        QTest::newRow("signs and clamping") << "output volume: +150 ,output muted:false\n" << std::optional(VolumeState{100, false});
        QTest::newRow("negative") << "output volume:-5, output muted:false" << std::optional(VolumeState{0, false});
        // Pieces are taken in order and a repeated key replaces the earlier value: 10 becomes 20,
        // while the mute found between them is kept.
        QTest::newRow("later piece wins") << "output volume:10, output muted:true, output volume:20"
                                          << std::optional(VolumeState{20, true});
        // A level that is not a whole number is not rounded. It voids the whole reading, although
        // the mute part could be read.
        QTest::newRow("not an integer") << "output volume:3.5, output muted:false" << std::optional<VolumeState>();
        QTest::newRow("missing value") << "output volume:missing value, output muted:false" << std::optional<VolumeState>();
        // Both parts are required: a level alone, or a mute alone as in the next row, is no state.
        QTest::newRow("no mute") << "output volume:35" << std::optional<VolumeState>();
        QTest::newRow("no volume") << "output muted:false" << std::optional<VolumeState>();
        QTest::newRow("garbage") << ",,:,:x:y," << std::optional<VolumeState>();
    }
    void volumeSettings()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<VolumeState>, state);
        QCOMPARE(SystemBridge::parseVolumeSettings(text), state);
    }

    void wifiDevice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("device");
        // The first Device line belongs to Ethernet, so a reader that took it would answer en0.
        // The device has to come from the block of the Wi-Fi port.
        const QString ethernetFirst = "Hardware Port: Ethernet\nDevice: en0\nEthernet Address: aa\n\n"
                                      "Hardware Port: Wi-Fi\nDevice: en1\nEthernet Address: bb\n";
        QTest::newRow("Wi-Fi after Ethernet") << ethernetFirst << std::optional<QString>("en1");
        QTest::newRow("AirPort") << "Hardware Port: AirPort\n\tDevice:  en2 \n" << std::optional<QString>("en2");
        // An empty line closes the port's block, so the device after it no longer counts as the
        // Wi-Fi's.
        QTest::newRow("empty line before the device") << "Hardware Port: Wi-Fi\n\nDevice: en1\n" << std::optional<QString>();
        // The first Wi-Fi port decides. Its empty device gives no answer, and the search does not
        // go on to en3.
        QTest::newRow("empty device") << "Hardware Port: Wi-Fi\nDevice:\nHardware Port: AirPort\nDevice: en3"
                                      << std::optional<QString>();
        QTest::newRow("no Wi-Fi") << "Hardware Port: Ethernet\nDevice: en0\n" << std::optional<QString>();
    }
    void wifiDevice()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, device);
        QCOMPARE(SystemBridge::parseWifiDevice(text), device);
    }

    void airportPower_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("power");
        QTest::newRow("On") << "Wi-Fi Power (en0): On\n" << std::optional(true);
        // Letter case and surrounding white space, the carriage return included, make no
        // difference.
        QTest::newRow("oFF padded") << "Wi-Fi Power (en0):  oFF \r\n" << std::optional(false);
        // The word is taken after the last colon: "Note: x: on" gives "on", not "x: on".
        QTest::newRow("last colon") << "Note: x: on" << std::optional(true);
        // An unknown word gives no answer rather than off, so the caller can tell "off" from "not
        // understood".
        QTest::newRow("other word") << "Wi-Fi Power (en0): maybe" << std::optional<bool>();
        QTest::newRow("no colon") << "On" << std::optional<bool>();
    }
    void airportPower()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<bool>, power);
        QCOMPARE(SystemBridge::parseAirportPower(text), power);
    }

    void battery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<BatteryState>>("state");
        // This first line holds no percent sign, so the reader has to pass over it to reach the
        // battery's line.
        const QString head = "Now drawing from 'AC Power'\n";
        QTest::newRow("charging") << head + " -InternalBattery-0 (id=1)\t85%; charging; 0:40 remaining"
                                  << std::optional(BatteryState{85, true});
        // "discharging" contains "charging", as does "not charging" in the next row. A plain
        // search for the word would report both as charging.
        QTest::newRow("discharging") << head + " -InternalBattery-0\t85%; discharging; 3:00"
                                     << std::optional(BatteryState{85, false});
        QTest::newRow("not charging") << "x\t60%; AC attached; not charging" << std::optional(BatteryState{60, false});
        // Finishing the charge still counts as charging, whereas "charged" in the next row does
        // not.
        QTest::newRow("finishing") << "x\t99%; Finishing Charge;" << std::optional(BatteryState{99, true});
        QTest::newRow("clamped") << "x\t140%; charged" << std::optional(BatteryState{100, false});
        // The first line has a percent sign but no number before it, so it is skipped and 7 is
        // read from the second.
        QTest::newRow("first qualifying line") << "nothing %\nx 7%; discharging" << std::optional(BatteryState{7, false});
        // The superscript two is a Unicode number but not a decimal digit, so there is no level to
        // read.
        QTest::newRow("not decimal") << "x ²%; charging" << std::optional<BatteryState>();
        // Twenty digits do not fit in 64 bits. The reading is dropped, unlike 140 above, which is
        // a readable number and is clamped.
        QTest::newRow("too long") << "x 99999999999999999999%" << std::optional<BatteryState>();
        QTest::newRow("no percent") << "Now drawing from 'AC Power'" << std::optional<BatteryState>();
    }
    void battery()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<BatteryState>, state);
        QCOMPARE(SystemBridge::parseBattery(text), state);
    }

    // MARK: - Texts

    void trashSizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0 Ko";
        // A negative size is shown like an empty trash.
        QTest::newRow("negative") << qint64(-5) << "0 Ko";
        QTest::newRow("bytes") << qint64(532) << "532 octets";
        // Units are decimal, and below the gigabyte no fraction is shown: 42,400 / 1000 = 42.4
        // becomes 42.
        QTest::newRow("kilobytes") << qint64(42'400) << "42 Ko";
        QTest::newRow("rounded down to 1 MB") << qint64(1'499'999) << "1 Mo";
        QTest::newRow("half rounds up") << qint64(1'500'000) << "2 Mo";
        // In megabytes this would round to 1000, so the text must move up to the next unit and say
        // 1 Go instead of 1000 Mo.
        QTest::newRow("just under a gigabyte") << qint64(999'999'999) << "1 Go";
        QTest::newRow("gigabytes") << qint64(1'000'000'000) << "1 Go";
        // From the gigabyte up, at most two decimals are kept and useless zeros are dropped:
        // 2.3456 gives 2,35, 3.5 gives 3,5, and exactly one gigabyte gives 1.
        QTest::newRow("gigabytes with a fraction") << qint64(2'345'678'901) << "2,35 Go";
        QTest::newRow("terabytes") << qint64(3'500'000'000'000) << "3,5 To";
    }
    void trashSizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(SystemBridge::formatTrashSize(bytes), text);
    }

    void uptimeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << 59.0 << "0 min";
        QTest::newRow("an hour") << 3600.0 << "1 h 0 min";
        // 4000 s is one hour and 400 s, and 400 / 60 = 6.67 is cut to 6 minutes, not rounded.
        QTest::newRow("4000 s") << 4000.0 << "1 h 6 min";
        QTest::newRow("a day") << 86400.0 << "1 j 0 h";
        // From one day on, the text shows days and hours and leaves the minutes out: 200000 - 2 ×
        // 86400 = 27200 s, which is 7 full hours.
        QTest::newRow("200000 s") << 200000.0 << "2 j 7 h";
        // Values that are not a usable duration (not a number, negative, infinite) read as zero.
        // They have to be caught before the conversion to an integer, which is undefined for a
        // value the integer type cannot hold.
        QTest::newRow("not a number") << std::nan("") << "0 min";
        QTest::newRow("negative") << -30.0 << "0 min";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0 min";
        // The duration is held at 2^63 - 1 seconds: 106751991167300 full days leave 55807 s, which
        // is 15 full hours.
        QTest::newRow("beyond 2^63") << 1e30 << "106751991167300 j 15 h";
    }
    void uptimeText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(SystemBridge::formatUptime(seconds), text);
    }

    // MARK: - Trash

    void trashFoldersSkipWhatIsNotTheUsers()
    {
        QTemporaryDir root;
        const uint uid = ::getuid();
        const QString id = QString::number(uid);
        // The mode is set by chmod after the folder is made, because the umask would otherwise
        // trim it. It applies to the last folder of the path only; parents created on the way keep
        // their default mode.
        const auto mk = [&](const QString& relative, mode_t mode = 0700) {
            const QString path = root.filePath(relative);
            QDir().mkpath(path);
            ::chmod(QFile::encodeName(path).constData(), mode);
            return path;
        };
        mk("good/.Trash-" + id);
        // A shared trash counts only with the sticky bit, which keeps users from renaming or
        // removing each other's folders in it. The "notsticky" tree below differs only by that bit
        // and must be refused.
        mk("shared/.Trash", 01777);
        mk("shared/.Trash/" + id);
        mk("notsticky/.Trash", 0777);
        mk("notsticky/.Trash/" + id);
        // Stands for the user's own files. The trash of "planted" is a link to their parent
        // folder, so accepting it would put them within reach of an emptying.
        mk("home/precious");
        QDir().mkpath(root.filePath("planted"));
        QVERIFY(QFile::link(root.filePath("home"), root.filePath("planted/.Trash-" + id)));
        // Here the target is a shared trash that is accepted under its own path, which shows that
        // being a link is reason enough to refuse it.
        mk("linkedshared");
        QVERIFY(QFile::link(root.filePath("shared/.Trash"), root.filePath("linkedshared/.Trash")));
        // The name is right but it belongs to a plain file, so it must not be listed.
        mk("notadir");
        writeFile(root.filePath("notadir/.Trash-" + id), 10);
        mk("empty");

        // "shared/" ends with a slash on purpose: the expected path below has a single one, so the
        // join must not double it.
        const TrashPlaces places{root.filePath("data"),
                                 {root.filePath("good"), root.filePath("shared/"), root.filePath("notsticky"),
                                  root.filePath("planted"), root.filePath("linkedshared"), root.filePath("notadir"),
                                  root.filePath("empty")},
                                 uid};
        const auto pair = [](const QString& trash) { return QStringList{trash + "/files", trash + "/info"}; };
        // The order is part of the result: the data folder's trash first, then the volumes as
        // given. The data folder's trash is listed even though this test never creates it, so
        // callers must cope with absent folders.
        QCOMPARE(SystemBridge::trashFolders(places),
                 pair(root.filePath("data/Trash")) + pair(root.filePath("good/.Trash-" + id))
                     + pair(root.filePath("shared/.Trash/" + id)));
        // A trash owned by someone else is not the user's.
        if (uid == 0) {
            mk("other/.Trash-0");
            QVERIFY(::chown(QFile::encodeName(root.filePath("other/.Trash-0")).constData(), 4242, 4242) == 0);
            // Giving a folder away takes root, hence the condition. The two entries left are the
            // files and info folders of the data folder's own trash.
            QCOMPARE(SystemBridge::trashFolders({root.filePath("data"), {root.filePath("other")}, 0}).size(), 2);
        }
    }

    void measuringAndEmptyingNeverFollowLinks()
    {
        QTemporaryDir root;
        const QString files = root.filePath("Trash/files");
        const QString info = root.filePath("Trash/info");
        writeFile(files + "/a.txt", 5000);
        writeFile(files + "/dossier/b.bin", 70000);
        // A hidden name with a non-ASCII letter: it has to be both counted and removed.
        writeFile(files + "/.cachée", 100);
        writeFile(info + "/a.txt.trashinfo", 60);
        // Outside the trash, and links to it from inside.
        writeFile(root.filePath("home/precious.doc"), 300000);
        QVERIFY(QFile::link(root.filePath("home"), files + "/lien-vers-dossier"));
        QVERIFY(QFile::link(root.filePath("home/precious.doc"), files + "/lien-vers-fichier"));
        // A read-only folder inside the trash.
        writeFile(files + "/verrou/dedans.txt", 10);
        ::chmod(QFile::encodeName(files + "/verrou").constData(), 0500);

        // "absent" is never created. It must add nothing to the size and must not stop the removal
        // of the others.
        const QStringList folders{files, info, root.filePath("absent")};
        // Each link adds only the blocks it takes itself, and the folders "dossier" and "verrou"
        // add nothing, only the files in them.
        const qint64 expected = blocksOf(files + "/a.txt") + blocksOf(files + "/dossier/b.bin")
                                + blocksOf(files + "/.cachée") + blocksOf(info + "/a.txt.trashinfo")
                                + blocksOf(files + "/lien-vers-dossier") + blocksOf(files + "/lien-vers-fichier")
                                + blocksOf(files + "/verrou/dedans.txt");
        QCOMPARE(SystemBridge::trashSize(folders), expected);
        // Makes sure the comparison above means something: the whole sum stays below the size of
        // the outside file, so following a link to it would show.
        QVERIFY(expected < 300000);

        SystemBridge::removeTrashContents(folders);
        // The trash folder itself stays and only its contents go, "verrou" included: its mode 0500
        // has to be lifted first, since entries cannot be removed from a folder without write
        // permission. Hidden and System make the listing show dot files and broken links too.
        QCOMPARE(QDir(files).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{});
        QVERIFY(QDir(info).isEmpty());
        QVERIFY(QFile::exists(root.filePath("home/precious.doc")));
        // The size is checked as well as the existence, so that a target emptied through its link
        // would also be noticed.
        QCOMPARE(QFileInfo(root.filePath("home/precious.doc")).size(), 300000);
        QCOMPARE(SystemBridge::trashSize(folders), 0);
    }

    void aFolderThatIsALinkIsLeftAlone()
    {
        QTemporaryDir root;
        writeFile(root.filePath("home/keep.txt"), 4096);
        QDir().mkpath(root.filePath(".Trash-1000"));
        // Here the link is the very folder handed in, not an entry found inside it, so the
        // starting point of the walk needs the check too.
        QVERIFY(QFile::link(root.filePath("home"), root.filePath(".Trash-1000/files")));
        const QStringList folders{root.filePath(".Trash-1000/files")};
        QCOMPARE(SystemBridge::trashSize(folders), 0);
        SystemBridge::removeTrashContents(folders);
        QVERIFY(QFile::exists(root.filePath("home/keep.txt")));
    }

    // The data folder's trash itself, or a folder in any trash, that is a link leads outside the
    // trash: it is neither measured nor emptied. A data folder that is a link is the user's choice.
    void aTrashThatIsALinkIsLeftAlone_data()
    {
        QTest::addColumn<QString>("link");   // made a link to "home"
        QTest::addColumn<QString>("folder"); // the trash folder then asked for
        // In the first three rows the link is a parent of the folder asked for, and in the last it
        // is the folder itself. Looking only at the last part of the path would miss the first
        // three.
        QTest::newRow("the data folder's trash") << "data/Trash" << "data/Trash/files";
        QTest::newRow("a volume's own trash") << "volume/.Trash-1000" << "volume/.Trash-1000/files";
        QTest::newRow("the user's folder in a shared trash") << "volume/.Trash/1000" << "volume/.Trash/1000/info";
        QTest::newRow("a trash's folder") << "data/Trash/info" << "data/Trash/info";
    }
    void aTrashThatIsALinkIsLeftAlone()
    {
        QFETCH(QString, link);
        QFETCH(QString, folder);
        QTemporaryDir root;
        // "home" gets both a files and an info folder, so that in the rows that go through a link
        // the path leads to a real folder with something to lose.
        writeFile(root.filePath("home/files/keep.txt"), 4096);
        writeFile(root.filePath("home/info/keep.txt"), 4096);
        // Only the parent is created: the link's own name must stay free, or QFile::link fails.
        QDir().mkpath(QFileInfo(root.filePath(link)).path());
        QVERIFY(QFile::link(root.filePath("home"), root.filePath(link)));
        const QStringList folders{root.filePath(folder)};
        QCOMPARE(SystemBridge::trashSize(folders), 0);
        SystemBridge::removeTrashContents(folders);
        QVERIFY(QFile::exists(root.filePath("home/files/keep.txt")));
        QVERIFY(QFile::exists(root.filePath("home/info/keep.txt")));

        // Through a data folder that is a link, the real trash is emptied.
        QTemporaryDir other;
        writeFile(other.filePath("share/Trash/files/old.txt"), 4096);
        QVERIFY(QFile::link(other.filePath("share"), other.filePath("linked-share")));
        const QStringList linked = SystemBridge::trashFolders({other.filePath("linked-share"), {}, 0});
        QVERIFY(SystemBridge::trashSize(linked) >= 4096);
        SystemBridge::removeTrashContents(linked);
        QVERIFY(!QFile::exists(other.filePath("share/Trash/files/old.txt")));
    }

    void unlockingGivesWriteBackBelow()
    {
        QTemporaryDir root;
        writeFile(root.filePath("a/b/c.txt"), 1);
        ::chmod(QFile::encodeName(root.filePath("a/b")).constData(), 0500);
        ::chmod(QFile::encodeName(root.filePath("a")).constData(), 0500);
        // One call on the top folder must reach "a/b" as well, since a folder without write
        // permission blocks the removal of its entries at any depth. It also lets QTemporaryDir
        // clean up afterwards.
        SystemBridge::clearImmutable(root.filePath("a"));
        QVERIFY(QFileInfo(root.filePath("a")).permissions() & QFile::WriteOwner);
        QVERIFY(QFileInfo(root.filePath("a/b")).permissions() & QFile::WriteOwner);
    }

    // MARK: - Controller

    void pollCadence()
    {
        Controlled c;
        c.bridge->device = QStringLiteral("wlan0");
        c.bridge->power = true;
        c.bridge->dark = true;
        c.bridge->cell = BatteryState{76, false};
        c.controller.startPolling();
        // The battery is the last thing asked for in a reading, so once it has been counted the
        // whole list below is complete. The wait runs the event loop meanwhile.
        QTRY_COMPARE(c.bridge->count("battery"), 1);
        // The order matters for the Wi-Fi: its device must be known before its power can be asked
        // for by name.
        QCOMPARE(c.bridge->calls,
                 (QStringList{"isDarkMode", "wifiDevice", "services", "airportPower wlan0", "volumeState", "battery"}));
        QVERIFY(c.controller.isDark());
        QVERIFY(c.controller.hasWifi());
        QVERIFY(c.controller.wifiOn());
        QCOMPARE(c.controller.volume(), 40);
        QCOMPARE(c.controller.battery(), std::optional(BatteryState{76, false}));
        QCOMPARE(c.controller.uptime(), 4000.0);
        QCOMPARE(c.controller.trashSize(), std::optional<qint64>(0));

        // Only the live part repeats, 2 s after each reading ends.
        c.bridge->calls.clear();
        c.clock.advance(1999ms);
        QVERIFY(c.bridge->calls.isEmpty());
        c.clock.advance(1ms);
        QCOMPARE(c.bridge->calls, (QStringList{"volumeState", "battery"}));
        // A battery that is no longer reported clears the shown one; the old 76 % must not linger.
        c.bridge->cell.reset();
        c.clock.advance(2s);
        QCOMPARE(c.controller.battery(), std::nullopt);

        c.controller.stopPolling();
        // Lets whatever is already queued finish before the log is cleared, so that a later entry
        // could only come from a new poll. The 10 s would otherwise hold several readings.
        QCoreApplication::processEvents();
        c.bridge->calls.clear();
        c.clock.advance(10s);
        QVERIFY(c.bridge->calls.isEmpty());
        // A new start reads everything again.
        c.controller.startPolling();
        QTRY_COMPARE(c.bridge->count("battery"), 1);
        QCOMPARE(c.bridge->count("isDarkMode"), 1);
    }

    void aSilentSystemKeepsWhatWasShown()
    {
        Controlled c;
        // Without a sink the bridge has no volume to report, and no Wi-Fi device is scripted
        // either.
        c.bridge->sink.reset();
        c.controller.startPolling();
        QTRY_COMPARE(c.bridge->count("battery"), 1);
        // 50 is the level the controller starts with, and a reading without an answer leaves it
        // alone.
        QCOMPARE(c.controller.volume(), 50);
        QVERIFY(!c.controller.hasWifi());
        // With no device there is nothing to switch: no command is sent, and the tile does not
        // flip even for a moment.
        c.controller.toggleWifi();
        QVERIFY(!c.bridge->calls.join(u' ').contains(QStringLiteral("setAirportPower")));
        QVERIFY(!c.controller.wifiOn());
    }

    void tenMovesWriteTheLastLevelOnce()
    {
        Controlled c;
        for (int level = 1; level <= 10; ++level) {
            c.controller.setVolume(level * 7);
            c.clock.advance(5ms);
        }
        // The shown level follows each move at once; only the write to the system waits.
        QCOMPARE(c.controller.volume(), 70);
        // The last move was already 5 ms ago, so this makes 84 ms and passes the 80 ms delay.
        c.clock.advance(79ms);
        QCOMPARE(c.bridge->count("setVolume 70"), 1);
        QCOMPARE(c.bridge->calls.filter(QStringLiteral("setVolume")).size(), 1);

        // The level is clamped before it is shown and written, so both say 100.
        c.controller.setVolume(250);
        QCOMPARE(c.controller.volume(), 100);
        c.clock.advance(80ms);
        QCOMPARE(c.bridge->calls.last(), QStringLiteral("setVolume 100"));
    }

    void settingAVolumeUnmutesOnlyAboveZero()
    {
        Controlled c;
        c.controller.toggleMute();
        QVERIFY(c.controller.isMuted());
        // Dragging down to zero is not a wish to hear something, so the mute stays; the move to 30
        // lifts it.
        c.controller.setVolume(0);
        QVERIFY(c.controller.isMuted());
        c.controller.setVolume(30);
        QVERIFY(!c.controller.isMuted());
        // No mute of its own is sent for it: the volume write unmutes the output (the desktop
        // layer's test checks that on the real sound server).
        QCOMPARE(c.bridge->calls.filter(QStringLiteral("setMuted")), QStringList{"setMuted 1"});
    }

    void aPollDuringAPendingChangeReadsNothing()
    {
        Controlled c;
        // Held writes stay in flight until the test finishes them, which opens the gap between a
        // write starting and ending.
        c.bridge->holdsVolumeWrites = true;
        c.controller.setVolume(30);
        c.clock.advance(80ms);
        QCOMPARE(c.bridge->heldWrites.inFlight(), 1); // 30 is being written
        c.controller.setVolume(60);                    // waits its own 80 ms
        QVERIFY(c.bridge->heldWrites.finish(0));        // the write of 30 ends
        // The newer change still waits: a poll now must not read 30 back over 60.
        QVERIFY(c.controller.hasPendingVolume());
        c.controller.refreshLive();
        // The poll itself still runs and reads the battery; only the volume is left out.
        QTRY_COMPARE(c.bridge->count("battery"), 1);
        QCOMPARE(c.bridge->count("volumeState"), 0);
        QCOMPARE(c.controller.volume(), 60);
        c.clock.advance(80ms);
        QVERIFY(c.bridge->heldWrites.finish(0));
        QCOMPARE(c.bridge->calls.filter(QStringLiteral("setVolume")), (QStringList{"setVolume 30", "setVolume 60"}));
        // The change counts as pending until its write has ended, not merely until it was sent.
        QVERIFY(!c.controller.hasPendingVolume());
        QCOMPARE(c.bridge->sink->volume, 60);
    }

    void aReadingThatLandsAfterAChangeBeganIsDropped()
    {
        Controlled c;
        c.bridge->holdsVolumeReads = true;
        // This reading starts before the change below, so its answer is already out of date when
        // it lands.
        c.controller.refreshLive();
        QCOMPARE(c.bridge->heldReads.inFlight(), 1);
        c.controller.setVolume(80);
        QVERIFY(c.bridge->heldReads.finish(0)); // the system still says 40
        QCOMPARE(c.controller.volume(), 80);
    }

    void refusedTogglesAreReadBack()
    {
        Controlled c;
        c.bridge->device = QStringLiteral("wlan0");
        c.bridge->power = false;
        c.controller.startPolling();
        QTRY_COMPARE(c.bridge->count("battery"), 1);
        // With polling stopped, the calls and signals checked below come from the toggles alone.
        c.controller.stopPolling();
        c.bridge->refusesChanges = true;

        QSignalSpy dark(&c.controller, &SystemController::isDarkChanged);
        c.controller.toggleDarkMode();
        QCOMPARE(dark.count(), 2); // flipped at once, then the real appearance again
        QVERIFY(!c.controller.isDark());

        QSignalSpy wifi(&c.controller, &SystemController::wifiOnChanged);
        c.controller.toggleWifi();
        // After the refusal the real power is asked for again, and that answer undoes the early
        // flip: one signal for on, one for off.
        QCOMPARE(c.bridge->calls.last(), QStringLiteral("airportPower wlan0"));
        QCOMPARE(wifi.count(), 2);
        QVERIFY(!c.controller.wifiOn());

        c.controller.toggleMute();
        QVERIFY(!c.controller.isMuted());

        // Accepted changes stay.
        c.bridge->refusesChanges = false;
        c.controller.toggleDarkMode();
        c.controller.toggleWifi();
        c.controller.toggleMute();
        QVERIFY(c.controller.isDark());
        QVERIFY(c.controller.wifiOn());
        QVERIFY(c.controller.isMuted());
        c.controller.lockScreen();
        c.controller.showDesktop();
        QCOMPARE(c.bridge->calls.mid(c.bridge->calls.size() - 2), (QStringList{"lockScreen", "showDesktop"}));
    }

    // A tile whose service is missing says why, and a lock or desktop command the system did not
    // carry out says so: it used to be taken and dropped without a word.
    void missingServicesAndFailedCommandsSayWhy()
    {
        Controlled c;
        QCOMPARE(c.controller.wifiReason(), QString()); // nothing is known before the first reading
        // An empty Wi-Fi reason means its service is there, so the reason expected below comes
        // from no device having been found.
        c.bridge->missing = {.wifi = {}, .lock = QStringLiteral("sans logind"), .desktop = QStringLiteral("sans bureau")};
        QSignalSpy reasons(&c.controller, &SystemController::servicesChanged);
        c.controller.startPolling();
        QTRY_COMPARE(c.bridge->count("battery"), 1);
        QCOMPARE(c.controller.lockReason(), QStringLiteral("sans logind"));
        QCOMPARE(c.controller.desktopReason(), QStringLiteral("sans bureau"));
        QCOMPARE(c.controller.wifiReason(), QStringLiteral("Aucun appareil Wi-Fi trouvé."));
        // Several reasons changed in the same reading, yet they are announced together by one
        // signal.
        QCOMPARE(reasons.count(), 1);

        // The network service's own reason comes first; a device found takes the Wi-Fi's away.
        c.bridge->missing.wifi = QStringLiteral("sans NetworkManager");
        // Starting again without stopping first reads the services anew, whereas the 2 s live
        // polls leave them out.
        c.controller.startPolling();
        QTRY_COMPARE(c.controller.wifiReason(), QStringLiteral("sans NetworkManager"));
        c.bridge->missing = {};
        c.bridge->device = QStringLiteral("wlan0");
        c.controller.startPolling();
        QTRY_COMPARE(c.controller.wifiReason(), QString());
        QCOMPARE(c.controller.lockReason(), QString());
        const int changes = reasons.count();
        c.controller.startPolling();
        // The fourth start in this test, hence the fourth reading of the services. Waiting for it
        // makes sure the unchanged signal count is checked after that reading was asked for.
        QTRY_COMPARE(c.bridge->count("services"), 4);
        QCOMPARE(reasons.count(), changes); // nothing changed, nothing said

        QSignalSpy failures(&c.controller, &SystemController::failed);
        c.controller.lockScreen();
        c.controller.showDesktop();
        // Runs the event loop once, so that a failure still queued would be counted before the
        // check for none.
        QTest::qWait(0);
        QCOMPARE(failures.count(), 0);
        c.bridge->missing.desktop = QStringLiteral("sans bureau");
        c.bridge->refusesChanges = true;
        c.controller.lockScreen();
        c.controller.showDesktop();
        QTRY_COMPARE(failures.count(), 2);
        // The signals come in the order of the commands. No lock reason is set any more, so its
        // message is that of the refused command, while the desktop's is the reason of its missing
        // service.
        QCOMPARE(failures.at(0).first().toString(), QStringLiteral("pas verrouillée"));
        QCOMPARE(failures.at(1).first().toString(), QStringLiteral("sans bureau"));
    }

    void emptyingOnceAtATime()
    {
        Controlled c;
        QTemporaryDir root;
        writeFile(root.filePath("Trash/files/x"), 9000);
        c.bridge->folders = {root.filePath("Trash/files")};
        // Keeps the first emptying in flight, so that the second call arrives while it runs and
        // has to be ignored.
        c.bridge->holdsEmptying = true;
        c.controller.emptyTrash();
        c.controller.emptyTrash();
        QVERIFY(c.controller.isEmptying());
        QCOMPARE(c.bridge->count("emptyTrash"), 1);
        QVERIFY(c.bridge->heldEmptying.finish(0));
        // The end of the emptying reaches the controller through the event loop, hence the wait.
        // By then the guard is lifted and the size is back to zero.
        QTRY_VERIFY(c.controller.justEmptied());
        QVERIFY(!c.controller.isEmptying());
        QCOMPARE(c.controller.trashSize(), std::optional<qint64>(0));
        QVERIFY(QDir(root.filePath("Trash/files")).isEmpty());
        // The notice lasts 2 s of the fake clock, checked one millisecond before its end and
        // exactly at it.
        c.clock.advance(1999ms);
        QVERIFY(c.controller.justEmptied());
        c.clock.advance(1ms);
        QVERIFY(!c.controller.justEmptied());
        // Accepted again once done.
        c.controller.emptyTrash();
        QCOMPARE(c.bridge->count("emptyTrash"), 2);
    }
};

// The guiless main creates a QCoreApplication: no display is needed, but there is an event loop,
// which the QTRY checks depend on.
QTEST_GUILESS_MAIN(TestQuickSettingsLogic)

#include "tst_quicksettingslogic.moc"
