/*
 * Paints the still scene pictures and the palette swatches, and gives QML the lists, texts and
 * arithmetic around them. QML sets colours as variant lists, which the setters convert to QColor;
 * a real change is stored, signalled and followed by a repaint request, and paint then works from
 * the stored values. ScenePreview resolves its scene number only while painting and hands over to
 * paintScenePreview, which lays a gradient and then the family's motif over it. NimboPlusViews
 * keeps no state besides two lists built on first use.
 */
#include "modules/nimboplus/ScenePreview.h"

#include "ui/ContinuousShape.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zarn {

namespace {

// Replaces the colour's alpha rather than scaling it, so a colour that is already translucent ends
// at this opacity too.
QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

QList<QColor> coloursOf(const QVariantList& list)
{
    QList<QColor> colours;
    colours.reserve(list.size());
    for (const QVariant& item : list) {
        const QColor colour = item.value<QColor>();
        // Entries that give no valid colour are dropped, so the result can be shorter than the
        // list; the gradient or the stripes then spread over those left.
        if (colour.isValid())
            colours.append(colour);
    }
    return colours;
}

QVariantList listOf(const QList<QColor>& colours)
{
    QVariantList list;
    for (const QColor& colour : colours)
        list.append(colour);
    return list;
}

void clipToShape(QPainter& painter, const QSizeF& size, double radius)
{
    // A clip affects later drawing only, so this has to come before the picture is painted.
    // Without a radius the painter is left as it is.
    if (radius > 0)
        painter.setClipPath(continuousRoundedRect(QRectF(QPointF(), size), {radius, radius, radius, radius}));
}

} // namespace

void paintScenePreview(QPainter& painter, const QSizeF& size, NimboPlusScene scene, const QList<QColor>& colors)
{
    const double w = size.width();
    const double h = size.height();
    if (w <= 0 || h <= 0)
        return;
    const QColor accent = colors.isEmpty() ? QColor(Qt::white) : colors.last();

    QLinearGradient gradient(QPointF(0, 0), QPointF(w, h));
    if (colors.isEmpty()) {
        gradient.setColorAt(0, QColor(128, 128, 128));
        gradient.setColorAt(1, Qt::white);
    } else if (colors.size() == 1) {
        // A single colour has a case of its own, since the spacing below would divide 0 by 0.
        gradient.setColorAt(0, colors.first());
        gradient.setColorAt(1, colors.first());
    } else {
        // Spreads the colours evenly along the diagonal: five land at 0, 0.25, 0.5, 0.75 and 1.
        for (qsizetype i = 0; i < colors.size(); ++i)
            gradient.setColorAt(double(i) / double(colors.size() - 1), colors.at(i));
    }
    painter.fillRect(QRectF(0, 0, w, h), gradient);

    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (family(scene)) {
    case SceneFamily::atmosphere: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(accent, 0.18));
        struct Ellipse {
            double cx, cy, r;
        };
        for (const Ellipse& e : {Ellipse{0.25, 0.7, 0.35}, Ellipse{0.53, 0.45, 0.47}, Ellipse{0.81, 0.2, 0.59}}) {
            // Radii are shares of the width, and each ellipse is half as high as wide: at 100 by
            // 60 the first is 70 by 35 with its top left at (-10, 24.5). They are drawn one by
            // one, so the tint deepens where they overlap.
            const double r = e.r * w;
            painter.drawEllipse(QRectF(e.cx * w - r, e.cy * h - r / 2, 2 * r, r));
        }
        break;
    }
    case SceneFamily::fluid: {
        QPainterPath path;
        for (double y : {0.4 * h, 0.7 * h}) {
            path.moveTo(0, y);
            // The control points pull the curve up first and down afterwards: at a height of 60
            // the upper line starts at 24 and is drawn towards 13.2, then 34.8.
            path.cubicTo(0.33 * w, y - 0.18 * h, 0.66 * w, y + 0.18 * h, w, y);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(accent, 0.6), 1.2));
        painter.drawPath(path);
        break;
    }
    case SceneFamily::geometry: {
        QPainterPath path;
        for (int i = 0; i < 4; ++i) {
            // The tops lie at 0, a third, two thirds and the whole width, and each line leans
            // right by a fifth of it, so the last one runs outside the picture. i * w is a double,
            // so the division keeps its fraction.
            path.moveTo(i * w / 3, 0);
            path.lineTo(i * w / 3 + 0.2 * w, h);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(accent, 0.5), 1));
        painter.drawPath(path);
        break;
    }
    case SceneFamily::weather: {
        // Drops and flakes keep their size in points whatever the preview's size.
        const QSizeF mark = scene == NimboPlusScene::pluie ? QSizeF(1.4, 3.5) : QSizeF(2.4, 2.4);
        static constexpr QPointF corners[] = {{0.1, 0.2}, {0.23, 0.7}, {0.36, 0.5}, {0.49, 0.3},
                                              {0.62, 0.8}, {0.75, 0.6}, {0.88, 0.4}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(accent, 0.8));
        // The points are the top left corners of the marks, as shares of the size, not their
        // centres.
        for (const QPointF& corner : corners)
            painter.drawEllipse(QRectF(QPointF(corner.x() * w, corner.y() * h), mark));
        break;
    }
    }
}

ScenePreview::ScenePreview(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
}

void ScenePreview::paint(QPainter* painter)
{
    const QSizeF size(width(), height());
    clipToShape(*painter, size, m_radius);
    // The number is checked here and not in setScene, so the property keeps returning what was set
    // even when brume is drawn in its place.
    paintScenePreview(*painter, size, nimboPlusSceneFromRaw(m_scene).value_or(NimboPlusScene::brume), m_colors);
}

