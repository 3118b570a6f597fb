#pragma once

#include <QLocale>
#include <QString>

namespace zarn {

// How a byte count is written: memory in binary units (1 Ko = 1,024 bytes), files in decimal units
// (1 Ko = 1,000 bytes). Both pick the largest unit that keeps the figure at 1 or more, show no
// fraction for kilobytes, up to one digit for megabytes and up to two above (trailing zeros go),
// and spell zero out.
enum class ByteCountStyle { Memory, File };

QString byteCountText(qint64 bytes, ByteCountStyle style, const QLocale& locale);

// A byte count in decimal (file) units between `smallest` and `largest` (1 kilo … 6 exa): the
// largest of them that keeps the figure at 1 or more, else the smallest, with at most
// `fractionDigits` digits (trailing zeros go). Zero is written in digits ("0 Ko").
QString byteCountTextInUnits(qint64 bytes, int smallest, int largest, int fractionDigits, const QLocale& locale);

// A whole percentage in the locale's percent pattern ("42 %" in French, "42%" in English).
QString percentText(qint64 percent, const QLocale& locale);

} // namespace zarn
