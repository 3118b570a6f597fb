#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;

namespace zarn {

// One running copy of the application per user and display. The first copy holds an exclusive
// lock on a file in the user's runtime folder (it dies with the process, so a crash leaves no
// stale lock) and listens on a local socket beside it; a later copy finds the lock taken, asks the
// running one through the socket to reveal its panel, and leaves. Main thread only.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `folder`: where the lock and the socket live; `key`: what tells instances apart (the display).
    SingleInstance(QString folder, QString key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder ($XDG_RUNTIME_DIR) and the X display of this process.
    static QString defaultFolder();
    static QString defaultKey();

    // Takes the lock and starts listening. False when another copy holds the lock (or the lock
    // can't be made; `problem` then says why).
    bool acquire();
    bool isPrimary() const { return m_lockFd >= 0; }
    QString problem() const { return m_problem; }
    // From a copy that did not get the lock: asks the running one to reveal its panel. True once
    // the request was delivered; waits up to `timeout` for the running copy to listen.
    bool askRunningToReveal(std::chrono::milliseconds timeout);

    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later launch asked for the panel.
    void revealRequested();

private:
    void listen();
    void readRequest();

    QString m_folder;
    QString m_key;
    int m_lockFd = -1;
    QString m_problem;
    QLocalServer* m_server = nullptr;
};

} // namespace zarn
