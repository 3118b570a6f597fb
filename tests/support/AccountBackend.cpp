#include "support/AccountBackend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace zarn::test {

namespace {

// The newest PostgreSQL's tools: PG_BINDIR, then Debian's versioned folders, then PATH.
QString postgresTool(const QString& tool)
{
    if (const QString bindir = qEnvironmentVariable("PG_BINDIR"); !bindir.isEmpty())
        return QDir(bindir).filePath(tool);
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(),
        [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : found)
        if (const QString path = versions.filePath(version + QStringLiteral("/bin/") + tool);
            QFile::exists(path))
            return path;
    return tool;
}

// The unprivileged account the cluster runs as when we are root.
const passwd* clusterOwner()
{
    if (::geteuid() != 0)
        return nullptr;
    if (const passwd* owner = ::getpwnam("postgres"))
        return owner;
    return ::getpwnam("nobody");
}

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// Waits until the server has written the port it listens on; its URL, or an empty one when it
// ended first or did not write it in ten seconds.
QUrl awaitPortFile(const QString& portFile, qint64 pid);

// Whether the process runs: a detached one that has ended stays a zombie until a parent that may
// never look (init in a container) reaps it.
bool alive(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype name = text.lastIndexOf(')');
    return name < 0 || text.mid(name + 2, 1) != "Z";
}

QUrl awaitPortFile(const QString& portFile, qint64 pid)
{
    for (int i = 0; i < 2000; ++i) {
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly)) {
            const quint16 port = file.readAll().trimmed().toUShort();
            return port == 0 ? QUrl() : QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        }
        if (!alive(pid))
            break;
        QThread::msleep(5);
    }
    return {};
}

void terminate(qint64 pid)
{
    if (!alive(pid))
        return;
    ::kill(pid_t(pid), SIGTERM);
    for (int i = 0; i < 300 && alive(pid); ++i)
        QThread::msleep(10);
    if (alive(pid))
        ::kill(pid_t(pid), SIGKILL);
}

} // namespace

AccountBackend::~AccountBackend()
{
    if (m_owned)
        stop();
}

QString AccountBackend::connectionString() const
{
    return QStringLiteral("host=%1 port=%2 dbname=postgres user=zarnplus")
        .arg(m_folder)
        .arg(m_databasePort);
}

bool AccountBackend::runTool(
    const QString& tool, const QStringList& arguments, QString* error) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_folder);
    QStringList command{postgresTool(tool)};
    command += arguments;
    if (const passwd* owner = clusterOwner())
        command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"),
                      QString::fromLocal8Bit(owner->pw_name), QStringLiteral("--")}
            + command;
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        if (error)
            *error
                = QStringLiteral("%1 failed: %2 %3")
                      .arg(tool, process.errorString(), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

QStringList AccountBackend::testServerOptions()
{
    return {QStringLiteral("--password-cost"), QStringLiteral("4"),
        QStringLiteral("--address-free-failures"), QStringLiteral("10000"),
        QStringLiteral("--max-connections-per-address"), QStringLiteral("1000"),
        QStringLiteral("--address-signups"), QStringLiteral("100000"),
        QStringLiteral("--workers"), QStringLiteral("3")};
}

bool AccountBackend::start(QString* error, const QStringList& serverOptions)
{
    if (!startCluster(error))
        return false;
    QElapsedTimer timer;
    timer.start();
    // The three start at once; the first to take the schema lock applies it, the others find it
    // there.
    const bool launched
        = launchServer(m_open, QStringLiteral("open"),
              {QStringLiteral("--auto-confirm"), QStringLiteral("--test-google-user"),
                  QString::fromLatin1(kGoogleUser)},
              serverOptions, error)
        && launchServer(m_confirming, QStringLiteral("confirming"), {}, serverOptions, error)
        && launchServer(m_refusing, QStringLiteral("refusing"),
            {QStringLiteral("--auto-confirm"), QStringLiteral("--test-google-error"),
                QString::fromUtf8(kGoogleError)},
            serverOptions, error);
    if (!launched || !awaitServer(m_open, QStringLiteral("open"), error)
        || !awaitServer(m_confirming, QStringLiteral("confirming"), error)
        || !awaitServer(m_refusing, QStringLiteral("refusing"), error)) {
        stop();
        return false;
    }
    serversStartMs = timer.elapsed();
    return true;
}

bool AccountBackend::restartCluster(QString* error) const
{
    return runTool(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), m_folder + QStringLiteral("/data"), QStringLiteral("-l"),
            m_folder + QStringLiteral("/postgres.log"), QStringLiteral("-m"), QStringLiteral("fast"),
            QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
            QStringLiteral("restart")},
        error);
}

