/*
 * Reads property lists in binary or XML form into a tree of values, and writes such a tree in
 * binary form. The first bytes decide which reader runs. The binary reader checks the trailer,
 * then follows object numbers down from the top object, with limits on depth, cycles and total
 * work; the XML reader descends with a pull parser, each step leaving it on the end tag of what it
 * consumed. The writer first measures the tree and numbers its values, then fills a buffer of
 * exactly that size, so its two walks must agree on every byte. Failures travel up as short texts
 * in the unexpected result.
 */
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>

namespace zarn::plist {

// Integers beyond 2^53 may be rounded, since a double can't hold them all. Booleans and dates are
// not numbers here and give none.
std::optional<double> Value::number() const
{
    if (const auto* f = as<float>())
        return double(*f);
    if (const auto* d = as<double>())
        return *d;
    if (const auto* i = as<qint64>())
        return double(*i);
    return std::nullopt;
}

// Searches from the front, so the first of several equal keys wins; the readers keep duplicates in
// file order. The pointer leads into this value and lasts only as long as the dictionary is left
// unchanged. Null stands both for a missing key and for a value that is no dictionary.
const Value* Value::find(QStringView key) const
{
    const auto* dictionary = as<Dictionary>();
    if (!dictionary)
        return nullptr;
    for (const Entry& entry : *dictionary) {
        if (entry.key == key)
            return &entry.value;
    }
    return nullptr;
}

// The kind counts as well as the amount: the integer 1 and the real 1.0 differ, and a NaN real
// differs even from itself.
bool Value::operator==(const Value& other) const { return data == other.data; }

namespace {

// Bounds the recursion of both readers, and so their use of the stack. The outermost value has
// depth 0.
constexpr int kMaxDepth = 512;
// Seconds between the Unix epoch and 1 January 2001 UTC.
constexpr qint64 kReferenceEpochSeconds = 978307200;

QString problem(const char* text) { return QString::fromLatin1(text); }

// ---------------------------------------------------------------------------------------------
// Binary form

class BinaryReader {
public:
    // Borrows the bytes without copying them, so they must outlive the reader. The values it
    // returns hold copies.
    explicit BinaryReader(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(quint64(bytes.size()))
    {
    }

    std::expected<Value, QString> read()
    {
        // Header, at least one object, an offset table entry and the trailer.
        if (m_size < 8 + 1 + 1 + 32)
            return std::unexpected(problem("binary property list too short"));
        // The last 32 bytes: six that are ignored here, one for the width of a table entry, one
        // for the width of a reference, then three big-endian 64-bit numbers for the object count,
        // the top object and the position of the offset table.
        const uchar* trailer = m_data + m_size - 32;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        const quint64 count = qFromBigEndian<quint64>(trailer + 8);
        const quint64 top = qFromBigEndian<quint64>(trailer + 16);
        const quint64 tableOffset = qFromBigEndian<quint64>(trailer + 24);
        // Widths above 8 would overflow the 64-bit number that sized() builds.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return std::unexpected(problem("binary property list with a bad trailer"));
        // The table starts at 9 at the earliest: eight header bytes and at least one byte of
        // objects. Dividing the room by the entry width, rather than multiplying the count, avoids
        // an overflow. It also keeps the count below the file's size, which bounds the allocation
        // of m_onPath.
        const quint64 objectsEnd = m_size - 32;
        if (count == 0 || top >= count || tableOffset < 9 || tableOffset >= objectsEnd
            || count > (objectsEnd - tableOffset) / m_offsetSize)
            return std::unexpected(problem("binary property list with a bad offset table"));
        // A reference must name an object, so it fits in the smallest size that holds the count.
        if (m_refSize < 8 && count > (quint64(1) << (8 * m_refSize)))
            return std::unexpected(problem("binary property list with a bad trailer"));
        m_count = count;
        m_table = m_data + tableOffset;
        m_objectsEnd = tableOffset;
        m_onPath.assign(count, false);
        // Every object but the top one is reached through a reference of at least one byte, so a
        // genuine file expands to at most about one value per byte; a crafted one whose objects
        // reference each other many times over (exponential sharing) would expand without end.
        m_budget = 2 * m_size + 16;
        return object(top, 0);
    }

private:
    const uchar* m_data;
    quint64 m_size;
    quint64 m_count = 0;
    int m_offsetSize = 0;
    int m_refSize = 0;
    const uchar* m_table = nullptr;
    // Where the objects stop and the offset table begins; contents are checked against this, not
    // against the end of the file.
    quint64 m_objectsEnd = 0;
    // Set for the containers between the top object and the one being read. Meeting a marked one
    // again means that it contains itself.
    std::vector<bool> m_onPath;
    // Object visits still allowed. An object reached through two references costs two.
    quint64 m_budget = 0;
    QHash<quint64, Value> m_texts; // the strings and data read so far, by object number

    // Reads a big-endian unsigned number of 1 to 8 bytes: 01 02 gives 258. The caller has checked
    // the bounds.
    static quint64 sized(const uchar* p, int size)
    {
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | p[i];
        return value;
    }

    // Expects an index below m_count; read() has already made sure that the whole table lies
    // before the trailer. An offset below 8 would point into the header.
    std::optional<quint64> offsetOf(quint64 index) const
    {
        const quint64 offset = sized(m_table + index * quint64(m_offsetSize), m_offsetSize);
        if (offset < 8 || offset >= m_objectsEnd)
            return std::nullopt;
        return offset;
    }

    // Whether `length` bytes from `at` lie within the objects.
    bool fits(quint64 at, quint64 length) const { return at <= m_objectsEnd && length <= m_objectsEnd - at; }

    // The count of a container or string: the marker's low nibble, or the integer that follows a
    // nibble of 15. Moves `at` to the first byte of the content.
    std::expected<quint64, QString> countAt(uchar marker, quint64& at) const
    {
        // The marker 5F followed by 10 14 is a string of 20 characters: the nibble is 15, 10
        // announces a one-byte integer, 14 is its value, and `at` moves on by two bytes.
        const quint64 nibble = marker & 0x0F;
        if (nibble != 0x0F)
            return nibble;
        if (!fits(at, 1))
            return std::unexpected(problem("truncated binary property list"));
        const uchar intMarker = m_data[at];
        if ((intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3)
            return std::unexpected(problem("binary property list with a bad count"));
        // The low nibble is a power of two, so 0 to 3 mean 1, 2, 4 or 8 bytes.
        const int size = 1 << (intMarker & 0x0F);
        if (!fits(at + 1, quint64(size)))
            return std::unexpected(problem("truncated binary property list"));
        const quint64 count = sized(m_data + at + 1, size);
        at += 1 + quint64(size);
        return count;
    }

    // Reads one object by number and comes back here through array() and dictionary() for the
    // contents. The number, the depth and the budget are checked before a byte of the object is
    // looked at, and every length before its content is read. The first error ends the whole read.
    std::expected<Value, QString> object(quint64 index, int depth)
    {
        if (index >= m_count)
            return std::unexpected(problem("binary property list with a reference out of range"));
        if (depth > kMaxDepth)
            return std::unexpected(problem("binary property list nested too deeply"));
        if (m_budget == 0)
            return std::unexpected(problem("binary property list that expands without end"));
        --m_budget;
        const auto offset = offsetOf(index);
        if (!offset)
            return std::unexpected(problem("binary property list with an offset out of range"));
        quint64 at = *offset;
        // offsetOf() has shown that this byte exists. From here `at` is the first byte after the
        // marker, and each case must check what it reads beyond it.
        const uchar marker = m_data[at++];
        const uchar nibble = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08)
                return Value(false);
            if (marker == 0x09)
                return Value(true);
            return std::unexpected(problem("binary property list with an unsupported value (null or fill)"));
        case 0x1: {
            if (nibble > 4)
                return std::unexpected(problem("binary property list with a bad integer"));
            const int size = 1 << nibble;
            if (!fits(at, quint64(size)))
                return std::unexpected(problem("truncated binary property list"));
            if (size == 16) {
                // A 128-bit integer: taken when it fits in 64 signed bits.
                const qint64 high = qint64(sized(m_data + at, 8));
                const quint64 low = sized(m_data + at + 8, 8);
                // The high half may only repeat the sign of the low one. High -1 with all bits of
                // low set is -1; high 0 with low 2^63 is refused, because the cast would make it
                // negative.
                if ((high == 0 && low <= quint64(std::numeric_limits<qint64>::max()))
                    || (high == -1 && low > quint64(std::numeric_limits<qint64>::max())))
                    return Value(qint64(low));
                return std::unexpected(problem("binary property list with an integer beyond 64 bits"));
            }
            // 1, 2 and 4 bytes are unsigned, 8 bytes signed.
            return Value(qint64(sized(m_data + at, size)));
        }
        case 0x2:
            // The two widths stay separate kinds of value, so the writer gives each real back in
            // the width it was read with.
            if (nibble == 2 && fits(at, 4))
                return Value(std::bit_cast<float>(qFromBigEndian<quint32>(m_data + at)));
            if (nibble == 3 && fits(at, 8))
                return Value(std::bit_cast<double>(qFromBigEndian<quint64>(m_data + at)));
            return std::unexpected(problem("binary property list with a bad real"));
        case 0x3:
            // Kept as the seconds the file holds, with their fraction, without going through a
            // calendar.
            if (marker == 0x33 && fits(at, 8))
                return Value(Date{std::bit_cast<double>(qFromBigEndian<quint64>(m_data + at))});
            return std::unexpected(problem("binary property list with a bad date"));
        case 0x4:
        case 0x5:
        case 0x6: {
            // Strings and data are implicitly shared: every reference to one object shares its
            // bytes, where a copy each would make a file of n references to a string of n
            // characters take n² bytes.
            if (const auto known = m_texts.constFind(index); known != m_texts.constEnd())
                return *known;
            auto text = textAt(marker, at);
            // Only a success is remembered; an error ends the read anyway. Later references to
            // this object still cost budget but copy no characters.
            if (text)
                m_texts.insert(index, *text);
            return text;
        }
        case 0xA:
        case 0xD: {
            const auto count = countAt(marker, at);
            if (!count)
                return std::unexpected(count.error());
            const bool isDictionary = (marker >> 4) == 0xD;
            const quint64 refs = isDictionary ? 2 : 1;
            // The division comes first so that the product in the second test can't overflow. A
            // dictionary has two references an entry, one for the key and one for the value.
            if (*count > m_objectsEnd / quint64(m_refSize) / refs || !fits(at, *count * refs * quint64(m_refSize)))
                return std::unexpected(problem("truncated binary property list"));
            // Only containers need the mark, since nothing else refers to other objects.
            if (m_onPath[index])
                return std::unexpected(problem("binary property list whose containers hold themselves"));
            m_onPath[index] = true;
            auto result = isDictionary ? dictionary(at, *count, depth) : array(at, *count, depth);
            // Cleared on the way back, so a container that two others share is read twice instead
            // of being taken for a cycle.
            m_onPath[index] = false;
            return result;
        }
        default:
            return std::unexpected(problem("binary property list with an unsupported value"));
        }
    }

