#include "platform/SingleInstance.h"

#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/Logging.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zarn {

namespace {
const QByteArray kReveal = "reveal\n";
const QByteArray kCallback = "callback ";
const QByteArray kToggle = "toggle\n";
}

SingleInstance::SingleInstance(QString folder, QString key, QStringList lockedFolders, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_key(std::move(key)), m_lockedFolders(std::move(lockedFolders))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
        QFile::remove(socketPath());
    }
    for (int fd : m_lockFds)
        ::close(fd);
}

QString SingleInstance::defaultFolder()
{
    // Qt answers $XDG_RUNTIME_DIR, or a private folder of the user's when it is not set.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::defaultKey()
{
    return keyFor({files::supportFolder(), QFileInfo(Defaults::standardFilePath()).absolutePath()});
}

QStringList SingleInstance::defaultLockedFolders()
{
    QStringList folders{files::supportFolder(), QFileInfo(Defaults::standardFilePath()).absolutePath()};
    if (const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation); !cache.isEmpty())
        folders << cache + QStringLiteral("/Zarn+");
    return folders;
}

QString SingleInstance::keyFor(const QStringList& folders)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& folder : folders) {
        QDir().mkpath(folder);
        const QString real = QFileInfo(folder).canonicalFilePath();
        hash.addData(QFile::encodeName(real.isEmpty() ? QDir::cleanPath(folder) : real));
        hash.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QStringList SingleInstance::lockPaths() const
{
    if (m_lockedFolders.isEmpty())
        return {m_folder + QStringLiteral("/Zarn+-%1.lock").arg(m_key)};
    QStringList paths;
    for (const QString& folder : m_lockedFolders)
        paths << folder + u'/' + kLockName;
    return paths;
}

QString SingleInstance::socketPath() const { return m_folder + QStringLiteral("/Zarn+-%1.socket").arg(m_key); }

bool SingleInstance::acquire()
{
    if (isPrimary())
        return true;
    m_heldFolder.clear();
    QDir().mkpath(m_folder);
    std::vector<int> taken;
    const auto releaseTaken = [&taken] {
        for (int fd : taken)
            ::close(fd);
    };
    const QStringList paths = lockPaths();
    const QString besideSocket = m_folder + QStringLiteral("/Zarn+-%1.lock").arg(m_key);
    bool fellBack = false;
    for (QString lock : paths) {
        QDir().mkpath(QFileInfo(lock).absolutePath());
        int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 && lock != besideSocket) {
            // The folder can't hold its lock (a link pointing nowhere, say): the copies over it
            // meet at a lock beside the socket instead, named by the same folders. Running
            // without a guard let a second copy start and rewrite the first one's files.
            qCWarning(lcPlatform).noquote() << "the lock" << lock << "can't be made (" << std::strerror(errno)
                                            << "); copies over this folder meet at" << besideSocket << "instead";
            if (std::exchange(fellBack, true))
                continue; // taken already, for another such folder: a second lock on it would fail
            lock = besideSocket;
            fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        }
        if (fd < 0) {
            m_problem = QStringLiteral("le verrou %1 ne peut pas être ouvert : %2")
                            .arg(lock, QString::fromLocal8Bit(std::strerror(errno)));
            releaseTaken();
            return false;
        }
        // On a network home the server keeps the lock, so a copy on another machine sees it too.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            releaseTaken();
            if (error == EWOULDBLOCK)
                m_heldFolder = QFileInfo(lock).absolutePath();
            else
                m_problem = QStringLiteral("le verrou %1 ne peut pas être pris : %2")
                                .arg(lock, QString::fromLocal8Bit(std::strerror(error)));
            return false;
        }
        taken.push_back(fd);
    }
    m_lockFds = std::move(taken);
    // A later copy reads where to reach this one from whichever lock it finds taken: its own
    // runtime folder may be another one.
    const QByteArray socket = QFile::encodeName(socketPath()) + '\n';
    for (int fd : m_lockFds)
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, socket.constData(), socket.size(), 0) != socket.size())
            qCWarning(lcPlatform) << "the lock file can't say where this copy listens:" << std::strerror(errno);
    listen();
    return true;
}

QString SingleInstance::runningSocketPath() const
{
    for (const QString& lock : lockPaths()) {
        QFile file(lock);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = file.readLine(4096);
        if (line.endsWith('\n') && line.size() > 1)
            return QFile::decodeName(line.chopped(1));
    }
    return socketPath();
}

void SingleInstance::listen()
{
    // Holding the lock, a socket left by a copy that crashed is ours to replace.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath())) {
        qCWarning(lcPlatform) << "a later launch can't reach this one:" << socketPath() << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A request is one line; only a whole one counts, anything else is dropped with
                // the connection.
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kMaxRequest)
                        socket->disconnectFromServer();
                    return;
                }
                const QByteArray line = socket->readLine(kMaxRequest + 1);
                socket->disconnectFromServer();
                if (line == kReveal) {
                    emit revealRequested();
                } else if (line == kToggle) {
                    emit toggleRequested();
                } else if (line.startsWith(kCallback) && line.endsWith('\n')) {
                    emit callbackReceived(QString::fromUtf8(line.mid(kCallback.size()).chopped(1)));
                } else {
                    qCWarning(lcPlatform) << "a later launch sent a request this copy does not know; dropped";
                }
            });
        }
    });
}

bool SingleInstance::askRunningToReveal(std::chrono::milliseconds timeout) { return deliver(kReveal, timeout); }

bool SingleInstance::askRunningToToggle(std::chrono::milliseconds timeout) { return deliver(kToggle, timeout); }

bool SingleInstance::handOverCallback(const QString& url, std::chrono::milliseconds timeout)
{
    QByteArray request = kCallback + url.toUtf8();
    // One line: a line break inside would end the request early.
    request.replace('\n', QByteArray()).replace('\r', QByteArray());
    request += '\n';
    if (request.size() > kMaxRequest) {
        m_problem = QStringLiteral("l'adresse de retour de la connexion est trop longue");
        return false;
    }
    return deliver(request, timeout);
}

bool SingleInstance::deliver(const QByteArray& request, std::chrono::milliseconds timeout)
{
    // The running copy may hold the lock a moment before it listens.
    const QDeadlineTimer deadline(timeout);
    do {
        QLocalSocket socket;
        socket.connectToServer(runningSocketPath());
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
            socket.write(request);
            if (socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 100)))) {
                // The running copy closes the connection once it has read the request.
                socket.waitForDisconnected(int(std::max<qint64>(deadline.remainingTime(), 100)));
                return true;
            }
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    m_problem = QStringLiteral("la copie déjà lancée ne répond pas sur %1").arg(runningSocketPath());
    return false;
}

} // namespace zarn
