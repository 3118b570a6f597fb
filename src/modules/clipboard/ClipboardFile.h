#pragma once

#include "modules/clipboard/ClipboardItem.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace zarn::clipboardFile {

// "clipboard.json": a compact array of {"id", "content", "kind", "copiedAt", "isPinned"}, the id in
// upper case, the date as "YYYY-MM-DDTHH:MM:SSZ" in UTC.
QByteArray encode(const QList<ClipboardItem>& items);

// The whole list, or none when anything is wrong: not an array, a key missing or of another type,
// an unknown kind, an id that is not a hyphenated UUID, a date with fractions or a zone.
std::optional<QList<ClipboardItem>> decode(const QByteArray& bytes);

QByteArray dateText(const QDateTime& instant);
std::optional<QDateTime> parseDate(QStringView text);

} // namespace zarn::clipboardFile
