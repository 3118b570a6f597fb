#pragma once

#include "ui/MotionProfile.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <set>

namespace zarn {

// What the face glyph shows. Only the payload of its kind counts.
struct FaceGlyphLook {
    enum class Kind { Scanning, Enrolling, Resting, Waiting, Success, Failure, Password };
    Kind kind = Kind::Resting;
    double progress = 0;          // Scanning: 0…1
    std::set<int> sectors;        // Enrolling: the captured directions, 0–7
    std::optional<int> pointer;   // Enrolling: the direction asked for next

    static FaceGlyphLook scanning(double progress) { return {Kind::Scanning, progress, {}, {}}; }
    static FaceGlyphLook enrolling(std::set<int> sectors, std::optional<int> pointer)
    {
        return {Kind::Enrolling, 0, std::move(sectors), pointer};
    }
    static FaceGlyphLook of(Kind kind) { return {kind, 0, {}, {}}; }

    bool operator==(const FaceGlyphLook&) const = default;

    // The look as QML passes it: { kind: "scanning", progress: 0.4 } or { kind: "enrolling",
    // sectors: [2, 3], pointer: 4 }. An unknown kind reads as resting.
    static FaceGlyphLook fromVariant(const QVariant& value);
    QVariantMap toVariant() const;
};

// The five animated values of the glyph, each moving between 0 and 1.
struct FaceGlyphMotion {
    double closure = 0;
    double check = 0;
    double checkPop = 0;
    double shake = 0;
    double pulse = 0;
    bool operator==(const FaceGlyphMotion&) const = default;
};

// Everything the glyph draws from.
struct FaceGlyphPose {
    double breath = 0;
    double progress = 0;
    std::optional<std::set<int>> sectors;
    std::optional<int> pointer;
    FaceGlyphMotion motion;
    bool dimmed = false;
    bool showsPreview = false;
    bool operator==(const FaceGlyphPose&) const = default;
};

FaceGlyphPose faceGlyphPose(const FaceGlyphLook& look, const FaceGlyphMotion& motion, double breath, bool hasPreview);

// The ring has 40 ticks, tick 0 at twelve o'clock, going clockwise by 9°.
inline constexpr int kFaceGlyphTicks = 40;
// The enrolment direction (0 at three o'clock, counter-clockwise, 2 at twelve) a tick belongs to.
int faceGlyphTickSector(int tick);

struct FaceGlyphTick {
    bool lit = false;
    double opacity = 0.16;
    bool operator==(const FaceGlyphTick&) const = default;
};
FaceGlyphTick faceGlyphTick(int tick, const FaceGlyphPose& pose);

// The stroke width at a glyph side, in points: never thinner than 2.
double faceGlyphStrokeWidth(double size);
// A tick's width: never thinner than 1.2.
double faceGlyphTickWidth(double size);
// The brackets' breathing, 0…1 and back over 2.6 s, at `seconds` on the animation timeline.
double faceGlyphBreath(double seconds);
// The horizontal offset of the failure shake at s (0…1): swings that die out linearly.
double faceGlyphShakeOffset(double travel, double shakes, double s);

// One arc of the closing circle in the drawing's terms: start angle and sweep in degrees,
// clockwise from three o'clock (y grows downwards). Arc i grows out of its diagonal.
struct FaceGlyphArc {
    double startAngle = 0;
    double sweep = 0;
};
FaceGlyphArc faceGlyphClosingArc(int index, double closure);

// The check mark in a unit square, drawn from its left end up to `fraction` of its length.
QList<QPointF> faceGlyphCheckPolyline(double fraction);

// What the glyph's QML reads of the functions above.
class FaceGlyphMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The pose's fixed part for a look: { progress, sectors (or null), pointer (-1: none), dimmed,
    // showsPreview, breathes }.
    Q_INVOKABLE QVariantMap pose(const QVariant& look, bool hasPreview) const;
    // Whether tick i is lit and its opacity, for a look: { lit, opacity }.
    Q_INVOKABLE QVariantMap tick(int index, const QVariant& look) const;
    Q_INVOKABLE int tickSector(int index) const { return faceGlyphTickSector(index); }
    Q_INVOKABLE double strokeWidth(double size) const { return faceGlyphStrokeWidth(size); }
    Q_INVOKABLE double tickWidth(double size) const { return faceGlyphTickWidth(size); }
    Q_INVOKABLE double breath(double seconds) const { return faceGlyphBreath(seconds); }
    Q_INVOKABLE double shakeOffset(double travel, double shakes, double s) const
    {
        return faceGlyphShakeOffset(travel, shakes, s);
    }
    // { startAngle, sweep } in degrees.
    Q_INVOKABLE QVariantMap closingArc(int index, double closure) const;
    // The check mark's points in a square of `side`, as a list of points.
    Q_INVOKABLE QVariantList checkPolyline(double fraction, double side) const;
    // The glyph's own motions: spring A brings the circle closed, spring B pops the check mark in.
    Q_INVOKABLE zarn::MotionCurve springA() const { return MotionCurve::spring(0.32, 0.82); }
    Q_INVOKABLE zarn::MotionCurve springB() const { return MotionCurve::spring(0.42, 0.52); }
    Q_INVOKABLE zarn::MotionCurve easeOut(double seconds) const { return MotionCurve::easeOut(seconds); }
    Q_INVOKABLE zarn::MotionCurve linear(double seconds) const { return MotionCurve::linear(seconds); }
    // The kind's name ("scanning", "failure"…) of a look.
    Q_INVOKABLE QString kindOf(const QVariant& look) const;
};

} // namespace zarn
