#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zarn {

// The picture stored inside an audio file, for players that name only the file: an ID3v2 APIC
// frame (MP3), a FLAC or Ogg PICTURE block, an MP4 "covr" atom. The front cover when the file
// says which one that is, else the first picture. None for a file of another kind, one without a
// picture, one that cannot be read, or a picture larger than `limit` bytes. Any thread; blocking.
std::optional<QByteArray> embeddedCover(const QString& path, qint64 limit);

} // namespace zarn