bool AccountBackend::startCluster(QString* error)
{
    QElapsedTimer timer;
    timer.start();
    // A short path: the socket's must fit in 107 bytes.
    QTemporaryDir folder(QStringLiteral("/tmp/zarn-accounts-XXXXXX"));
    if (!folder.isValid()) {
        *error = QStringLiteral("no temporary folder: %1").arg(folder.errorString());
        return false;
    }
    folder.setAutoRemove(false);
    m_folder = folder.path();
    m_owned = true;
    if (const passwd* owner = clusterOwner())
        if (::chown(QFile::encodeName(m_folder).constData(), owner->pw_uid, owner->pw_gid) != 0) {
            *error = QStringLiteral("cannot hand %1 to %2")
                         .arg(m_folder, QString::fromLocal8Bit(owner->pw_name));
            stop();
            return false;
        }

    const QString data = m_folder + QStringLiteral("/data");
    if (!runTool(QStringLiteral("initdb"),
            {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("zarnplus"),
                QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
            error)) {
        stop();
        return false;
    }
    initMs = timer.restart();

    // The cluster listens on its socket only; the port number just names the socket.
    m_databasePort = freePort();
    const QString settings
        = QStringLiteral("-p %1 -k %2 -c listen_addresses= -c fsync=off -c synchronous_commit=off "
                         "-c full_page_writes=off")
              .arg(m_databasePort)
              .arg(m_folder);
    if (!runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), data, QStringLiteral("-l"),
                m_folder + QStringLiteral("/postgres.log"), QStringLiteral("-o"), settings,
                QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
                QStringLiteral("start")},
            error)) {
        stop();
        return false;
    }
    clusterStartMs = timer.restart();
    return true;
}

bool AccountBackend::launchServer(Server& server, const QString& name, const QStringList& options,
    const QStringList& serverOptions, QString* error)
{
    const QString portFile = QStringLiteral("%1/%2.port").arg(m_folder, name);
    QProcess process;
    process.setProgram(AccountServerProcess::program());
    process.setArguments(
        QStringList{QStringLiteral("--database"), connectionString(), QStringLiteral("--port"),
            QStringLiteral("0"), QStringLiteral("--port-file"), portFile,
            QStringLiteral("--anon-key"), QString::fromLatin1(kAnonKey)}
        + options + serverOptions);
    process.setProcessEnvironment(AccountServerProcess::defaultEnvironment());
    const QString log = QStringLiteral("%1/%2.log").arg(m_folder, name);
    process.setStandardOutputFile(log);
    process.setStandardErrorFile(log);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached(&server.pid)) {
        *error
            = QStringLiteral("cannot start %1: %2").arg(process.program(), process.errorString());
        return false;
    }
    return true;
}

bool AccountBackend::awaitServer(Server& server, const QString& name, QString* error)
{
    // Ready once it has written the port it listens on.
    server.url = awaitPortFile(QStringLiteral("%1/%2.port").arg(m_folder, name), server.pid);
    if (server.url.isValid())
        return true;
    QFile file(QStringLiteral("%1/%2.log").arg(m_folder, name));
    file.open(QIODevice::ReadOnly);
    *error = QStringLiteral("the %1 server did not start: %2")
                 .arg(name, QString::fromLocal8Bit(file.readAll()));
    return false;
}

