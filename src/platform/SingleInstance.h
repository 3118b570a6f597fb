#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

class QLocalServer;

namespace zarn {

// One running copy of the application per folder it writes: two copies over the same files, on
// one display or two, on one machine or two sharing a network home, would each rewrite them, the
// last writer winning. The first copy holds an exclusive lock on a file inside each folder it
// writes (it dies with the process, so a crash leaves no stale lock), and listens on a local
// socket in its runtime folder, only the user may connect, whose path it writes into the lock
// files. A later copy that finds any of the folders locked hands its request to the running one
// through that socket (show the panel, or a sign-in's callback), and leaves. Main thread only.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `folder`: where the socket lives; `key`: what tells instances apart; `lockedFolders`: the
    // folders locked, each in a file of its own (none: one lock beside the socket).
    SingleInstance(QString folder, QString key, QStringList lockedFolders = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder ($XDG_RUNTIME_DIR).
    static QString defaultFolder();
    // The application's data and settings folders by their real paths (made when missing), so
    // that a link or another spelling of one folder finds the same copy.
    static QString defaultKey();
    // The folders the application writes: its data, settings and cache folders.
    static QStringList defaultLockedFolders();
    // A key naming these folders: the same for the same real paths.
    static QString keyFor(const QStringList& folders);
    // The name of the lock file inside each locked folder.
    static inline const QString kLockName = QStringLiteral(".zarnplus.lock");

    // Takes the lock and starts listening. False when another copy holds the lock (or the lock
    // can't be made; `problem` then says why).
    bool acquire();
    bool isPrimary() const { return !m_lockFds.empty(); }
    // The locked folder another copy holds; empty when none does.
    QString heldFolder() const { return m_heldFolder; }
    QString problem() const { return m_problem; }
    // From a copy that did not get the lock: asks the running one to reveal its panel. True once
    // the request was delivered; waits up to `timeout` for the running copy to listen.
    bool askRunningToReveal(std::chrono::milliseconds timeout);
    // As above, to show the panel or hide it when it is shown.
    bool askRunningToToggle(std::chrono::milliseconds timeout);
    // From a later copy: hands a sign-in's callback address to the running copy. It carries the
    // account's tokens, so it goes through the user's own socket, never a command line.
    bool handOverCallback(const QString& url, std::chrono::milliseconds timeout);

    // The longest request the running copy reads.
    static constexpr qsizetype kMaxRequest = 64 * 1024;

    // The lock files, one per locked folder.
    QStringList lockPaths() const;
    QString socketPath() const;

signals:
    // A later launch asked for the panel.
    void revealRequested();
    // A later launch asked to show or hide the panel.
    void toggleRequested();
    // A later launch handed over a sign-in's callback address.
    void callbackReceived(const QString& url);

private:
    void listen();
    bool deliver(const QByteArray& request, std::chrono::milliseconds timeout);
    // The running copy's socket as its lock files name it; this copy's own path when none does.
    QString runningSocketPath() const;

    QString m_folder;
    QString m_key;
    QStringList m_lockedFolders;
    std::vector<int> m_lockFds;
    QString m_heldFolder;
    QString m_problem;
    QLocalServer* m_server = nullptr;
};

} // namespace zarn
