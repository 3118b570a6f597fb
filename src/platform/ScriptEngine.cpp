/*
 * Supplies the process-wide script engine for a desktop without scripting: scripts can be created,
 * but compiling or executing one reports the same translated error.
 */
#include "platform/ScriptEngine.h"

#include <QCoreApplication>

namespace zarn {

namespace {

class UnavailableScript final : public Script {
public:
    bool isCompiled() const override { return false; }
    bool compile(ScriptErrorInfo* errorInfo) override
    {
        if (errorInfo)
            *errorInfo = UnavailableScriptEngine::error();
        return false;
    }
    std::optional<QVariant> execute(ScriptErrorInfo* errorInfo) override
    {
        // Called just to fill errorInfo, since compiling can't succeed here.
        compile(errorInfo);
        return std::nullopt;
    }
};

} // namespace

std::shared_ptr<ScriptEngine> ScriptEngine::standard()
{
    // One shared instance, because the compile lock and warm-up flag live in the engine.
    static const std::shared_ptr<ScriptEngine> engine = std::make_shared<UnavailableScriptEngine>();
    return engine;
}

std::unique_ptr<Script> UnavailableScriptEngine::makeScript(const QString&)
{
    return std::make_unique<UnavailableScript>();
}

ScriptError UnavailableScriptEngine::error()
{
    return {ScriptError::kUnavailable,
            QCoreApplication::translate("ScriptEngine", "Ce bureau ne permet pas de piloter d'autres applications.")};
}

} // namespace zarn
