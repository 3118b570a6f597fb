/*
 * Supplies QML with one shared object whose colours, gradient and tagline come from static
 * functions, so C++ code can read them without the instance.
 */
#include "home/HomeColors.h"

#include <QQmlEngine>

namespace zarn {

HomeColors* HomeColors::create(QQmlEngine*, QJSEngine*)
{
    static HomeColors* instance = new HomeColors;
    // Without this the engine would own the singleton and delete it on shutdown, leaving the
    // static pointer dangling.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

QColor HomeColors::accentCream()
{
    static const QColor cream = QColor::fromRgbF(0.96f, 0.94f, 0.90f);
    return cream;
}

VerticalGradient HomeColors::nightGradient()
{
    static const VerticalGradient gradient{PanelPalette::grey(0.11), QColor(0, 0, 0)};
    return gradient;
}

QString HomeColors::edgeTagline()
{
    return tr("Au bord de l'écran.");
}

} // namespace zarn
