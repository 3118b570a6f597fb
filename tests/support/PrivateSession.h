#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <csignal>

#include <memory>

namespace zarn::test {

// Asks a helper process to end, and kills it when it has not within three seconds.
void stopProcess(QProcess& process);

// Ends a copy of the application with `signal` (SIGTERM by default), which it answers as its menu's
// quit item, through its whole terminate sequence, and says how it ended: empty when it ended by
// itself with status 0, as a clean shutdown does, else its status or signal. A copy still there
// after `timeoutMs` is killed, and that is said.
QString stopApplication(QProcess& process, int signal = SIGTERM, int timeoutMs = 15000);
// How a copy of the application that ended by itself ended: empty for status 0.
QString applicationEnding(const QProcess& process);

// Makes this process the parent of the copies its children leave behind (a copy the application
// starts as it relaunches itself), so that their ending can be read like a child's.
bool adoptOrphans();
// Ends such an adopted copy as stopApplication ends a child, and says how it ended.
QString stopAdoptedApplication(qint64 pid, int signal = SIGTERM, int timeoutMs = 15000);

// A D-Bus session bus of the test's own, so that services the test puts on it (a keyring, fakes of
// system daemons) meet nothing from other tests. Optionally with a gnome-keyring-daemon on it,
// unlocked with a throw-away password.
class PrivateSession {
public:
    // Which services the bus starts when asked for a name nobody owns: those installed on this
    // machine, as a desktop's bus does, or none (a desktop without them).
    enum class Activation { Installed, None };

    explicit PrivateSession(Activation activation = Activation::Installed);
    ~PrivateSession();

    bool isValid() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    QString errorString() const { return m_error; }

    // Points this process's session bus at the private one. Call before anything uses the bus.
    void exportAddress() const;

    // Starts gnome-keyring-daemon's secret service on the bus, its files in a temporary folder,
    // and waits until it owns its name.
    bool startKeyring();
    // Locks the keyring's login collection, or unlocks it with its password, through the keyring
    // daemon itself (its own unlock call needs no prompt). Uses this process's session bus.
    static bool setKeyringLocked(bool locked);

private:
    QTemporaryDir m_folder;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
    QString m_error;
};

} // namespace zarn::test
