#pragma once

#include "modules/todo/TodoDocument.h"

#include <QByteArray>

#include <expected>

namespace zarn {

// A document as read from its file: already repaired, with the format version the file declared.
struct TodoDecoded {
    TodoDocument document;
    qint64 sourceVersion = 1;
    // Some object of the file names one member twice: only the last was read.
    bool repeatsAMember = false;
    bool operator==(const TodoDecoded&) const = default;
};

// Why a file could not be read as a document.
struct TodoDecodeFailure {
    enum class Kind { Unsupported, Unreadable };
    Kind kind = Kind::Unreadable;
    // The version found, for `Unsupported`.
    qint64 version = 0;
    bool operator==(const TodoDecodeFailure&) const = default;
};

namespace todoJson {

// Reads the file's bytes: first the top-level "version" (an integer of 1 or more), then the whole
// document. Unknown members are ignored; a member of the wrong kind makes the file unreadable,
// except "due", which falls back to no due day.
std::expected<TodoDecoded, TodoDecodeFailure> decode(const QByteArray& bytes);
// Whether some object of a JSON text names one member twice. The text must be valid JSON.
bool repeatsAMember(QByteArrayView text);
// Only the top-level "version" integer; none when the text is no JSON object or has none.
std::optional<qint64> declaredVersion(const QByteArray& bytes);

// The document as UTF-8 JSON, indented, every object's members sorted by key, instants in whole
// UTC seconds ("2031-05-03T14:22:10Z"), version 1.
QByteArray encode(const TodoDocument& document);

// "2031-05-03T14:22:10Z", seconds truncated toward the past.
QByteArray dateTimeText(const QDateTime& instant);
// An internet date-time: "YYYY-MM-DDTHH:MM:SS", optional fraction, then "Z" or "±HH:MM".
std::optional<QDateTime> parseDateTime(QStringView text);
// The 36-character form, upper case.
QByteArray uuidText(const QUuid& id);
// The 36-character form in either case; nothing else.
std::optional<QUuid> parseUuid(QStringView text);

} // namespace todoJson

} // namespace zarn
