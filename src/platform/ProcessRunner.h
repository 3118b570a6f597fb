#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zarn {

// What a command-line tool left behind once it ended.
struct ProcessOutput {
    // The tool's exit code, or the number of the signal that ended it.
    int status = 0;
    // Everything written on each stream, decoded as UTF-8 (ill-formed bytes become U+FFFD).
    QString stdoutText;
    QString stderrText;
    // True when the runner stopped the tool because its time-out expired.
    bool timedOut = false;

    bool operator==(const ProcessOutput&) const = default;
};

// Runs an executable (absolute path, arguments passed unchanged, no shell) and collects both of its
// output streams while it runs, so a tool that writes more than a pipe holds never stalls. Its
// standard input is /dev/null. The tool runs in a process group of its own: at the time-out the
// group gets SIGTERM, and SIGKILL 2 s later if anything of it is still there. Reading stops once
// the streams reach their end or the whole group is gone, so a grandchild that escaped the group
// with the pipes open does not hold the caller. No value when the path is not an executable file
// or the tool could not be started. Blocks: never call it on the main thread.
std::optional<ProcessOutput> runProcess(const QString& path, const QStringList& arguments,
                                        std::optional<std::chrono::milliseconds> timeout);

// The same on a worker thread of the runner's own, awaited from the calling thread.
QCoro::Task<std::optional<ProcessOutput>> runProcessAsync(QString path, QStringList arguments,
                                                          std::optional<std::chrono::milliseconds> timeout);

} // namespace zarn
