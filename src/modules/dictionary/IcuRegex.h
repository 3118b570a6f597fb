#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace zarn {

// A regular expression in ICU's syntax, compiled once: lookbehind, `\b`, and `\d` and `\s` over all
// of Unicode behave as ICU has them. Each use makes its own matcher, so one expression serves any
// number of threads at once.
class IcuRegex {
public:
    explicit IcuRegex(const QString& pattern, bool caseInsensitive = false);
    ~IcuRegex();
    IcuRegex(const IcuRegex&) = delete;
    IcuRegex& operator=(const IcuRegex&) = delete;

    bool isValid() const { return m_pattern != nullptr; }
    struct Match {
        // The whole match, then each group; a group that took no part is a null string.
        QStringList groups;
        // Where the whole match starts and ends, in UTF-16 offsets.
        qsizetype start = 0;
        qsizetype end = 0;
    };
    // The first match in text, or none.
    std::optional<Match> firstMatch(const QString& text) const;
    // Every match replaced, left to right without overlap; "$1" in the replacement is group 1.
    QString replaceAll(const QString& text, const QString& replacement) const;

private:
    std::unique_ptr<icu::RegexPattern> m_pattern;
};

} // namespace zarn
