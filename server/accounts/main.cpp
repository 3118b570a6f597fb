// zarnplus-accounts: the account server of Zarn+, over PostgreSQL.
//     zarnplus-accounts --database "host=/run/postgresql dbname=accounts" --anon-key KEY
//         (--jwt-secret-file PATH | with ZARNPLUS_ACCOUNTS_JWT_SECRET set) [--port 8787]
// The token secret comes from the environment or from a file only its owner reads, never from the
// command line, where other users of the machine could read it. It is required: a secret made up at
// each start would end every session at each restart.

#include "AccountServer.h"
#include "Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <expected>
#include <limits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

constexpr qsizetype kShortestSecret = 32;

// The schema's fingerprint, kept as the comment of the "auth" schema once it is applied.
QByteArray schemaMark(const QByteArray& schema)
{
    return "zarnplus-accounts schema "
        + QCryptographicHash::hash(schema, QCryptographicHash::Sha256).toHex();
}

// Applies the schema on a connection of its own that closes once it is done (the workers have
// theirs), under an advisory lock so that servers starting together take turns. A database that
// already carries this schema's fingerprint is left alone: the script's statements on live tables
// (triggers, policies) take locks that other servers' requests hold in another order, and would
// deadlock with them. When the schema does change under load and PostgreSQL breaks a deadlock by
// ending our transaction, the step is tried again.
bool applySchema(const QByteArray& connectionString, QString* error)
{
    const QByteArray schema = schemaText();
    const QByteArray mark = schemaMark(schema);
    accounts::Database db;
    if (!db.open(connectionString, error))
        return false;
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        accounts::Transaction transaction(db);
        // Statements that find their object in place say so in notices: only warnings matter here.
        db.script("SET LOCAL client_min_messages = warning");
        accounts::QueryResult step
            = db.script("SELECT pg_advisory_xact_lock(hashtext('zarnplus-accounts schema'))");
        if (step.ok) {
            const accounts::QueryResult kept = db.script(
                "SELECT d.description FROM pg_description d JOIN pg_namespace n ON d.objoid = n.oid "
                "WHERE d.classoid = 'pg_namespace'::regclass AND n.nspname = 'auth'");
            if (kept.ok && kept.value() == mark)
                return true;
            step = db.script(schema);
            if (step.ok)
                step = db.script("COMMENT ON SCHEMA auth IS '" + mark + "'");
            if (step.ok)
                step = transaction.commit();
            if (step.ok)
                return true;
        }
        if (step.sqlState != "40P01" || attempt == kAttempts) {
            *error = step.error;
            return false;
        }
        QThread::msleep(100 * attempt);
    }
}


// The secret kept in `path`: read when the file is there (only its owner may read it), else made,
// written there with mode 0600 and used.
std::expected<QByteArray, QString> secretFromFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            return std::unexpected(
                QStringLiteral("%1 can be read by others; make it the owner's alone (chmod 600)")
                    .arg(path));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::unexpected(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        const QByteArray secret = file.read(4096).trimmed();
        if (secret.size() < kShortestSecret)
            return std::unexpected(
                QStringLiteral("the secret in %1 must be at least %2 bytes long").arg(path).arg(kShortestSecret));
        return secret;
    }
    if (errno != ENOENT)
        return std::unexpected(QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const QByteArray secret = accounts::AccessTokens::newSecret().toBase64();
    // Made with its mode from the start, and never over a file that appeared meanwhile.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::unexpected(QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const QByteArray text = secret + '\n';
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (::fsync(fd) != 0 || ::close(fd) != 0 || !written) {
        ::unlink(name.constData());
        return std::unexpected(QStringLiteral("cannot write %1").arg(path));
    }
    qInfo().noquote() << "zarnplus-accounts: a new token secret was kept in" << path;
    return secret;
}

// A whole number from the option's text within [low, high].
std::optional<qint64> whole(const QString& text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= low && value <= high ? std::optional(value) : std::nullopt;
}

// Seconds, decimals allowed, as milliseconds; none unless from 0.01 s to a day.
std::optional<std::chrono::milliseconds> seconds(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0.01 || value > 86'400)
        return std::nullopt;
    return std::chrono::milliseconds(qint64(std::llround(value * 1000)));
}

// Descriptors the server keeps for itself beside its clients' connections: the database connections
// (one per worker and the health check's), the listening socket, the event loop's own and files.
constexpr qint64 kReservedDescriptors = 64;
constexpr qint64 kDefaultMaxConnections = 10'000;

