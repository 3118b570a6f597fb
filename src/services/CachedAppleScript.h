#pragma once

#include "platform/ScriptEngine.h"

#include <memory>
#include <optional>

namespace zarn {

// Runs one script source again and again, compiling it only once: compiling is the slow part.
// Each caller keeps one instance per source and uses it from its own serial queue. Failures are
// reported only through the error information and an absent result.
class CachedAppleScript {
public:
    explicit CachedAppleScript(QString source, std::shared_ptr<ScriptEngine> engine = ScriptEngine::standard());

    const QString& source() const { return m_source; }
    bool hasCompiledScript() const { return m_script != nullptr; }

    // Runs the cached script, making and compiling it first when needed. A run that fails with
    // ScriptError::kInvalidID drops the compiled script, so the next call compiles afresh.
    std::optional<QVariant> execute(ScriptErrorInfo* errorInfo = nullptr);

    // Compiles and runs source once; nothing is kept.
    static std::optional<QVariant> executeSource(ScriptEngine& engine, const QString& source,
                                                 ScriptErrorInfo* errorInfo = nullptr);

    // Compiles script under the engine's lock, after the engine's one warm-up compile. True at once
    // when it already is compiled. Any thread.
    static bool compile(ScriptEngine& engine, Script& script, ScriptErrorInfo* errorInfo);

private:
    QString m_source;
    std::shared_ptr<ScriptEngine> m_engine;
    std::unique_ptr<Script> m_script;
};

} // namespace zarn
