#pragma once

// A script engine that compiles everything and answers each run as the test says: a result, or an
// error with its number and message. It records the sources it ran. Runs may come from any thread.
#include "platform/ScriptEngine.h"

#include <QStringList>

#include <mutex>

namespace zarn::test {

class FakeScriptEngine final : public ScriptEngine {
public:
    // The answer of every run: none runs fine, an error fails with it.
    void answer(std::optional<ScriptError> error)
    {
        const std::lock_guard lock(m_mutex);
        m_error = std::move(error);
    }
    QStringList ran() const
    {
        const std::lock_guard lock(m_mutex);
        return m_ran;
    }

    std::unique_ptr<Script> makeScript(const QString& source) override
    {
        return std::make_unique<FakeScript>(*this, source);
    }

private:
    class FakeScript final : public Script {
    public:
        FakeScript(FakeScriptEngine& engine, QString source)
            : m_engine(engine)
            , m_source(std::move(source))
        {
        }
        bool isCompiled() const override { return m_compiled; }
        bool compile(ScriptErrorInfo*) override { return m_compiled = true; }
        std::optional<QVariant> execute(ScriptErrorInfo* errorInfo) override
        {
            const std::lock_guard lock(m_engine.m_mutex);
            // The engine's own warm-up is not a run of the code under test.
            if (m_source == u"return 0")
                return QVariant(0);
            m_engine.m_ran << m_source;
            if (!m_engine.m_error)
                return QVariant(true);
            if (errorInfo)
                *errorInfo = m_engine.m_error;
            return std::nullopt;
        }

    private:
        FakeScriptEngine& m_engine;
        QString m_source;
        bool m_compiled = false;
    };

    mutable std::mutex m_mutex;
    std::optional<ScriptError> m_error;
    QStringList m_ran;
};

} // namespace zarn::test
