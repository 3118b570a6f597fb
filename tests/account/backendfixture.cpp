// The CTest fixture of the account backend:
//     account_backend_fixture start <state.json>   makes the cluster, starts the servers, writes
//     their state account_backend_fixture stop <state.json>    stops them and removes the cluster
// A start finding the state of an earlier run (interrupted before its stop) stops that one first.

#include "support/AccountBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <cstdio>

using zarn::test::AccountBackend;

namespace {

void stopRecorded(const QString& path)
{
    if (const std::optional<QJsonObject> state = AccountBackend::readState(path)) {
        AccountBackend backend;
        backend.adopt(*state);
        backend.stop();
    }
    QFile::remove(path);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3 || (arguments[1] != u"start" && arguments[1] != u"stop")) {
        std::fprintf(stderr, "usage: account_backend_fixture start|stop <state.json>\n");
        return 2;
    }
    const QString path = arguments[2];
    stopRecorded(path);
    if (arguments[1] == u"stop")
        return 0;

    QElapsedTimer timer;
    timer.start();
    AccountBackend backend;
    QString error;
    if (!backend.start(&error)) {
        std::fprintf(stderr, "account backend: %s\n", qPrintable(error));
        return 1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(backend.state()).toJson()) < 0
        || !file.commit()) {
        std::fprintf(stderr, "account backend: cannot write %s\n", qPrintable(path));
        return 1;
    }
    // Written: the stop step now owns what runs.
    backend.adopt(backend.state());
    std::printf("account backend ready in %lld ms (initdb %lld ms, cluster start %lld ms, three "
                "servers %lld ms): %s\n",
        timer.elapsed(), backend.initMs, backend.clusterStartMs, backend.serversStartMs,
        qPrintable(backend.openURL().toString()));
    return 0;
}
