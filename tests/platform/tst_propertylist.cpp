/*
 * Checks the property list writer and reader against each other, against other implementations and
 * against damaged input. One sample value covers the kinds and sizes where the encoding changes;
 * it is written as binary, then read back by our own reader, described by Python, or rewritten by
 * another tool and read again. Since other tools may reorder keys or widen reals, those
 * comparisons go through widened and sameContent instead of plain equality. Craft assembles binary
 * files byte by byte, so that one part at a time can be made wrong.
 */
#include "platform/PropertyList.h"

#include "support/PlistOracles.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <limits>

using namespace zarn;
using namespace zarn::plist;
namespace oracles = zarn::test::plistOracles;

// Lets a route be the type of a test data column.
Q_DECLARE_METATYPE(zarn::test::plistOracles::Route)

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

Value dict(std::vector<Entry> entries) { return Value(Dictionary(std::move(entries))); }

// One of every kind, with counts on both sides of 15 (where the count moves out of the marker)
// and integers on both sides of each width.
Value sample()
{
    // The order matters: plistlibReadsWhatWeWrite looks up 4294967296, -1, the minimum and the
    // maximum by their positions 8 to 11, and expects 12 elements in all.
    Array integers;
    for (qint64 n : {qint64(0), qint64(14), qint64(15), qint64(255), qint64(256), qint64(65535), qint64(65536),
                     qint64(4294967295), qint64(4294967296), qint64(-1), std::numeric_limits<qint64>::min(),
                     std::numeric_limits<qint64>::max()})
        integers.emplace_back(n);
    Array many;
    for (int i = 0; i < 300; ++i) // more than 255 objects: two-byte references
        many.emplace_back(float(i) / 7);
    // Sixteen keys, key00 to key15, is one more than 15, so the dictionary's count has to be
    // stored after its marker.
    std::vector<Entry> wide;
    for (int i = 0; i < 16; ++i)
        wide.push_back({QStringLiteral("key%1").arg(i, 2, 10, QLatin1Char('0')), Value(i % 2 == 0)});
    // Adding, removing or changing an entry here may need a matching change in
    // plistlibReadsWhatWeWrite, which checks many of them by key. Dates are seconds from the start
    // of 2001, so -86400 is one day before it.
    return dict({
        {s("format"), Value(2)},
        {s("integers"), Value(integers)},
        {s("float"), Value(0.1f)},
        {s("double"), Value(0.1)},
        {s("date"), Value(Date{786000000})},
        {s("before 2001"), Value(Date{-86400})},
        {s("ascii"), Value(s("Mon visage"))},
        {s("accents and emoji"), Value(s("Léa 👩‍👩‍👧 ß"))},
        {s("empty text"), Value(QString())},
        {s("long text"), Value(s("a text longer than fifteen characters"))},
        {s("data"), Value(QByteArray("\x00\x01\x02 twenty bytes......", 23))},
        {s("empty array"), Value(Array())},
        {s("empty dictionary"), dict({})},
        {s("wide"), dict(std::move(wide))},
        {s("many reals"), Value(std::move(many))},
        {s("Format"), Value(true)}, // keys are case-sensitive
    });
}

// The value as another reader gives it back: every real as a double.
Value widened(const Value& value)
{
    // The float's exact value is kept: 0.1f becomes double(0.1f), which differs from the double
    // 0.1.
    if (const auto* f = value.as<float>())
        return Value(double(*f));
    // Containers are rebuilt element by element, because a float may sit at any depth.
    if (const auto* array = value.as<Array>()) {
        Array out;
        for (const Value& element : *array)
            out.push_back(widened(element));
        return Value(std::move(out));
    }
    if (const auto* dictionary = value.as<Dictionary>()) {
        Dictionary out;
        for (const Entry& entry : *dictionary)
            out.push_back({entry.key, widened(entry.value)});
        return Value(std::move(out));
    }
    return value;
}

// Dictionaries compared without regard to key order, which other writers need not keep.
bool sameContent(const Value& a, const Value& b)
{
    // Equal sizes and each key of the first found in the second are enough, as long as keys are
    // not repeated within a dictionary.
    const auto* da = a.as<Dictionary>();
    const auto* db = b.as<Dictionary>();
    if (da && db) {
        if (da->size() != db->size())
            return false;
        return std::all_of(da->begin(), da->end(), [&](const Entry& entry) {
            const Value* other = b.find(entry.key);
            return other && sameContent(entry.value, *other);
        });
    }
    // Arrays keep their order, but their elements are compared by this function again, as they may
    // hold dictionaries with reordered keys.
    const auto* aa = a.as<Array>();
    const auto* ab = b.as<Array>();
    if (aa && ab) {
        if (aa->size() != ab->size())
            return false;
        for (size_t i = 0; i < aa->size(); ++i) {
            if (!sameContent((*aa)[i], (*ab)[i]))
                return false;
        }
        return true;
    }
    // Reached by plain values and by two values of different kinds, such as an array against a
    // dictionary.
    return a == b;
}

