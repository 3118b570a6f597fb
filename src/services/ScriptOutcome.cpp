#include "services/ScriptOutcome.h"

#include <QCoreApplication>

#include <limits>

namespace zarn {

ScriptOutcome ScriptOutcome::of(const std::optional<QVariant>& result, const ScriptErrorInfo& error)
{
    if (error) {
        if (error->number == kNotRunning)
            return notRunning();
        if (error->number == kPermissionDenied)
            return denied();
        return failed(error->message);
    }
    if (!result)
        return failed(QCoreApplication::translate("ScriptEngine", "Le script n'a rendu ni résultat ni erreur."));
    return ok(result->canConvert<QString>() ? result->toString() : QString());
}

QString escapeForScript(const QString& value)
{
    QString out = value;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'"', QStringLiteral("\\\""));
    out.replace(u'\n', u' ');
    return out;
}

std::optional<qint64> wholeNumber(const QString& text)
{
    // Qt's own conversions accept white space around the number; these must be all digits.
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'))
        negative = text.at(at++) == u'-';
    if (at == text.size())
        return std::nullopt;
    quint64 magnitude = 0;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const unsigned digit = c.unicode() - u'0';
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

QCoro::Task<ScriptOutcome> runScript(SerialQueue& queue,
                                     std::function<std::optional<QVariant>(ScriptErrorInfo*)> script)
{
    std::function<ScriptOutcome()> work = [script = std::move(script)] {
        ScriptErrorInfo error;
        const std::optional<QVariant> result = script(&error);
        return ScriptOutcome::of(result, error);
    };
    return onQueue(queue, std::move(work));
}

} // namespace zarn
