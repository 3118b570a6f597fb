#include "modules/clipboard/ClipboardFile.h"

#include "platform/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

namespace zarn::clipboardFile {

QByteArray dateText(const QDateTime& instant)
{
    // Fractions of a second are dropped, not rounded.
    const QDateTime whole = QDateTime::fromSecsSinceEpoch(instant.toSecsSinceEpoch(), Qt::UTC);
    return whole.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
}

std::optional<QDateTime> parseDate(QStringView text)
{
    // Qt's ISO reader takes fractions and offsets too; only the whole-second UTC form is ours.
    static const QRegularExpression form(QStringLiteral(R"(\A\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z\z)"));
    if (!form.match(text.toString()).hasMatch())
        return std::nullopt;
    QDateTime date = QDateTime::fromString(text.toString(), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}

QByteArray encode(const QList<ClipboardItem>& items)
{
    QByteArray out;
    out.reserve(items.size() * 160);
    out.append('[');
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ClipboardItem& item = items[i];
        if (i > 0)
            out.append(',');
        out.append("{\"id\":\"").append(item.id.toString(QUuid::WithoutBraces).toUpper().toLatin1());
        out.append("\",\"content\":");
        json::appendString(out, item.content);
        out.append(",\"kind\":\"").append(toRaw(item.kind).toLatin1());
        out.append("\",\"copiedAt\":\"").append(dateText(item.copiedAt));
        out.append("\",\"isPinned\":").append(item.isPinned ? "true" : "false");
        out.append('}');
    }
    out.append(']');
    return out;
}

std::optional<QList<ClipboardItem>> decode(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    static const QRegularExpression uuidForm(QStringLiteral(R"(\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\z)"));
    QList<ClipboardItem> items;
    const QJsonArray array = document.array();
    items.reserve(array.size());
    for (const QJsonValue& value : array) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject object = value.toObject();
        const QJsonValue id = object.value(QLatin1StringView("id"));
        const QJsonValue content = object.value(QLatin1StringView("content"));
        const QJsonValue kind = object.value(QLatin1StringView("kind"));
        const QJsonValue copiedAt = object.value(QLatin1StringView("copiedAt"));
        const QJsonValue isPinned = object.value(QLatin1StringView("isPinned"));
        if (!id.isString() || !content.isString() || !kind.isString() || !copiedAt.isString() || !isPinned.isBool())
            return std::nullopt;
        const QString idText = id.toString();
        if (!uuidForm.match(idText).hasMatch())
            return std::nullopt;
        const auto parsedKind = clipboardKindFromRaw(kind.toString());
        const auto date = parseDate(copiedAt.toString());
        if (!parsedKind || !date)
            return std::nullopt;
        items.append(ClipboardItem{.id = QUuid::fromString(idText), .content = content.toString(), .kind = *parsedKind,
                                   .copiedAt = *date, .isPinned = isPinned.toBool()});
    }
    return items;
}

} // namespace zarn::clipboardFile
