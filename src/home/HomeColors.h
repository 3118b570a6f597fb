#pragma once

#include "ui/PanelPalette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// The program-wide accent colour, dark gradient and edge tagline, built once and shared.
class HomeColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The warm off-white of highlights: hovered badges, the gallery's ring, the update pill.
    Q_PROPERTY(QColor accentCream READ accentCream CONSTANT)
    // Top to bottom, from a grey of level 0.11 to black.
    Q_PROPERTY(zarn::VerticalGradient nightGradient READ nightGradient CONSTANT)
    // "Au bord de l'écran.", translated.
    Q_PROPERTY(QString edgeTagline READ edgeTagline CONSTANT)
public:
    static HomeColors* create(QQmlEngine*, QJSEngine*);

    static QColor accentCream();
    static VerticalGradient nightGradient();
    static QString edgeTagline();

private:
    HomeColors() = default;
};

} // namespace zarn