void ScenePreview::setScene(int scene)
{
    if (scene == m_scene)
        return;
    m_scene = scene;
    // Sent after the value is stored, so a handler that reads the property gets the new one.
    emit sceneChanged();
    update();
}

QVariantList ScenePreview::colorList() const { return listOf(m_colors); }

void ScenePreview::setColorList(const QVariantList& colors)
{
    QList<QColor> colours = coloursOf(colors);
    // Compared after conversion: a list that differs only in entries that were dropped counts as
    // no change.
    if (colours == m_colors)
        return;
    m_colors = std::move(colours);
    emit colorsChanged();
    update();
}

void ScenePreview::setCornerRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    emit cornerRadiusChanged();
    update();
}

PaletteSwatch::PaletteSwatch(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
}

void PaletteSwatch::paint(QPainter* painter)
{
    const QSizeF size(width(), height());
    // Also keeps the stripe width below from being divided by zero colours.
    if (m_colors.isEmpty() || size.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    clipToShape(*painter, size, m_radius);
    const double stripe = size.width() / double(m_colors.size());
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        // Each stripe reaches to the next one's start, so no seam shows between them.
        const double left = stripe * double(i);
        // The last stripe ends at the width itself, not at a product that rounding could leave
        // short. At 44 wide with five colours the edges are 0, 8.8, 17.6, 26.4, 35.2 and 44.
        const double right = i + 1 == m_colors.size() ? size.width() : stripe * double(i + 1);
        painter->fillRect(QRectF(left, 0, right - left, size.height()), m_colors.at(i));
    }
}

QVariantList PaletteSwatch::colorList() const { return listOf(m_colors); }

void PaletteSwatch::setColorList(const QVariantList& colors)
{
    QList<QColor> colours = coloursOf(colors);
    if (colours == m_colors)
        return;
    m_colors = std::move(colours);
    emit colorsChanged();
    update();
}

void PaletteSwatch::setCornerRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    emit cornerRadiusChanged();
    update();
}

QVariantList NimboPlusViews::scenes()
{
    // Can be kept for good, because displayName gives names that don't change with the language.
    static const QVariantList list = [] {
        QVariantList scenes;
        for (NimboPlusScene scene : allNimboPlusScenes())
            scenes.append(QVariantMap{{QStringLiteral("raw"), rawValue(scene)},
                                      {QStringLiteral("name"), displayName(scene)}});
        return scenes;
    }();
    return list;
}

QVariantList NimboPlusViews::palettes()
{
    static const QVariantList list = [] {
        QVariantList palettes;
        for (const NimboPlusPalette& palette : NimboPlusPalette::all())
            palettes.append(QVariantMap{{QStringLiteral("name"), palette.name},
                                        {QStringLiteral("swatches"), listOf(palette.swatches())}});
        return palettes;
    }();
    return list;
}

QString NimboPlusViews::subtitle(const QString& paletteName, int scene)
{
    if (paletteName.isEmpty())
        return QCoreApplication::translate("NimboPlus", "Palette personnalisée");
    // A number outside 0 to 14 gives the title of brume's family, in step with what ScenePreview
    // draws for it; 13 is pluie and gives "Météo".
    return title(family(nimboPlusSceneFromRaw(scene).value_or(NimboPlusScene::brume)));
}

QString NimboPlusViews::offSentence(const QString& sceneName)
{
    return QCoreApplication::translate("NimboPlus", "Allumer pour animer le bureau avec %1.").arg(sceneName);
}

double NimboPlusViews::sliderFraction(double value, double lower, double upper)
{
    // A range without extent gives 0 instead of a division by zero.
    return upper == lower ? 0 : (value - lower) / (upper - lower);
}

QString NimboPlusViews::percentText(double value, double lower, double upper)
{
    return QString::asprintf("%.0f", sliderFraction(value, lower, upper) * 100);
}

double NimboPlusViews::fillWidth(double value, double lower, double upper, double width)
{
    // 0.9 in 0 to 1.5 on a track of 100 fills 60, and 0 still fills 4. A value above upper gives
    // more than the track's width.
    return std::max(4.0, sliderFraction(value, lower, upper) * width);
}

double NimboPlusViews::dragValue(double x, double width, double lower, double upper)
{
    // The inverse of sliderFraction, but held to the range: x = 150 on a track of 200 is 0.75,
    // which in 0 to 1.5 gives 1.125. A track of no width gives lower.
    const double share = width > 0 ? std::clamp(x / width, 0.0, 1.0) : 0;
    return lower + (upper - lower) * share;
}

double NimboPlusViews::centredOffset(double centre, double viewWidth, double contentWidth)
{
    // The inner max keeps the upper bound at 0 when the content is narrower than the view, as
    // std::clamp needs ordered bounds. With a view of 300 and content of 500, centre 400 asks for
    // 250 and gets 200.
    return std::clamp(centre - viewWidth / 2, 0.0, std::max(0.0, contentWidth - viewWidth));
}

QFont NimboPlusViews::linkFont()
{
    QFont font = Fonts::system(11.5, QFont::Medium);
    font.setUnderline(true);
    return font;
}

// The padding counts once, before the first tile: index 0 is at 2, index 3 at 2 + 3 * 72 = 218.
double NimboPlusViews::tileX(int index) { return kStripPadding + index * (kTileWidth + kTileSpacing); }

} // namespace zarn
