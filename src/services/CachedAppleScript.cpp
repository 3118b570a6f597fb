/*
 * Keeps a compiled script between runs. execute takes the held script or makes one from the
 * source, passes it through compile, stores it and runs it; executeSource goes the same way with a
 * script that ends with the call. Both meet in compile, whose warm-up flag and lock belong to the
 * engine, so different instances on one engine share them.
 */
#include "services/CachedAppleScript.h"

namespace zarn {

CachedAppleScript::CachedAppleScript(QString source, std::shared_ptr<ScriptEngine> engine)
    : m_source(std::move(source)), m_engine(std::move(engine))
{
}

bool CachedAppleScript::compile(ScriptEngine& engine, Script& script, ScriptErrorInfo* errorInfo)
{
    // Concurrent first callers wait here until the warm-up has ended. Its outcome is ignored, and
    // a warm-up that merely fails is not repeated.
    std::call_once(engine.warmUpFlag(), [&engine] {
        if (std::unique_ptr<Script> warmUp = engine.makeScript(QStringLiteral("return 0")))
            warmUp->compile(nullptr);
    });
    if (script.isCompiled())
        return true;
    const std::lock_guard lock(engine.compileLock());
    return script.compile(errorInfo);
}

std::optional<QVariant> CachedAppleScript::execute(ScriptErrorInfo* errorInfo)
{
    // Moving the script out leaves m_script empty if compiling fails, so the next call starts
    // again from the source.
    std::unique_ptr<Script> script = m_script ? std::move(m_script) : m_engine->makeScript(m_source);
    if (!script || !compile(*m_engine, *script, errorInfo))
        return std::nullopt;
    m_script = std::move(script);

    // The number decides whether the script is kept, so it is read even when the caller passes no
    // error information.
    ScriptErrorInfo local;
    ScriptErrorInfo* info = errorInfo ? errorInfo : &local;
    std::optional<QVariant> result = m_script->execute(info);
    if (*info && (*info)->number == ScriptError::kInvalidID)
        m_script.reset();
    return result;
}

std::optional<QVariant> CachedAppleScript::executeSource(ScriptEngine& engine, const QString& source,
                                                         ScriptErrorInfo* errorInfo)
{
    std::unique_ptr<Script> script = engine.makeScript(source);
    if (!script || !compile(engine, *script, errorInfo))
        return std::nullopt;
    return script->execute(errorInfo);
}

} // namespace zarn
