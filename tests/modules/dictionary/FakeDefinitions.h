#pragma once

#include "platform/DefinitionSource.h"

#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>

namespace zarn::test {

// Definitions from a table, recording every word asked. While `holds` is set, each lookup waits
// (on its worker) until the test lets one through with `release`.
class FakeDefinitions final : public DefinitionSource {
public:
    QHash<QString, QString> entries;
    bool holds = false;

    std::optional<QString> define(const QString& word) const override
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_asked.append(word);
        }
        if (holds)
            m_gate.acquire();
        const auto found = entries.constFind(word);
        return found == entries.cend() ? std::nullopt : std::optional<QString>(*found);
    }

    QStringList asked() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_asked;
    }
    void release(int lookups = 1) { m_gate.release(lookups); }

private:
    mutable QMutex m_mutex;
    mutable QStringList m_asked;
    mutable QSemaphore m_gate;
};

} // namespace zarn::test
