#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zarn {

// How long ago (or until) a moment is, in words of the locale, in the largest whole unit that
// fits: "il y a 3 minutes", "hier" is never used (numeric style: "il y a 1 jour"). Wide units
// spell them out, short ones abbreviate ("il y a 3 min").
enum class RelativeUnits { Wide, Short };
// Named presentation uses the language's words for near moments where it has them ("hier",
// "maintenant", "la semaine dernière"), capitalised for the middle of a sentence.
enum class RelativePresentation { Numeric, Named };
QString relativeTime(const QDateTime& date, const QDateTime& now, const QLocale& locale = QLocale(),
                     RelativeUnits units = RelativeUnits::Wide,
                     RelativePresentation presentation = RelativePresentation::Numeric);

} // namespace zarn