    // A byte string (0x4), an ASCII string (0x5) or a UTF-16 one (0x6), its content from `at`.
    std::expected<Value, QString> textAt(uchar marker, quint64 at) const
    {
        // `at` is this method's own copy; countAt() moves it past a separate count to the first
        // character.
        const auto count = countAt(marker, at);
        if (!count)
            return std::unexpected(count.error());
        const bool wide = (marker >> 4) == 0x6;
        // The count is in UTF-16 units for a wide string, so a character outside the basic plane
        // counts as two. Comparing the bare count first keeps the doubling from overflowing.
        if (*count > m_objectsEnd || !fits(at, *count * (wide ? 2 : 1)))
            return std::unexpected(problem("truncated binary property list"));
        const char* start = reinterpret_cast<const char*>(m_data + at);
        if ((marker >> 4) == 0x4)
            return Value(QByteArray(start, qsizetype(*count)));
        if (!wide)
            return Value(QString::fromLatin1(start, qsizetype(*count)));
        QString text(qsizetype(*count), Qt::Uninitialized);
        // The source may lie at an odd address; this conversion copes with that, where reading it
        // as char16_t directly would not be allowed.
        qFromBigEndian<char16_t>(start, qsizetype(*count), text.data());
        return Value(std::move(text));
    }

