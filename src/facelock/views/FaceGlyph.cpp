/*
 * Computes how the face glyph is drawn, from a look given as a variant map.
 * FaceGlyphLook::fromVariant() reads and bounds the look, faceGlyphPose() turns it into a pose,
 * and faceGlyphTick() derives each tick's state from that pose; the remaining functions give
 * widths, breathing, shaking, closing arcs and the check mark. FaceGlyphMath offers part of this
 * with variants in and out. Nothing is stored between calls, so results depend on the arguments
 * alone.
 */
#include "facelock/views/FaceGlyph.h"

#include <QJSValue>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarn {

namespace {

struct GlyphKindName {
    FaceGlyphLook::Kind kind;
    const char* name;
};
// Used for both reading and writing: a kind left out here would be written as "resting" and not
// recognised when read.
constexpr GlyphKindName kGlyphKindNames[] = {
    {FaceGlyphLook::Kind::Scanning, "scanning"}, {FaceGlyphLook::Kind::Enrolling, "enrolling"},
    {FaceGlyphLook::Kind::Resting, "resting"},   {FaceGlyphLook::Kind::Waiting, "waiting"},
    {FaceGlyphLook::Kind::Success, "success"},   {FaceGlyphLook::Kind::Failure, "failure"},
    {FaceGlyphLook::Kind::Password, "password"},
};

QString glyphKindName(FaceGlyphLook::Kind kind)
{
    for (const auto& entry : kGlyphKindNames) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("resting");
}

QVariantMap glyphVariantMap(const QVariant& value)
{
    // A JavaScript object arrives wrapped in a QJSValue and has to be unwrapped before it is read
    // as a map.
    if (value.canConvert<QJSValue>() && value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toMap();
    return value.toMap();
}

} // namespace

// Lenient by design of its checks: an unknown kind keeps the default, progress is clamped to 0–1,
// and sectors that are not numbers from 0 to 7 are dropped. Progress, sectors and pointer are read
// only for the kind that uses them.
FaceGlyphLook FaceGlyphLook::fromVariant(const QVariant& value)
{
    const QVariantMap map = glyphVariantMap(value);
    FaceGlyphLook look;
    const QString kind = map.value(QStringLiteral("kind")).toString();
    for (const auto& entry : kGlyphKindNames) {
        if (kind == QLatin1String(entry.name))
            look.kind = entry.kind;
    }
    if (look.kind == Kind::Scanning)
        look.progress = std::clamp(map.value(QStringLiteral("progress")).toDouble(), 0.0, 1.0);
    if (look.kind == Kind::Enrolling) {
        for (const QVariant& sector : map.value(QStringLiteral("sectors")).toList()) {
            bool ok = false;
            const int s = sector.toInt(&ok);
            if (ok && s >= 0 && s < 8)
                look.sectors.insert(s);
        }
        bool ok = false;
        const QVariant pointer = map.value(QStringLiteral("pointer"));
        const int p = pointer.toInt(&ok);
        // A missing or null pointer means no direction and must not pass for sector 0.
        if (pointer.isValid() && !pointer.isNull() && ok && p >= 0 && p < 8)
            look.pointer = p;
    }
    return look;
}

QVariantMap FaceGlyphLook::toVariant() const
{
    QVariantMap map{{QStringLiteral("kind"), glyphKindName(kind)}};
    if (kind == Kind::Scanning)
        map.insert(QStringLiteral("progress"), progress);
    if (kind == Kind::Enrolling) {
        QVariantList list;
        for (int s : sectors)
            list << s;
        map.insert(QStringLiteral("sectors"), list);
        // No pointer is written as an invalid variant, which fromVariant() reads back as none.
        map.insert(QStringLiteral("pointer"), pointer ? QVariant(*pointer) : QVariant());
    }
    return map;
}

FaceGlyphPose faceGlyphPose(const FaceGlyphLook& look, const FaceGlyphMotion& motion, double breath, bool hasPreview)
{
    FaceGlyphPose pose;
    pose.breath = breath;
    pose.motion = motion;
    switch (look.kind) {
    case FaceGlyphLook::Kind::Scanning:
        pose.progress = look.progress;
        break;
    case FaceGlyphLook::Kind::Enrolling:
        // Set even when the set is empty: its presence is what makes faceGlyphTick() follow
        // sectors instead of progress.
        pose.sectors = look.sectors;
        pose.pointer = look.pointer;
        pose.showsPreview = hasPreview;
        break;
    case FaceGlyphLook::Kind::Failure:
    case FaceGlyphLook::Kind::Password:
        pose.dimmed = true;
        break;
    case FaceGlyphLook::Kind::Resting:
    case FaceGlyphLook::Kind::Waiting:
    case FaceGlyphLook::Kind::Success:
        break;
    }
    return pose;
}

// Ticks step back 9 degrees each from 90, and sectors are 45 degrees wide. Tick 0 gives 2, tick 3
// gives 63/45 = 1.4, so 1, and tick 30 gives -4, which wraps to 4.
int faceGlyphTickSector(int tick)
{
    // Nearest direction, halves away from zero, wrapped into 0–7 by the low three bits (so −6 is 2).
    return int(std::lround((90.0 - 9.0 * tick) / 45.0)) & 7;
}

FaceGlyphTick faceGlyphTick(int tick, const FaceGlyphPose& pose)
{
    if (pose.sectors) {
        const int sector = faceGlyphTickSector(tick);
        if (pose.sectors->contains(sector))
            return {true, 1.0};
        return {false, pose.pointer && *pose.pointer == sector ? 0.55 : 0.16};
    }
    // A product of 20 becomes 19.999 and lights ticks 0 to 19. The margin keeps a rounding error
    // just above a whole number from lighting one tick too many.
    if (kFaceGlyphTicks * pose.progress - 0.001 > tick)
        return {true, 1.0};
    return {false, 0.16};
}

double faceGlyphStrokeWidth(double size)
{
    // The floor keeps small glyphs visible: size 40 would give 1.36 and gets 2, size 100 gives
    // 3.4.
    return std::max(0.034 * size, 2.0);
}

double faceGlyphTickWidth(double size)
{
    // The floor takes over below size 80, where 0.015 * 80 is exactly 1.2.
    return std::max(0.015 * size, 1.2);
}

double faceGlyphBreath(double seconds)
{
    constexpr double kCycle = 2.6;
    const double phase = std::fmod(seconds, kCycle);
    // Runs smoothly from 0 at the start of a cycle to 1 at 1.3 s and back to 0 at 2.6 s.
    return (1 - std::cos(2 * std::numbers::pi * phase / kCycle)) / 2;
}

double faceGlyphShakeOffset(double travel, double shakes, double s)
{
    // With s going from 0 to 1 the swing fades to nothing, so the glyph ends in place. Travel 10
    // and 2 shakes give 8.75 at s = 0.125.
    return travel * (1 - s) * std::sin(2 * std::numbers::pi * shakes * s);
}

FaceGlyphArc faceGlyphClosingArc(int index, double closure)
{
    // Each arc grows both ways from the middle of its quarter. Index 0 at closure 0.5 starts at
    // 22.5 degrees and sweeps 45; at closure 1 it covers 0 to 90, so indices 0 to 3 join into a
    // full circle.
    const double centre = 0.125 + 0.25 * index;
    const double from = centre - 0.125 * closure;
    return {from * 360.0, 0.25 * closure * 360.0};
}

QList<QPointF> faceGlyphCheckPolyline(double fraction)
{
    const QPointF points[] = {{0.08, 0.54}, {0.38, 0.82}, {0.94, 0.20}};
    const double first = std::hypot(points[1].x() - points[0].x(), points[1].y() - points[0].y());
    const double second = std::hypot(points[2].x() - points[1].x(), points[2].y() - points[1].y());
    // The fraction counts drawn length, not points. The strokes measure about 0.410 and 0.835, so
    // 0.5 means 0.623: the whole first stroke and 0.213 of the second, ending near (0.52, 0.66).
    double length = std::clamp(fraction, 0.0, 1.0) * (first + second);
    QList<QPointF> line{points[0]};
    if (length <= 0)
        return line;
    if (length <= first) {
        line << points[0] + (points[1] - points[0]) * (length / first);
        return line;
    }
    line << points[1];
    length -= first;
    line << points[1] + (points[2] - points[1]) * std::min(1.0, length / second);
    return line;
}

QVariantMap FaceGlyphMath::pose(const QVariant& look, bool hasPreview) const
{
    const FaceGlyphLook value = FaceGlyphLook::fromVariant(look);
    // Motion and breath are passed as neutral values, since none of the returned entries depends
    // on them.
    const FaceGlyphPose p = faceGlyphPose(value, {}, 0, hasPreview);
    QVariantList sectors;
    if (p.sectors) {
        for (int s : *p.sectors)
            sectors << s;
    }
    // Null sectors mean the look is not enrolling, while an empty list means no sector is done
    // yet; -1 stands for no pointer.
    return {
        {QStringLiteral("progress"), p.progress},
        {QStringLiteral("sectors"), p.sectors ? QVariant(sectors) : QVariant()},
        {QStringLiteral("pointer"), p.pointer.value_or(-1)},
        {QStringLiteral("dimmed"), p.dimmed},
        {QStringLiteral("showsPreview"), p.showsPreview},
        {QStringLiteral("breathes"),
         value.kind == FaceGlyphLook::Kind::Scanning || value.kind == FaceGlyphLook::Kind::Waiting},
    };
}

QVariantMap FaceGlyphMath::tick(int index, const QVariant& look) const
{
    // The preview flag has no effect on ticks, so false will do.
    const FaceGlyphTick t = faceGlyphTick(index, faceGlyphPose(FaceGlyphLook::fromVariant(look), {}, 0, false));
    return {{QStringLiteral("lit"), t.lit}, {QStringLiteral("opacity"), t.opacity}};
}

QVariantMap FaceGlyphMath::closingArc(int index, double closure) const
{
    const FaceGlyphArc arc = faceGlyphClosingArc(index, closure);
    return {{QStringLiteral("startAngle"), arc.startAngle}, {QStringLiteral("sweep"), arc.sweep}};
}

QVariantList FaceGlyphMath::checkPolyline(double fraction, double side) const
{
    QVariantList points;
    // The polyline lies in a unit square; multiplying by side scales it to the drawn size.
    for (const QPointF& point : faceGlyphCheckPolyline(fraction))
        points << QVariant(point * side);
    return points;
}

QString FaceGlyphMath::kindOf(const QVariant& look) const
{
    // Going through fromVariant() means an unknown kind comes back as the default look's name, not
    // as the text given.
    return glyphKindName(FaceGlyphLook::fromVariant(look).kind);
}

} // namespace zarn
