/*
 * Checks how processor temperatures and fan speeds are read from two sources: hwmon text files in
 * a fixture tree, and the keys of an SMC controller behind a fake transport. The first tests drive
 * SmcConnection alone, from decoding bytes to listing keys by prefix; the later ones drive
 * ProcessorThermometer, which tries the sensors first and then the controller. The fake's state is
 * shared with its transport, so a test can change keys, cause failures and count calls after
 * handing the transport over. Much turns on whether a key list is settled, and so outlives
 * reset(), or provisional, and so is dropped by it.
 */
#include "FakeSmc.h"
#include "FixtureTree.h"
#include "modules/system/ProcessorThermometer.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Takes ints so that values such as 0xFF can be written without a narrowing error. Each is cut to
// one byte, so they should lie within 0 to 255.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

// Encodes a signed fixed-point number with 8 fraction bits, high byte first: 42.5 * 256 = 10880 =
// 0x2A80, so 2A 80. The step through qint16 keeps the sign of negative values; the result must
// fit, from -128 to just under 128.
QByteArray sp78(double celsius)
{
    const auto raw = quint16(qint16(celsius * 256));
    return bytes({raw >> 8, raw & 0xFF});
}

// Turns keys into text, so a failed comparison prints readable names. The order is kept and is
// therefore part of what the tests compare.
QStringList names(const QList<SmcConnection::Key>& keys)
{
    QStringList list;
    for (const SmcConnection::Key& key : keys)
        list.append(fourCharString(key.code));
    return list;
}

// Each call to transport() makes a new transport over the same state. The thermometer owns its
// transport, while the test still reaches the keys and counters behind it.
struct Smc {
    std::shared_ptr<FakeSmcState> state = std::make_shared<FakeSmcState>();
    std::unique_ptr<SmcTransport> transport() const
    {
        return std::make_unique<FakeSmcTransport>(state);
    }
};

} // namespace

class TestThermometer : public QObject {
    Q_OBJECT
private slots:
    // The controller connection.

    void decoding_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::optional<double>>("value");

