#include "platform/LocaleFormats.h"

#include "platform/ZoneRules.h"

#include <QHash>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/udisplaycontext.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace zarn {

namespace {

// Building a formatter reads the locale's data, so each (locale, skeleton, context) gets one, made
// on first use. A SimpleDateFormat is not safe to share while formatting, hence the lock around
// the whole use; formatting a time takes microseconds.
class SkeletonFormatters {
public:
    QString format(const QDateTime& instant, const QLocale& locale, const char* skeleton, const QTimeZone& zone,
                   bool standalone)
    {
        const std::lock_guard lock(m_mutex);
        icu::SimpleDateFormat* formatter = formatterFor(locale, skeleton, standalone);
        if (!formatter || !instant.isValid())
            return QString();
        // The zone's offset at that instant, from the system's zone data: ICU's own rules may be older.
        const std::unique_ptr<icu::TimeZone> icuZone = zoneRules::icuZoneAt(zone.isValid() ? zone : QTimeZone::utc(), instant);
        formatter->setTimeZone(*icuZone);
        icu::UnicodeString out;
        formatter->format(double(instant.toMSecsSinceEpoch()), out);
        return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
    }

private:
    icu::SimpleDateFormat* formatterFor(const QLocale& locale, const char* skeleton, bool standalone)
    {
        const QString key = locale.name() + u'|' + QLatin1String(skeleton) + (standalone ? u'|' : u'.');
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
        if (U_FAILURE(status) || !formatter) {
            formatter.reset();
        } else if (standalone) {
            UErrorCode contextStatus = U_ZERO_ERROR;
            formatter->setContext(UDISPCTX_CAPITALIZATION_FOR_STANDALONE, contextStatus);
        }
        return m_formatters.insert(key, std::shared_ptr<icu::SimpleDateFormat>(std::move(formatter)))->get();
    }

    std::mutex m_mutex;
    QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> m_formatters;
};

SkeletonFormatters& formatters()
{
    static SkeletonFormatters instance;
    return instance;
}

} // namespace

QString formatSkeleton(const QDateTime& instant, const QLocale& locale, const char* skeleton, const QTimeZone& zone,
                       bool standalone)
{
    return formatters().format(instant, locale, skeleton, zone, standalone);
}

QString formatDaySkeleton(const QDate& date, const QLocale& locale, const char* skeleton, bool standalone)
{
    if (!date.isValid())
        return QString();
    return formatters().format(QDateTime(date, QTime(12, 0), QTimeZone::utc()), locale, skeleton, QTimeZone::utc(),
                               standalone);
}

QString capitalizedFirst(const QString& text, const QLocale& locale)
{
    if (text.isEmpty())
        return text;
    icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    // The whole text is one unit: only its first cased letter changes.
    unicode.toTitle(nullptr, icu::Locale(locale.name().toLatin1().constData()),
                    U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_LOWERCASE);
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}

} // namespace zarn
