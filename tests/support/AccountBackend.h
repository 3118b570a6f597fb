#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zarn::test {

// The project's account server on a throw-away PostgreSQL cluster, for tests that speak to the real
// thing. The cluster lives in a temporary folder, listens on its Unix socket only (its port picked
// free) and runs without fsync; when the tests run as root it runs as an unprivileged user through
// runuser, since PostgreSQL refuses root. Three servers share it on free ports of 127.0.0.1:
//   - open:       new accounts get a session at once; Google sign-in ends signed in as kGoogleUser;
//   - confirming: new accounts wait for confirmation; Google is switched off;
//   - refusing:   Google sign-in ends with the error kGoogleError.
// The CTest fixture starts one for the whole run and hands its state file to the tests through
// ZARN_ACCOUNT_BACKEND; a test run on its own starts its own.
class AccountBackend {
public:
    static constexpr const char* kAnonKey = "zarnplus-test-publishable-key-0123456789abcdef";
    static constexpr const char* kGoogleUser = "google.user@zarnplus.test";
    static constexpr const char* kGoogleError = "L'utilisateur a refusé l'accès";

    AccountBackend() = default;
    // Stops what this object started and still owns.
    ~AccountBackend();
    AccountBackend(const AccountBackend&) = delete;
    AccountBackend& operator=(const AccountBackend&) = delete;

    // What the tests' servers run with besides their own switches: cheap password hashes, and
    // per-address limits that the whole suite's connections, wrong passwords and new accounts (all
    // from 127.0.0.1, several programs at once) stay under.
    static QStringList testServerOptions();

    // Makes the cluster and starts the servers with `serverOptions`; false with the reason when
    // something did not start (and whatever did is stopped again).
    bool start(QString* error, const QStringList& serverOptions = testServerOptions());
    // Makes and starts the cluster alone, for a test whose servers are its own.
    bool startCluster(QString* error);
    // Restarts the cluster as an administrator would (pg_ctl restart, ending every session at once),
    // and returns once it accepts connections again. Owned clusters only.
    bool restartCluster(QString* error) const;
    // Stops the servers and the cluster and removes the folder. Safe to call twice.
    void stop();

    // The state that another process needs to use or stop the backend.
    QJsonObject state() const;
    // Takes over a backend started elsewhere; it is stopped only by an explicit `stop()`.
    static std::optional<QJsonObject> readState(const QString& path);
    void adopt(const QJsonObject& state);

    // The CTest fixture's backend when ZARN_ACCOUNT_BACKEND names its state file, else one of our
    // own; false with the reason when neither can be had.
    bool adoptFixtureOrStart(QString* error);
    // Whether this object started the backend and stops it.
    bool isOwned() const { return m_owned; }

    QUrl openURL() const { return m_open.url; }
    QUrl confirmingURL() const { return m_confirming.url; }
    QUrl refusingURL() const { return m_refusing.url; }
    // libpq connection string of the cluster, for tests that look at the tables themselves.
    QString connectionString() const;
    // How long the last `start()` took, in milliseconds: cluster creation, its start, the servers.
    qint64 initMs = 0, clusterStartMs = 0, serversStartMs = 0;

private:
    struct Server {
        QUrl url;
        qint64 pid = 0;
    };
    bool launchServer(Server& server, const QString& name, const QStringList& options,
        const QStringList& serverOptions, QString* error);
    bool awaitServer(Server& server, const QString& name, QString* error);
    // Runs a PostgreSQL tool, as the cluster's owner when we are root.
    bool runTool(const QString& tool, const QStringList& arguments, QString* error) const;

    QString m_folder;
    quint16 m_databasePort = 0;
    Server m_open, m_confirming, m_refusing;
    bool m_owned = false;
};

// One more account server, a child of the test, on a cluster's database with the options a test
// chooses: stopped (SIGTERM) when the object goes.
class AccountServerProcess {
public:
    static constexpr const char* kSecret = "test-secret-of-the-account-backend-fixture-0123456789";

    AccountServerProcess() = default;
    ~AccountServerProcess();
    AccountServerProcess(const AccountServerProcess&) = delete;
    AccountServerProcess& operator=(const AccountServerProcess&) = delete;

    // The server's program in this build.
    static QString program();
    // The environment it runs in by default: this one with the fixture's token secret.
    static QProcessEnvironment defaultEnvironment();

    // Starts it with --database, --port 0, --port-file and --anon-key set, then `options`, and waits
    // until it listens. False with its output when it did not start.
    bool start(const QString& connectionString, const QStringList& options, QString* error,
        const QProcessEnvironment& environment = defaultEnvironment());
    void stop();
    QUrl url() const { return m_url; }
    quint16 port() const { return quint16(m_url.port()); }
    qint64 pid() const { return m_pid; }

    // A command that runs the server in its place, the server's command line after it (such as
    // prlimit with its options and "--"); none by default.
    QStringList launcher;

private:
    QString m_folder;
    qint64 m_pid = 0;
    QUrl m_url;
};

} // namespace zarn::test