    quint64 refAt(quint64 at, quint64 i) const { return sized(m_data + at + i * quint64(m_refSize), m_refSize); }

    std::expected<Value, QString> array(quint64 at, quint64 count, int depth)
    {
        Array values;
        // The reservation is bounded by the file: object() has checked that all the references are
        // really there.
        values.reserve(size_t(count));
        for (quint64 i = 0; i < count; ++i) {
            auto element = object(refAt(at, i), depth + 1);
            if (!element)
                return std::unexpected(element.error());
            values.push_back(std::move(*element));
        }
        return Value(std::move(values));
    }

    // The key references come first and the value references after them. With three entries, the
    // key at position 1 belongs to the value at position 4. Repeated keys are all kept.
    std::expected<Value, QString> dictionary(quint64 at, quint64 count, int depth)
    {
        Dictionary entries;
        entries.reserve(size_t(count));
        for (quint64 i = 0; i < count; ++i) {
            auto key = object(refAt(at, i), depth + 1);
            if (!key)
                return std::unexpected(key.error());
            if (!key->as<QString>())
                return std::unexpected(problem("binary property list with a key that is not a string"));
            auto value = object(refAt(at, count + i), depth + 1);
            if (!value)
                return std::unexpected(value.error());
            // The pointer can't be null, as the key was found to be a string above.
            entries.push_back(Entry{std::move(*std::get_if<QString>(&key->data)), std::move(*value)});
        }
        return Value(std::move(entries));
    }
};

// Writes in two walks over the value and straight into an output of its exact final size, with
// no table of objects in between: files of a hundred thousand reals stay quick to write where
// memory is slow to come by. Strings (dictionary keys above all) are stored once and numbered
// first; every other value takes the next number in depth-first order, so that a container knows
// its children's numbers from the sizes of their subtrees.
class BinaryWriter {
public:
    // Good for one call on a fresh writer, because the counters and maps are never reset and the
    // buffer is moved out. The survey must come first: the widths and the buffer's size all follow
    // from it. The tree must not change meanwhile, since the writer keeps addresses into it.
    QByteArray write(const Value& root)
    {
        survey(root);
        const quint64 count = quint64(m_strings.size()) + m_others;
        // The largest reference is count - 1, so 256 objects still get by with one byte each.
        m_refSize = sizeFor(count - 1);
        // For an array of "a" and 5, the fixed bytes are 1 for the array's marker, 2 for the
        // string and 2 for the integer, with two references of one byte. The objects end at 8 + 5
        // + 2 = 15, and three table entries and the trailer bring the file to 50 bytes.
        const quint64 objectsEnd = 8 + m_fixedBytes + m_refCount * quint64(m_refSize);
        m_offsetSize = sizeFor(objectsEnd - 1);
        // Sized once and never again, because m_data and m_table point into it.
        m_out.resize(qsizetype(objectsEnd + count * quint64(m_offsetSize) + 32));
        m_data = reinterpret_cast<uchar*>(m_out.data());
        m_table = m_data + objectsEnd;
        std::memcpy(m_data, "bplist00", 8);
        m_at = 8;
        // Each string is written at its place in m_stringOrder, which is the number the references
        // use.
        for (quint64 i = 0; i < quint64(m_stringOrder.size()); ++i) {
            record(i);
            string(*m_stringOrder[size_t(i)]);
        }
        writeValue(root, quint64(m_stringOrder.size()));
        // Holds only if each size added by the survey matches what the second walk wrote; a change
        // to how a kind is written needs the same change in both.
        Q_ASSERT(m_at == objectsEnd);
        uchar* trailer = m_table + count * quint64(m_offsetSize);
        std::memset(trailer, 0, 6);
        trailer[6] = uchar(m_offsetSize);
        trailer[7] = uchar(m_refSize);
        put(trailer + 8, count, 8);
        // The root is the first value after the strings, or one of them.
        const auto* rootText = root.as<QString>();
        put(trailer + 16, rootText ? stringNumber(*rootText) : quint64(m_stringOrder.size()), 8);
        put(trailer + 24, objectsEnd, 8);
        return std::move(m_out);
    }

private:
    QHash<QString, quint64> m_strings; // each distinct string and its number
    // The same numbers by where a string's characters lie (data and length).
    std::map<std::pair<const QChar*, qsizetype>, quint64> m_stringsByData;
    // Keyed by address, which works because the tree stays where it is during the write. Values
    // without an entry are single ones.
    std::unordered_map<const Value*, quint64> m_subtreeSizes; // of each container
    // Points at the first occurrence of each string inside the tree, without owning it.
    std::vector<const QString*> m_stringOrder;
    quint64 m_others = 0;     // values that are not strings
    quint64 m_fixedBytes = 0; // every object's bytes but its references
    quint64 m_refCount = 0;
    int m_refSize = 1;
    int m_offsetSize = 1;
    QByteArray m_out;
    uchar* m_data = nullptr;
    uchar* m_table = nullptr;
    quint64 m_at = 0;

