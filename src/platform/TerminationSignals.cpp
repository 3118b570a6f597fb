/*
 * Carries SIGINT and SIGTERM from the signal handler to the event loop: the handler writes one
 * byte to a socket pair, and a notifier on the other end has `drain` emit it. The pair and the
 * handlers belong to the whole process, so only one instance may live at a time.
 */
#include "platform/TerminationSignals.h"

#include "platform/Logging.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zarn {

namespace {

int g_pipe[2] = {-1, -1};

// Async-signal-safe: only write(2) the signal number to the pipe.
void onSignal(int number)
{
    // The write may change errno under the interrupted code, which may be about to read it.
    const int savedErrno = errno;
    const char byte = char(number);
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // Non-blocking at both ends: the handler can't hang on a full buffer, and `drain` stops once
    // it is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        qCWarning(lcPlatform) << "no socket pair for termination signals";
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    // Installed last, so the handler finds the pair open.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // The default actions return before the descriptors close, or a late signal would write to a
    // closed one.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (g_pipe[0] >= 0) {
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
}

void TerminationSignals::drain()
{
    char byte = 0;
    // SIGTERM arrives as byte 15 and gives received(15).
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit received(int(byte));
}

} // namespace zarn
