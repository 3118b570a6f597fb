#include "modules/dictionary/DictionaryAnswer.h"

#include "modules/dictionary/IcuRegex.h"
#include "platform/DefinitionSource.h"
#include "platform/TextFolding.h"

#include <unicode/numberformatter.h>

#include <charconv>
#include <cmath>

namespace zarn {

std::optional<DictionaryAnswer> DictionaryAnswer::resolve(const QString& query, const DefinitionSource* definitions,
                                                          const QLocale& locale, bool* unreachable)
{
    if (unreachable)
        *unreachable = false;
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Counted only as far as the limit: a pasted book costs no more than a long query.
    if (trimmed.size() > kLongestQuery && text::leadingGraphemes(trimmed, kLongestQuery).size() < trimmed.size())
        return std::nullopt;
    if (std::optional<QString> result = convert(trimmed, locale))
        return DictionaryAnswer{Kind::Conversion, *result, trimmed};
    if (std::optional<QString> result = calculate(trimmed, locale))
        return DictionaryAnswer{Kind::Calculation, *result, trimmed};
    if (std::optional<QString> definition = define(trimmed, definitions, unreachable))
        return DictionaryAnswer{Kind::Definition, trimmed, *definition};
    return std::nullopt;
}

std::optional<QString> DictionaryAnswer::define(const QString& query, const DefinitionSource* definitions,
                                               bool* unreachable)
{
    if (unreachable)
        *unreachable = false;
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty() || !definitions)
        return std::nullopt;
    const auto looked = definitions->lookUp(trimmed);
    if (!looked) {
        if (unreachable)
            *unreachable = true;
        return std::nullopt;
    }
    const std::optional<QString>& entry = *looked;
    if (!entry)
        return std::nullopt;
    QString cleaned = cleanDefinition(*entry, kDefinitionLimit);
    if (cleaned.isEmpty())
        return std::nullopt;
    return cleaned;
}

QString DictionaryAnswer::cleanDefinition(const QString& text, qsizetype limit)
{
    static const IcuRegex whiteSpace(QStringLiteral("\\s+"));
    static const IcuRegex sense(QStringLiteral(" (\\d{1,2}) (?=\\S)"));
    QString cleaned = whiteSpace.replaceAll(text, QStringLiteral(" ")).trimmed();
    cleaned = sense.replaceAll(cleaned, QStringLiteral("\n$1 "));
    if (cleaned.size() <= limit || text::graphemeCount(cleaned) <= limit)
        return cleaned;
    QString cut = text::leadingGraphemes(cleaned, limit);
    if (const qsizetype space = cut.lastIndexOf(u' '); space >= 0)
        cut.truncate(space);
    return cut.trimmed() + QChar(0x2026);
}

QString DictionaryAnswer::formatNumber(double value, int maximumFractionDigits, const QLocale& locale)
{
    using namespace icu::number;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    const LocalizedNumberFormatter formatter = NumberFormatter::withLocale(icuLocale)
                                                   .precision(Precision::minMaxFraction(0, maximumFractionDigits))
                                                   .roundingMode(UNUM_ROUND_HALFEVEN)
                                                   .grouping(UNUM_GROUPING_AUTO);
    const FormattedNumber formatted = formatter.formatDouble(value, status);
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status) || text.isEmpty())
        return shortestText(value);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString DictionaryAnswer::shortestText(double value)
{
    char buffer[64];
    const std::to_chars_result written = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

} // namespace zarn