void AccountBackend::stop()
{
    for (Server* server : {&m_open, &m_confirming, &m_refusing}) {
        terminate(server->pid);
        server->pid = 0;
    }
    if (!m_folder.isEmpty()) {
        if (QFile::exists(m_folder + QStringLiteral("/data/postmaster.pid")))
            runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), m_folder + QStringLiteral("/data"), QStringLiteral("-m"),
                    QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                nullptr);
        QDir(m_folder).removeRecursively();
        m_folder.clear();
    }
    m_owned = false;
}

QJsonObject AccountBackend::state() const
{
    const auto server = [](const Server& s) {
        return QJsonObject{{"url", s.url.toString()}, {"pid", s.pid}};
    };
    return {{"anonKey", QString::fromLatin1(kAnonKey)}, {"folder", m_folder},
        {"databasePort", m_databasePort}, {"open", server(m_open)},
        {"confirming", server(m_confirming)}, {"refusing", server(m_refusing)}};
}

std::optional<QJsonObject> AccountBackend::readState(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

bool AccountBackend::adoptFixtureOrStart(QString* error)
{
    const QString path = qEnvironmentVariable("ZARN_ACCOUNT_BACKEND");
    if (path.isEmpty())
        return start(error);
    const std::optional<QJsonObject> fixture = readState(path);
    if (!fixture) {
        if (error)
            *error = QStringLiteral("no backend state at %1").arg(path);
        return false;
    }
    adopt(*fixture);
    return true;
}

void AccountBackend::adopt(const QJsonObject& state)
{
    m_folder = state.value(u"folder").toString();
    m_databasePort = quint16(state.value(u"databasePort").toInt());
    const auto server = [&state](QStringView name) {
        const QJsonObject object = state.value(name).toObject();
        return Server{QUrl(object.value(u"url").toString()), object.value(u"pid").toInteger()};
    };
    m_open = server(u"open");
    m_confirming = server(u"confirming");
    m_refusing = server(u"refusing");
    m_owned = false;
}

QString AccountServerProcess::program()
{
    const QString binary = qEnvironmentVariable("ZARN_BINARY_DIR");
    return QDir(binary.isEmpty() ? QStringLiteral(ZARN_TEST_BINARY_DIR) : binary)
        .filePath(QStringLiteral("server/accounts/zarnplus-accounts"));
}

QProcessEnvironment AccountServerProcess::defaultEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZARNPLUS_ACCOUNTS_JWT_SECRET"), QString::fromLatin1(kSecret));
    return environment;
}

AccountServerProcess::~AccountServerProcess()
{
    stop();
}

bool AccountServerProcess::start(const QString& connectionString, const QStringList& options,
    QString* error, const QProcessEnvironment& environment)
{
    stop();
    QTemporaryDir folder(QStringLiteral("/tmp/zarn-account-server-XXXXXX"));
    folder.setAutoRemove(false);
    m_folder = folder.path();
    const QString portFile = m_folder + QStringLiteral("/port");
    const QString log = m_folder + QStringLiteral("/log");
    QProcess process;
    const QStringList arguments = QStringList{program(), QStringLiteral("--database"),
                                      connectionString, QStringLiteral("--port"), QStringLiteral("0"),
                                      QStringLiteral("--port-file"), portFile,
                                      QStringLiteral("--anon-key"),
                                      QString::fromLatin1(AccountBackend::kAnonKey)}
        + options;
    const QStringList command = launcher + arguments;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(log);
    process.setStandardErrorFile(log);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached(&m_pid)) {
        *error = process.errorString();
        return false;
    }
    m_url = awaitPortFile(portFile, m_pid);
    if (m_url.isValid())
        return true;
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    *error = QStringLiteral("the server did not start: %1").arg(QString::fromLocal8Bit(file.readAll()));
    stop();
    return false;
}

void AccountServerProcess::stop()
{
    terminate(m_pid);
    m_pid = 0;
    m_url.clear();
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
}

} // namespace zarn::test