// Raises the soft limit on open descriptors to the hard one (1024 by default, which a thousand idle
// clients reach); the limit in effect.
qint64 raiseDescriptorLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        const rlim_t before = limit.rlim_cur;
        limit.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            limit.rlim_cur = before;
    }
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<qint64>::max()
                                           : qint64(limit.rlim_cur);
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
    const QCommandLineOption secretFile({QStringLiteral("jwt-secret-file")},
        QStringLiteral("The access tokens' secret: read from this file, or made and kept there "
                       "(mode 0600) when it does not exist. Without it, "
                       "ZARNPLUS_ACCOUNTS_JWT_SECRET must hold the secret (32 bytes at least)."),
        QStringLiteral("path"));
    const QCommandLineOption workers({QStringLiteral("workers")},
        QStringLiteral("Threads, each with its own database connection, that run requests (%1).")
            .arg(std::max(2, QThread::idealThreadCount())),
        QStringLiteral("count"), QString::number(std::max(2, QThread::idealThreadCount())));
    const QCommandLineOption hashWorkers({QStringLiteral("hash-workers")},
        QStringLiteral("Threads, each with its own database connection, that check and hash "
                       "passwords: at most this many hashes run at once, beside the workers (%1).")
            .arg(std::max(1, QThread::idealThreadCount() / 2)),
        QStringLiteral("count"), QString::number(std::max(1, QThread::idealThreadCount() / 2)));
    const QCommandLineOption hashQueue({QStringLiteral("hash-queue")},
        QStringLiteral("Password checks and sign-ups that may wait for a hashing thread; more get "
                       "429 at once, except from callers the account knows (16)."),
        QStringLiteral("count"), QStringLiteral("16"));
    const QCommandLineOption unknownChecks({QStringLiteral("unknown-checks")},
        QStringLiteral("Password checks each account grants at once to callers it does not know "
                       "(5); wrong passwords spend them, and one more comes every "
                       "--unknown-check-refill. A device that signed in to the account within 30 "
                       "days (its cookie, or the address it did so from), or the bearer of one of "
                       "its access tokens, does not spend them."),
        QStringLiteral("count"), QStringLiteral("5"));
    const QCommandLineOption unknownRefill({QStringLiteral("unknown-check-refill")},
        QStringLiteral("Seconds after which an account grants unknown callers one more password "
                       "check (12)."),
        QStringLiteral("seconds"), QStringLiteral("12"));
    const QCommandLineOption sessionIdle({QStringLiteral("session-idle-days")},
        QStringLiteral("Days after which a session whose refresh token was not used ends (60)."),
        QStringLiteral("days"), QStringLiteral("60"));
    const QCommandLineOption passwordCost({QStringLiteral("password-cost")},
        QStringLiteral("Cost of new password hashes, bcrypt's log2 of rounds, 4 to 16 (12)."),
        QStringLiteral("cost"), QStringLiteral("12"));
    const QCommandLineOption maxBody({QStringLiteral("max-body")},
        QStringLiteral("Largest request body accepted, in bytes; larger ones are refused with 413 "
                       "before they are read (1048576)."),
        QStringLiteral("bytes"), QStringLiteral("1048576"));
    const QCommandLineOption headerTimeout({QStringLiteral("header-timeout")},
        QStringLiteral("Seconds a client has to send a request's headers (10)."),
        QStringLiteral("seconds"), QStringLiteral("10"));
    const QCommandLineOption bodyTimeout({QStringLiteral("body-timeout")},
        QStringLiteral("Seconds a client has to send a request's body, or to read an answer (30)."),
        QStringLiteral("seconds"), QStringLiteral("30"));
    const QCommandLineOption idleTimeout({QStringLiteral("idle-timeout")},
        QStringLiteral("Seconds an idle connection stays open (30)."), QStringLiteral("seconds"),
        QStringLiteral("30"));
    const QCommandLineOption perAddress({QStringLiteral("max-connections-per-address")},
        QStringLiteral("Open connections one client address may hold (32)."),
        QStringLiteral("count"), QStringLiteral("32"));
    const qint64 descriptors = raiseDescriptorLimit();
    const QCommandLineOption maxConnections({QStringLiteral("max-connections")},
        QStringLiteral("Open connections in all; more are closed at once (the descriptor limit, "
                       "%1, less the database connections and %2 more, and at most %3).")
            .arg(descriptors)
            .arg(kReservedDescriptors)
            .arg(kDefaultMaxConnections),
        QStringLiteral("count"));
    const QCommandLineOption accountFailures({QStringLiteral("account-free-failures")},
        QStringLiteral("Wrong passwords from one address at one account before its answers slow "
                       "down (5); from twice as many on, that address is refused at that account "
                       "for --account-lockout."),
        QStringLiteral("count"), QStringLiteral("5"));
    const QCommandLineOption accountLockout({QStringLiteral("account-lockout")},
        QStringLiteral("Seconds an address is refused at an account after too many wrong "
                       "passwords there (60)."),
        QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption addressFailures({QStringLiteral("address-free-failures")},
        QStringLiteral("Wrong passwords from one client address before its answers slow down (20); "
                       "from twice as many on, the address is refused for --address-lockout."),
        QStringLiteral("count"), QStringLiteral("20"));
    const QCommandLineOption reuseInterval({QStringLiteral("refresh-reuse-interval")},
        QStringLiteral("Seconds during which a refresh token already exchanged may be presented "
                       "again, by a client whose answer was lost (10); after that, presenting it "
                       "ends its session."),
        QStringLiteral("seconds"), QStringLiteral("10"));
    const QCommandLineOption signups({QStringLiteral("address-signups")},
        QStringLiteral("New accounts one client address may make in an hour (10)."),
        QStringLiteral("count"), QStringLiteral("10"));
    const QCommandLineOption trustedProxy({QStringLiteral("trusted-proxy")},
        QStringLiteral("The address of a reverse proxy in front of the server, which names each "
                       "client in X-Forwarded-For; the limits per address then apply to that client "
                       "(behind a proxy every client otherwise shares its address). Repeatable."),
        QStringLiteral("address"));
    const QCommandLineOption addressLockout({QStringLiteral("address-lockout")},
        QStringLiteral("Seconds an address is refused after too many wrong passwords (300)."),
        QStringLiteral("seconds"), QStringLiteral("300"));
    parser.addOptions({database, listen, port, portFile, anonKey, autoConfirm, lifetime, secretFile,
        workers, hashWorkers, hashQueue, unknownChecks, unknownRefill, sessionIdle, passwordCost, maxBody, headerTimeout, bodyTimeout, idleTimeout, perAddress,
        maxConnections, signups, trustedProxy, reuseInterval,
        accountFailures, accountLockout, addressFailures, addressLockout, googleUser, googleError});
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
    const auto count = [&](const QCommandLineOption& option, qint64 low, qint64 high) {
        return whole(parser.value(option), low, high);
    };
    const auto workerCount = count(workers, 1, 256);
    const auto hashWorkerCount = count(hashWorkers, 1, 256);
    const auto hashQueueLength = count(hashQueue, 0, 100'000);
    const auto unknownCheckCount = count(unknownChecks, 1, 1'000'000);
    const auto unknownRefillTime = seconds(parser.value(unknownRefill));
    const auto idleDays = count(sessionIdle, 1, 36'500);
    const auto cost = count(passwordCost, 4, 16);
    const auto bodyBytes = count(maxBody, 1, qint64(1) << 30);
    const auto connections = count(perAddress, 1, 1'000'000);

    const auto accountFree = count(accountFailures, 1, 1'000'000);
    const auto addressFree = count(addressFailures, 1, 1'000'000);
    const auto signupCount = count(signups, 1, 1'000'000);
    const auto headerTime = seconds(parser.value(headerTimeout));
    const auto bodyTime = seconds(parser.value(bodyTimeout));
    const auto idleTime = seconds(parser.value(idleTimeout));
    const auto accountLock = seconds(parser.value(accountLockout));
    const auto addressLock = seconds(parser.value(addressLockout));
    const auto reuseTime = seconds(parser.value(reuseInterval));
    if (!workerCount)
        return fail(QStringLiteral("--workers must be a number from 1 to 256"));
    if (!hashWorkerCount)
        return fail(QStringLiteral("--hash-workers must be a number from 1 to 256"));
    if (!hashQueueLength)
        return fail(QStringLiteral("--hash-queue must be a number from 0 to 100000"));
    if (!unknownCheckCount || !unknownRefillTime)
        return fail(QStringLiteral("--unknown-checks must be a positive number, and "
                                   "--unknown-check-refill seconds from 0.01 to 86400"));
    if (!idleDays)
        return fail(QStringLiteral("--session-idle-days must be a number from 1 to 36500"));
    if (!cost)
        return fail(QStringLiteral("--password-cost must be a number from 4 to 16"));
    if (!bodyBytes)
        return fail(QStringLiteral("--max-body must be a number of bytes from 1 to 1073741824"));
    if (!connections)
        return fail(QStringLiteral("--max-connections-per-address must be a positive number"));
    // What the descriptors leave for clients once the workers' and the health check's database
    // connections and the server's own are counted.
    const qint64 connectionRoom = workerCount && hashWorkerCount
        ? descriptors - kReservedDescriptors - *workerCount - *hashWorkerCount - 1
        : 0;
    const auto allConnections = parser.isSet(maxConnections)
        ? count(maxConnections, 1, connectionRoom)
        : std::optional(std::min(connectionRoom, kDefaultMaxConnections));
    if (!allConnections || *allConnections < 1)
        return fail(QStringLiteral("--max-connections must be a number from 1 to %1: the process "
                                   "may open %2 descriptors, and the server keeps one for each "
                                   "database connection and %3 more")
                        .arg(std::max<qint64>(1, connectionRoom))
                        .arg(descriptors)
                        .arg(kReservedDescriptors));
    if (!signupCount)
        return fail(QStringLiteral("--address-signups must be a number from 1 to 1000000"));
    for (const QString& proxy : parser.values(trustedProxy)) {
        const QHostAddress proxyAddress(proxy);
        if (proxyAddress.isNull())
            return fail(QStringLiteral("--trusted-proxy must be an IP address, not \"%1\"").arg(proxy));
        bool isV4 = false;
        const quint32 v4 = proxyAddress.toIPv4Address(&isV4);
        options.trustedProxies.append(isV4 ? QHostAddress(v4) : proxyAddress);
    }
    if (!accountFree || !addressFree)
        return fail(QStringLiteral("--account-free-failures and --address-free-failures must be "
                                   "positive numbers"));
    if (!headerTime || !bodyTime || !idleTime || !accountLock || !addressLock || !reuseTime)
        return fail(QStringLiteral("timeouts and lockouts must be seconds from 0.01 to 86400"));
    options.connectionString = parser.value(database).toUtf8();
    options.workers = int(*workerCount);
    options.hashWorkers = int(*hashWorkerCount);
    options.hashQueue = int(*hashQueueLength);
    options.unknownChecks = int(*unknownCheckCount);
    options.unknownRefill = *unknownRefillTime;
    options.sessionIdle = std::chrono::days(*idleDays);
    options.passwordCost = int(*cost);
    options.limits.maxBody = *bodyBytes;
    options.limits.headTimeout = *headerTime;
    options.limits.bodyTimeout = *bodyTime;
    options.limits.idleTimeout = *idleTime;
    options.limits.connectionsPerAddress = int(*connections);
    options.limits.maxConnections = int(std::min<qint64>(*allConnections, INT_MAX));
    options.accountThrottle.freeFailures = int(*accountFree);
    options.accountThrottle.lockAfter = int(2 * *accountFree);
    options.accountThrottle.lockout = *accountLock;
    options.addressThrottle.freeFailures = int(*addressFree);
    options.addressThrottle.lockAfter = int(2 * *addressFree);
    options.addressThrottle.lockout = *addressLock;
    options.signupsPerAddress = int(*signupCount);
    options.refreshReuseInterval = *reuseTime;
    options.anonKey = parser.value(anonKey).trimmed().toUtf8();
    options.autoConfirm = parser.isSet(autoConfirm);
    options.tokenLifetime = lifetimeSeconds;
    if (parser.isSet(googleUser))
        options.googleTestUser = parser.value(googleUser);
    if (parser.isSet(googleError))
        options.googleTestError = parser.value(googleError);
    options.jwtSecret = qgetenv("ZARNPLUS_ACCOUNTS_JWT_SECRET");
    if (parser.isSet(secretFile)) {
        if (!options.jwtSecret.isEmpty())
            return fail(QStringLiteral("give the token secret one way: --jwt-secret-file or "
                                       "ZARNPLUS_ACCOUNTS_JWT_SECRET, not both"));
        auto kept = secretFromFile(parser.value(secretFile));
        if (!kept)
            return fail(kept.error());
        options.jwtSecret = *kept;
    } else if (options.jwtSecret.isEmpty()) {
        return fail(QStringLiteral("a token secret is required: set ZARNPLUS_ACCOUNTS_JWT_SECRET "
                                   "or give --jwt-secret-file"));
    } else if (options.jwtSecret.trimmed().size() < kShortestSecret) {
        // Spaces around it count for nothing: 32 spaces are no secret.
        return fail(QStringLiteral("ZARNPLUS_ACCOUNTS_JWT_SECRET must be at least 32 bytes long, "
                                   "spaces around it not counted"));
    }

    if (QString error; !applySchema(options.connectionString, &error))
        return fail(QStringLiteral("cannot apply the schema: %1").arg(error));

    accounts::AccountServer server(std::move(options));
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
