// zarnplus-companion: the native-messaging host that our browser extensions start. It speaks only
// to them, and hands their messages to Zarn+ on a local socket of the user's own.
#include "CompanionHost.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    // A browser gone while we write to it is an error to handle, not a signal that ends us.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    const std::optional<zarn::companion::Caller> caller = zarn::companion::callerOf(app.arguments().mid(1));
    if (!caller) {
        std::fprintf(stderr, "zarnplus-companion: started by something other than an extension of Zarn+\n");
        return 2;
    }
    // The browser that started us, so that the application finds the host of the browser it reads.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(getppid()));
    const QString starter = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.read(64)).trimmed() : QString();

    zarn::companion::CompanionHost host(*caller, STDIN_FILENO, STDOUT_FILENO);
    if (!host.listen(zarn::companion::socketFolder(), starter))
        return 1;
    QObject::connect(&host, &zarn::companion::CompanionHost::finished, &app, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    return app.exec();
}
