#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

class QLocalServer;

namespace zarn {

// One running copy of the application per data and settings folders: two copies over the same
// files, on one display or two, would each rewrite them, the last writer winning. The first copy
// holds an exclusive lock on a file in the user's runtime folder (it dies with the process, so a
// crash leaves no stale lock) and listens on a local socket beside it, only the user may connect;
// a later copy finds the lock taken, hands its request to the running one through the socket (show
// the panel, or a sign-in's callback), and leaves. Main thread only.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `folder`: where the lock and the socket live; `key`: what tells instances apart.
    SingleInstance(QString folder, QString key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder ($XDG_RUNTIME_DIR).
    static QString defaultFolder();
    // The application's data and settings folders by their real paths (made when missing), so
    // that a link or another spelling of one folder finds the same copy.
    static QString defaultKey();
    // A key naming these folders: the same for the same real paths.
    static QString keyFor(const QStringList& folders);

    // Takes the lock and starts listening. False when another copy holds the lock (or the lock
    // can't be made; `problem` then says why).
    bool acquire();
    bool isPrimary() const { return m_lockFd >= 0; }
    QString problem() const { return m_problem; }
    // From a copy that did not get the lock: asks the running one to reveal its panel. True once
    // the request was delivered; waits up to `timeout` for the running copy to listen.
    bool askRunningToReveal(std::chrono::milliseconds timeout);
    // From a later copy: hands a sign-in's callback address to the running copy. It carries the
    // account's tokens, so it goes through the user's own socket, never a command line.
    bool handOverCallback(const QString& url, std::chrono::milliseconds timeout);

    // The longest request the running copy reads.
    static constexpr qsizetype kMaxRequest = 64 * 1024;

    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later launch asked for the panel.
    void revealRequested();
    // A later launch handed over a sign-in's callback address.
    void callbackReceived(const QString& url);

private:
    void listen();
    bool deliver(const QByteArray& request, std::chrono::milliseconds timeout);

    QString m_folder;
    QString m_key;
    int m_lockFd = -1;
    QString m_problem;
    QLocalServer* m_server = nullptr;
};

} // namespace zarn
