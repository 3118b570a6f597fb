#include "CompanionHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zarn::companion {

namespace {

// Said on standard error, which the browser keeps in its own log: never a message's content.
void say(const char* what) { std::fprintf(stderr, "zarnplus-companion: %s\n", what); }

} // namespace

std::optional<Caller> callerOf(const QStringList& arguments)
{
    if (arguments.size() >= 2 && arguments.at(0).endsWith(QStringLiteral(".json"))
        && arguments.at(1) == QLatin1String(kFirefoxExtension))
        return Caller{QStringLiteral("browser"), QStringLiteral("firefox")};
    if (arguments.size() >= 2 && arguments.at(0).endsWith(QStringLiteral(".json"))
        && arguments.at(1) == QLatin1String(kThunderbirdExtension))
        return Caller{QStringLiteral("mail"), QStringLiteral("thunderbird")};
    if (!arguments.isEmpty() && arguments.at(0) == QLatin1String(kChromiumOrigin))
        return Caller{QStringLiteral("browser"), QStringLiteral("chromium")};
    return std::nullopt;
}

CompanionHost::CompanionHost(Caller caller, int input, int output, QObject* parent)
    : QObject(parent), m_caller(std::move(caller)), m_output(output), m_input(input, QSocketNotifier::Read)
{
    ::fcntl(input, F_SETFL, ::fcntl(input, F_GETFL) | O_NONBLOCK);
    connect(&m_input, &QSocketNotifier::activated, this, &CompanionHost::readInput);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = m_server.nextPendingConnection()) {
            m_readers.insert(connection, new FrameReader(kMaxToBrowser));
            connect(connection, &QLocalSocket::readyRead, this, [this, connection] { fromApplication(connection); });
            connect(connection, &QLocalSocket::disconnected, this, [this, connection] {
                delete m_readers.take(connection);
                connection->deleteLater();
            });
        }
    });
}

CompanionHost::~CompanionHost()
{
    // Closing removes the socket's file. The connections go first, without telling us: the
    // server would delete them after our own members are gone.
    m_server.close();
    for (auto it = m_readers.begin(); it != m_readers.end(); ++it) {
        QObject::disconnect(it.key(), nullptr, this, nullptr);
        delete it.key();
        delete it.value();
    }
}

bool CompanionHost::listen(const QString& folder, const QString& starter)
{
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        say("cannot make the socket folder");
        return false;
    }
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    QString name = starter;
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("unknown");
    const QString path = folder + u'/' + m_caller.channel + u'.' + m_caller.family + u'.' + name + u'.'
        + QString::number(QCoreApplication::applicationPid());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!m_server.listen(path)) {
        say("cannot listen on its socket");
        return false;
    }
    return true;
}

QString CompanionHost::socketPath() const { return m_server.fullServerName(); }

void CompanionHost::readInput()
{
    char buffer[64 * 1024];
    while (!m_ended) {
        const ssize_t got = ::read(m_input.socket(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got <= 0) {
            // The browser closed the port. Bytes left over are a message cut short.
            if (m_fromBrowser.pending() > 0) {
                say("the browser's stream ended inside a message");
                end(1);
            } else {
                end(0);
            }
            return;
        }
        m_fromBrowser.append(QByteArray(buffer, got));
        QJsonObject message;
        while (!m_ended) {
            const FrameReader::Step step = m_fromBrowser.next(&message);
            if (step == FrameReader::Step::NeedMore)
                break;
            if (step == FrameReader::Step::TooLarge) {
                // Nothing after it can be trusted to be a frame.
                say("a message from the browser is over the size limit");
                end(1);
                return;
            }
            if (step == FrameReader::Step::NotJson) {
                say("skipped a message from the browser that is not a JSON object");
                continue;
            }
            fromBrowser(message);
        }
    }
}

void CompanionHost::fromBrowser(QJsonObject message)
{
    const QJsonValue id = message.value(QLatin1String("id"));
    if (id.isDouble()) {
        const auto pending = m_pending.constFind(qint64(id.toDouble()));
        if (pending == m_pending.cend())
            return; // an answer to a connection that has gone, or to nobody
        const Pending to = *pending;
        m_pending.erase(pending);
        if (!to.connection)
            return;
        message.insert(QStringLiteral("id"), to.id);
        to.connection->write(frame(message));
        return;
    }
    for (QLocalSocket* connection : m_readers.keys())
        connection->write(frame(message));
}

void CompanionHost::fromApplication(QLocalSocket* connection)
{
    FrameReader* reader = m_readers.value(connection);
    if (!reader)
        return;
    reader->append(connection->readAll());
    QJsonObject message;
    while (true) {
        const FrameReader::Step step = reader->next(&message);
        if (step == FrameReader::Step::NeedMore)
            return;
        if (step == FrameReader::Step::TooLarge) {
            say("dropped a connection whose message is over the size limit");
            connection->abort();
            return;
        }
        if (step == FrameReader::Step::NotJson) {
            say("skipped a message from the application that is not a JSON object");
            continue;
        }
        const QJsonValue id = message.value(QLatin1String("id"));
        if (!id.isUndefined()) {
            const qint64 ours = m_nextID++;
            m_pending.insert(ours, Pending{connection, id});
            message.insert(QStringLiteral("id"), ours);
        }
        if (!toBrowser(message))
            return;
    }
}

bool CompanionHost::toBrowser(const QJsonObject& message)
{
    const QByteArray bytes = frame(message);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_output, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // The browser reads slowly: wait for room rather than lose half a frame.
            fd_set out;
            FD_ZERO(&out);
            FD_SET(m_output, &out);
            ::select(m_output + 1, nullptr, &out, nullptr, nullptr);
            continue;
        }
        if (n <= 0) {
            say("the browser no longer reads");
            end(1);
            return false;
        }
        written += n;
    }
    return true;
}

void CompanionHost::end(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    m_input.setEnabled(false);
    m_server.close();
    emit finished(status);
}

} // namespace zarn::companion
