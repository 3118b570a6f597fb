#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>

namespace zarn {

// The 80-byte parameter record of a system management controller call. Multi-byte fields are in
// the machine's little-endian order.
struct SmcRecord {
    static constexpr int kSize = 80;
    static constexpr quint8 kReadBytes = 5;
    static constexpr quint8 kKeyAtIndex = 8;
    static constexpr quint8 kKeyInfo = 9;
    static constexpr quint8 kNotFound = 132;

    std::array<quint8, kSize> bytes{};

    quint32 key() const { return word(0); }
    void setKey(quint32 code) { setWord(0, code); }
    quint32 dataSize() const { return word(28); }
    void setDataSize(quint32 size) { setWord(28, size); }
    quint32 dataType() const { return word(32); }
    void setDataType(quint32 type) { setWord(32, type); }
    quint8 result() const { return bytes[40]; }
    void setResult(quint8 result) { bytes[40] = result; }
    quint8 command() const { return bytes[42]; }
    void setCommand(quint8 command) { bytes[42] = command; }
    quint32 index() const { return word(44); }
    void setIndex(quint32 index) { setWord(44, index); }
    // The 32 value bytes.
    const quint8* value() const { return bytes.data() + 48; }
    quint8* value() { return bytes.data() + 48; }

private:
    quint32 word(int at) const
    {
        return quint32(bytes[at]) | quint32(bytes[at + 1]) << 8 | quint32(bytes[at + 2]) << 16
            | quint32(bytes[at + 3]) << 24;
    }
    void setWord(int at, quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = quint8(value >> (8 * i));
    }
};

// The way to the controller: one user-client struct call on the record. Linux offers no such
// client, so the application's transport never opens; tests put a key table behind it.
class SmcTransport {
public:
    virtual ~SmcTransport() = default;
    virtual bool open() = 0;
    virtual void close() = 0;
    // The output record, or none when the call itself failed.
    virtual std::optional<SmcRecord> call(const SmcRecord& input) = 0;
};

// The transport of this system: there is no controller interface, so `open` always fails.
class UnavailableSmcTransport final : public SmcTransport {
public:
    bool open() override { return false; }
    void close() override { }
    std::optional<SmcRecord> call(const SmcRecord&) override { return std::nullopt; }
    // Why, in a short French text.
    static QString reason();
};

// The four key characters packed big-endian (the first in the highest byte).
quint32 fourCharCode(const QByteArray& text);
// The four bytes of a code, highest first, as UTF-8 with invalid sequences replaced.
QString fourCharString(quint32 code);

// Keys, their information and values on the system management controller. Used on one thread at a
// time (the monitor probe's queue).
class SmcConnection {
public:
    enum class Failure { NotFound, Failed };

    struct Key {
        quint32 code = 0;
        // 1 to 32.
        quint32 size = 0;
        // Four characters, e.g. "flt " with its trailing space.
        QString type;

        bool operator==(const Key&) const = default;
    };

    struct Listing {
        QList<Key> keys;
        // Whether the controller answered every question, so that a short list is definite.
        bool settled = false;
    };

    explicit SmcConnection(std::unique_ptr<SmcTransport> transport);
    ~SmcConnection();
    SmcConnection(const SmcConnection&) = delete;
    SmcConnection& operator=(const SmcConnection&) = delete;

    // Opens when closed; answers whether it is open afterwards.
    bool open();
    void close();
    bool isOpen() const { return m_open; }

    // Fails at once while closed.
    std::expected<SmcRecord, Failure> call(const SmcRecord& input);
    // A size outside 1…32 counts as not found.
    std::expected<Key, Failure> keyInfo(quint32 code);
    std::optional<double> read(const Key& key);
    std::optional<quint32> keyAtIndex(quint32 index);
    // Up to `limit` keys beginning with the two-character prefix and of the given type, found by a
    // binary search over the sorted key index.
    Listing keys(const QByteArray& prefix, const QString& type, int limit);

    // The value of the types "flt ", "sp78", "fpe2", "ui8 ", "ui16" and "ui32"; none for another
    // type or too few bytes.
    static std::optional<double> decode(const QString& type, const QByteArray& bytes);

private:
    std::unique_ptr<SmcTransport> m_transport;
    bool m_open = false;
};

} // namespace zarn
