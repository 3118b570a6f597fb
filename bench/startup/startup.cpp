// Start-up of the application: time from exec to the event loop running with the status item
// installed, and resident memory right after, over several runs. Prints the medians.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

static double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto match = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB"))
                           .match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = 9;
    std::vector<double> milliseconds, megabytes;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zarn.app.info=true"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral(ZARN_APP_PATH), {});
        QByteArray errors;
        bool launched = false;
        while (!launched && clock.elapsed() < 10000 && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(20);
            errors += process.readAllStandardError();
            launched = errors.contains("launched:");
        }
        if (!launched) {
            std::fprintf(stderr, "run %d: the application did not report its launch\n%s\n", run,
                         errors.constData());
            return 1;
        }
        milliseconds.push_back(double(clock.nsecsElapsed()) / 1e6);
        megabytes.push_back(residentMegabytes(process.processId()));
        process.terminate();
        process.waitForFinished(5000);
    }
    std::printf("startup: median %.1f ms to a running event loop with the status item, "
                "median resident memory %.1f MB (%d runs)\n",
                median(milliseconds), median(megabytes), runs);
    return 0;
}
