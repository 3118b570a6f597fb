/*
 * Starts a tool with posix_spawn and gathers what it writes from one poll loop on the calling
 * thread. The loop also reaps the tool, sends the signals of the time-out and decides when to
 * stop: at the end of both streams after the exit, or once the tool's process group is empty. The
 * asynchronous form runs the same blocking function on a private thread pool and gives its result
 * to the awaiting coroutine.
 */
#include "platform/ProcessRunner.h"

#include <QFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zarn {

namespace {

using RunnerClock = std::chrono::steady_clock;

// Counted from the moment SIGTERM is sent, which may be a little after the deadline itself.
constexpr std::chrono::milliseconds kKillGrace{2000};
// How often the loop looks at the tool and its group while nothing is written.
constexpr std::chrono::milliseconds kRunnerTick{50};

// The test for a regular file matters because directories usually carry the execute permission
// too. stat follows symbolic links, so a link to an executable passes.
bool isExecutableFile(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0;
}

// Whether no process of the group is left (zombies not yet reaped still count).
bool groupIsGone(pid_t group) { return ::kill(-group, 0) == -1 && errno == ESRCH; }

// Reads what the pipe holds now; false once it has reached its end (or failed).
bool drainPipe(int fd, QByteArray& into)
{
    // The descriptor must be non-blocking: the loop reads until nothing is left, and a blocking
    // read would then hang and keep the time-out from being looked at.
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, got);
            continue;
        }
        if (got == 0)
            return false;
        if (errno == EINTR)
            continue;
        // An empty pipe that still has a writer gives true; any other error counts as the end of
        // the stream.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// Ties the two spawn objects to the scope, so each return of runProcess releases them.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

} // namespace

std::optional<ProcessOutput> runProcess(const QString& path, const QStringList& arguments,
                                        std::optional<std::chrono::milliseconds> timeout)
{
    const QByteArray executable = QFile::encodeName(path);
    // A relative path is refused because it would depend on this process's current directory.
    if (!path.startsWith(u'/') || !isExecutableFile(executable))
        return std::nullopt;

    // Close-on-exec keeps the pipe ends out of tools that other threads start meanwhile; a stray
    // copy of a write end would hold back the end of the stream. The duplicates made as 1 and 2
    // don't carry the flag, so the tool keeps those.
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return std::nullopt;
    }

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&setup.actions, err[1], 2);
    // A group of its own, so the time-out reaches whatever the tool started; signals as a fresh
    // process has them, whatever this one blocks or ignores.
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Zero makes the group's number equal to the tool's pid, which is what lets the loop signal
    // the group as -pid.
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGCHLD, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);

    QList<QByteArray> encoded{executable};
    for (const QString& argument : arguments)
        encoded.append(argument.toUtf8());
    // The pointers are taken only after the list is complete, since a later append could move the
    // arrays they point into.
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error instead of setting errno. Our write ends are closed whether it
    // worked or not: while they stay open, the reads would never see the end of a stream.
    const int spawned = posix_spawn(&pid, executable.constData(), &setup.actions, &setup.attributes, argv.data(), environ);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return std::nullopt;
    }
    for (int fd : {out[0], err[0]})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    QByteArray outBytes;
    QByteArray errBytes;
    bool outOpen = true;
    bool errOpen = true;
    bool exited = false;
    int waitStatus = 0;
    bool timedOut = false;
    const std::optional<RunnerClock::time_point> deadline
        = timeout ? std::optional(RunnerClock::now() + *timeout) : std::nullopt;
    std::optional<RunnerClock::time_point> killAt;
    bool killed = false;

    for (;;) {
        // The tool is reaped once and its status kept. A failed waitpid counts as an exit, or the
        // loop would wait for a child it can't collect.
        if (!exited) {
            pid_t reaped;
            do
                reaped = ::waitpid(pid, &waitStatus, WNOHANG);
            while (reaped == -1 && errno == EINTR);
            exited = reaped == pid || reaped == -1;
        }
        if (exited && !outOpen && !errOpen)
            break;
        // Asked only after the reaping, because the unreaped tool would itself keep the group
        // alive.
        if (exited && groupIsGone(pid)) {
            // Whoever still holds a pipe left the group: take what is there and stop waiting.
            if (outOpen)
                drainPipe(out[0], outBytes);
            if (errOpen)
                drainPipe(err[0], errBytes);
            break;
        }
        const auto now = RunnerClock::now();
        // The deadline holds even after the tool has exited, as long as processes of its group are
        // left. killAt being set marks that SIGTERM has gone out, so it is sent once.
        if (deadline && now >= *deadline && !killAt) {
            ::kill(-pid, SIGTERM);
            timedOut = !exited;
            killAt = now + kKillGrace;
        }
        if (killAt && now >= *killAt && !killed) {
            ::kill(-pid, SIGKILL);
            killed = true;
        }

        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kRunnerTick);
        // With the deadline 20 ms away the wait is 20 ms instead of the 50 ms tick. Rounding up
        // keeps poll from waking just before the moment and spinning on zero waits.
        for (const auto& next : {deadline && !killAt ? deadline : std::nullopt, killed ? std::nullopt : killAt}) {
            if (next)
                wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(*next - now));
        }
        pollfd fds[2];
        nfds_t count = 0;
        if (outOpen)
            fds[count++] = {out[0], POLLIN, 0};
        if (errOpen)
            fds[count++] = {err[0], POLLIN, 0};
        // With both pipes at their end poll has nothing to watch and simply sleeps for the wait.
        const int ready = ::poll(count ? fds : nullptr, count, int(std::max<qint64>(wait.count(), 0)));
        if (ready > 0) {
            for (nfds_t i = 0; i < count; ++i) {
                if (!fds[i].revents)
                    continue;
                if (fds[i].fd == out[0])
                    outOpen = drainPipe(out[0], outBytes);
                else
                    errOpen = drainPipe(err[0], errBytes);
            }
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    if (!exited) {
        // Only reached when waitpid itself failed; nothing left to reap.
        waitStatus = 0;
    }

    ProcessOutput output;
    if (WIFEXITED(waitStatus))
        output.status = WEXITSTATUS(waitStatus);
    else if (WIFSIGNALED(waitStatus))
        output.status = WTERMSIG(waitStatus);
    // Decoded in one go at the end, so a character split between two reads stays whole.
    output.stdoutText = QString::fromUtf8(outBytes);
    output.stderrText = QString::fromUtf8(errBytes);
    output.timedOut = timedOut;
    return output;
}

QCoro::Task<std::optional<ProcessOutput>> runProcessAsync(QString path, QStringList arguments,
                                                          std::optional<std::chrono::milliseconds> timeout)
{
    // A pool of its own: a shortcut that runs for a minute must not hold up the shared pool's work.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        // Further tools queue until a thread is free; their time-out starts only when runProcess
        // itself does.
        made->setMaxThreadCount(16);
        made->setExpiryTimeout(30000);
        return made;
    }();
    auto running = QtConcurrent::run(pool, [path = std::move(path), arguments = std::move(arguments), timeout] {
        return runProcess(path, arguments, timeout);
    });
    co_return co_await running;
}

} // namespace zarn