// A binary property list made by hand: the objects (marker and content, with references of
// refSize bytes), then the offset table and the trailer, each part overridable.
struct Craft {
    // An object's position in this list is the number by which references and top name it.
    QList<QByteArray> objects;
    // Goes into the trailer only. The references inside the objects are the caller's bytes and
    // must be written in this width for a well-formed file.
    int refSize = 1;
    // Used both for the width of the offset table's entries and for the trailer.
    int offsetSize = 1;
    // The number of the root object.
    quint64 top = 0;
    // When set, the object count claimed by the trailer; the table still holds one entry for each
    // real object.
    std::optional<quint64> count;
    // When set, the table position claimed by the trailer; the table itself stays right after the
    // objects.
    std::optional<quint64> tableOffset;
    std::optional<quint64> badOffset; // replaces the offset of object 0

    // Lays out header, objects, offset table and trailer. With the two-byte integer object alone,
    // the object is at 8, the one-byte table at 10 and the 32-byte trailer at 11, which makes 43
    // bytes.
    QByteArray bytes() const
    {
        QByteArray out("bplist00");
        QList<quint64> offsets;
        for (const QByteArray& object : objects) {
            offsets << quint64(out.size());
            out += object;
        }
        // Needs at least one object in the list.
        if (badOffset)
            offsets[0] = *badOffset;
        // Taken before the table is appended, so it is the position of the table's first byte.
        const quint64 table = quint64(out.size());
        // Writes big-endian, highest byte first: 258 in two bytes becomes 01 02. A size of 0
        // writes nothing, which leaves the table empty.
        const auto sized = [&](quint64 value, int size) {
            for (int i = size - 1; i >= 0; --i)
                out += char((value >> (8 * i)) & 0xFF);
        };
        for (quint64 offset : offsets)
            sized(offset, offsetSize);
        // The trailer: six unused bytes, the two widths, then three 8-byte numbers, 32 bytes in
        // all.
        out += QByteArray(6, '\0');
        out += char(offsetSize);
        out += char(refSize);
        sized(count.value_or(quint64(objects.size())), 8);
        sized(top, 8);
        sized(tableOffset.value_or(table), 8);
        return out;
    }
};

// An array object with one-byte references: {1, 5} gives A2 01 05. The count shares the marker
// byte, so this holds for at most 14 references, each below 256.
QByteArray array(std::initializer_list<int> refs)
{
    QByteArray object(1, char(0xA0 | refs.size()));
    for (int ref : refs)
        object += char(ref);
    return object;
}

} // namespace

class TestPropertyList : public QObject {
    Q_OBJECT
private slots:
    void writtenValuesReadBack()
    {
        const Value value = sample();
        const QByteArray bytes = writeBinary(value);
        QVERIFY(bytes.startsWith("bplist00"));
        const auto read = plist::read(bytes);
        // Checked before the dereference below, since a failed read holds an error and no value.
        QVERIFY2(read, qPrintable(read ? QString() : read.error()));
        QVERIFY(*read == value);
        // Keys repeated across dictionaries are stored once.
        const Value repeated(Array{dict({{s("values"), Value(1)}}), dict({{s("values"), Value(2)}})});
        // Counts the key's text in the raw bytes, as reading the value back would not show whether
        // it was stored twice.
        QCOMPARE(writeBinary(repeated).count("values"), 1);
    }

    // Every reference to one string was read as a copy of its own: a file of n references to a
    // string of n characters took n² bytes (888 MB for 60 KB). They share one now.
    void aStringReferencedManyTimesIsReadOnce()
    {
        const Value many(Array(3000, Value(QString(20000, u'a'))));
        const QByteArray bytes = writeBinary(many); // the string is stored once
        // About 20000 bytes of text and 3000 one-byte references, some 23 KB; a copy per element
        // would take 60 MB.
        QVERIFY(bytes.size() < 30000);
        const auto read = plist::read(bytes);
        QVERIFY2(read, qPrintable(read ? QString() : read.error()));
        const Array& values = *read->as<Array>();
        QCOMPARE(values.size(), size_t(3000));
        const QString& first = *values.front().as<QString>();
        QCOMPARE(first.size(), 20000);
        // Compares the buffers and not the text, since equal copies would pass an ordinary
        // comparison.
        for (const Value& value : values)
            QVERIFY(value.as<QString>()->isSharedWith(first));
    }

