#pragma once

#include "modules/clocks/ClockAtlas.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// What a clock face shows for one zone at one instant, against this computer's zone.
struct ClockFace {
    // From the identifier, even when it names no zone ("Nowhere/Lost_City" → "Lost City").
    QString city;
    QString time;
    // "PM" in a 12-hour locale; empty in a 24-hour one.
    QString dayPeriod;
    // "+1", "−1" (U+2212); empty on this computer's day.
    QString dayShiftBadge;
    bool isDay = false;
    // "même heure", "+9 h".
    QString offset;
    // The country, " · " and the offset; the offset alone without a country.
    QString detail;

    bool operator==(const ClockFace&) const = default;

    // An identifier that names no zone shows the reference zone's time.
    static ClockFace of(const QString& identifier, const QDateTime& now, const QTimeZone& reference,
                        const QLocale& locale, const ClockAtlas::ZoneTable& table = ClockAtlas::zoneTable());
    QVariantMap toMap() const;
};

// The faces' source for views: the face of a zone in the interface locale against the system's
// zone (tests put a zone of their own in).
class ClockFaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ClockFaces& instance();
    static ClockFaces* create(QQmlEngine*, QJSEngine*);

    // {city, time, dayPeriod, dayShiftBadge, isDay, offset, detail}.
    Q_INVOKABLE QVariantMap face(const QString& identifier, const QDateTime& now) const;
    // The time and its day period joined by one space: "21:41", "9:41 PM".
    Q_INVOKABLE QString joinedTime(const QString& identifier, const QDateTime& now) const;
    // The number of chips a compact card of this width shows: 2 below 170 points, else 3.
    Q_INVOKABLE static int chipCount(double width) { return width < 170 ? 2 : 3; }

    // The zone faces compare against; the system's while none is set.
    QTimeZone referenceZone() const;
    void setReferenceZone(const QTimeZone& zone) { m_reference = zone; }

private:
    ClockFaces() = default;
    QTimeZone m_reference;
};

} // namespace zarn