    // Gives only 1, 2, 4 or 8, because an integer's marker can express no other width: 70000 would
    // fit in three bytes but takes four.
    static int sizeFor(quint64 largest)
    {
        if (largest <= 0xFF)
            return 1;
        if (largest <= 0xFFFF)
            return 2;
        if (largest <= 0xFFFFFFFFull)
            return 4;
        return 8;
    }

    static void put(uchar* at, quint64 value, int size)
    {
        for (int i = size - 1; i >= 0; --i) {
            at[i] = uchar(value & 0xFF);
            value >>= 8;
        }
    }

    // Decides between one and two bytes a character for the whole string; a single accented letter
    // doubles all of it.
    static bool isAscii(const QString& text)
    {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    }

    // The bytes of a marker with its count: the count moves to a following integer from 15 up.
    static quint64 markerBytes(quint64 count) { return count < 15 ? 1 : 2 + quint64(sizeFor(count)); }

    // Must match integer(): 200 takes 2 bytes, 70000 takes 5, and a negative number 9 however
    // small, since the shorter forms are read as unsigned.
    static quint64 integerBytes(qint64 value) { return value < 0 ? 9 : 1 + quint64(sizeFor(quint64(value))); }

    void noteString(const QString& text)
    {
        const std::pair<const QChar*, qsizetype> data{text.constData(), text.size()};
        // The cheap test by address comes first. It spares hashing a long string again when many
        // places share its characters.
        if (m_stringsByData.contains(data))
            return;
        // Equal text stored elsewhere gets the number already given, and its address is noted for
        // the second walk.
        if (const auto known = m_strings.constFind(text); known != m_strings.cend()) {
            m_stringsByData.emplace(data, *known);
            return;
        }
        // Both maps take the length of the order before the string is added to it, which is
        // exactly the index it will have there.
        m_stringsByData.emplace(data, quint64(m_stringOrder.size()));
        m_strings.insert(text, quint64(m_stringOrder.size()));
        m_stringOrder.push_back(&text);
        const quint64 length = quint64(text.size());
        m_fixedBytes += markerBytes(length) + (isAscii(text) ? length : 2 * length);
    }

