#include "services/InputAccessProbe.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <qcoro/qcoroprocess.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zarn {

void probeInputAccess(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kInputAccessFlag) != 0)
            continue;
        const QByteArray word = toRaw(checkX11InputAccess()).toUtf8();
        std::fwrite(word.constData(), 1, size_t(word.size()), stdout);
        std::fflush(stdout);
        std::exit(0);
    }
}

std::optional<InputAccess> parseInputAccess(const QString& output)
{
    return inputAccessFromRaw(output.trimmed());
}

QCoro::Task<std::optional<InputAccess>> runInputAccessProbe(QString executable,
                                                            std::chrono::milliseconds timeout)
{
    // One deadline for starting and finishing together.
    QDeadlineTimer deadline(timeout);
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setProgram(executable);
    process.setArguments({QString::fromLatin1(kInputAccessFlag)});
    process.start(QIODevice::ReadOnly);
    // The application quitting ends the child, and this wait with it before the loop stops: the
    // wait's end comes as a queued call, which no later turn would deliver, and a wait nobody ends
    // keeps this task, and its frame, for good.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &process, [&process] {
        process.kill();
        process.waitForFinished(1000);
        QCoreApplication::sendPostedEvents(&process);
    });
    if (!co_await qCoro(process).waitForStarted(timeout)) {
        qCWarning(lcServices) << "input access probe" << executable << "did not start:"
                              << process.errorString();
        co_return std::nullopt;
    }
    const auto left = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 1));
    if (!co_await qCoro(process).waitForFinished(left)) {
        qCWarning(lcServices) << "input access probe" << executable << "timed out; killing it";
        process.kill();
        process.waitForFinished(1000);
        co_return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        co_return std::nullopt;
    co_return parseInputAccess(QString::fromUtf8(process.readAllStandardOutput()));
}

QCoro::Task<std::optional<InputAccess>> probeInputAccessInChild(std::chrono::milliseconds timeout)
{
    const QString executable = QCoreApplication::applicationFilePath();
    if (executable.isEmpty() || !QFileInfo(executable).isExecutable())
        co_return std::nullopt;
    co_return co_await runInputAccessProbe(executable, timeout);
}

} // namespace zarn
