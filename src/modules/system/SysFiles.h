#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zarn {

// Reads a small kernel file (/proc, /sys) whole, without buffering; none when it cannot be opened
// or read. Kernel files report a size of 0, so the size is not asked.
std::optional<QByteArray> readSysFile(const QString& path, qsizetype limit = 64 * 1024);
// The file's text as one decimal integer (surrounding white space allowed).
std::optional<qint64> readSysInteger(const QString& path);

} // namespace zarn
