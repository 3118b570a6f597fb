#pragma once

#include <QByteArray>
#include <QString>

namespace zarn::json {

// Appends text as a JSON string in UTF-8, quotes included, escaped as the platform's JSON encoders
// write it: quote, reverse solidus and control characters escaped, and with `escapeSolidus` every
// "/" written "\/". Qt's own writer can't do the last (and sorts object keys), so formats that
// other programs read byte for byte are written with this.
void appendString(QByteArray& out, const QString& text, bool escapeSolidus = true);

} // namespace zarn::json
