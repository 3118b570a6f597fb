#pragma once

// A script engine for tests. Every source compiles. A run is answered by the first responder that
// knows its source (the fake applications register one each, see FakeMail.h), else by the default
// answer: a result, or the error the test set. The engine records every compile and run, can refuse
// to make a script object for a source, and can fail the next run of a source with -1751 (the
// compiled script went stale). Runs may come from any thread.
#include "platform/ScriptEngine.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

namespace zarn::test {

class FakeScriptEngine final : public ScriptEngine {
public:
    // What one run gives: its result, or its error.
    struct Answer {
        std::optional<QVariant> result;
        ScriptErrorInfo error;

        static Answer of(QVariant result) { return {std::move(result), std::nullopt}; }
        static Answer failing(int number, QString message = {}) { return {std::nullopt, ScriptError{number, message}}; }
    };
    // Answers the runs of the sources it knows, and returns none for the others. Called on the
    // running thread, under the engine's lock.
    using Responder = std::function<std::optional<Answer>(const QString& source)>;

    // The text a script string stands for: each backslash takes the character after it as it is.
    static QString unescaped(const QString& text)
    {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'\\' && i + 1 < text.size())
                ++i;
            out += text.at(i);
        }
        return out;
    }

    // The answer of every run no responder takes: none runs fine, an error fails with it.
    void answer(std::optional<ScriptError> error)
    {
        const std::lock_guard lock(m_mutex);
        m_error = std::move(error);
    }
    void addResponder(Responder responder)
    {
        const std::lock_guard lock(m_mutex);
        m_responders.push_back(std::move(responder));
    }
    // The engine makes no script object for this source: running it gives neither a result nor an
    // error.
    void refuseToMake(const QString& source)
    {
        const std::lock_guard lock(m_mutex);
        m_refused.insert(source);
    }
    // The next run of this source fails with ScriptError::kInvalidID.
    void expireOnce(const QString& source)
    {
        const std::lock_guard lock(m_mutex);
        m_expiring.insert(source);
    }
    // The engine says no script can run, with this error (none: scripts can run).
    void setUnavailable(std::optional<ScriptError> error)
    {
        const std::lock_guard lock(m_mutex);
        m_unavailable = std::move(error);
    }
    std::optional<ScriptError> unavailability() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_unavailable;
    }
    // The sources run and compiled, in order; the engine's warm-up is left out.
    QStringList ran() const
    {
        const std::lock_guard lock(m_mutex);
        return m_ran;
    }
    QStringList compiled() const
    {
        const std::lock_guard lock(m_mutex);
        return m_compiled;
    }

    std::unique_ptr<Script> makeScript(const QString& source) override
    {
        const std::lock_guard lock(m_mutex);
        if (m_refused.contains(source))
            return nullptr;
        return std::make_unique<FakeScript>(*this, source);
    }

private:
    class FakeScript final : public Script {
    public:
        FakeScript(FakeScriptEngine& engine, QString source) : m_engine(engine), m_source(std::move(source)) {}
        bool isCompiled() const override { return m_compiled; }
        bool compile(ScriptErrorInfo*) override
        {
            const std::lock_guard lock(m_engine.m_mutex);
            if (m_source != u"return 0")
                m_engine.m_compiled << m_source;
            return m_compiled = true;
        }
        std::optional<QVariant> execute(ScriptErrorInfo* errorInfo) override
        {
            const std::lock_guard lock(m_engine.m_mutex);
            // The engine's own warm-up is not a run of the code under test.
            if (m_source == u"return 0")
                return QVariant(0);
            m_engine.m_ran << m_source;
            const Answer answer = m_engine.answerFor(m_source);
            if (answer.error && errorInfo)
                *errorInfo = answer.error;
            return answer.error ? std::nullopt : answer.result;
        }

    private:
        FakeScriptEngine& m_engine;
        QString m_source;
        bool m_compiled = false;
    };

    Answer answerFor(const QString& source)
    {
        if (m_expiring.remove(source))
            return Answer::failing(ScriptError::kInvalidID, QStringLiteral("Invalid index."));
        for (const Responder& responder : m_responders) {
            if (std::optional<Answer> answer = responder(source))
                return *answer;
        }
        if (m_error)
            return {std::nullopt, m_error};
        return Answer::of(QVariant(true));
    }

    mutable std::mutex m_mutex;
    std::optional<ScriptError> m_error;
    std::optional<ScriptError> m_unavailable;
    std::vector<Responder> m_responders;
    QSet<QString> m_refused;
    QSet<QString> m_expiring;
    QStringList m_ran;
    QStringList m_compiled;
};

} // namespace zarn::test
