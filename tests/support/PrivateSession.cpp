/*
 * Runs a private D-Bus daemon and a keyring daemon for a test, and ends copies of the application
 * while reporting how they went. The free functions signal a process, wait up to a deadline, then
 * kill it, and word its ending as a message. The session writes a bus configuration into its
 * temporary folder, starts the daemon on it and reads back the printed address. That address then
 * serves the keyring start, the exported variable and the teardown. The static lock call uses the
 * process's session bus instead, so exportAddress has to come first.
 */
#include "PrivateSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

// GLib names a field `signals`, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace zarn::test {

void stopProcess(QProcess& process)
{
    // A QProcess that was never started also reports NotRunning, so the session's destructor can
    // call this for a keyring that startKeyring never launched.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

QString applicationEnding(const QProcess& process)
{
    // A crash is tested first because the same number then stands for the signal: 11 reads as a
    // death by signal 11, not as status 11.
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("the application died of signal %1").arg(process.exitCode());
    if (process.exitCode() != 0)
        return QStringLiteral("the application ended with status %1").arg(process.exitCode());
    return {};
}

QString stopApplication(QProcess& process, int signal, int timeoutMs)
{
    // An application gone before the signal is reported even with status 0, since the signal
    // cannot have caused that ending; with status 3 the message names the status instead.
    if (process.state() == QProcess::NotRunning) {
        const QString ended = applicationEnding(process);
        return ended.isEmpty() ? QStringLiteral("the application had ended before it was asked to") : ended;
    }
    ::kill(pid_t(process.processId()), signal);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(3000);
        return QStringLiteral("the application had not ended %1 ms after signal %2: killed").arg(timeoutMs).arg(signal);
    }
    return applicationEnding(process);
}

