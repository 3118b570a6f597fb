#include "modules/clipboard/ClipboardItem.h"

#include "platform/TextFolding.h"

#include <QCoreApplication>
#include <QLocale>
#include <QUrl>

namespace zarn {

namespace {

// The pieces between line feeds, empty ones dropped. A line feed right after a carriage return
// belongs with it to one character and splits nothing.
QList<QStringView> lines(QStringView text)
{
    QList<QStringView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\n') || (i > 0 && text[i - 1] == QLatin1Char('\r')))
            continue;
        if (i > start)
            pieces.append(text.sliced(start, i - start));
        start = i + 1;
    }
    if (start < text.size())
        pieces.append(text.sliced(start));
    return pieces;
}

QString counted(const char* key, qsizetype count)
{
    return QCoreApplication::translate("Clipboard", key).replace(QStringLiteral("%lld"), QLocale().toString(qlonglong(count)));
}

} // namespace

QString ClipboardItem::title() const
{
    for (const QStringView line : lines(content)) {
        const QString trimmed = text::trimmedHorizontally(line);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return text::trimmedHorizontally(content);
}

QString ClipboardItem::subtitle() const
{
    if (kind == Kind::Link) {
        const QUrl url(content.trimmed(), QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty() ? url.host() : QCoreApplication::translate("Clipboard", "lien");
    }
    const qsizetype lineCount = lines(content).size();
    if (lineCount >= 2)
        return counted(QT_TRANSLATE_NOOP("Clipboard", "%lld lignes"), lineCount);
    const qsizetype characters = text::graphemeCount(content);
    if (characters == 1)
        return QCoreApplication::translate("Clipboard", "1 caractère");
    return counted(QT_TRANSLATE_NOOP("Clipboard", "%lld caractères"), characters);
}

ClipboardItem::Kind ClipboardItem::kindOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isSpace(); }))
        return Kind::Text;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return Kind::Text;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return Kind::Text;
    return url.host().isEmpty() ? Kind::Text : Kind::Link;
}

QString toRaw(ClipboardItem::Kind kind)
{
    return kind == ClipboardItem::Kind::Link ? QStringLiteral("link") : QStringLiteral("text");
}

std::optional<ClipboardItem::Kind> clipboardKindFromRaw(QStringView raw)
{
    if (raw == QLatin1String("text"))
        return ClipboardItem::Kind::Text;
    if (raw == QLatin1String("link"))
        return ClipboardItem::Kind::Link;
    return std::nullopt;
}

} // namespace zarn
