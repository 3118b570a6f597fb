#pragma once

#include "modules/system/SmcConnection.h"

#include <QMap>
#include <QSet>

#include <bit>

namespace zarn::test {

inline QByteArray byteList(std::initializer_list<quint32> values)
{
    QByteArray data;
    for (quint32 value : values)
        data.append(char(value & 0xFF));
    return data;
}

// A controller behind the transport: a sorted key table whose "#KEY" counts it, with switches for
// the failures a real one shows. Shared state, so a test can change it while a connection owns the
// transport.
struct FakeSmcState {
    struct Entry {
        QString type;
        QByteArray bytes;
        // The size key information reports; the byte count when none.
        std::optional<quint32> reportedSize;
    };

    QMap<quint32, Entry> keys; // sorted as the controller's index is
    bool openable = true;
    int opens = 0;
    int closes = 0;
    int calls = 0;
    int keyInfoCalls = 0;
    // Key codes whose information fails (a result other than "not found").
    QSet<quint32> failingInfo;
    // Key-at-index calls that succeed before every later one fails; none: never fails.
    std::optional<int> indexCallsBeforeFailure;
    std::optional<double> keyCountOverride;

    void set(const QByteArray& name, const QString& type, const QByteArray& bytes)
    {
        keys.insert(fourCharCode(name), {type, bytes, {}});
    }
    void setFloat(const QByteArray& name, float value)
    {
        const quint32 bits = std::bit_cast<quint32>(value);
        set(name, QStringLiteral("flt "), byteList({bits, bits >> 8, bits >> 16, bits >> 24}));
    }
};

class FakeSmcTransport final : public SmcTransport {
public:
    explicit FakeSmcTransport(std::shared_ptr<FakeSmcState> state)
        : m_state(std::move(state))
    {
    }

    bool open() override
    {
        ++m_state->opens;
        return m_state->openable;
    }
    void close() override { ++m_state->closes; }

    std::optional<SmcRecord> call(const SmcRecord& input) override
    {
        FakeSmcState& s = *m_state;
        ++s.calls;
        SmcRecord output = input;
        // "#KEY" sorts first ('#' is below every letter), so it is part of the index it counts.
        QMap<quint32, FakeSmcState::Entry> table = s.keys;
        const quint32 keyCount = fourCharCode("#KEY");
        const quint32 count = quint32(table.size() + (table.contains(keyCount) ? 0 : 1));
        if (!table.contains(keyCount)) {
            const quint32 value = s.keyCountOverride ? quint32(*s.keyCountOverride) : count;
            table.insert(keyCount,
                {QStringLiteral("ui32"), byteList({value >> 24, value >> 16, value >> 8, value}),
                    {}});
        }
        switch (input.command()) {
        case SmcRecord::kKeyInfo: {
            ++s.keyInfoCalls;
            if (s.failingInfo.contains(input.key())) {
                output.setResult(1);
                return output;
            }
            const auto it = table.constFind(input.key());
            if (it == table.cend()) {
                output.setResult(SmcRecord::kNotFound);
                return output;
            }
            output.setDataSize(it->reportedSize.value_or(quint32(it->bytes.size())));
            output.setDataType(fourCharCode(it->type.toLatin1()));
            output.setResult(0);
            return output;
        }
        case SmcRecord::kReadBytes: {
            const auto it = table.constFind(input.key());
            if (it == table.cend()) {
                output.setResult(SmcRecord::kNotFound);
                return output;
            }
            std::fill(output.value(), output.value() + 32, 0);
            std::copy(it->bytes.begin(),
                it->bytes.begin() + std::min<qsizetype>(it->bytes.size(), 32), output.value());
            output.setResult(0);
            return output;
        }
        case SmcRecord::kKeyAtIndex: {
            if (s.indexCallsBeforeFailure) {
                if (*s.indexCallsBeforeFailure == 0)
                    return std::nullopt;
                --*s.indexCallsBeforeFailure;
            }
            if (input.index() >= quint32(table.size())) {
                output.setResult(SmcRecord::kNotFound);
                return output;
            }
            output.setKey(std::next(table.cbegin(), input.index()).key());
            output.setResult(0);
            return output;
        }
        default:
            output.setResult(1);
            return output;
        }
    }

private:
    std::shared_ptr<FakeSmcState> m_state;
};

} // namespace zarn::test