    void plistlibReadsWhatWeWrite()
    {
        // The description is JSON in which numbers, dates and data are wrapped by kind, as in
        // {"int": 2}, while strings and booleans stand bare. A real mistaken for an integer
        // therefore shows up.
        const auto described = oracles::pythonDescribe(writeBinary(sample()));
        QVERIFY2(described, qPrintable(described ? QString() : described.error()));
        const QJsonObject root = described->toObject();
        QCOMPARE(root.value("format"), QJsonValue(QJsonObject{{"int", 2}}));
        const QJsonArray integers = root.value("integers").toArray();
        QCOMPARE(integers.size(), 12);
        // Read as integers because a double is exact only up to 2⁵³ and would round the largest
        // 64-bit value.
        QCOMPARE(integers.at(8).toObject().value("int").toInteger(), 4294967296);
        QCOMPARE(integers.at(9).toObject().value("int").toInteger(), -1);
        QCOMPARE(integers.at(10).toObject().value("int").toInteger(), std::numeric_limits<qint64>::min());
        QCOMPARE(integers.at(11).toObject().value("int").toInteger(), std::numeric_limits<qint64>::max());
        // A float is written as a 4-byte real: it reads back as that very float, not as 0.1.
        QCOMPARE(root.value("float").toObject().value("real").toDouble(), double(0.1f));
        QCOMPARE(root.value("double").toObject().value("real").toDouble(), 0.1);
        QCOMPARE(root.value("date").toObject().value("date").toDouble(), 786000000.0);
        QCOMPARE(root.value("before 2001").toObject().value("date").toDouble(), -86400.0);
        QCOMPARE(root.value("accents and emoji").toString(), s("Léa 👩‍👩‍👧 ß"));
        QCOMPARE(root.value("empty text").toString(), QString());
        QCOMPARE(QByteArray::fromBase64(root.value("data").toObject().value("data").toString().toLatin1()),
                 QByteArray("\x00\x01\x02 twenty bytes......", 23));
        QCOMPARE(root.value("wide").toObject().size(), 16);
        QCOMPARE(root.value("many reals").toArray().size(), 300);
        // The division is done in float, as in sample for i = 299, and only then widened; dividing
        // as double would give another number.
        QCOMPARE(root.value("many reals").toArray().at(299).toObject().value("real").toDouble(), double(299.0f / 7));
        QCOMPARE(root.value("Format"), QJsonValue(true));
    }

    void weReadWhatOthersWrite_data()
    {
        QTest::addColumn<oracles::Route>("route");
        for (oracles::Route route : oracles::kRoutes)
            QTest::newRow(oracles::routeName(route)) << route;
    }

    void weReadWhatOthersWrite()
    {
        QFETCH(oracles::Route, route);
        const Value value = sample();
        // The other tool reads our binary first, so an error here may come from our writer as well
        // as from the tool.
        const auto theirs = oracles::rewrite(writeBinary(value), route);
        QVERIFY2(theirs, qPrintable(theirs ? QString() : theirs.error()));
        // Makes sure the route produced the format it stands for, so that the XML routes really
        // exercise the XML reader.
        QCOMPARE(theirs->startsWith("bplist00"), oracles::isBinary(route));
        const auto read = plist::read(*theirs);
        QVERIFY2(read, qPrintable(read ? QString() : read.error()));
        // Other writers may store a 4-byte real as 8 bytes, but never change its value.
        QVERIFY(sameContent(widened(*read), widened(value)));
    }

