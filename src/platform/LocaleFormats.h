#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace zarn {

// Dates and times written the way a locale writes them, from an ICU skeleton: "jm" is the short
// time (hours and minutes, with the locale's own 12- or 24-hour clock), "MMMMd" a day and month.
// The locale picks the pattern and the words; `zone` decides which wall time is written. Safe on
// any thread: the formatters are made once per locale and skeleton and shared under a lock.
// Empty when ICU has no pattern for the skeleton.
QString formatSkeleton(const QDateTime& instant, const QLocale& locale, const char* skeleton,
                       const QTimeZone& zone = QTimeZone::systemTimeZone(), bool standalone = false);

// The day alone, as the locale writes it: the date is taken at noon UTC and written in UTC, so no
// time zone can move it to a neighbouring day.
QString formatDaySkeleton(const QDate& date, const QLocale& locale, const char* skeleton, bool standalone = false);

// The text with its first letter in title case as the locale writes it ("décembre 2026" →
// "Décembre 2026", Dutch "ijsselmeer" → "IJsselmeer"); the rest stays as it is.
QString capitalizedFirst(const QString& text, const QLocale& locale);

} // namespace zarn