        // 0x2A80 is 10880, and 10880 / 256 = 42.5. In the next row 0xFF80 is -128 as a signed
        // number, hence -0.5.
        QTest::newRow("sp78") << "sp78" << bytes({0x2A, 0x80}) << std::optional(42.5);
        QTest::newRow("sp78 negative") << "sp78" << bytes({0xFF, 0x80}) << std::optional(-0.5);
        // Two fraction bits, unsigned: 0x1F40 is 8000, and 8000 / 4 = 2000.
        QTest::newRow("fpe2") << "fpe2" << bytes({0x1F, 0x40}) << std::optional(2000.0);
        // Type codes have four characters, so the shorter ones are padded with a space that
        // belongs to the name.
        QTest::newRow("ui8") << "ui8 " << bytes({0xFE}) << std::optional(254.0);
        QTest::newRow("ui16") << "ui16" << bytes({0x01, 0x02}) << std::optional(258.0);
        // 0x80000001 has its top bit set. It must come out as a large positive number and not as a
        // negative one.
        QTest::newRow("ui32") << "ui32" << bytes({0x80, 0, 0, 1}) << std::optional(2147483649.0);
        // Floats are stored low byte first, unlike the integer types above: these bytes form
        // 0x42280000, which is 42.0.
        QTest::newRow("flt little-endian")
            << "flt " << bytes({0, 0, 0x28, 0x42}) << std::optional(42.0);
        // Data too short for its type gives no value at all. A zero would pass for a real reading.
        QTest::newRow("flt with two bytes") << "flt " << bytes({0, 0}) << std::optional<double>();
        QTest::newRow("ui16 with one byte") << "ui16" << bytes({1}) << std::optional<double>();
        QTest::newRow("unknown type") << "si16" << bytes({1, 2}) << std::optional<double>();
    }
    void decoding()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, data);
        QFETCH(std::optional<double>, value);
        QCOMPARE(SmcConnection::decode(type, data), value);
    }

    void recordLayoutAndKeyCodes()
    {
        SmcRecord record;
        record.setKey(fourCharCode("TC0P"));
        record.setIndex(7);
        record.setCommand(SmcRecord::kKeyAtIndex);
        // fourCharCode puts the first character in the top byte, so "TC0P" is 54 43 30 50. The
        // record stores that number low byte first, which is why 'P' comes at offset 0 and 'T' at
        // offset 3.
        QCOMPARE(record.bytes[0], quint8('P')); // little-endian in the record
        QCOMPARE(record.bytes[3], quint8('T'));
        // The offsets are part of the layout shared with the controller: the index sits at byte 44
        // and the command at byte 42, where kKeyAtIndex is 8. A field moved in the record would
        // break these checks.
        QCOMPARE(record.bytes[44], quint8(7));
        QCOMPARE(record.bytes[42], quint8(8));
        QCOMPARE(fourCharCode("TC0P"), 0x54433050u);
        QCOMPARE(fourCharString(0x54433050u), u"TC0P"_qs);
    }

    void keyInformationAndReads()
    {
        Smc smc;
        smc.state->set("TC0P", "sp78", sp78(42.5));
        // Both keys exist in the fake, yet keyInfo must report them as not found because of their
        // last member, 0 or 33. TFLT leaves that member empty and is found.
        smc.state->keys.insert(fourCharCode("TZ00"), {"ui8 ", bytes({1}), 0});
        smc.state->keys.insert(fourCharCode("TZ33"), {"ui8 ", bytes({1}), 33});
        smc.state->keys.insert(fourCharCode("TFLT"), {"flt ", bytes({0, 0}), {}});
        SmcConnection connection(smc.transport());

        // Closed: fails without a call.
        QCOMPARE(connection.keyInfo(fourCharCode("TC0P")).error(), SmcConnection::Failure::Failed);
        QCOMPARE(smc.state->calls, 0);

        QVERIFY(connection.open());
        const auto key = connection.keyInfo(fourCharCode("TC0P"));
        // The description carries the code, the length of 2 bytes and the type, which is what
        // read() needs to decode the value.
        QCOMPARE(*key, (SmcConnection::Key{fourCharCode("TC0P"), 2, "sp78"}));
        QCOMPARE(connection.read(*key), std::optional(42.5));
        QCOMPARE(
            connection.keyInfo(fourCharCode("TZ00")).error(), SmcConnection::Failure::NotFound);
        QCOMPARE(
            connection.keyInfo(fourCharCode("TZ33")).error(), SmcConnection::Failure::NotFound);
        QCOMPARE(
            connection.keyInfo(fourCharCode("NONE")).error(), SmcConnection::Failure::NotFound);
        // A "flt " key that reports two bytes has no value.
        QCOMPARE(
            connection.read(*connection.keyInfo(fourCharCode("TFLT"))), std::optional<double>());
        // The key was found a moment ago, but a lookup that breaks is Failed and not NotFound. The
        // thermometer depends on the difference: an absent key is a final answer, a failure is
        // not.
        smc.state->failingInfo.insert(fourCharCode("TC0P"));
        QCOMPARE(connection.keyInfo(fourCharCode("TC0P")).error(), SmcConnection::Failure::Failed);
    }

    void prefixListing_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<int>("limit");
        QTest::addColumn<std::optional<double>>("keyCount");
        QTest::addColumn<std::optional<int>>("indexCalls");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("settled");

        // Empty optionals leave the fake alone: its real key count, and index calls that do not
        // fail.
        const std::optional<double> real;
        const std::optional<int> never;
        QTest::newRow("keys of the prefix and type")
            << QByteArray("Tp") << 96 << real << never << QStringList{"Tp01", "Tp0D"} << true;
        // Stopping at the limit still counts as settled, since the caller got as many keys as it
        // asked for.
        QTest::newRow("limit") << QByteArray("Tp") << 1 << real << never << QStringList{"Tp01"}
                               << true;
        QTest::newRow("prefix past the last key")
            << QByteArray("zz") << 96 << real << never << QStringList{} << true;
        // "Tb" would sort between "Ta0P" and "Te05", so the search ends in the middle of the keys
        // and the scan has to notice that the prefix does not match.
        QTest::newRow("prefix with no key")
            << QByteArray("Tb") << 96 << real << never << QStringList{} << true;
        // A count of 0, like the 100,000 below, is not believed. Nothing is listed, and the result
        // stays unsettled so that it is not taken as proof that there are no keys.
        QTest::newRow("#KEY 0") << QByteArray("Tp") << 96 << std::optional(0.0) << never
                                << QStringList{} << false;
        QTest::newRow("#KEY 100,000") << QByteArray("Tp") << 96 << std::optional(100'000.0) << never
                                      << QStringList{} << false;
        QTest::newRow("failure during the search")
            << QByteArray("Tp") << 96 << real << std::optional(1) << QStringList{} << false;
        // Three index calls go to the search and the fourth finds Tp01; the fifth fails. What was
        // found is returned, but marked as unsettled.
        QTest::newRow("failure during the scan keeps what was found")
            << QByteArray("Tp") << 96 << real << std::optional(4) << QStringList{"Tp01"} << false;
    }
    void prefixListing()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(int, limit);
        QFETCH(std::optional<double>, keyCount);
        QFETCH(std::optional<int>, indexCalls);
        QFETCH(QStringList, keys);
        QFETCH(bool, settled);

        Smc smc;
        for (const char* name : {"FNum", "Ta0P", "Te05", "Tp01", "Tp05", "Tp0D", "Tz00"})
            smc.state->setFloat(name, 40);
        // Replaces the float entry made in the loop. The key keeps its place among the "Tp" keys,
        // and only its type leaves it out of the listing.
        smc.state->set("Tp05", "sp78", sp78(40)); // of another type
        smc.state->keyCountOverride = keyCount;
        // The binary search over 8 keys asks three indexes before the scan starts.
        smc.state->indexCallsBeforeFailure = indexCalls;
        SmcConnection connection(smc.transport());
        QVERIFY(connection.open());
        const SmcConnection::Listing listing = connection.keys(prefix, "flt ", limit);
        QCOMPARE(names(listing.keys), keys);
        QCOMPARE(listing.settled, settled);
    }

    void unsettledInformationDuringTheScan()
    {
        Smc smc;
        for (const char* name : {"Te01", "Te02", "Te03"})
            smc.state->setFloat(name, 40);
        // One key without information does not stop the scan: Te03 is still listed after it. The
        // listing is unsettled, though, because Te02 might have belonged to it.
        smc.state->failingInfo.insert(fourCharCode("Te02"));
        SmcConnection connection(smc.transport());
        connection.open();
        const SmcConnection::Listing listing = connection.keys("Te", "flt ", 96);
        QCOMPARE(names(listing.keys), (QStringList{"Te01", "Te03"}));
        QVERIFY(!listing.settled);
    }

    // The thermometer.

    void sensorsComeFirst()
    {
        FixtureTree tree;
        tree.write("sys/class/hwmon/hwmon0/name", "acpitz\n");
        tree.write("sys/class/hwmon/hwmon0/temp1_input", "99000\n"); // not the processor
        tree.write("sys/class/hwmon/hwmon1/name", "coretemp\n");
        tree.write("sys/class/hwmon/hwmon1/temp1_input", "50000\n");
        tree.write("sys/class/hwmon/hwmon1/temp2_input", "garbage\n");
        tree.write("sys/class/hwmon/hwmon1/temp10_input", "60500\n");
        Smc smc;
        ProcessorThermometer thermometer(false, {}, HwmonSensors(tree.root()), smc.transport());
        // The files hold thousandths of a degree. 50 and 60.5 average 55.25 with a highest of
        // 60.5; the unreadable temp2 is left out of the count, and the jump to temp10 does not end
        // the search.
        QCOMPARE(thermometer.summary(), std::optional(SensorSummary{55.25, 60.5, 2}));
        // The sensors gave an answer, so the controller was not even opened.
        QCOMPARE(smc.state->opens, 0);

        // Out-of-range sensors fall to the controller in the same call.
        tree.write("sys/class/hwmon/hwmon1/temp1_input", "150000\n");
        // 150 degrees and 0 degrees are both out of range, which leaves no usable sensor although
        // the files are still there.
        tree.write("sys/class/hwmon/hwmon1/temp10_input", "0\n");
        smc.state->set("TC0C", "sp78", sp78(47));
        QCOMPARE(thermometer.summary(), std::optional(SensorSummary{47, 47, 1}));
    }

    void chipsWithoutAProcessorAreNotAskedAgain()
    {
        FixtureTree tree;
        tree.write("sys/class/hwmon/hwmon0/name", "nvme\n");
        tree.write("sys/class/hwmon/hwmon0/temp1_input", "40000\n");
        Smc smc;
        smc.state->openable = false;
        ProcessorThermometer thermometer(false, {}, HwmonSensors(tree.root()), smc.transport());
        QCOMPARE(thermometer.summary(), std::optional<SensorSummary>());
        // A processor chip appears only after the first search found chips but no processor. That
        // finding outlives reset(), so the new chip is not noticed and the summary stays empty.
        tree.write("sys/class/hwmon/hwmon1/name", "k10temp\n");
        tree.write("sys/class/hwmon/hwmon1/temp1_input", "40000\n");
        thermometer.reset();
        QCOMPARE(thermometer.summary(), std::optional<SensorSummary>());
    }

    void sensorsAreFoundAgainAfterReset()
    {
        FixtureTree tree;
        tree.write("sys/class/hwmon/hwmon0/name", "k10temp\n");
        tree.write("sys/class/hwmon/hwmon0/temp1_input", "40000\n");
        Smc smc;
        smc.state->openable = false;
        ProcessorThermometer thermometer(false, {}, HwmonSensors(tree.root()), smc.transport());
        QCOMPARE(thermometer.summary()->count, 1);
        // Unlike a search that found no processor, a successful one is repeated after reset(),
        // which is when the second input of the same chip gets counted.
        tree.write("sys/class/hwmon/hwmon0/temp2_input", "42000\n");
        QCOMPARE(thermometer.summary()->count, 1); // remembered until a reset
        thermometer.reset();
        QCOMPARE(thermometer.summary()->count, 2);
    }

    void groupsInOrderAndProvisionalKeys()
    {
        Smc smc;
        // Group 1 exists but is not ready (reads 0); group 2 answers.
        smc.state->set("TC0C", "sp78", sp78(0));
        smc.state->set("TC1C", "sp78", sp78(0));
        smc.state->set("TC0D", "sp78", sp78(55));
        smc.state->set("TC0P", "sp78", sp78(45));
        // The root does not exist, so there are no sensors and each reading has to come from the
        // controller. Many tests below rely on the same path.
        ProcessorThermometer thermometer(false, {}, HwmonSensors("/nonexistent"), smc.transport());
        // Groups are not mixed: the first one with a usable reading supplies the whole summary, so
        // the 45 of TC0P does not count.
        QCOMPARE(thermometer.summary(), std::optional(SensorSummary{55, 55, 1}));
        // A group earlier in the order exists but reads 0. The choice of TC0D is therefore only
        // provisional and may change once that group is ready.
        QVERIFY(!thermometer.processorKeys().settled);
        QCOMPARE(names(*thermometer.processorKeys().provisional), QStringList{"TC0D"});

        // Remembered until the reset; then group 1 is ready and settles.
        const int lookups = smc.state->keyInfoCalls;
        thermometer.summary();
        QCOMPARE(smc.state->keyInfoCalls, lookups);
        thermometer.reset();
        QCOMPARE(smc.state->closes, 1);
        smc.state->set("TC0C", "sp78", sp78(40));
        smc.state->set("TC1C", "sp78", sp78(42));
        // After the reset the first group is tried again and now reads 40 and 42: average 41,
        // highest 42, two keys.
        QCOMPARE(thermometer.summary(), std::optional(SensorSummary{41, 42, 2}));
        QCOMPARE(names(*thermometer.processorKeys().settled), (QStringList{"TC0C", "TC1C"}));
        QVERIFY(!thermometer.processorKeys().provisional);

        // Settled keys survive resets without a new discovery.
        thermometer.reset();
        // Taken after the reset, so the comparison covers the lookups of the summary that follows
        // and nothing else.
        const int settledLookups = smc.state->keyInfoCalls;
        thermometer.summary();
        QCOMPARE(smc.state->keyInfoCalls, settledLookups);
    }

    void noCandidateKeysSettleEmpty()
    {
        Smc smc;
        ProcessorThermometer thermometer(false, {}, HwmonSensors("/nonexistent"), smc.transport());
        QCOMPARE(thermometer.summary(), std::optional<SensorSummary>());
        // The list is settled and empty, which differs from an unset one: each lookup got a clear
        // answer, so there is nothing to ask again.
        QCOMPARE(thermometer.processorKeys().settled, std::optional(QList<SmcConnection::Key>{}));
    }

    void prefixKeysWithExtrasOnAppleProcessors()
    {
        Smc smc;
        smc.state->setFloat("Te05", 40);
        smc.state->setFloat("Tp01", 50);
        smc.state->setFloat("Tf04", 60);
        smc.state->set("Tf09", "sp78", sp78(70)); // extras must be "flt "
        ProcessorThermometer m3(
            true, "Apple M3 Pro", HwmonSensors("/nonexistent"), smc.transport());
        // 40, 50 and 60 average 50. Tf09 stays out because of its type; had it counted, the
        // highest would be 70.
        QCOMPARE(m3.summary(), std::optional(SensorSummary{50, 60, 3}));
        // The extra key comes after the prefix keys and is not sorted in among them, where Tf04
        // would stand before Tp01.
        QCOMPARE(names(*m3.processorKeys().settled), (QStringList{"Te05", "Tp01", "Tf04"}));

        // The same keys under another processor name: Tf04 is not an extra here, so 40 and 50 give
        // 45. Both thermometers read the same fake state through transports of their own.
        ProcessorThermometer m2(true, "Apple M2", HwmonSensors("/nonexistent"), smc.transport());
        QCOMPARE(m2.summary(), std::optional(SensorSummary{45, 50, 2}));
    }

    void fanKeys_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("FNum 12 clamps to 8") << bytes(
            {12}) << QStringList{"F0Ac", "F1Ac", "F2Ac", "F3Ac", "F4Ac", "F5Ac", "F6Ac", "F7Ac"};
        // The empty array is a marker: the test then stores 2.9 as a float. The count is cut down
        // to 2 and not rounded to 3.
        QTest::newRow("FNum 2.9 gives 2") << QByteArray() << QStringList{"F0Ac", "F1Ac"};
    }
    void fanKeys()
    {
        QFETCH(QByteArray, count);
        QFETCH(QStringList, keys);
        Smc smc;
        if (count.isEmpty())
            smc.state->setFloat("FNum", 2.9f);
        else
            smc.state->set("FNum", "ui8 ", count);
        // Ten fans exist, more than either row expects. The number of speeds must therefore follow
        // from FNum and its limit of 8, not from which keys are present.
        for (int i = 0; i < 10; ++i)
            smc.state->set(
                QByteArray("F") + QByteArray::number(i) + "Ac", "fpe2", bytes({0x1F, 0x40}));
        ProcessorThermometer thermometer(false, {}, HwmonSensors("/nonexistent"), smc.transport());
        QCOMPARE(thermometer.fanSpeeds(), QList<double>(keys.size(), 2000.0));
        QCOMPARE(names(*thermometer.fanKeys().settled), keys);
    }

    void fanSpeedsOutOfRangeAreDropped()
    {
        Smc smc;
        smc.state->set("FNum", "ui8 ", bytes({4}));
        smc.state->setFloat("F0Ac", -1);
        smc.state->setFloat("F1Ac", 25'000);
        smc.state->setFloat("F2Ac", 1200);
        smc.state->setFloat("F3Ac", 0);
        ProcessorThermometer thermometer(false, {}, HwmonSensors("/nonexistent"), smc.transport());
        // A negative speed and 25,000 are dropped, but 0 is kept: a fan standing still is a valid
        // reading.
        QCOMPARE(thermometer.fanSpeeds(), (QList<double>{1200, 0}));
    }

    void fanCountFailures()
    {
        Smc smc;
        ProcessorThermometer thermometer(false, {}, HwmonSensors("/nonexistent"), smc.transport());
        // No "FNum": the machine has no fans, for good.
        QCOMPARE(thermometer.fanSpeeds(), QList<double>());
        QCOMPARE(thermometer.fanKeys().settled, std::optional(QList<SmcConnection::Key>{}));

        // Here the lookup of FNum breaks, where above the key was simply absent. The speeds are
        // empty both times, but this empty list is provisional.
        Smc failing;
        failing.state->failingInfo.insert(fourCharCode("FNum"));
        ProcessorThermometer unsure(false, {}, HwmonSensors("/nonexistent"), failing.transport());
        QCOMPARE(unsure.fanSpeeds(), QList<double>());
        QVERIFY(!unsure.fanKeys().settled);
        QCOMPARE(unsure.fanKeys().provisional, std::optional(QList<SmcConnection::Key>{}));
        // The reset forgets the provisional list, so a passing failure does not leave the machine
        // without fans for good.
        unsure.reset();
        QVERIFY(!unsure.fanKeys().provisional);
    }

    void fansFromSensorsWithoutAController()
    {
        FixtureTree tree;
        tree.write("sys/class/hwmon/hwmon0/name", "thinkpad\n");
        tree.write("sys/class/hwmon/hwmon0/fan1_input", "2400\n");
        tree.write("sys/class/hwmon/hwmon0/fan2_input", "25000\n");
        tree.write("sys/class/hwmon/hwmon3/name", "nct6775\n");
        tree.write("sys/class/hwmon/hwmon3/fan1_input", "0\n");
        Smc smc;
        smc.state->openable = false;
        ProcessorThermometer thermometer(false, {}, HwmonSensors(tree.root()), smc.transport());
        // Fans are taken from chips of different names, hwmon0 before hwmon3, and the gap in
        // numbering does no harm. The speeds are used as written, with the same limits as for the
        // controller: 25000 is dropped and 0 stays.
        QCOMPARE(thermometer.fanSpeeds(), (QList<double>{2400, 0}));
    }
};

// Nothing here is drawn, so a main without a GUI is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestThermometer)
#include "tst_thermometer.moc"