    // Spellings that our binary sample can't cover: 0x1F is 31, 2.5e-1 is 0.25, AAEC is base64 for
    // the bytes 00 01 02, and 2 January 2001 is 86400 seconds after the reference date.
    void xmlDetails()
    {
        // (Not a raw string: the meta-object compiler misreads this one.)
        const QByteArray xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n"
            "<dict>\n"
            "\t<key>hex</key><integer>0x1F</integer>\n"
            "\t<key>negative</key><integer>-7</integer>\n"
            "\t<key>real</key><real>2.5e-1</real>\n"
            "\t<key>nan</key><real>nan</real>\n"
            "\t<key>escaped</key><string>a &lt;b&gt; &amp; \"c\"</string>\n"
            "\t<key>cdata</key><string><![CDATA[<raw>]]></string>\n"
            "\t<key>data</key><data>\n"
            "\tAAEC\n"
            "\t</data>\n"
            "\t<key>date</key><date>2001-01-02T00:00:00Z</date>\n"
            "\t<key>empty</key><array/>\n"
            "\t<key>no</key><false/>\n"
            "</dict>\n"
            "</plist>\n"
            "\n";
        const auto read = plist::read(xml);
        QVERIFY2(read, qPrintable(read ? QString() : read.error()));
        QCOMPARE(*read->find(u"hex")->as<qint64>(), 31);
        QCOMPARE(*read->find(u"negative")->as<qint64>(), -7);
        QCOMPARE(*read->find(u"real")->as<double>(), 0.25);
        // NaN is unequal to itself, so a comparison could not check it.
        QVERIFY(std::isnan(*read->find(u"nan")->as<double>()));
        QCOMPARE(*read->find(u"escaped")->as<QString>(), s("a <b> & \"c\""));
        QCOMPARE(*read->find(u"cdata")->as<QString>(), s("<raw>"));
        QCOMPARE(*read->find(u"data")->as<QByteArray>(), QByteArray("\x00\x01\x02", 3));
        QCOMPARE(read->find(u"date")->as<Date>()->sinceReference, 86400.0);
        QVERIFY(read->find(u"empty")->as<Array>()->empty());
        QCOMPARE(*read->find(u"no")->as<bool>(), false);
    }

    void damagedInputIsAnError_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray one = "\x10\x01"; // the integer 1
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header alone") << QByteArray("bplist00");
        // The replacement is as long as the header, so the offsets stay right and only the version
        // is wrong.
        QTest::newRow("another version") << Craft{{one}}.bytes().replace(0, 8, "bplist01");
        QTest::newRow("text") << QByteArray("format = 2;");
        QTest::newRow("zeros") << QByteArray(64, '\0');
        // The values after the objects follow the order of Craft's fields: reference size, offset
        // size, top, count, table offset, bad offset. An empty pair of braces leaves an optional
        // one unset.
        QTest::newRow("offset size 0") << Craft{{one}, 1, 0}.bytes();
        QTest::newRow("reference size 0") << Craft{{one}, 0}.bytes();
        QTest::newRow("reference size 9") << Craft{{one}, 9}.bytes();
        QTest::newRow("no object") << Craft{{one}, 1, 1, 0, 0}.bytes();
        QTest::newRow("top beyond the objects") << Craft{{one}, 1, 1, 1}.bytes();
        QTest::newRow("more objects than the table holds") << Craft{{one}, 1, 1, 0, 1000}.bytes();
        // The count is 2⁶³ - 1; adding the table's position, 10, already exceeds a signed 64-bit
        // number, so a bounds check done by plain addition would go wrong.
        QTest::newRow("a count that overflows") << Craft{{one}, 1, 1, 0, ~quint64(0) / 2}.bytes();
        QTest::newRow("table beyond the end") << Craft{{one}, 1, 1, 0, {}, 100000}.bytes();
        QTest::newRow("table in the header") << Craft{{one}, 1, 1, 0, {}, 3}.bytes();
        // The whole file has 43 bytes, so 200 is past its end.
        QTest::newRow("offset beyond the objects") << Craft{{one}, 1, 1, 0, {}, {}, 200}.bytes();
        QTest::newRow("offset in the header") << Craft{{one}, 1, 1, 0, {}, {}, 2}.bytes();
        QTest::newRow("reference out of range") << Craft{{array({1, 5}), one}}.bytes();
        // Object 0 holds object 1, which holds object 0 again: a reader that follows references
        // without noticing would never finish.
        QTest::newRow("an array holding itself") << Craft{{array({1}), array({0})}}.bytes();
        // D1 is a dictionary of one pair; its key is object 1, the string k, and its value is
        // object 0, the dictionary itself.
        QTest::newRow("a dictionary holding itself")
            << Craft{{QByteArray("\xD1\x01\x00", 3), QByteArray("\x51k", 2)}}.bytes();
        QTest::newRow("a key that is no string") << Craft{{QByteArray("\xD1\x01\x01", 3), one}}.bytes();
        // 5F says that the count follows as an integer, here 10 F0 for 240 characters, and only
        // three are there. The literal is split because abc would otherwise be read as part of the
        // hex escape.
        QTest::newRow("text longer than the file") << Craft{{QByteArray("\x5F\x10\xF0" "abc", 6)}}.bytes();
        // Claims 65535 references and holds none.
        QTest::newRow("array longer than the file") << Craft{{QByteArray("\xAF\x11\xFF\xFF", 4)}}.bytes();
        // The place of the count holds 22, the marker of a 4-byte real.
        QTest::newRow("a count that is no integer") << Craft{{QByteArray("\x5F\x22\x00\x00\x00\x00", 6)}}.bytes();
        // A 16-byte integer whose upper half is 1, that is 2⁶⁴. Reading only the lower eight bytes
        // would give 0 without an error.
        QTest::newRow("integer beyond 64 bits")
            << Craft{{QByteArray("\x14\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00", 17)}}.bytes();
        // 23 announces eight bytes, but two are left before the offset table.
        QTest::newRow("truncated real") << Craft{{QByteArray("\x23\x00\x00", 3)}}.bytes();
        QTest::newRow("a null") << Craft{{QByteArray("\x00", 1)}}.bytes();
        QTest::newRow("a set") << Craft{{QByteArray("\xC1\x01", 2), one}}.bytes();

