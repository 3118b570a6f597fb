/*
 * Turns the signed distance between two moments into a localized phrase through ICU. The distance
 * picks the unit and a whole amount, then the locale, style and presentation configure the
 * formatter. If ICU reports an error, the caller gets the date in the locale's short format
 * instead.
 */
#include "platform/RelativeTime.h"

#include <unicode/reldatefmt.h>

#include <cmath>
#include <memory>

namespace zarn {

QString relativeTime(const QDateTime& date, const QDateTime& now, const QLocale& locale, RelativeUnits units,
                     RelativePresentation presentation)
{
    // Negative when date lies before now; the sign survives to the formatter, which takes from it
    // past or future.
    const double seconds = double(now.msecsTo(date)) / 1000.0;
    const double span = std::abs(seconds);
    struct Step {
        double length;
        URelativeDateTimeUnit unit;
    };
    // Must stay ordered from longest to shortest, as the first length that fits wins. Lengths are
    // fixed, so 364 days give 12 months, not a year.
    static constexpr Step steps[] = {
        {365 * 86400.0, UDAT_REL_UNIT_YEAR}, {30 * 86400.0, UDAT_REL_UNIT_MONTH}, {7 * 86400.0, UDAT_REL_UNIT_WEEK},
        {86400.0, UDAT_REL_UNIT_DAY},        {3600.0, UDAT_REL_UNIT_HOUR},        {60.0, UDAT_REL_UNIT_MINUTE},
    };
    double amount = std::trunc(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const Step& step : steps) {
        if (span >= step.length) {
            // Truncates towards zero: 90 seconds ago is -90 / 60 = -1.5, hence -1 minute.
            amount = std::trunc(seconds / step.length);
            unit = step.unit;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    // The C locale has no words of its own in ICU: English stands in for it.
    const QString name = locale.language() == QLocale::C ? QStringLiteral("en_US") : locale.name();
    const icu::Locale icuLocale(name.toLatin1().constData());
    const UDateRelativeDateTimeFormatterStyle style = units == RelativeUnits::Wide ? UDAT_STYLE_LONG : UDAT_STYLE_SHORT;
    const bool named = presentation == RelativePresentation::Named;
    icu::RelativeDateTimeFormatter formatter(icuLocale, nullptr, style,
                                             named ? UDISPCTX_CAPITALIZATION_FOR_MIDDLE_OF_SENTENCE
                                                   : UDISPCTX_CAPITALIZATION_NONE,
                                             status);
    if (U_FAILURE(status))
        return locale.toString(date, QLocale::ShortFormat);
    icu::UnicodeString out;
    // Zero reads "dans 0 seconde" in some locales; it is "now" either way, spelled in the past.
    if (named)
        formatter.format(amount == 0 ? -0.0 : amount, unit, out, status);
    else
        formatter.formatNumeric(amount == 0 ? -0.0 : amount, unit, out, status);
    if (U_FAILURE(status))
        return locale.toString(date, QLocale::ShortFormat);
    // The length is passed because ICU's buffer need not be null-terminated.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

} // namespace zarn