bool adoptOrphans()
{
    // An orphan goes to its nearest living ancestor marked as subreaper instead of to init. The
    // mark has to be set before the copy's parent ends, or waitpid in stopAdoptedApplication finds
    // no such child.
    return ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

QString stopAdoptedApplication(qint64 pid, int signal, int timeoutMs)
{
    if (::kill(pid_t(pid), signal) != 0)
        return QStringLiteral("no application %1 to end").arg(pid);
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the copy runs, its pid once it has ended and been
    // reaped, and -1 when it is not a child of this process. Only 0 keeps the loop going, looking
    // every 20 ms until the timeout.
    while ((ended = ::waitpid(pid_t(pid), &status, WNOHANG)) == 0 && waited.elapsed() < timeoutMs)
        QThread::msleep(20);
    // Reached with 0 after the timeout or with -1 after an error; `ended` keeps that value, which
    // picks the message below.
    if (ended != pid_t(pid)) {
        ::kill(pid_t(pid), SIGKILL);
        ::waitpid(pid_t(pid), &status, 0);
        return ended < 0 ? QStringLiteral("application %1 is not this process's to wait for").arg(pid)
                         : QStringLiteral("the application had not ended %1 ms after signal %2: killed").arg(timeoutMs).arg(signal);
    }
    if (WIFSIGNALED(status))
        return QStringLiteral("the application died of signal %1").arg(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return QStringLiteral("the application ended with status %1").arg(WEXITSTATUS(status));
    return {};
}

namespace {

// Without a display, anything the bus starts (a keyring's unlock prompt) fails at once instead of
// waiting for a person.
QProcessEnvironment headlessEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

} // namespace

// Each early return sets m_error and leaves m_address empty, so isValid answers false. The
// argument and the presence of gnome-keyring-daemon choose between three configurations; writing
// the file, starting the daemon and reading the address are common to all three.
PrivateSession::PrivateSession(Activation activation)
{
    QString configuration;
    if (activation == Activation::None) {
        // The session's own configuration, less its service folders.
        configuration = QStringLiteral(R"(  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
)");
    } else if (const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
               !keyring.isEmpty()) {
        // A keyring daemon starting looks for another of the same user in its control folder (by
        // default in the runtime folder, which every test shares) and hands its start to that one
        // when it answers: the secret service then comes up on the other one's bus, never on this
        // one, whose callers wait for it in vain. The keyring this bus starts has a folder of its own.
        const QString services = m_folder.filePath(QStringLiteral("services"));
        const QString control = m_folder.filePath(QStringLiteral("keyring"));
        QDir().mkpath(services);
        QDir().mkpath(control);
        QFile::setPermissions(control, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The names the installed keyring answers to, each starting it on this bus's own folder.
        for (const char* name : {"org.freedesktop.secrets", "org.gnome.keyring", "org.freedesktop.impl.portal.Secret"}) {
            QFile service(services + u'/' + QLatin1String(name) + QStringLiteral(".service"));
            const QString text = QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 --start --foreground "
                                                "--components=secrets --control-directory=%3\n")
                                     .arg(QLatin1String(name), keyring, control);
            if (!service.open(QIODevice::WriteOnly) || service.write(text.toUtf8()) < 0) {
                m_error = QStringLiteral("no service file: ") + service.errorString();
                return;
            }
        }
        // Listed before the session's own folders, so these come first.
        configuration = QStringLiteral("  <servicedir>%1</servicedir>\n  <include>/usr/share/dbus-1/session.conf</include>\n")
                            .arg(services);
    } else {
        configuration = QStringLiteral("  <include>/usr/share/dbus-1/session.conf</include>\n");
    }
    const QString path = m_folder.filePath(QStringLiteral("session.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write((QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
)") + configuration + QStringLiteral("</busconfig>\n")).toUtf8()) < 0) {
        m_error = QStringLiteral("no bus configuration: ") + file.errorString();
        return;
    }
    // Closed before the start so that the buffered text is in the file when the daemon opens it.
    file.close();
    // --nofork keeps the daemon in the process m_bus tracks, so the destructor can end it, and
    // --print-address=1 sends the address to standard output, where it is read below.
    const QStringList arguments{QStringLiteral("--config-file=") + path, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")};
    m_bus.setProcessEnvironment(headlessEnvironment());
    m_bus.setProgram(QStringLiteral("dbus-daemon"));
    m_bus.setArguments(arguments);
    m_bus.setStandardErrorFile(QProcess::nullDevice());
    m_bus.start(QIODevice::ReadOnly);
    if (!m_bus.waitForStarted(5000)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    // canReadLine asks for a whole line, so half an address is not taken while the daemon is still
    // writing. Slices of 100 ms let the loop check both the line and the 5 s limit.
    while (!m_bus.canReadLine() && waited.elapsed() < 5000)
        m_bus.waitForReadyRead(100);
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_address.isEmpty())
        m_error = QStringLiteral("dbus-daemon printed no address");
}

PrivateSession::~PrivateSession()
{
    // The keyring goes before the bus it is connected to. m_folder is declared first and so
    // destroyed last, after both daemons have been stopped.
    stopProcess(m_keyring);
    // GLib's shared connection to the session bus (the calendars', the keyring library's, the
    // settings') raises SIGTERM in this process when the bus closes under it. A process slower to
    // end than the bus to go (a sanitized one, checking for leaks) died of it: the connection is
    // told not to, before the bus goes.
    if (m_bus.state() != QProcess::NotRunning && qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") == m_address) {
        // The address was compared first because g_bus_get_sync joins whatever bus the variable
        // names, and opens a connection if the process has none yet.
        if (GDBusConnection* glib = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            g_dbus_connection_set_exit_on_close(glib, FALSE);
            g_object_unref(glib);
        }
    }
    stopProcess(m_bus);
}

void PrivateSession::exportAddress() const
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

// Launches the daemon directly, whatever the activation, and sets m_error on failure. isValid
// still answers true then, as it looks at the address only, so callers need this result.
bool PrivateSession::startKeyring()
{
    const QString data = m_folder.filePath(QStringLiteral("data"));
    const QString runtime = m_folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(data);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment environment = headlessEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    // A runtime folder of its own keeps this daemon from finding another keyring of the same user,
    // as the control folder does in the constructor.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_keyring.setProcessEnvironment(environment);
    m_keyring.setProgram(QStringLiteral("gnome-keyring-daemon"));
    m_keyring.setArguments({QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                            QStringLiteral("--foreground")});
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_keyring.setStandardOutputFile(QProcess::nullDevice());
    m_keyring.start();
    if (!m_keyring.waitForStarted(5000)) {
        m_error = QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
        return false;
    }
    // The unlock password, read from standard input up to its end.
    m_keyring.write("zarn-test-password");
    m_keyring.waitForBytesWritten(5000);
    m_keyring.closeWriteChannel();

    // A named connection by address works without exportAddress and leaves the process's shared
    // session bus untouched.
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("keyring-watch"));
    QElapsedTimer waited;
    waited.start();
    bool owned = false;
    // A started process is not yet a ready service. Ownership of the name is the sign, asked for
    // every 50 ms for up to 10 s.
    while (!(owned = bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
           && waited.elapsed() < 10000)
        QThread::msleep(50);
    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-watch"));
    if (!owned)
        m_error = QStringLiteral("the keyring never took its name on the bus");
    return owned;
}

bool PrivateSession::setKeyringLocked(bool locked)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.secrets");
    const QString root = QStringLiteral("/org/freedesktop/secrets");
    const QDBusObjectPath login(QStringLiteral("/org/freedesktop/secrets/collection/login"));
    if (locked) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, root, QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
        call << QVariant::fromValue(QList<QDBusObjectPath>{login});
        return bus.call(call).type() == QDBusMessage::ReplyMessage;
    }
    // Unlocking needs a session first, since the secret passed below has to name the one it
    // belongs to. The plain algorithm sends the password unencrypted over the bus.
    QDBusMessage open = QDBusMessage::createMethodCall(
        service, root, QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("OpenSession"));
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = bus.call(open);
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
        return false;
    const QDBusObjectPath session = opened.arguments().at(1).value<QDBusObjectPath>();

    // The Secret Service's secret structure, in fixed order: session, parameters, value, content
    // type. The plain algorithm needs no parameters, and the value has to match the password
    // startKeyring wrote.
    QDBusArgument secret;
    secret.beginStructure();
    secret << session << QByteArray() << QByteArray("zarn-test-password") << QStringLiteral("text/plain");
    secret.endStructure();
    QDBusMessage unlock = QDBusMessage::createMethodCall(
        service, root, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
        QStringLiteral("UnlockWithMasterPassword"));
    unlock << QVariant::fromValue(login) << QVariant::fromValue(secret);
    const QDBusMessage reply = bus.call(unlock);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning() << reply.errorMessage();
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace zarn::test