    // First walk: the strings, the number of other values, and the bytes and references they take.
    // Gives the number of values in value's subtree that are not strings, and keeps it for each
    // container, so that the second walk never counts a subtree again.
    quint64 survey(const Value& value)
    {
        if (const auto* text = value.as<QString>()) {
            noteString(*text);
            return 0;
        }
        ++m_others;
        // Counts the value itself. An array of "a", 5 and an inner array with one real has size 4:
        // itself, the 5, the inner array and the real. The string adds nothing, being numbered
        // apart.
        quint64 size = 1;
        if (const auto* array = value.as<Array>()) {
            m_fixedBytes += markerBytes(array->size());
            m_refCount += array->size();
            for (const Value& element : *array)
                size += survey(element);
            m_subtreeSizes.emplace(&value, size);
        } else if (const auto* dictionary = value.as<Dictionary>()) {
            m_fixedBytes += markerBytes(dictionary->size());
            m_refCount += 2 * dictionary->size();
            for (const Entry& entry : *dictionary) {
                // A key is no value of its own here: it adds a string and a reference but nothing
                // to the subtree's size.
                noteString(entry.key);
                size += survey(entry.value);
            }
            m_subtreeSizes.emplace(&value, size);
        } else if (const auto* i = value.as<qint64>()) {
            m_fixedBytes += integerBytes(*i);
        } else if (value.as<bool>()) {
            m_fixedBytes += 1;
        } else if (value.as<float>()) {
            m_fixedBytes += 5;
        } else if (const auto* data = value.as<QByteArray>()) {
            m_fixedBytes += markerBytes(quint64(data->size())) + quint64(data->size());
        } else { // double, date
            m_fixedBytes += 9;
        }
        return size;
    }

