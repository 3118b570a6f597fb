#include "services/RelaunchGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace zarn::RelaunchGuard {

QString script()
{
    // The old process is waited for only so long: a process that never exits must not keep the
    // guard alive for ever. The pattern is anchored at the start of the command line and pgrep
    // looks at this user's processes only, so neither the guard itself (whose arguments name the
    // folder) nor another user's copy counts as "already running".
    return QStringLiteral(
        "pid=\"$1\"; app=\"$2\"; build=\"$3\"; opener=\"$4\"; patience=\"$5\"; pidpatience=\"$6\"\n"
        "i=0\n"
        "while kill -0 \"$pid\" 2>/dev/null && [ \"$i\" -lt \"$pidpatience\" ]; do sleep 0.2; i=$((i + 1)); done\n"
        "i=0\n"
        "while [ \"$i\" -lt \"$patience\" ]; do\n"
        "  v=\"$(cat \"$app/VERSION\" 2>/dev/null)\"\n"
        "  [ \"$v\" = \"$build\" ] && break\n"
        "  sleep 0.2; i=$((i + 1))\n"
        "done\n"
        "sleep 1.5\n"
        "pattern=\"^$(printf '%s' \"$app/bin/\" | /usr/bin/sed 's/[][\\\\.*^$+?(){}|]/\\\\&/g')\"\n"
        "/usr/bin/pgrep -u \"$(id -u)\" -f \"$pattern\" >/dev/null 2>&1 && exit 0\n"
        "exec \"$opener\" \"$app\"");
}

namespace {

bool lasts(int descriptor)
{
    struct stat status {};
    return isatty(descriptor) || (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode));
}

} // namespace

std::expected<pid_t, SpawnFailure> spawnDetachedShell(const QString& script, const QString& shellName,
                                                     const QStringList& args, Output output)
{
    std::vector<QByteArray> storage{"/bin/sh", "-c", script.toUtf8(), shellName.toUtf8()};
    for (const QString& arg : args)
        storage.push_back(arg.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    for (const int descriptor : {1, 2})
        if (output == Output::Discarded || !lasts(descriptor))
            posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int result = posix_spawn(&child, "/bin/sh", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0)
        return std::unexpected(SpawnFailure{result});
    return child;
}

std::expected<pid_t, SpawnFailure> spawnWatcher(pid_t pid, const QString& appPath, const QString& build,
                                               const QString& opener, qint64 patience, qint64 pidPatience)
{
    return spawnDetachedShell(script(), QStringLiteral("relance-zarn"),
                              {QString::number(pid), appPath, build, opener, QString::number(patience),
                               QString::number(pidPatience)});
}

QString applicationFolder()
{
    return QFileInfo(QCoreApplication::applicationDirPath()).absolutePath();
}

} // namespace zarn::RelaunchGuard
