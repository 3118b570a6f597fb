#pragma once

// Image files as cameras and editors write them: JPEGs with or without a JFIF density, with an EXIF
// block carrying an orientation and a resolution, PNGs with or without pHYs.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <optional>

namespace zarn::test {

// A picture whose left half is red and right half blue, so that a rotation can be seen.
inline QImage twoColours(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

inline void appendBig(QByteArray& bytes, quint32 value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// An APP1 EXIF segment (big-endian) with the orientation and the horizontal resolution in inches.
inline QByteArray exifSegment(std::optional<int> orientation, std::optional<std::pair<quint32, quint32>> xResolution)
{
    QByteArray tiff("MM\0\x2a", 4);
    appendBig(tiff, 8, 4);
    const int entries = (orientation ? 1 : 0) + (xResolution ? 2 : 0);
    appendBig(tiff, entries, 2);
    const quint32 dataAt = 8 + 2 + 12 * entries + 4;
    if (orientation) {
        appendBig(tiff, 0x0112, 2), appendBig(tiff, 3, 2), appendBig(tiff, 1, 4);
        appendBig(tiff, quint32(*orientation), 2), appendBig(tiff, 0, 2);
    }
    if (xResolution) {
        appendBig(tiff, 0x011A, 2), appendBig(tiff, 5, 2), appendBig(tiff, 1, 4), appendBig(tiff, dataAt, 4);
        appendBig(tiff, 0x0128, 2), appendBig(tiff, 3, 2), appendBig(tiff, 1, 4);
        appendBig(tiff, 2, 2), appendBig(tiff, 0, 2);
    }
    appendBig(tiff, 0, 4);
    if (xResolution)
        appendBig(tiff, xResolution->first, 4), appendBig(tiff, xResolution->second, 4);
    QByteArray segment("\xFF\xE1", 2);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    appendBig(segment, quint32(body.size() + 2), 2);
    return segment + body;
}

// A JFIF APP0 segment with this unit (0 none, 1 inch, 2 cm) and density.
inline QByteArray jfifSegment(int units, int density)
{
    QByteArray body("JFIF\0\x01\x02", 7);
    body.append(char(units));
    appendBig(body, quint32(density), 2);
    appendBig(body, quint32(density), 2);
    body.append('\0').append('\0');
    QByteArray segment("\xFF\xE0", 2);
    appendBig(segment, quint32(body.size() + 2), 2);
    return segment + body;
}

// The picture as a JPEG whose only header segments are `segments` (Qt's own JFIF is taken out).
inline QByteArray jpegWith(const QImage& image, const QByteArray& segments)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.write(image);
    qsizetype at = 2;
    while (at + 4 <= encoded.size() && quint8(encoded[at]) == 0xFF && quint8(encoded[at + 1]) == 0xE0)
        at += 2 + ((quint8(encoded[at + 2]) << 8) | quint8(encoded[at + 3]));
    return encoded.left(2) + segments + encoded.mid(at);
}

inline QByteArray pngWith(QImage image, std::optional<int> dotsPerMetre)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.setDotsPerMeterX(dotsPerMetre.value_or(2835));
    image.setDotsPerMeterY(dotsPerMetre.value_or(2835));
    image.save(&buffer, "png");
    if (!dotsPerMetre) {
        // Take the pHYs chunk out.
        const qsizetype at = encoded.indexOf("pHYs") - 4;
        if (at > 0)
            encoded.remove(at, 4 + 4 + 9 + 4);
    }
    return encoded;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace zarn::test
