#include "platform/JsonText.h"

#include <cmath>
#include <cstdio>

namespace zarn::json {

void appendString(QByteArray& out, const QString& text, bool escapeSolidus)
{
    out.reserve(out.size() + text.size() + 2);
    out.append('"');
    const auto appendPart = [&](QStringView part) {
        for (const char c : part.toUtf8()) {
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
    };
    // A lone surrogate has no UTF-8 form: UTF-8 would carry U+FFFD in its place. JSON read it as an
    // escape ("\ud800"), so it is written back as one and the text comes back the same.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!text[i].isSurrogate())
            continue;
        appendPart(QStringView(text).sliced(start, i - start));
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(text[i].unicode()));
        out.append(escape);
        start = i + 1;
    }
    appendPart(QStringView(text).sliced(start));
    out.append('"');
}

std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::trunc(number))
        return std::nullopt;
    // toInteger answers the fallback for a value out of range; two fallbacks tell it from a real 0 or 1.
    const qint64 a = value.toInteger(0), b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

} // namespace zarn::json
