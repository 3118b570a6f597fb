#pragma once

// The scripted applications as a test sets them: which are installed and running, and what was
// asked to start. Any thread.
#include "services/ScriptedApplications.h"

#include <QSet>
#include <QStringList>

#include <mutex>

namespace zarn::test {

class FakeScriptedApplications final : public ScriptedApplications {
public:
    void setInstalled(const QString& identifier, bool installed)
    {
        const std::lock_guard lock(m_mutex);
        installed ? void(m_installed.insert(identifier)) : void(m_installed.remove(identifier));
    }
    void setRunning(const QString& identifier, bool running)
    {
        const std::lock_guard lock(m_mutex);
        running ? void(m_running.insert(identifier)) : void(m_running.remove(identifier));
    }
    // The identifiers asked to start, in order; hidden starts carry " (hidden)".
    QStringList opened() const
    {
        const std::lock_guard lock(m_mutex);
        return m_opened;
    }

    bool isInstalled(const QString& identifier) const override
    {
        const std::lock_guard lock(m_mutex);
        return m_installed.contains(identifier);
    }
    bool isRunning(const QString& identifier) const override
    {
        const std::lock_guard lock(m_mutex);
        return m_installed.contains(identifier) && m_running.contains(identifier);
    }
    bool open(const QString& identifier) override { return start(identifier, identifier); }
    bool openHidden(const QString& identifier) override
    {
        return start(identifier, identifier + QStringLiteral(" (hidden)"));
    }

private:
    bool start(const QString& identifier, const QString& record)
    {
        const std::lock_guard lock(m_mutex);
        m_opened << record;
        return m_installed.contains(identifier);
    }

    mutable std::mutex m_mutex;
    QSet<QString> m_installed;
    QSet<QString> m_running;
    QStringList m_opened;
};

} // namespace zarn::test
