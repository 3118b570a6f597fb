#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zarn {

// The picture stored inside an audio file, for players that name only the file: an ID3v2 APIC
// frame (MP3), a FLAC or Ogg PICTURE block, an MP4 "covr" atom. The front cover when the file
// says which one that is, else the first picture. None for a file of another kind, one without a
// picture, one that cannot be read, or a picture larger than `limit` bytes, which is not read: the
// file's tags are read only as far as `limit` and a little more (`kTagRoom`), so a tag, block or atom
// past that is skipped whole. `bytesRead`, when given, counts the bytes taken from the file. Any
// thread; blocking.
std::optional<QByteArray> embeddedCover(const QString& path, qint64 limit, qint64* bytesRead = nullptr);

// What the tags beside a picture may take on top of it: text frames, lyrics, a second small picture.
inline constexpr qint64 kTagRoom = 1024 * 1024;

} // namespace zarn
