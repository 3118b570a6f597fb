#pragma once

#include <QFunctionPointer>
#include <QLibrary>
#include <QString>

#include <expected>
#include <optional>

namespace zarn {

// Where a library that the application opens on first use lies: beside the application (the build
// tree's program) or in "../lib/zarnplus" from it (an installed copy, wherever its prefix), else
// where this build made it (for tests and benches, which run from elsewhere).
QString loadableLibraryPath(const QString& fileName, const QString& builtPath);

// Opens the library at path for the rest of the process's life (what such libraries register
// stays registered) and finds the function it exports under `entry`; an error is the loader's own
// text.
std::expected<QFunctionPointer, QString> openLoadableEntry(const QString& path, const char* entry);

// A library of the system whose functions are looked up by name when first needed, so that a launch
// maps none of it (nor what it pulls in). The library stays open for the process's life.
class LoadableFunctions {
public:
    // The library by name and major version, as the loader finds it: ("pulse", 0) is libpulse.so.0.
    LoadableFunctions(const QString& name, int version);

    // Points slot at the function the library exports as symbol, or at nothing; the first function
    // missing (or the library itself) is what problem() then names.
    template<typename Function>
    void find(Function*& slot, const char* symbol)
    {
        slot = reinterpret_cast<Function*>(lookUp(symbol));
    }

    // Empty when the library opened and every function looked up so far was found; otherwise the
    // loader's own text.
    const QString& problem() const { return m_problem; }

private:
    QFunctionPointer lookUp(const char* symbol);

    QLibrary m_library;
    QString m_problem;
};

// Says in the log why a library opened by name is missing, after what goes without it.
void reportMissingLibrary(const char* withoutIt, const QString& problem);

// The table of a system library's functions that `fill` looks up, filled once for the process's
// life from any thread: null when the library or one of its functions is missing, which is said in
// the log after `withoutIt` ("the volume can't be read").
template<typename Table>
const Table* loadableTable(const QString& name, int version, void (*fill)(LoadableFunctions&, Table&),
                           const char* withoutIt)
{
    static const std::optional<Table> table = [&]() -> std::optional<Table> {
        LoadableFunctions library(name, version);
        Table functions;
        fill(library, functions);
        if (!library.problem().isEmpty()) {
            reportMissingLibrary(withoutIt, library.problem());
            return std::nullopt;
        }
        return functions;
    }();
    return table ? &*table : nullptr;
}

} // namespace zarn
