#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// A linear gradient from the top edge to the bottom edge.
struct VerticalGradient {
    Q_GADGET
    QML_VALUE_TYPE(verticalGradient)
    Q_PROPERTY(QColor top MEMBER top CONSTANT)
    Q_PROPERTY(QColor bottom MEMBER bottom CONSTANT)
public:
    QColor top;
    QColor bottom;
    bool isValid() const { return top.isValid() && bottom.isValid(); }
    bool operator==(const VerticalGradient&) const = default;
};

// The shared colours of the panel, the notch and the onboarding: white at various opacities on
// the dark surfaces, and a few opaque greys.
class PanelPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primaryText MEMBER primaryText CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor tertiaryText MEMBER tertiaryText CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceRaised MEMBER surfaceRaised CONSTANT)
    Q_PROPERTY(QColor surfaceInset MEMBER surfaceInset CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor white13 MEMBER white13 CONSTANT)
    Q_PROPERTY(QColor white85 MEMBER white85 CONSTANT)
    Q_PROPERTY(QColor white08 MEMBER white08 CONSTANT)
    Q_PROPERTY(QColor white90 MEMBER white90 CONSTANT)
    Q_PROPERTY(QColor solidGrey12 MEMBER solidGrey12 CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor black MEMBER black CONSTANT)
    Q_PROPERTY(zarn::VerticalGradient panelSheen MEMBER panelSheen CONSTANT)
    Q_PROPERTY(zarn::VerticalGradient panelGlow MEMBER panelGlow CONSTANT)
    Q_PROPERTY(zarn::VerticalGradient notchSheen MEMBER notchSheen CONSTANT)
public:
    // White at an opacity, and an opaque grey of a white level, in sRGB.
    Q_INVOKABLE static QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }
    Q_INVOKABLE static QColor grey(double level) { return QColor::fromRgbF(float(level), float(level), float(level)); }

    static const PanelPalette& shared();
    static PanelPalette* create(QQmlEngine*, QJSEngine*);

    // Colour between a (t = 0) and b (t = 1), component by component, alpha included: how a view
    // animates a fill with a MotionValue.
    Q_INVOKABLE static QColor blend(const QColor& a, const QColor& b, double t);
    // The colour with its opacity multiplied by factor.
    Q_INVOKABLE static QColor faded(const QColor& color, double factor);
    // The gradient with the opacity of both its ends multiplied by factor.
    Q_INVOKABLE static zarn::VerticalGradient fadedGradient(const zarn::VerticalGradient& gradient, double factor);
    // What is seen where `gradient`, at `opacity`, lies over `base`: one gradient that paints the
    // two at once.
    Q_INVOKABLE static zarn::VerticalGradient layered(const QColor& base, const zarn::VerticalGradient& gradient,
                                                      double opacity);

    const QColor primaryText = white(0.92);
    const QColor secondaryText = white(0.45);
    const QColor tertiaryText = white(0.3);
    const QColor surface = white(0.055);
    const QColor surfaceRaised = white(0.1);
    const QColor surfaceInset = white(0.07);
    const QColor outline = white(0.14);
    const QColor white13 = white(0.13);
    const QColor white85 = white(0.85);
    const QColor white08 = white(0.08);
    const QColor white90 = white(0.9);
    const QColor solidGrey12 = grey(0.12);
    const QColor ink = grey(0.08);
    const QColor black = QColor(0, 0, 0);
    const VerticalGradient panelSheen{white(0.075), white(0.028)};
    const VerticalGradient panelGlow{white(0.16), white(0.04)};
    const VerticalGradient notchSheen{white(0.55), white(0.06)};

private:
    PanelPalette() = default;
};

} // namespace zarn
