#pragma once

#include "modules/nimboplus/NimboPlusScene.h"
#include "ui/PaintedItem.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace zarn {

// Draws a scene as a small still picture in a palette's colours: a diagonal gradient of the colours
// (grey to white without any) and the motif of the scene's family in the last colour (white without
// any). The drawing depends on the scene, the colours and the size only.
void paintScenePreview(QPainter& painter, const QSizeF& size, NimboPlusScene scene, const QList<QColor>& colors);

class ScenePreview : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The scene's raw value, 0…14; another value draws the first scene.
    Q_PROPERTY(int scene READ scene WRITE setScene NOTIFY sceneChanged)
    // The palette's colours, in order.
    Q_PROPERTY(QVariantList colors READ colorList WRITE setColorList NOTIFY colorsChanged)
    // The corner radius of the continuous rounded rectangle the picture is clipped to; 0: none.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
public:
    explicit ScenePreview(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    int scene() const { return m_scene; }
    void setScene(int scene);
    QVariantList colorList() const;
    void setColorList(const QVariantList& colors);
    double cornerRadius() const { return m_radius; }
    void setCornerRadius(double radius);

signals:
    void sceneChanged();
    void colorsChanged();
    void cornerRadiusChanged();

private:
    int m_scene = 0;
    QList<QColor> m_colors;
    double m_radius = 0;
};

// A palette's swatch: one stripe per colour, of equal widths and without gaps, clipped to a
// continuous rounded rectangle.
class PaletteSwatch : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colorList WRITE setColorList NOTIFY colorsChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
public:
    explicit PaletteSwatch(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QVariantList colorList() const;
    void setColorList(const QVariantList& colors);
    double cornerRadius() const { return m_radius; }
    void setCornerRadius(double radius);

signals:
    void colorsChanged();
    void cornerRadiusChanged();

private:
    QList<QColor> m_colors;
    double m_radius = 0;
};

// The arithmetic and texts of the companion's views, for QML.
class NimboPlusViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Every scene in order: raw and name.
    Q_PROPERTY(QVariantList scenes READ scenes CONSTANT)
    // Every palette of the table in order: name and swatches.
    Q_PROPERTY(QVariantList palettes READ palettes CONSTANT)
public:
    using QObject::QObject;

    static constexpr double kTileWidth = 66;
    static constexpr double kTileSpacing = 6;
    static constexpr double kStripPadding = 2;

    static QVariantList scenes();
    static QVariantList palettes();

    // "Palette personnalisée" for a palette without a name, else the title of the scene's family.
    Q_INVOKABLE static QString subtitle(const QString& paletteName, int scene);
    // "Allumer pour animer le bureau avec Brume."
    Q_INVOKABLE static QString offSentence(const QString& sceneName);
    // The slider's share of its range, unclamped: (value − lower) / (upper − lower).
    Q_INVOKABLE static double sliderFraction(double value, double lower, double upper);
    // The share as a whole percent, "%.0f" ("60" for 0.9 of 0…1.5); not bounded.
    Q_INVOKABLE static QString percentText(double value, double lower, double upper);
    // The fill's width on a track `width` wide: the share of it, at least 4.
    Q_INVOKABLE static double fillWidth(double value, double lower, double upper, double width);
    // The value at a drag's x on a track `width` wide, x held to the track.
    Q_INVOKABLE static double dragValue(double x, double width, double lower, double upper);
    // The scroll offset that centres a point of the content in a view, as far as the content allows.
    Q_INVOKABLE static double centredOffset(double centre, double viewWidth, double contentWidth);
    // The web site link's font: 11.5 points, medium, underlined.
    Q_INVOKABLE static QFont linkFont();
    // The left edge of the scene tile at index in its strip.
    Q_INVOKABLE static double tileX(int index);
};

} // namespace zarn
