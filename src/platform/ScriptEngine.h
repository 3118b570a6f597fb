#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>
#include <optional>

namespace zarn {

// Why a script did not compile or run: the engine's error number and message.
struct ScriptError {
    // This desktop has no AppleScript: every compile and run fails with it.
    static constexpr int kUnavailable = -32000;
    // The compiled script refers to something the engine no longer knows; compile it again.
    static constexpr int kInvalidID = -1751;

    int number = 0;
    QString message;
    bool operator==(const ScriptError&) const = default;
};

// Error information passed in and out, as the engine fills it.
using ScriptErrorInfo = std::optional<ScriptError>;

// One script object of an engine. Compiling and running may block; one owner uses it at a time.
class Script {
public:
    virtual ~Script() = default;
    virtual bool isCompiled() const = 0;
    // Fills errorInfo (when given) on failure.
    virtual bool compile(ScriptErrorInfo* errorInfo) = 0;
    // The script's result, or none when the run failed (errorInfo then says why).
    virtual std::optional<QVariant> execute(ScriptErrorInfo* errorInfo) = 0;
};

// The scripting system. All compiling in the process goes through its one lock, and its first
// compile is preceded by one throw-away compile that wakes the engine up.
class ScriptEngine {
public:
    virtual ~ScriptEngine() = default;

    // A script object for source; null when the source can't even become one.
    virtual std::unique_ptr<Script> makeScript(const QString& source) = 0;
    // Why no script can run at all (every run would fail with this error); none while scripts can.
    virtual std::optional<ScriptError> unavailability() const { return std::nullopt; }

    std::mutex& compileLock() { return m_compileLock; }
    std::once_flag& warmUpFlag() { return m_warmUp; }

    // The process's engine, made on first use.
    static std::shared_ptr<ScriptEngine> standard();

private:
    std::mutex m_compileLock;
    std::once_flag m_warmUp;
};

// This desktop: there is no AppleScript. Scripts are made, but compiling or running them fails with
// ScriptError::kUnavailable and a message saying so, so a caller never takes it for an empty result.
class UnavailableScriptEngine final : public ScriptEngine {
public:
    std::unique_ptr<Script> makeScript(const QString& source) override;
    std::optional<ScriptError> unavailability() const override { return error(); }
    static ScriptError error();
};

} // namespace zarn
