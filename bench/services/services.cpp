// The cost of one keychain write and read back through the store's serial queue (the desktop's
// secret service in a private session, and the in-memory keychain for the queue alone), and the time
// from an Alt+Space sent to the X server to the hot-key handler running.
#include "support/PrivateSession.h"
#include "platform/HotKeyGrab.h"
#include "platform/X11Connection.h"
#include "services/HotKeyCenter.h"
#include "services/KeychainStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds for each write-then-read of one item.
std::vector<double> keychainRoundTrips(std::shared_ptr<KeychainBackend> backend, int rounds)
{
    auto queue = std::make_shared<SerialQueue>(QString::fromLatin1(KeychainStore::kQueueLabel));
    KeychainStore store(QStringLiteral("com.zarnplus.bench"), std::move(backend), queue);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        auto write = store.write(QStringLiteral("secret %1").arg(i), QStringLiteral("bench"));
        const KeychainWrite written = QCoro::waitFor(write);
        auto read = store.read(QStringLiteral("bench"));
        const KeychainRead value = QCoro::waitFor(read);
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!written || !value || !*value) {
            std::printf("  keychain round trip %d failed\n", i);
            return {};
        }
    }
    auto remove = store.remove(QStringLiteral("bench"));
    QCoro::waitFor(remove);
    return times;
}

// Milliseconds from writing "key alt+space" to a running xdotool to the handler's call.
std::vector<double> hotKeyLatencies(int presses)
{
    X11Connection connection;
    if (!connection.isValid())
        return {};
    X11HotKeyGrab grab(connection);
    HotKeyCenter center(grab);
    QEventLoop loop;
    QElapsedTimer timer;
    std::vector<double> times;
    center.onTrigger = [&] {
        times.push_back(timer.nsecsElapsed() / 1e6);
        loop.quit();
    };
    center.registerHotKey();
    if (!center.isRegistered())
        return {};
    // One xdotool reading commands from its input, so its start-up is not counted.
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("-")});
    if (!xdotool.waitForStarted())
        return {};
    for (int i = 0; i < presses; ++i) {
        const size_t before = times.size();
        timer.start();
        xdotool.write("key --delay 0 alt+space\n");
        xdotool.waitForBytesWritten();
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        if (times.size() == before)
            std::printf("  press %d was not seen within 2 s\n", i);
    }
    xdotool.closeWriteChannel();
    xdotool.waitForFinished();
    return times;
}

void report(const char* what, const std::vector<double>& times)
{
    if (times.empty())
        std::printf("%-52s unavailable\n", what);
    else
        std::printf("%-52s median %.3f ms (%zu runs, min %.3f, max %.3f)\n", what, median(times), times.size(),
                    *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char** argv)
{
    test::PrivateSession session;
    if (session.isValid())
        session.exportAddress();
    QCoreApplication app(argc, argv);

    report("keychain write+read, in-memory (queue alone)", keychainRoundTrips(std::make_shared<MemoryKeychain>(), 200));
    if (session.isValid() && session.startKeyring())
        report("keychain write+read, gnome-keyring", keychainRoundTrips(std::make_shared<SecretServiceKeychain>(), 50));
    else
        std::printf("keychain: no private keyring (%s)\n", qPrintable(session.errorString()));
    report("Alt+Space to hot-key handler", hotKeyLatencies(50));
    return 0;
}
