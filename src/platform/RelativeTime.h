#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zarn {

// How long ago (or until) a moment is, in words of the locale, in the largest whole unit that
// fits: "il y a 3 minutes", "hier" is never used (numeric style: "il y a 1 jour"). Wide units
// spell them out, short ones abbreviate ("il y a 3 min").
enum class RelativeUnits { Wide, Short };
QString relativeTime(const QDateTime& date, const QDateTime& now, const QLocale& locale = QLocale(),
                     RelativeUnits units = RelativeUnits::Wide);

} // namespace zarn
