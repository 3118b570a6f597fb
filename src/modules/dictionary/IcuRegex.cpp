#include "modules/dictionary/IcuRegex.h"

#include "platform/Logging.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace zarn {

namespace {

// A read-only ICU view of the QString's UTF-16, without a copy.
icu::UnicodeString view(const QString& text)
{
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString toQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

IcuRegex::IcuRegex(const QString& pattern, bool caseInsensitive)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    m_pattern.reset(icu::RegexPattern::compile(view(pattern), caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, where, status));
    if (U_FAILURE(status)) {
        qCWarning(lcModules) << "regular expression" << pattern << "does not compile:" << u_errorName(status);
        m_pattern.reset();
    }
}

IcuRegex::~IcuRegex() = default;

std::optional<IcuRegex::Match> IcuRegex::firstMatch(const QString& text) const
{
    if (!m_pattern)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = view(text);
    std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status))
        return std::nullopt;
    Match match;
    for (int32_t group = 0; group <= matcher->groupCount(); ++group) {
        const int32_t start = matcher->start(group, status);
        const int32_t end = matcher->end(group, status);
        if (U_FAILURE(status))
            return std::nullopt;
        match.groups.append(start < 0 ? QString() : text.mid(start, end - start));
        if (group == 0) {
            match.start = start;
            match.end = end;
        }
    }
    return match;
}

QString IcuRegex::replaceAll(const QString& text, const QString& replacement) const
{
    if (!m_pattern)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = view(text);
    std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(input, status));
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString replaced = matcher->replaceAll(view(replacement), status);
    return U_FAILURE(status) ? text : toQString(replaced);
}

} // namespace zarn
