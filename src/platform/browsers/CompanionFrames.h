#pragma once

// The native-messaging framing that browsers speak with a host program on its standard input and
// output, and that our host speaks with the application on its socket too: each message is its
// UTF-8 JSON text preceded by the text's length in 4 bytes of the machine's own byte order. Only
// Qt Core: the host program includes this header as well.
#include <QByteArray>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

#include <cstring>
#include <optional>

namespace zarn::companion {

// Chromium drops a host whose message to it is over 1 MB; the application keeps to the same.
inline constexpr quint32 kMaxToBrowser = 1024 * 1024;
// What a browser may send us at once: the tab list of thousands of tabs is well below.
inline constexpr quint32 kMaxFromBrowser = 8 * 1024 * 1024;

// The name of our host program for the browsers, in its manifests.
inline constexpr char kHostName[] = "com.zarnplus.companion";

// The folder of the host's sockets, one per running host, each named
// "<channel>.<family>.<name of the process that started the host>.<host's pid>":
// $XDG_RUNTIME_DIR/zarnplus-companion, else one of the user's own in the temporary folder.
inline QString socketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/zarnplus-companion");
    return QDir::tempPath() + QStringLiteral("/zarnplus-companion-") + QString::number(getuid());
}

inline QByteArray frame(const QJsonObject& message)
{
    const QByteArray text = QJsonDocument(message).toJson(QJsonDocument::Compact);
    const quint32 size = quint32(text.size());
    QByteArray out(sizeof size, Qt::Uninitialized);
    std::memcpy(out.data(), &size, sizeof size);
    return out + text;
}

// Takes frames off a stream as its bytes arrive. A frame over the cap is refused before its body
// is read (no room is made for it); its stream can't be trusted after that and is to be closed.
class FrameReader {
public:
    enum class Step {
        // Not a whole frame yet.
        NeedMore,
        // A JSON object, in `message`.
        Message,
        // A whole frame whose text is not a JSON object: skipped, the next frame can follow.
        NotJson,
        // The announced size is over the cap: nothing more can be read from this stream.
        TooLarge,
    };

    explicit FrameReader(quint32 cap) : m_cap(cap) {}

    void append(const QByteArray& bytes) { m_buffer += bytes; }
    // Bytes held that are not a whole frame: a stream that ends with some was cut short.
    qsizetype pending() const { return m_buffer.size(); }

    Step next(QJsonObject* message)
    {
        quint32 size = 0;
        if (m_buffer.size() < qsizetype(sizeof size))
            return Step::NeedMore;
        std::memcpy(&size, m_buffer.constData(), sizeof size);
        if (size > m_cap)
            return Step::TooLarge;
        if (m_buffer.size() < qsizetype(sizeof size + size))
            return Step::NeedMore;
        const QByteArray text = m_buffer.mid(sizeof size, size);
        m_buffer.remove(0, sizeof size + size);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return Step::NotJson;
        *message = document.object();
        return Step::Message;
    }

private:
    quint32 m_cap;
    QByteArray m_buffer;
};

} // namespace zarn::companion
