// zarnplus-accounts: the account server of Zarn+, over PostgreSQL.
//     zarnplus-accounts --database "host=/run/postgresql dbname=accounts" --anon-key KEY [--port
//     8787]
// The token secret comes from the environment (ZARNPLUS_ACCOUNTS_JWT_SECRET), never from the
// command line, where other users of the machine could read it.

#include "AccountServer.h"
#include "Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

QByteArray schemaText()
{
    QFile file(QStringLiteral(":/accounts/schema.sql"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zarnplus-accounts"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The Zarn+ account server: authentication and synced settings over PostgreSQL."));
    parser.addHelpOption();
    const QCommandLineOption database({QStringLiteral("database")},
        QStringLiteral("libpq connection string."), QStringLiteral("conninfo"));
    const QCommandLineOption listen({QStringLiteral("listen")},
        QStringLiteral("Address to listen on (127.0.0.1)."), QStringLiteral("address"),
        QStringLiteral("127.0.0.1"));
    const QCommandLineOption port({QStringLiteral("port")},
        QStringLiteral("Port to listen on; 0 picks a free one (8787)."), QStringLiteral("port"),
        QStringLiteral("8787"));
    const QCommandLineOption portFile({QStringLiteral("port-file")},
        QStringLiteral("Write the port listened on to this file once ready."),
        QStringLiteral("path"));
    const QCommandLineOption anonKey({QStringLiteral("anon-key")},
        QStringLiteral("The publishable key requests must carry as \"apikey\"."),
        QStringLiteral("key"));
    const QCommandLineOption autoConfirm({QStringLiteral("auto-confirm")},
        QStringLiteral("New accounts get a session without confirming their address."));
    const QCommandLineOption lifetime({QStringLiteral("token-lifetime")},
        QStringLiteral("Access token lifetime in seconds (3600)."), QStringLiteral("seconds"),
        QStringLiteral("3600"));
    const QCommandLineOption googleUser({QStringLiteral("test-google-user")},
        QStringLiteral("Testing only: /authorize signs in as this address at once."),
        QStringLiteral("email"));
    const QCommandLineOption googleError({QStringLiteral("test-google-error")},
        QStringLiteral("Testing only: /authorize fails at once with this description."),
        QStringLiteral("text"));
    parser.addOptions({database, listen, port, portFile, anonKey, autoConfirm, lifetime, googleUser,
        googleError});
    parser.process(app);

    const auto fail = [](const QString& message) {
        qCritical().noquote() << "zarnplus-accounts:" << message;
        return 1;
    };
    if (!parser.isSet(anonKey) || parser.value(anonKey).trimmed().isEmpty())
        return fail(QStringLiteral("--anon-key is required"));
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    bool lifetimeOk = false;
    const qint64 lifetimeSeconds = parser.value(lifetime).toLongLong(&lifetimeOk);
    const QHostAddress address(parser.value(listen));
    if (!portOk || portNumber > 65535)
        return fail(QStringLiteral("--port must be a number from 0 to 65535"));
    if (!lifetimeOk || lifetimeSeconds < 1)
        return fail(QStringLiteral("--token-lifetime must be a positive number of seconds"));
    if (address.isNull())
        return fail(QStringLiteral("--listen must be an IP address"));

    accounts::ServerOptions options;
    options.anonKey = parser.value(anonKey).trimmed().toUtf8();
    options.autoConfirm = parser.isSet(autoConfirm);
    options.tokenLifetime = lifetimeSeconds;
    if (parser.isSet(googleUser))
        options.googleTestUser = parser.value(googleUser);
    if (parser.isSet(googleError))
        options.googleTestError = parser.value(googleError);
    options.jwtSecret = qgetenv("ZARNPLUS_ACCOUNTS_JWT_SECRET");
    if (options.jwtSecret.isEmpty()) {
        qWarning("zarnplus-accounts: ZARNPLUS_ACCOUNTS_JWT_SECRET is not set; sessions end when "
                 "the server stops");
        options.jwtSecret = accounts::AccessTokens::newSecret();
    } else if (options.jwtSecret.size() < 32) {
        return fail(QStringLiteral("ZARNPLUS_ACCOUNTS_JWT_SECRET must be at least 32 bytes long"));
    }

    accounts::Database db;
    QString error;
    if (!db.open(parser.value(database).toUtf8(), &error))
        return fail(QStringLiteral("cannot connect to the database: %1").arg(error));
    {
        accounts::Transaction transaction(db);
        // Statements that find their object in place say so in notices: only warnings matter here.
        db.script("SET LOCAL client_min_messages = warning");
        const accounts::QueryResult locked
            = db.script("SELECT pg_advisory_xact_lock(hashtext('zarnplus-accounts schema'))");
        const accounts::QueryResult applied = db.script(schemaText());
        if (!locked.ok || !applied.ok)
            return fail(QStringLiteral("cannot apply the schema: %1")
                            .arg(locked.ok ? applied.error : locked.error));
        if (const accounts::QueryResult committed = transaction.commit(); !committed.ok)
            return fail(QStringLiteral("cannot apply the schema: %1").arg(committed.error));
    }

    accounts::AccountServer server(db, options);
    const quint16 listening = server.listen(address, quint16(portNumber));
    if (listening == 0)
        return fail(
            QStringLiteral("cannot listen on %1:%2").arg(address.toString()).arg(portNumber));
    if (parser.isSet(portFile)) {
        QSaveFile file(parser.value(portFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(listening) + '\n') < 0
            || !file.commit())
            return fail(QStringLiteral("cannot write %1").arg(parser.value(portFile)));
    }
    qInfo().noquote() << QStringLiteral("zarnplus-accounts: listening on http://%1:%2")
                             .arg(address.toString())
                             .arg(listening);

    // SIGTERM and SIGINT end the event loop, so the connection closes cleanly.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(
            notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }
    return app.exec();
}
