/*
 * Converts raw database values into what the module shows: dates, cleaned text, text held in
 * archived blobs, attachment labels and file URLs. The functions keep no state, and damaged or
 * unusable input yields an empty or fallback value. previewText() builds on cleaned() and
 * attachmentLabel().
 */
#include "modules/messages/MessageModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

#include <cmath>

namespace zarn::messages {

QDateTime dateTime(double referenceSeconds)
{
    // Rounded, so that a product landing just under a whole millisecond isn't cut to the one
    // before. 1.5 gives 978307201500.
    const double ms = std::round((double(kReferenceEpoch) + referenceSeconds) * 1000.0);
    // Far outside any calendar's range (a damaged value): the reference date itself.
    if (!std::isfinite(ms) || std::abs(ms) > 1e17)
        return QDateTime::fromSecsSinceEpoch(kReferenceEpoch, Qt::UTC);
    // The bound above keeps the value well within qint64, so the cast is defined.
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

double referenceSeconds(const QDateTime& instant)
{
    return double(instant.toMSecsSinceEpoch()) / 1000.0 - double(kReferenceEpoch);
}

QString cleaned(const QString& text)
{
    QString out = text;
    // Removal must precede trimming: a space that followed a leading placeholder only reaches the
    // edge once that is gone.
    out.remove(QChar(0xFFFC));
    out.remove(QChar(0xFFFD));
    return out.trimmed();
}

std::optional<QString> attributedBodyText(QByteArrayView blob)
{
    // Positions are 64-bit throughout, so no length read from the blob can wrap a bound check.
    const qint64 n = blob.size();
    const qint64 marker = blob.indexOf(QByteArrayView("NSString"));
    if (marker < 0)
        return std::nullopt;
    // Starts past the eight letters of the marker.
    const qint64 i = blob.indexOf('+', marker + 8);
    if (i < 0 || i + 1 >= n)
        return std::nullopt;
    const auto byte = [&](qint64 at) { return quint64(quint8(blob[at])); };
    // Below 0x80 this byte is the length itself: '+', 0x05, "Hello" gives length 5 starting at i +
    // 2. 0x81 announces a two-byte length and 0x82 a four-byte one, both with the low byte first.
    const quint64 b = byte(i + 1);
    qint64 length = 0;
    qint64 start = 0;
    if (b == 0x81) {
        start = i + 4;
        // Checked before the length bytes are read, since they all lie before start.
        if (start > n)
            return std::nullopt;
        // Bytes 2C 01 give 0x2C + 0x01 * 256 = 300.
        length = qint64(byte(i + 2) | byte(i + 3) << 8);
    } else if (b == 0x82) {
        start = i + 6;
        if (start > n)
            return std::nullopt;
        length = qint64(byte(i + 2) | byte(i + 3) << 8 | byte(i + 4) << 16 | byte(i + 5) << 24);
    } else if (b >= 0x80) {
        return std::nullopt;
    } else {
        start = i + 2;
        length = qint64(b);
    }
    // An empty string counts as no text, and a string ending exactly at the blob's end is
    // accepted.
    if (length == 0 || start + length > n)
        return std::nullopt;
    // Strict: an invalid sequence is no text at all, never a text with replacement characters.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The decoder call returns a proxy and the decoding happens on conversion to QString, so
    // hasError() means something only after this line.
    QString text = decoder(blob.sliced(start, length));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString attachmentLabel(const QString& mimeType, const QString& transferName)
{
    if (mimeType.startsWith(QLatin1String("image/")))
        return QCoreApplication::translate("Messages", "📷 Photo");
    if (mimeType.startsWith(QLatin1String("video/")))
        return QCoreApplication::translate("Messages", "🎬 Vidéo");
    if (mimeType.startsWith(QLatin1String("audio/")))
        return QCoreApplication::translate("Messages", "🎤 Audio");
    // The name is tested too, in any letter case, so "Report.PDF" with no MIME type still gets the
    // PDF label.
    if (mimeType == QLatin1String("application/pdf") || transferName.toLower().endsWith(QLatin1String(".pdf"))) {
        if (!transferName.isEmpty())
            return QStringLiteral("📄 ") + transferName;
        return QCoreApplication::translate("Messages", "📄 PDF");
    }
    if (!transferName.isEmpty())
        return QStringLiteral("📎 ") + transferName;
    return QCoreApplication::translate("Messages", "📎 Pièce jointe");
}

QString previewText(const QString& text, const QList<MessageAttachment>& attachments, bool hasAttachments)
{
    const QString clean = cleaned(text);
    if (!clean.isEmpty())
        return clean;
    if (!attachments.isEmpty())
        return attachmentLabel(attachments.first().mimeType, attachments.first().transferName);
    if (hasAttachments)
        return QCoreApplication::translate("Messages", "Pièce jointe");
    return {};
}

QUrl attachmentURL(const QString& storedName, const QString& home)
{
    QString path = storedName;
    // Only the bare "~" or "~/" is expanded: "~/a.png" becomes the home path plus "/a.png".
    // "~bob/a.png" stays as it is, counts as relative and gives no URL.
    if (path == u'~' || path.startsWith(QLatin1String("~/")))
        path = QDir(home).absolutePath() + path.mid(1);
    // An empty name would name the working folder, a relative one a file under it: neither is
    // the attachment.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    return QUrl::fromLocalFile(path);
}

} // namespace zarn::messages
