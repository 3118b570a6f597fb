#include "platform/JsonText.h"

#include <cstdio>

namespace zarn::json {

void appendString(QByteArray& out, const QString& text, bool escapeSolidus)
{
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    for (const char c : utf8) {
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '/': out.append(escapeSolidus ? "\\/" : "/"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out.append(escape);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

} // namespace zarn::json
