/*
 * Turns questions about controller keys into 80-byte records, sends them through the transport and
 * decodes the replies. Each question passes through `call`, which sorts failures into "not found"
 * and "failed"; listings use that difference to tell a definite answer from one worth asking
 * again. The connection must be opened first, as questions fail while it is closed.
 */
#include "modules/system/SmcConnection.h"

#include <QCoreApplication>

#include <bit>
#include <cstring>

namespace zarn {

QString UnavailableSmcTransport::reason()
{
    return QCoreApplication::translate(
        "Monitor", "Ce système n'offre pas d'accès au contrôleur de gestion système.");
}

// "TC0P" gives 0x54433050. The cast to quint8 stops a negative char from spreading its sign over
// the higher bytes. With more than four bytes, only the last four remain.
quint32 fourCharCode(const QByteArray& text)
{
    quint32 code = 0;
    for (char byte : text)
        code = (code << 8) | quint8(byte);
    return code;
}

QString fourCharString(quint32 code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return QString::fromUtf8(bytes, 4);
}

SmcConnection::SmcConnection(std::unique_ptr<SmcTransport> transport)
    : m_transport(std::move(transport))
{
}

SmcConnection::~SmcConnection()
{
    close();
}

bool SmcConnection::open()
{
    // A failed opening is not remembered, so each call while closed tries the transport again.
    if (!m_open)
        m_open = m_transport->open();
    return m_open;
}

void SmcConnection::close()
{
    // The transport is closed only after a successful opening, which makes repeated calls and the
    // destructor's call harmless.
    if (!m_open)
        return;
    m_transport->close();
    m_open = false;
}

std::expected<SmcRecord, SmcConnection::Failure> SmcConnection::call(const SmcRecord& input)
{
    if (!m_open)
        return std::unexpected(Failure::Failed);
    const std::optional<SmcRecord> output = m_transport->call(input);
    if (!output)
        return std::unexpected(Failure::Failed);
    if (output->result() == 0)
        return *output;
    // Only result 132 means that the key does not exist; other nonzero results count as failures.
    return std::unexpected(
        output->result() == SmcRecord::kNotFound ? Failure::NotFound : Failure::Failed);
}

std::expected<SmcConnection::Key, SmcConnection::Failure> SmcConnection::keyInfo(quint32 code)
{
    SmcRecord input;
    input.setKey(code);
    input.setCommand(SmcRecord::kKeyInfo);
    const auto output = call(input);
    if (!output)
        return std::unexpected(output.error());
    const quint32 size = output->dataSize();
    if (size < 1 || size > 32)
        return std::unexpected(Failure::NotFound);
    return Key{code, size, fourCharString(output->dataType())};
}

std::optional<double> SmcConnection::read(const Key& key)
{
    SmcRecord input;
    input.setKey(key.code);
    input.setDataSize(key.size);
    input.setCommand(SmcRecord::kReadBytes);
    const auto output = call(input);
    if (!output)
        return std::nullopt;
    // The value field ends the record, at bytes 48 to 79, so a larger size in a hand-made key must
    // not read past it.
    const int size = int(std::min<quint32>(key.size, 32));
    return decode(key.type, QByteArray(reinterpret_cast<const char*>(output->value()), size));
}

std::optional<quint32> SmcConnection::keyAtIndex(quint32 index)
{
    SmcRecord input;
    input.setCommand(SmcRecord::kKeyAtIndex);
    input.setIndex(index);
    const auto output = call(input);
    if (!output)
        return std::nullopt;
    return output->key();
}

SmcConnection::Listing SmcConnection::keys(const QByteArray& prefix, const QString& type, int limit)
{
    const auto count = keyInfo(fourCharCode("#KEY"));
    if (!count)
        return {};
    const std::optional<double> value = read(*count);
    // Written as a negated range so that NaN is refused too. The empty listing returned here is
    // unsettled.
    if (!value || !(*value > 0 && *value < 100'000))
        return {};
    const auto n = quint32(*value);
    // The lowest code with the prefix: "Tp" gives 0x54700000. As the first character sits in the
    // highest byte, comparing codes as numbers follows the byte order of the keys.
    const quint32 bound = fourCharCode(prefix.left(2) + QByteArray(2, '\0'));

    quint32 lo = 0;
    quint32 hi = n;
    // Ends with `lo` at the first key not below the bound, or at `n` when there is none. With four
    // keys, two of them below, it probes 2, then 1, and stops at 2.
    while (lo < hi) {
        const quint32 mid = lo + (hi - lo) / 2;
        const std::optional<quint32> key = keyAtIndex(mid);
        if (!key)
            return {};
        if (*key >= bound)
            hi = mid;
        else
            lo = mid + 1;
    }

    Listing listing{{}, true};
    const QByteArray head = prefix.left(2);
    for (quint32 index = lo; index < n && listing.keys.size() < limit; ++index) {
        const std::optional<quint32> code = keyAtIndex(index);
        if (!code) {
            listing.settled = false;
            return listing;
        }
        // The index is sorted, so the first key with another prefix ends the run.
        if (!fourCharString(*code).toUtf8().startsWith(head))
            break;
        const auto key = keyInfo(*code);
        if (!key) {
            if (key.error() == Failure::Failed)
                listing.settled = false;
            continue;
        }
        if (key->type == type)
            listing.keys.append(*key);
    }
    return listing;
}

std::optional<double> SmcConnection::decode(const QString& type, const QByteArray& bytes)
{
    const auto byte = [&](int i) { return quint32(quint8(bytes[i])); };
    const auto needs = [&](int count) { return bytes.size() >= count; };
    if (type == QLatin1String("flt ")) {
        if (!needs(4))
            return std::nullopt;
        // The float is read lowest byte first, unlike the integer and fixed-point types below: 00
        // 00 36 42 gives 45.5.
        const quint32 bits = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        return double(std::bit_cast<float>(bits));
    }
    if (type == QLatin1String("sp78")) {
        if (!needs(2))
            return std::nullopt;
        // Signed, with 8 fraction bits: 2D 80 is 11648, or 45.5, and FF 80 is -0.5.
        return double(qint16(quint16(byte(0) << 8 | byte(1)))) / 256.0;
    }
    if (type == QLatin1String("fpe2")) {
        if (!needs(2))
            return std::nullopt;
        // Unsigned, with 2 fraction bits: 1F 40 is 8000, or 2000.
        return double(quint16(byte(0) << 8 | byte(1))) / 4.0;
    }
    if (type == QLatin1String("ui8 ")) {
        if (!needs(1))
            return std::nullopt;
        return double(byte(0));
    }
    if (type == QLatin1String("ui16")) {
        if (!needs(2))
            return std::nullopt;
        return double(byte(0) << 8 | byte(1));
    }
    if (type == QLatin1String("ui32")) {
        if (!needs(4))
            return std::nullopt;
        return double(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
    }
    return std::nullopt;
}

} // namespace zarn