    // The number of values in value's subtree that are not strings, as the survey counted them.
    quint64 subtreeSize(const Value& value) const
    {
        if (value.as<QString>())
            return 0;
        const auto found = m_subtreeSizes.find(&value);
        // The survey stores containers only, so a value that isn't found is a lone number,
        // Boolean, date or data and counts as one.
        return found == m_subtreeSizes.end() ? 1 : found->second;
    }

    // A string's number. One read string referenced from many places shares its characters: it is
    // looked up by where they lie, rather than hashed whole at every place.
    quint64 stringNumber(const QString& text) const
    {
        const auto found = m_stringsByData.find({text.constData(), text.size()});
        return found != m_stringsByData.end() ? found->second : m_strings.value(text);
    }

    // Call it just before the object's first byte is written: it stores the current position as
    // that object's offset.
    void record(quint64 index) { put(m_table + index * quint64(m_offsetSize), m_at, m_offsetSize); }

    void byte(uchar b) { m_data[m_at++] = b; }

    void sized(quint64 value, int size)
    {
        put(m_data + m_at, value, size);
        m_at += quint64(size);
    }

    // Twenty characters of ASCII give 5F 10 14: the nibble 15, then the count as an integer
    // object. markerBytes() must predict the same length.
    void marker(uchar type, quint64 count)
    {
        if (count < 15) {
            byte(uchar(type << 4 | count));
            return;
        }
        byte(uchar(type << 4 | 0x0F));
        integer(qint64(count));
    }

    void integer(qint64 value)
    {
        // Written in the full eight bytes, the shortest width that the reader takes as signed.
        if (value < 0) {
            byte(0x13);
            sized(quint64(value), 8);
            return;
        }
        const int size = sizeFor(quint64(value));
        // The marker's low nibble is the exponent of the width: 1, 2, 4 and 8 bytes give 10, 11,
        // 12 and 13 in hexadecimal.
        byte(uchar(0x10 | std::countr_zero(unsigned(size))));
        sized(quint64(value), size);
    }

    // The choice between the two forms must be the one noteString() made when it added up the
    // bytes.
    void string(const QString& text)
    {
        if (isAscii(text)) {
            marker(0x5, quint64(text.size()));
            for (QChar c : text)
                byte(uchar(c.unicode()));
            return;
        }
        marker(0x6, quint64(text.size()));
        qToBigEndian<char16_t>(text.utf16(), text.size(), m_data + m_at);
        m_at += 2 * quint64(text.size());
    }

    // The number of a child whose subtree starts at `next` when it is no string.
    quint64 childRef(const Value& child, quint64& next) const
    {
        // A string has its number already and takes none from the running sequence, so `next`
        // stays.
        if (const auto* text = child.as<QString>())
            return stringNumber(*text);
        const quint64 number = next;
        next += subtreeSize(child);
        return number;
    }