        // Each of 40 arrays holds the next one twice: about 2⁴⁰ values once expanded.
        Craft doubling;
        // Array i refers to i + 1, and the last one to the integer added after the loop. The file
        // is only 203 bytes long and 40 levels deep, so neither its size nor its depth gives it
        // away.
        for (int i = 0; i < 40; ++i)
            doubling.objects << array({i + 1, i + 1});
        doubling.objects << one;
        QTest::newRow("sharing that expands without end") << doubling.bytes();

        Craft deep;
        // Two bytes are needed for both: references run up to 600 and offsets up to 1808.
        deep.refSize = 2;
        deep.offsetSize = 2;
        // An array of one element with its reference in two bytes, highest first: for i = 299 it
        // is A1 01 2C, object 300.
        for (int i = 0; i < 600; ++i)
            deep.objects << QByteArray("\xA1", 1) + char((i + 1) >> 8) + char((i + 1) & 0xFF);
        deep.objects << one;
        QTest::newRow("nesting 600 deep") << deep.bytes();

        QTest::newRow("XML cut short") << QByteArray("<plist><dict><key>format</key><integer>2</integer>");
        QTest::newRow("XML unknown element") << QByteArray("<plist><set/></plist>");
        QTest::newRow("XML value without key") << QByteArray("<plist><dict><integer>2</integer></dict></plist>");
        QTest::newRow("XML key without value") << QByteArray("<plist><dict><key>a</key></dict></plist>");
        QTest::newRow("XML bad integer") << QByteArray("<plist><integer>two</integer></plist>");
        // This is 2⁶⁴ - 1, which fits an unsigned 64-bit number but not the signed one that
        // integers are read into.
        QTest::newRow("XML integer beyond 64 bits") << QByteArray("<plist><integer>18446744073709551615</integer></plist>");
        QTest::newRow("XML bad date") << QByteArray("<plist><date>yesterday</date></plist>");
        QTest::newRow("XML bad data") << QByteArray("<plist><data>*%$</data></plist>");
        QTest::newRow("XML text among values") << QByteArray("<plist><array>loose<true/></array></plist>");
        QTest::newRow("XML two values") << QByteArray("<plist><true/><false/></plist>");
        QTest::newRow("XML nesting 600 deep") << QByteArray("<plist>") + QByteArray("<array>").repeated(600)
                                                     + QByteArray("</array>").repeated(600) + "</plist>";
    }

    void damagedInputIsAnError()
    {
        QFETCH(QByteArray, bytes);
        const auto read = plist::read(bytes);
        QVERIFY(!read);
        // A failure must also say something, as callers show the error text.
        QVERIFY(!read.error().isEmpty());
    }

    void noCutOrFlippedByteCrashes()
    {
        const Value value = dict({
            {s("format"), Value(2)},
            {s("profiles"), Value(Array{dict({{s("name"), Value(s("Léa"))},
                                              {s("values"), Value(Array{Value(0.5f), Value(-0.25f)})},
                                              {s("createdAt"), Value(Date{1})}})})},
        });
        const QByteArray bytes = writeBinary(value);
        int readable = 0;
        // Tries each shorter length from 0 up to one byte less than the whole and counts those
        // that still read.
        for (qsizetype cut = 0; cut < bytes.size(); ++cut)
            readable += plist::read(bytes.left(cut)).has_value();
        // The trailer is at the end: no shorter file is whole.
        QCOMPARE(readable, 0);
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            // Inverts all bits, the lowest or the highest, which turns markers, counts and offsets
            // into both near and far values.
            for (char flip : {char(0xFF), char(0x01), char(0x80)}) {
                QByteArray damaged = bytes;
                // The result is ignored, since a changed byte may still leave a readable file, for
                // instance inside a text. The test only asks that read returns.
                damaged[at] = char(damaged[at] ^ flip);
                (void)plist::read(damaged);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
