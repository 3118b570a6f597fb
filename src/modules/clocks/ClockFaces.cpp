/*
 * Turns a zone identifier and an instant into display-ready strings, then hands them to QML as a
 * map or as one joined time. All the zone arithmetic and wording comes from ClockAtlas; the code
 * here picks the zone, assembles the parts and fills the gaps. The singleton's only state is an
 * optional reference zone, read again on each call, so a changed reference shows the next time a
 * view asks.
 */
#include "modules/clocks/ClockFaces.h"

#include <QQmlEngine>

#include <cstdlib>

namespace zarn {

ClockFace ClockFace::of(const QString& identifier, const QDateTime& now, const QTimeZone& reference,
                        const QLocale& locale, const ClockAtlas::ZoneTable& table)
{
    const QTimeZone named(identifier.toUtf8());
    // The fallback reaches the time, the day shift and the offset, while the city, the daylight
    // flag and the country are still looked up by the identifier itself.
    const QTimeZone zone = named.isValid() ? named : reference;
    ClockFace face;
    face.city = ClockAtlas::cityOf(identifier);
    const ClockAtlas::TimeText time = ClockAtlas::timeText(now, zone, locale);
    face.time = time.text;
    face.dayPeriod = time.dayPeriod.value_or(QString());
    const int shift = ClockAtlas::dayShift(zone, reference, now);
    // The sign is written separately from the absolute value so that a negative shift gets U+2212
    // instead of the hyphen QString::number would write: -1 becomes "−1", and 0 leaves the badge
    // empty.
    if (shift != 0)
        face.dayShiftBadge = (shift > 0 ? QStringLiteral("+") : QString(QChar(0x2212))) + QString::number(std::abs(shift));
    face.isDay = ClockAtlas::isDaytime(now, identifier, table);
    face.offset = ClockAtlas::offsetText(zone, reference, now);
    face.detail = face.offset;
    if (auto row = table.constFind(identifier); row != table.constEnd()) {
        if (const auto country = ClockAtlas::countryName(row->countryCode, locale))
            face.detail = *country + QStringLiteral(" · ") + face.offset;
    }
    return face;
}

QVariantMap ClockFace::toMap() const
{
    return {{QStringLiteral("city"), city},       {QStringLiteral("time"), time},
            {QStringLiteral("dayPeriod"), dayPeriod}, {QStringLiteral("dayShiftBadge"), dayShiftBadge},
            {QStringLiteral("isDay"), isDay},     {QStringLiteral("offset"), offset},
            {QStringLiteral("detail"), detail}};
}

ClockFaces& ClockFaces::instance()
{
    static ClockFaces faces;
    return faces;
}

ClockFaces* ClockFaces::create(QQmlEngine*, QJSEngine*)
{
    // The object is a function-local static, so the QML engine must not delete it; without this
    // call the engine would take ownership of what a singleton factory returns.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QTimeZone ClockFaces::referenceZone() const { return m_reference.isValid() ? m_reference : QTimeZone::systemTimeZone(); }

QVariantMap ClockFaces::face(const QString& identifier, const QDateTime& now) const
{
    return ClockFace::of(identifier, now, referenceZone(), QLocale()).toMap();
}

QString ClockFaces::joinedTime(const QString& identifier, const QDateTime& now) const
{
    const ClockFace face = ClockFace::of(identifier, now, referenceZone(), QLocale());
    return face.dayPeriod.isEmpty() ? face.time : face.time + u' ' + face.dayPeriod;
}

} // namespace zarn
