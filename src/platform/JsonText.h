#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace zarn::json {

// Appends text as a JSON string in UTF-8, quotes included, escaped as the platform's JSON encoders
// write it: quote, reverse solidus and control characters escaped, and with `escapeSolidus` every
// "/" written "\/". A lone surrogate, which UTF-8 can't carry, is written as its "\u" escape. Qt's own writer can't do the last (and sorts object keys), so formats that
// other programs read byte for byte are written with this.
void appendString(QByteArray& out, const QString& text, bool escapeSolidus = true);

// A JSON number that is a whole value within 64 bits. Qt reads every number as a double when it
// has a fraction or an exponent, so 3.0 is the integer 3 and 3.5 or 1e30 are none.
std::optional<qint64> integer(const QJsonValue& value);

} // namespace zarn::json
