#pragma once

// A window or the whole screen of an X server as xwd dumps it, for pictures of what another
// program drew (a tray, the application's binary).
#include <QImage>
#include <QProcess>
#include <QStringList>

namespace zarn::test {

// `arguments` choose what xwd dumps ("-id", id or "-root"); `display`: the server, empty for this
// process's. Null when it can't be read; 24- and 32-bit dumps only.
inline QImage xwdImage(const QStringList& arguments, const QString& display = {})
{
    QProcess process;
    if (!display.isEmpty()) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral("xwd"), QStringList{"-silent"} + arguments);
    if (!process.waitForFinished(5000))
        return {};
    const QByteArray dump = process.readAllStandardOutput();
    const auto field = [&dump](int index) {
        const auto* p = reinterpret_cast<const uchar*>(dump.constData()) + 4 * index;
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    };
    if (dump.size() < 100)
        return {};
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const quint32 bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const qint64 start = qint64(headerSize) + 12 * qint64(colours);
    const int step = int(bitsPerPixel / 8);
    if ((step != 3 && step != 4) || start + qint64(bytesPerLine) * height > dump.size())
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(dump.constData() + start + qint64(y) * bytesPerLine);
        for (quint32 x = 0; x < width; ++x) {
            const uchar* p = row + step * x;
            // Byte order 0 is least significant byte first.
            image.setPixel(int(x), int(y),
                           byteOrder == 0 ? qRgb(p[2], p[1], p[0]) : qRgb(p[step - 3], p[step - 2], p[step - 1]));
        }
    }
    return image;
}

} // namespace zarn::test
