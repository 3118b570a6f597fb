/*
 * Runs a private dictionary daemon for as long as one object lives, so tests can look words up
 * over a real socket. The constructor does the whole sequence: it prepares a temporary folder,
 * builds the databases, writes the configuration that names them, picks a port, starts the process
 * and waits for its greeting. A failing step returns early and leaves the object not ready, so a
 * caller checks isValid() before using address().
 */
#pragma once

// A dictd of the test's own on 127.0.0.1, on a free port, with a private configuration and
// databases that dictfmt builds from the fixtures beside this file. Started as root, dictd changes
// to its own user, so its folder and files are left readable by everyone.
#include "platform/DefinitionSource.h"
#include "support/PrivateSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace zarn::test {

class PrivateDictd {
public:
    // The databases by name, each from a fixture file in dictfmt's colon format ("-j").
    explicit PrivateDictd(const QList<std::pair<QString, QString>>& databases = defaultDatabases())
    {
        // QTemporaryDir gives its folder to the owner alone, so the mode is widened first, before
        // anything is built in it.
        if (!m_folder.isValid() || !QFile::setPermissions(m_folder.path(), readableFolder())) {
            m_error = QStringLiteral("no folder for dictd");
            return;
        }
        QString config = QStringLiteral("access { allow 127.0.0.1 }\n");
        for (const auto& [name, fixture] : databases) {
            if (!build(name, fixture))
                return;
            // For "fixture" this names fixture.dict and fixture.index by full path, the two files
            // build() has just left in the folder.
            config += QStringLiteral("database %1 { data \"%2.dict\" index \"%2.index\" }\n").arg(name, file(name));
        }
        if (!write(QStringLiteral("dictd.conf"), config.toUtf8()))
            return;
        QTcpServer probe;
        // Port 0 lets the system choose a free port.
        if (!probe.listen(QHostAddress::LocalHost, 0)) {
            m_error = QStringLiteral("no free port");
            return;
        }
        // Read before close(): a server that no longer listens reports port 0.
        m_port = probe.serverPort();
        probe.close();
        // The daemon lives in /usr/sbin, which a user's PATH may leave out.
        QString program = QStandardPaths::findExecutable(QStringLiteral("dictd"));
        if (program.isEmpty())
            program = QStandardPaths::findExecutable(QStringLiteral("dictd"), {QStringLiteral("/usr/sbin")});
        // If nothing was found the bare name is kept, so the start fails below and reports its own
        // error.
        m_dictd.setProgram(program.isEmpty() ? QStringLiteral("dictd") : program);
        // "nodetach" keeps the daemon in the foreground: the process held here is then the daemon
        // itself, and stop() reaches it.
        m_dictd.setArguments({QStringLiteral("-d"), QStringLiteral("nodetach"), QStringLiteral("--listen-to"),
                              QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_port),
                              QStringLiteral("-c"), file(QStringLiteral("dictd.conf")), QStringLiteral("--locale"),
                              QStringLiteral("C.UTF-8"), QStringLiteral("--pid-file"), file(QStringLiteral("dictd.pid"))});
        // Both channels merge so that readAll() below also returns what the daemon wrote to
        // standard error.
        m_dictd.setProcessChannelMode(QProcess::MergedChannels);
        m_dictd.start();
        if (!m_dictd.waitForStarted(5000)) {
            m_error = QStringLiteral("dictd did not start: ") + m_dictd.errorString();
            return;
        }
        // Ready once it greets.
        QElapsedTimer waited;
        waited.start();
        // Gives up after about ten seconds, or at once when the process has ended. Each round uses
        // a new socket.
        while (waited.elapsed() < 10000 && m_dictd.state() == QProcess::Running) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            // 220 is the protocol's greeting code. An accepted connection alone does not count as
            // ready.
            if (socket.waitForConnected(500) && socket.waitForReadyRead(1000) && socket.readLine().startsWith("220")) {
                m_ready = true;
                return;
            }
            QThread::msleep(50);
        }
        m_error = QStringLiteral("dictd did not greet: ") + QString::fromUtf8(m_dictd.readAll());
    }
    ~PrivateDictd() { stop(); }

    bool isValid() const { return m_ready; }
    QString errorString() const { return m_error; }
    // The port is set before the daemon starts, so a port other than 0 does not prove that it
    // answers.
    DictServerAddress address() const { return {QStringLiteral("127.0.0.1"), m_port}; }
    // Tests may call this early to take the server away; isValid() stays true afterwards.
    void stop() { stopProcess(m_dictd); }

    static QList<std::pair<QString, QString>> defaultDatabases()
    {
        return {{QStringLiteral("fixture"), QStringLiteral("dictionary-fixture.txt")},
                {QStringLiteral("synonyms"), QStringLiteral("dictionary-synonyms.txt")}};
    }

private:
    static QFile::Permissions readableFolder()
    {
        return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
               | QFile::ReadOther | QFile::ExeOther;
    }
    static QFile::Permissions readableFile()
    {
        return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    }

    QString file(const QString& name) const { return m_folder.filePath(name); }

    bool write(const QString& name, const QByteArray& content)
    {
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) {
            m_error = QStringLiteral("could not write ") + name;
            return false;
        }
        // Closing flushes the buffered bytes, so the daemon finds the complete file.
        out.close();
        return QFile::setPermissions(file(name), readableFile());
    }

    // Feeds the fixture to dictfmt on standard input; the output lands in the working directory
    // under the database's name. ZARN_SOURCE_DIR must hold the root of the source tree.
    bool build(const QString& name, const QString& fixture)
    {
        const QString source = qEnvironmentVariable("ZARN_SOURCE_DIR") + QStringLiteral("/tests/modules/dictionary/") + fixture;
        QProcess dictfmt;
        dictfmt.setWorkingDirectory(m_folder.path());
        dictfmt.setStandardInputFile(source);
        dictfmt.start(QStringLiteral("dictfmt"), {QStringLiteral("-j"), QStringLiteral("--utf8"), QStringLiteral("--quiet"),
                                                  QStringLiteral("-s"), name, name});
        // The wait also returns false when dictfmt could not be started at all.
        if (!dictfmt.waitForFinished(10000) || dictfmt.exitCode() != 0) {
            m_error = QStringLiteral("dictfmt failed on %1: %2").arg(fixture, QString::fromUtf8(dictfmt.readAllStandardError()));
            return false;
        }
        for (const char* suffix : {".dict", ".index"})
            QFile::setPermissions(file(name + QLatin1String(suffix)), readableFile());
        return true;
    }

    // Declared before the process, so destroyed after it: the folder outlives the daemon that
    // reads from it.
    QTemporaryDir m_folder;
    QProcess m_dictd;
    quint16 m_port = 0;
    bool m_ready = false;
    QString m_error;
};

} // namespace zarn::test