    // Second walk: writes value under its number, then its subtree in depth-first order.
    void writeValue(const Value& value, quint64 index)
    {
        if (value.as<QString>())
            return; // written with the strings
        // Records the offset in the table slot of the number the parent has already written as its
        // reference.
        record(index);
        if (const auto* array = value.as<Array>()) {
            marker(0xA, array->size());
            // If this array is number 5 and holds an integer, a string, an array of two reals and
            // another integer, the children get 6, the string's own number, 7 and 10. The inner
            // array takes 7 to 9 with its reals.
            quint64 next = index + 1;
            for (const Value& element : *array)
                sized(childRef(element, next), m_refSize);
            // Starts over from the same number: this pass must hand out exactly the numbers that
            // the references above were given.
            next = index + 1;
            for (const Value& element : *array) {
                const quint64 number = next;
                if (!element.as<QString>()) {
                    next += subtreeSize(element);
                    writeValue(element, number);
                }
            }
        } else if (const auto* dictionary = value.as<Dictionary>()) {
            marker(0xD, dictionary->size());
            // All the keys go before all the values, the order in which the reader pairs them up
            // again.
            for (const Entry& entry : *dictionary)
                sized(stringNumber(entry.key), m_refSize);
            quint64 next = index + 1;
            for (const Entry& entry : *dictionary)
                sized(childRef(entry.value, next), m_refSize);
            next = index + 1;
            for (const Entry& entry : *dictionary) {
                const quint64 number = next;
                if (!entry.value.as<QString>()) {
                    next += subtreeSize(entry.value);
                    writeValue(entry.value, number);
                }
            }
        } else if (const auto* b = value.as<bool>()) {
            byte(*b ? 0x09 : 0x08);
        } else if (const auto* i = value.as<qint64>()) {
            integer(*i);
        } else if (const auto* f = value.as<float>()) {
            byte(0x22);
            sized(std::bit_cast<quint32>(*f), 4);
        } else if (const auto* d = value.as<double>()) {
            byte(0x23);
            sized(std::bit_cast<quint64>(*d), 8);
        } else if (const auto* date = value.as<Date>()) {
            byte(0x33);
            sized(std::bit_cast<quint64>(date->sinceReference), 8);
        } else if (const auto* data = value.as<QByteArray>()) {
            marker(0x4, quint64(data->size()));
            std::memcpy(m_data + m_at, data->constData(), size_t(data->size()));
            m_at += quint64(data->size());
        }
    }
};

// ---------------------------------------------------------------------------------------------
// XML form

class XmlReader {
public:
    explicit XmlReader(const QByteArray& bytes) : m_xml(bytes) {}

    // Accepts the value inside a plist element or standing alone as the root.
    std::expected<Value, QString> read()
    {
        if (!nextElement())
            return failure(problem("XML property list without a value"));
        std::expected<Value, QString> root;
        if (m_xml.name() == u"plist") {
            if (!nextElement())
                return failure(problem("empty XML property list"));
            root = value(0);
            // After the value only the end of the plist element should follow; another element
            // there makes the list ambiguous and is refused.
            if (root && nextElement())
                return failure(problem("XML property list with more than one value"));
        } else {
            root = value(0);
        }
        if (!root)
            return root;
        // Reads on to the end so that damage behind the value, such as a missing end tag, is still
        // reported.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            return failure(m_xml.errorString());
        return root;
    }

private:
    QXmlStreamReader m_xml;

    std::unexpected<QString> failure(const QString& why) const
    {
        // The parser's own error goes first: a structural complaint is then usually just its
        // consequence.
        if (m_xml.hasError())
            return std::unexpected(problem("XML property list: ") + m_xml.errorString());
        return std::unexpected(why);
    }

    // Moves to the next start element within the current one; false at its end.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
            // Stray text ends the walk like an end tag would, but leaves the parser on the text;
            // inside a container endOf() turns that into an error.
            if (token == QXmlStreamReader::Characters && !m_xml.isWhitespace())
                return false;
        }
        return false;
    }

