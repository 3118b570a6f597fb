#include "platform/DefinitionSource.h"

#include "platform/Logging.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace zarn {

namespace {

// The longest command line RFC 2229 allows, its CRLF included, is 1,024 bytes.
constexpr qsizetype kLongestCommand = 1023;

// The status code that begins a reply line ("250 ok"), or -1.
int statusOf(const QByteArray& line)
{
    if (line.size() < 3 || (line.size() > 3 && line.at(3) != ' '))
        return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = line.at(i);
        if (c < '0' || c > '9')
            return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

} // namespace

DictDefineReply::State DictDefineReply::fail(QString problem)
{
    m_problem = std::move(problem);
    m_texts.clear();
    return m_state = State::Failed;
}

DictDefineReply::Stuffing DictDefineReply::stuffingOf(const QByteArray& greeting)
{
    // "220 host dictd 1.13.0/rf on Linux … <auth.mime> <…>"
    const QList<QByteArray> words = greeting.split(' ');
    return words.size() > 2 && words.at(2) == "dictd" ? Stuffing::LoneDotOnly : Stuffing::EveryDotLine;
}

void DictDefineReply::appendText(const QByteArray& line)
{
    const bool stuffed = m_stuffing == Stuffing::EveryDotLine ? line.startsWith("..") : line == "..";
    m_text.append(stuffed ? line.mid(1) : line);
    m_text.append('\n');
}

void DictDefineReply::endText()
{
    m_inText = false;
    if (m_text.endsWith('\n'))
        m_text.chop(1);
    m_texts.append(QString::fromUtf8(m_text));
    m_text.clear();
}

DictDefineReply::State DictDefineReply::feed(const QByteArray& line)
{
    if (m_state != State::Reading)
        return m_state;
    if (m_dotPending) {
        m_dotPending = false;
        if (statusOf(line) >= 0) {
            endText();
            return readStatus(line);
        }
        // Not the end: a server that does not stuff sent a line of the text that is a lone dot.
        m_text.append(".\n");
    }
    if (m_inText) {
        if (line == ".")
            m_dotPending = true;
        else
            appendText(line);
        return m_state;
    }
    return readStatus(line);
}

DictDefineReply::State DictDefineReply::readStatus(const QByteArray& line)
{
    switch (statusOf(line)) {
    case 150: // n definitions retrieved
        m_sawDefinitions = true;
        return m_state;
    case 151: // one database's text follows
        if (!m_sawDefinitions)
            return fail(QStringLiteral("a definition came before its count"));
        m_inText = true;
        return m_state;
    case 250:
        if (!m_sawDefinitions)
            return fail(QStringLiteral("the server ended an answer it never began"));
        return m_state = State::Done;
    case 552: // no match
    case 554: // no databases present
        m_texts.clear();
        return m_state = State::Done;
    default:
        return fail(QStringLiteral("the server answered \"%1\"").arg(QString::fromUtf8(line.left(80))));
    }
}

DictServer::DictServer(DictServerAddress address, Duration deadline)
    : m_address(std::move(address)), m_deadline(deadline)
{
}

std::optional<QByteArray> DictServer::defineCommand(const QString& word)
{
    if (word.isEmpty())
        return std::nullopt;
    QByteArray quoted;
    for (const char32_t c : word.toUcs4()) {
        // Line breaks and other control characters can't travel inside one command line.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
            return std::nullopt;
        if (c == U'"' || c == U'\\')
            quoted.append('\\');
        quoted.append(QString::fromUcs4(&c, 1).toUtf8());
    }
    QByteArray command = "DEFINE * \"" + quoted + "\"\r\n";
    if (command.size() > kLongestCommand)
        return std::nullopt;
    return command;
}

std::optional<QString> DictServer::define(const QString& word) const { return lookUp(word).value_or(std::nullopt); }

std::expected<std::optional<QString>, QString> DictServer::lookUp(const QString& word) const
{
    const std::optional<QByteArray> command = defineCommand(word);
    if (!command)
        return std::optional<QString>(); // nothing a dictionary could hold
    const QDeadlineTimer deadline(std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline));
    const auto remaining = [&deadline] { return int(std::max<qint64>(0, deadline.remainingTime())); };
    const QString where = QStringLiteral("%1:%2").arg(m_address.host).arg(m_address.port);

    QTcpSocket socket;
    socket.connectToHost(m_address.host, m_address.port);
    if (!socket.waitForConnected(remaining())) {
        qCDebug(lcPlatform) << "dictionary server" << where << "not reached:" << socket.errorString();
        return std::unexpected(QStringLiteral("%1 not reached: %2").arg(where, socket.errorString()));
    }
    qsizetype received = 0;
    // The next line without its line break; none when time ran out, the server went away or sent
    // more than anyone would believe.
    const auto readLine = [&]() -> std::optional<QByteArray> {
        while (!socket.canReadLine()) {
            if (received + socket.bytesAvailable() > kLongestReply || deadline.hasExpired()
                || !socket.waitForReadyRead(remaining()))
                return std::nullopt;
        }
        QByteArray line = socket.readLine();
        received += line.size();
        if (received > kLongestReply)
            return std::nullopt;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    };

    const std::optional<QByteArray> greeting = readLine();
    if (!greeting || statusOf(*greeting) != 220) {
        qCDebug(lcPlatform) << "dictionary server" << where << "did not greet";
        return std::unexpected(QStringLiteral("%1 did not greet").arg(where));
    }
    socket.write(*command);
    DictDefineReply reply(DictDefineReply::stuffingOf(*greeting));
    while (reply.state() == DictDefineReply::State::Reading) {
        const std::optional<QByteArray> line = readLine();
        if (!line) {
            qCDebug(lcPlatform) << "dictionary server" << where << "did not finish its answer in time";
            return std::unexpected(QStringLiteral("%1 did not finish its answer in time").arg(where));
        }
        reply.feed(*line);
    }
    socket.write("QUIT\r\n");
    socket.waitForBytesWritten(std::min(remaining(), 100));
    socket.disconnectFromHost();
    if (reply.state() == DictDefineReply::State::Failed) {
        qCWarning(lcPlatform) << "dictionary server" << where << ":" << reply.problem();
        return std::unexpected(QStringLiteral("%1: %2").arg(where, reply.problem()));
    }
    if (reply.texts().isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(reply.texts().join(QStringLiteral("\n\n")));
}

} // namespace zarn
