#include "modules/weather/WeatherLabels.h"

#include <QCoreApplication>
#include <QHash>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace zarn::weatherlabels {

namespace {

// Date texts from a skeleton: the locale picks the pattern ("j" is the hour as the locale writes it,
// with its AM/PM marker where it uses one). One formatter per locale and skeleton, made on first use;
// the zone is set for each text. Main thread only.
class SkeletonFormats {
public:
    QString format(const QDateTime& instant, const QLocale& locale, const char* skeleton, const QTimeZone& zone)
    {
        icu::SimpleDateFormat* formatter = formatterFor(locale, skeleton);
        if (!formatter)
            return QString();
        const QByteArray zoneID = zone.id();
        formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneID.constData())));
        icu::UnicodeString out;
        formatter->format(UDate(instant.toMSecsSinceEpoch()), out);
        return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
    }

private:
    icu::SimpleDateFormat* formatterFor(const QLocale& locale, const char* skeleton)
    {
        const QString key = locale.name() + u'|' + QLatin1String(skeleton);
        if (auto found = m_formatters.find(key); found != m_formatters.end())
            return found->get();
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale icuLocale(locale.name().toLatin1().constData());
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icuLocale, status));
        std::unique_ptr<icu::SimpleDateFormat> formatter;
        if (U_SUCCESS(status)) {
            const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
            if (U_SUCCESS(status))
                formatter = std::make_unique<icu::SimpleDateFormat>(pattern, icuLocale, status);
        }
        if (U_FAILURE(status))
            formatter.reset();
        return m_formatters.insert(key, std::shared_ptr<icu::SimpleDateFormat>(std::move(formatter)))->get();
    }

    QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> m_formatters;
};

SkeletonFormats& formats()
{
    static SkeletonFormats instance;
    return instance;
}

} // namespace

QString hourLabel(const WeatherReport& report, const QDateTime& time, const QLocale& locale)
{
    return formats().format(time, locale, "j", report.zone());
}

QString dayLabel(const WeatherReport& report, const QDateTime& date, bool isToday, const QLocale& locale)
{
    if (isToday)
        return QCoreApplication::translate("Weather", "Aujourd'hui");
    return formats().format(date, locale, "EEE", report.zone());
}

QString updatedTimeText(const WeatherReport& report, const QLocale& locale)
{
    return locale.toString(report.fetched.toLocalTime().time(), QLocale::ShortFormat);
}

} // namespace zarn::weatherlabels
