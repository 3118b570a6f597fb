#include "modules/shortcuts/ShortcutsBridge.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace zarn {

namespace {

// The text arrives in a variable, which the translation tools can't collect, so callers mark their
// literals with QT_TRANSLATE_NOOP.
QString shortcutsText(const char* text) { return QCoreApplication::translate("Shortcuts", text); }

// The text with spaces and tabs (not line breaks) trimmed at both ends.
QString trimmedOfSpaces(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto isSpace = [](QChar c) { return c.category() == QChar::Separator_Space || c == u'\t'; };
    // Both loops stop where the ends meet, so a text of blanks alone gives an empty string.
    while (from < to && isSpace(text[from]))
        ++from;
    while (to > from && isSpace(text[to - 1]))
        --to;
    return text.mid(from, to - from).toString();
}

} // namespace

ShortcutsBridge::ShortcutsBridge(QString tool, std::function<void(const QUrl&)> openUrl)
    : m_tool(std::move(tool)), m_openUrl(std::move(openUrl))
{
}

QCoro::Task<QList<Shortcut>> ShortcutsBridge::list()
{
    auto running = runProcessAsync(m_tool, {QStringLiteral("list"), QStringLiteral("--show-identifiers")}, listTimeout);
    const std::optional<ProcessOutput> output = co_await running;
    // No output at all gives an empty list, the same answer as a tool that lists nothing.
    if (!output)
        co_return QList<Shortcut>{};
    co_return parseList(output->stdoutText);
}

// The name is taken by value because it is used again after the wait, when a caller's reference
// might no longer be valid.
QCoro::Task<std::optional<QString>> ShortcutsBridge::run(QString name)
{
    auto running = runProcessAsync(m_tool, {QStringLiteral("run"), name}, runTimeout);
    const std::optional<ProcessOutput> output = co_await running;
    co_return runMessage(output, name);
}

void ShortcutsBridge::openShortcut(const QString& name)
{
    const QUrl url = shortcutUrl(name);
    // An empty function is skipped, since calling it would throw.
    if (url.isValid() && m_openUrl)
        m_openUrl(url);
}

void ShortcutsBridge::openApplication()
{
    const QUrl url(QStringLiteral("shortcuts://"));
    if (url.isValid() && m_openUrl)
        m_openUrl(url);
}

QList<Shortcut> ShortcutsBridge::parseList(const QString& listing)
{
    QList<Shortcut> shortcuts;
    for (const QString& raw : listing.split(u'\n', Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (!line.endsWith(u')'))
            continue;
        // The last parenthesis opens the identifier, so a name may hold its own: "Timer (5 min)
        // (AB-12)" has its last one at 14 and a length of 21, which gives 5 characters, "AB-12",
        // and the name "Timer (5 min)".
        const qsizetype open = line.lastIndexOf(u'(');
        if (open < 0)
            continue;
        const QString id = trimmedOfSpaces(QStringView(line).mid(open + 1, line.size() - open - 2));
        const QString name = trimmedOfSpaces(QStringView(line).left(open));
        if (!id.isEmpty() && !name.isEmpty())
            shortcuts.append({id, name});
    }
    return shortcuts;
}

// Returns the message to show, or nullopt on success. A timeout is tested before the status, so it
// has its own text whatever the status says. On failure the tool's own error text comes first, and
// the general sentence serves only when that is blank.
std::optional<QString> ShortcutsBridge::runMessage(const std::optional<ProcessOutput>& output, const QString& name)
{
    if (!output)
        return shortcutsText(QT_TRANSLATE_NOOP("Shortcuts", "Raccourcis est introuvable"));
    if (output->timedOut)
        return shortcutsText(QT_TRANSLATE_NOOP("Shortcuts", "« %@ » ne répond pas")).replace(QStringLiteral("%@"), name);
    if (output->status != 0) {
        const QString error = output->stderrText.trimmed();
        if (!error.isEmpty())
            return error;
        return shortcutsText(QT_TRANSLATE_NOOP("Shortcuts", "« %@ » a échoué")).replace(QStringLiteral("%@"), name);
    }
    return std::nullopt;
}

QUrl ShortcutsBridge::shortcutUrl(const QString& name)
{
    QUrl url(QStringLiteral("shortcuts://open-shortcut"));
    QUrlQuery query;
    // Encoded in full, so "&", "+" and "=" in a name stay part of it.
    query.addQueryItem(QStringLiteral("name"), QString::fromLatin1(QUrl::toPercentEncoding(name)));
    // The value is already encoded, so it is taken and set in encoded form: "A&B=C+D" stays
    // "A%26B%3DC%2BD" instead of splitting into several items.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

} // namespace zarn
