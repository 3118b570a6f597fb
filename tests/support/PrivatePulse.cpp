/*
 * Runs a PulseAudio server as a child process and drives it with the pactl tool. The constructor
 * waits for the server's socket and then for its null sink before it sets m_running. Every pactl
 * call goes through toolEnvironment, which points it at that socket. Events keeps a `pactl
 * subscribe` running and collects its lines, and its constructor returns only once events are
 * arriving or it has given up.
 */
#include "support/PrivatePulse.h"

#include "support/PrivateSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace zarn::test {

PrivatePulse::PrivatePulse()
{
    const QString pulse = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulse.isEmpty() || !m_folder.isValid())
        return;
    const QString socket = m_folder.filePath(QStringLiteral("pulse.sock"));
    // A home of its own, and no session bus: it reaches nothing of the tests' desktop.
    QProcessEnvironment environment = toolEnvironment();
    environment.remove(QStringLiteral("PULSE_SERVER"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // "-n" skips the default startup script, so only the two modules named here are loaded, in
    // this order. Staying in the foreground keeps the server a child that stopProcess can end, and
    // the idle time of -1 keeps it up with no client connected.
    m_server.start(pulse, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=error",
                           "--load=module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
                           "--load=module-null-sink sink_name=ZarnNull"});
    QElapsedTimer waited;
    waited.start();
    // Gives up after 5 seconds or when the server exits. The timer runs on into the next loop,
    // whose 10 seconds count from the same start.
    while (!QFile::exists(socket) && waited.elapsed() < 5000 && m_server.state() != QProcess::NotRunning)
        QTest::qWait(50);
    // The socket comes with the first module; the sink, loaded next, may still be on its way. A
    // loaded machine may take a while to answer.
    while (QFile::exists(socket) && waited.elapsed() < 10000) {
        // If the sink never shows up, m_running stays false.
        if ((m_running = pactl({"list", "short", "sinks"}).contains(u"ZarnNull")))
            break;
        QTest::qWait(50);
    }
}

PrivatePulse::~PrivatePulse() { stopProcess(m_server); }

QByteArray PrivatePulse::server() const
{
    return "unix:" + QFile::encodeName(m_folder.filePath(QStringLiteral("pulse.sock")));
}

void PrivatePulse::exportServer() const { qputenv("PULSE_SERVER", server()); }

QProcessEnvironment PrivatePulse::toolEnvironment() const
{
    const QString home = m_folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(server()));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

// Blocks for up to 5 seconds. A pactl that can't be started gives an empty string, so callers see
// missing text rather than an error.
QString PrivatePulse::pactl(const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(toolEnvironment());
    tool.start(QStringLiteral("pactl"), arguments);
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

PrivatePulse::Events::Events(const PrivatePulse& pulse)
{
    m_watch.setProcessEnvironment(pulse.toolEnvironment());
    m_watch.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
    if (!m_watch.waitForStarted(5000))
        return;
    // The subscription is made some time after the start: a client that comes and goes is seen
    // only once it is.
    QElapsedTimer waited;
    waited.start();
    while (!m_listening && waited.elapsed() < 10000 && m_watch.state() == QProcess::Running) {
        // `pactl info` connects as a client and leaves, which causes "on client" events. Each
        // round makes one such client and waits 200 ms for its event, because those made before
        // the subscription go unseen.
        pulse.pactl({QStringLiteral("info")});
        m_listening = QTest::qWaitFor([this] { return !lines().filter(u"on client").isEmpty(); }, 200);
    }
}

PrivatePulse::Events::~Events() { stopProcess(m_watch); }

QStringList PrivatePulse::Events::lines()
{
    // Takes whole lines only; a line still arriving stays in the process's buffer until a later
    // call.
    while (m_watch.canReadLine())
        m_lines << QString::fromUtf8(m_watch.readLine()).trimmed();
    return m_lines;
}

// Looks through everything kept since the watch began, so a line seen before the call counts as
// well and gives true at once.
bool PrivatePulse::Events::waitFor(const QString& text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return !lines().filter(text).isEmpty(); }, timeoutMs);
}

} // namespace zarn::test
