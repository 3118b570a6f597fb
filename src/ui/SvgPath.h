#pragma once

#include "ui/PaintedItem.h"

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <variant>
#include <vector>

namespace zarn::svgpath {

// A command letter or a number of SVG path data.
using Token = std::variant<QChar, double>;

// Splits path data ("M46.98 24.55c0-1.57-.15-3.09…") into letters and numbers. Separators are
// skipped; anything that is neither a letter nor the start of a number is dropped, so damaged data
// gives fewer tokens, never an error.
std::vector<Token> tokenize(const QString& data);

// Builds the path of M, L, H, V, C, S and Z commands, absolute and relative. A missing argument
// reads as 0; other commands (arcs, quadratics) draw nothing and their numbers are skipped, as are
// numbers after a close or before the first command. Always ends, whatever the input.
QPainterPath makePath(const QString& data);

} // namespace zarn::svgpath

namespace zarn {

// The four-colour Google G, drawn in a `size` square (scaled from its 48-point design grid).
class GoogleMark : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    struct Piece {
        const char* data;
        QColor color;
    };
    static const std::vector<Piece>& pieces();

    explicit GoogleMark(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

// A mark drawn from SVG path data (the GitHub mark, for one), filled with one colour and scaled
// from its design grid to the item's shorter side.
class PathMark : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString data READ data WRITE setData NOTIFY markChanged)
    // The side of the square design grid the path data is written in.
    Q_PROPERTY(double designSize READ designSize WRITE setDesignSize NOTIFY markChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY markChanged)
public:
    explicit PathMark(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString data() const { return m_data; }
    void setData(const QString& data);
    double designSize() const { return m_designSize; }
    void setDesignSize(double size);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void markChanged();

private:
    QString m_data;
    QPainterPath m_path;
    double m_designSize = 24;
    QColor m_color = Qt::white;
};

} // namespace zarn
