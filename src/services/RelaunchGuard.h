#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <expected>

namespace zarn::RelaunchGuard {

// The spawn call failed with this error number.
struct SpawnFailure {
    int error = 0;
};

// Polls, 0.2 s apart: how long the guard waits for the old process to go, and for the new version.
inline constexpr qint64 kPatience = 150;

// The guard's shell script. Its inputs, in order: the old process id, the application folder, the
// version the new copy must show, the opener, the number of version checks and the number of checks
// for the old process.
QString script();

// Where a detached shell's output goes.
enum class Output {
    // /dev/null.
    Discarded,
    // Where this process's output goes when that is a terminal or a file (a run's log), so that a
    // copy started in our place writes on where we did; /dev/null otherwise: a pipe's reader may
    // have gone by then, and the copy would die of its first line.
    KeptWhereItLasts,
};

// Starts /bin/sh with args (after "-c" and the script) in a new session with its standard input on
// /dev/null, so that it outlives the application. Returns the child's id once started; never waits
// for it.
std::expected<pid_t, SpawnFailure> spawnDetachedShell(const QString& script, const QString& shellName,
                                                     const QStringList& args, Output output = Output::Discarded);

// Starts the guard that reopens the application after an update: once process pid has gone (or
// after its patience), once the application folder's "VERSION" file shows build (or after the
// patience), and 1.5 s later, it runs opener with the folder, unless this user already runs a
// program from the folder's "bin/" again.
std::expected<pid_t, SpawnFailure> spawnWatcher(pid_t pid, const QString& appPath, const QString& build,
                                               const QString& opener, qint64 patience = kPatience,
                                               qint64 pidPatience = kPatience);

// The folder the running program was installed into: the parent of the folder of its executable
// (…/bin/zarnplus gives …), whose "VERSION" file holds its version.
QString applicationFolder();

} // namespace zarn::RelaunchGuard