    // Expects the parser on the value's start tag and on success leaves it on the matching end
    // tag, which is where the next call of nextElement() has to start. Containers call it again
    // for their contents, one level deeper.
    std::expected<Value, QString> value(int depth)
    {
        if (depth > kMaxDepth)
            return failure(problem("XML property list nested too deeply"));
        const QStringView name = m_xml.name();
        if (name == u"dict") {
            Dictionary entries;
            // Each round takes a key and the value after it. Repeated keys are kept, as in the
            // binary form.
            while (nextElement()) {
                if (m_xml.name() != u"key")
                    return failure(problem("XML property list with a dictionary value without its key"));
                QString key = m_xml.readElementText();
                if (!nextElement())
                    return failure(problem("XML property list with a key without its value"));
                auto element = value(depth + 1);
                if (!element)
                    return element;
                entries.push_back(Entry{std::move(key), std::move(*element)});
            }
            return endOf(Value(std::move(entries)));
        }
        if (name == u"array") {
            Array elements;
            while (nextElement()) {
                auto element = value(depth + 1);
                if (!element)
                    return element;
                elements.push_back(std::move(*element));
            }
            return endOf(Value(std::move(elements)));
        }
        if (name == u"true" || name == u"false") {
            // Settled before the text is read, because the name is a view into the parser and
            // doesn't survive its next step.
            const bool truth = name == u"true";
            if (!m_xml.readElementText().isEmpty())
                return failure(problem("XML property list with text in a Boolean"));
            return endOf(Value(truth));
        }
        // Copied for the same reason: reading the text moves the parser on and the view would no
        // longer be valid.
        const QString kind = name.toString();
        const QString text = m_xml.readElementText();
        // An element nested inside a simple value ends up here as a parser error, so the empty
        // text is never shown: failure() uses the parser's message.
        if (m_xml.hasError())
            return failure(QString());
        if (kind == u"string")
            return Value(text);
        if (kind == u"integer") {
            bool ok = false;
            const QString digits = text.trimmed();
            // 0x1F gives 31. A sign before the prefix is not understood and fails as a decimal
            // number, as does anything beyond 64 signed bits in either base.
            const qint64 n = digits.startsWith(u"0x") || digits.startsWith(u"0X") ? digits.mid(2).toLongLong(&ok, 16)
                                                                                    : digits.toLongLong(&ok, 10);
            if (!ok)
                return failure(problem("XML property list with a bad integer"));
            return Value(n);
        }
        if (kind == u"real") {
            // Lower case lets the special names match in any spelling. A real from XML is always a
            // double, as the text says nothing about its width.
            const QString number = text.trimmed().toLower();
            if (number == u"nan")
                return Value(std::numeric_limits<double>::quiet_NaN());
            if (number == u"inf" || number == u"+inf" || number == u"infinity" || number == u"+infinity")
                return Value(std::numeric_limits<double>::infinity());
            if (number == u"-inf" || number == u"-infinity")
                return Value(-std::numeric_limits<double>::infinity());
            bool ok = false;
            const double d = number.toDouble(&ok);
            if (!ok)
                return failure(problem("XML property list with a bad real"));
            return Value(d);
        }
        if (kind == u"date") {
            const QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (!moment.isValid())
                return failure(problem("XML property list with a bad date"));
            // Shifts from the Unix epoch to 2001: one minute past midnight UTC on 1 January 2001
            // gives 60. Whole seconds only.
            return Value(Date{double(moment.toSecsSinceEpoch() - kReferenceEpochSeconds)});
        }
        if (kind == u"data") {
            QByteArray encoded = text.toLatin1();
            // Encoded data is usually broken into indented lines, and the strict decoding below
            // would stop at the first blank.
            encoded.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
            const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return failure(problem("XML property list with bad data"));
            return Value(*decoded);
        }
        return failure(problem("XML property list with an unknown element"));
    }

    // After a container or a Boolean: the parser must stand on its end tag.
    std::expected<Value, QString> endOf(Value value)
    {
        // nextElement() also gives false for stray text and for a parser error; only an end tag
        // means that the container was really complete.
        if (m_xml.hasError() || !m_xml.isEndElement())
            return failure(problem("damaged XML property list"));
        return value;
    }
};

} // namespace

// Only the full binary signature with its version leads to the binary reader; another version gets
// its own message instead of being tried as XML.
std::expected<Value, QString> read(const QByteArray& bytes)
{
    if (bytes.startsWith("bplist00"))
        return BinaryReader(bytes).read();
    if (bytes.startsWith("bplist"))
        return std::unexpected(problem("binary property list of an unknown version"));
    // Leading blanks are tolerated as long as the first tag begins within 64 bytes, and a UTF-8
    // byte order mark may stand before it.
    const QByteArray start = bytes.left(64).trimmed();
    if (start.startsWith("<") || start.startsWith("\xEF\xBB\xBF<"))
        return XmlReader(bytes).read();
    return std::unexpected(problem("not a property list"));
}

// Takes a new writer for each call, since one can't be used twice.
QByteArray writeBinary(const Value& root) { return BinaryWriter().write(root); }

} // namespace zarn::plist
