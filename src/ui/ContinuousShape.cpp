#include "ui/ContinuousShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace zarn {

namespace {

// How far along each edge a continuous corner of radius 1 reaches, and its control points: the
// classic three-segment smooth corner.
constexpr double kReach = 1.52866483;

// Adds one corner, going clockwise. `corner` is the rectangle's corner point, `in` the unit vector
// along the edge arriving at it and `out` the unit vector along the edge leaving it.
void addCorner(QPainterPath& path, QPointF corner, QPointF in, QPointF out, double r, double limit)
{
    if (r <= 0) {
        path.lineTo(corner);
        return;
    }
    auto at = [&](double back, double ahead) { return corner - in * back + out * ahead; };
    if (kReach * r <= limit) {
        path.lineTo(at(kReach * r, 0));
        path.cubicTo(at(1.08849296 * r, 0), at(0.86840694 * r, 0), at(0.63149399 * r, 0.07491139 * r));
        path.cubicTo(at(0.37282383 * r, 0.16906001 * r), at(0.16906001 * r, 0.37282383 * r),
                     at(0.07491139 * r, 0.63149399 * r));
        path.cubicTo(at(0, 0.86840694 * r), at(0, 1.08849296 * r), at(0, kReach * r));
        return;
    }
    // Too tight for the smooth corner: a circular quarter (κ is the circle's Bézier constant).
    const double c = std::min(r, limit);
    constexpr double kappa = 0.5522847498;
    path.lineTo(at(c, 0));
    path.cubicTo(at(c * (1 - kappa), 0), at(0, c * (1 - kappa)), at(0, c));
}

// How far from its rectangle's corner a corner of radius `r` reaches along either edge, where half
// the shorter side is `limit`.
double cornerReach(double r, double limit)
{
    if (r <= 0)
        return 0;
    return kReach * r <= limit ? kReach * r : std::min(r, limit);
}

QPainterPath roundedRect(const QRectF& rect, const CornerRadii& radii, double limit)
{
    QPainterPath path;
    if (rect.width() <= 0 || rect.height() <= 0)
        return path;
    const QPointF right(1, 0), down(0, 1), left(-1, 0), up(0, -1);
    path.moveTo(rect.left() + std::min(kReach * radii.topLeft, limit), rect.top());
    addCorner(path, rect.topRight(), right, down, radii.topRight, limit);
    addCorner(path, rect.bottomRight(), down, left, radii.bottomRight, limit);
    addCorner(path, rect.bottomLeft(), left, up, radii.bottomLeft, limit);
    addCorner(path, rect.topLeft(), up, right, radii.topLeft, limit);
    path.closeSubpath();
    return path;
}

double halfShorterSide(const QRectF& rect) { return std::min(rect.width(), rect.height()) / 2; }

// The pixels of the middle of a shortened run: stretched, so every one of them must be alike.
constexpr int kMiddle = 2;
// The most pixels a shape painted whole may have: 64 KB of image. Pieces cost the renderer more
// than one image at every frame, so only large shapes are worth them.
constexpr std::int64_t kWholeUpTo = 16384;

// Where the pieces of a shape go across it, and where they are taken from in its painting, in
// pixels: its two ends as painted and its middle stretched between them, or the whole shape.
struct Slices {
    int full = 0;
    int left = 0;
    int right = 0;
    bool cut = false;

    int painted() const { return cut ? left + kMiddle + right : full; }
    int count() const { return cut ? 3 : 1; }
    std::pair<int, int> target(int i) const { return span(i, {0, left, full - right, full}); }
    std::pair<int, int> source(int i) const { return span(i, {0, left, left + kMiddle, painted()}); }

private:
    std::pair<int, int> span(int i, std::array<int, 4> starts) const
    {
        if (!cut)
            return {0, full};
        return {starts[i], starts[i + 1] - starts[i]};
    }
};

// What a shape's painting was painted from: shapes painted from the same look alike.
struct Painted {
    QSize canvas;
    qreal ratio = 1;
    QSizeF box;
    ContinuousRect::Corners corners;
    QColor color;
    VerticalGradient gradient;
    QColor borderColor;
    double borderWidth = 0;
    VerticalGradient borderGradient;
    double feather = 0;
    bool operator==(const Painted&) const = default;
};

// The paintings that shapes on screen show, each shared by the shapes of a window that look alike
// (the home's cards, the dock's tiles, their buttons), and kept while one of them shows it.
class SharedPaintings {
public:
    static SharedPaintings& instance()
    {
        static SharedPaintings paintings;
        return paintings;
    }

    std::shared_ptr<QSGTexture> find(const QQuickWindow* view, const Painted& painted)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_kept, [](const Kept& kept) { return kept.texture.expired(); });
        const auto found = std::ranges::find_if(
            m_kept, [&](const Kept& kept) { return kept.view == view && kept.painted == painted; });
        return found == m_kept.end() ? nullptr : found->texture.lock();
    }

    void keep(const QQuickWindow* view, const Painted& painted, const std::shared_ptr<QSGTexture>& texture)
    {
        const std::lock_guard lock(m_mutex);
        m_kept.push_back({view, painted, texture});
    }

private:
    struct Kept {
        const QQuickWindow* view;
        Painted painted;
        std::weak_ptr<QSGTexture> texture;
    };
    // The render thread's, which is the main thread unless a window renders on its own.
    std::mutex m_mutex;
    std::vector<Kept> m_kept;
};

// The node of a shape drawn in pieces: the painting they share and what it was painted from. A
// transform (always the identity) because the software renderer only places pieces added later
// under a node whose place it keeps, and it keeps those of transforms.
class ShapePiecesNode final : public QSGTransformNode {
public:
    std::shared_ptr<QSGTexture> texture;
    std::optional<Painted> painted;
};

} // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, CornerRadii radii)
{
    return roundedRect(rect, radii, halfShorterSide(rect));
}

ContinuousRect::ContinuousRect(QQuickItem* parent) : PaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::update);
}

CornerRadii ContinuousRect::radiiFor(const QRectF& rect) const
{
    if (m_capsule) {
        const double r = std::min(rect.width(), rect.height()) / 2;
        return {r, r, r, r};
    }
    auto pick = [this](double corner) { return corner >= 0 ? corner : std::max(0.0, m_radius); };
    return {pick(m_topLeft), pick(m_topRight), pick(m_bottomRight), pick(m_bottomLeft)};
}

ContinuousRect::Corners ContinuousRect::cornersFor(QSizeF size) const
{
    const QRectF bounds(QPointF(), size);
    const QRectF outer = bounds.adjusted(m_feather, m_feather, -m_feather, -m_feather);
    Corners corners;
    corners.outer = radiiFor(outer);
    corners.outerLimit = halfShorterSide(outer);
    // An inner border: the stroke of the shape inset by half the width.
    const double inset = m_borderWidth / 2 + m_feather;
    corners.inner = corners.outer;
    for (double* r : {&corners.inner.topLeft, &corners.inner.topRight, &corners.inner.bottomRight,
                      &corners.inner.bottomLeft})
        *r = std::max(0.0, *r - m_borderWidth / 2);
    corners.innerLimit = halfShorterSide(bounds.adjusted(inset, inset, -inset, -inset));
    return corners;
}

QPainterPath ContinuousRect::shapePath() const
{
    const Corners corners = cornersFor(size());
    const QRectF rect = boundingRect().adjusted(m_feather, m_feather, -m_feather, -m_feather);
    return roundedRect(rect, corners.outer, corners.outerLimit);
}

bool ContinuousRect::contains(const QPointF& point) const { return shapePath().contains(point); }

bool ContinuousRect::paintsBorder() const
{
    const bool visible = m_borderGradient.isValid()
        ? m_borderGradient.top.alpha() > 0 || m_borderGradient.bottom.alpha() > 0
        : m_borderColor.alpha() > 0;
    return m_borderWidth > 0 && visible;
}

void ContinuousRect::paint(QPainter* painter) { paintShape(painter, size(), cornersFor(size())); }

void ContinuousRect::paintShape(QPainter* painter, QSizeF box, const Corners& corners) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(QPointF(), box);
    const QPainterPath path =
        roundedRect(bounds.adjusted(m_feather, m_feather, -m_feather, -m_feather), corners.outer, corners.outerLimit);
    if (path.isEmpty())
        return;
    if (m_feather > 0) {
        // A soft edge: widening strokes of falling opacity around the solid shape.
        const int steps = std::max(2, int(m_feather * 2));
        QColor color = m_color;
        const double alpha = color.alphaF();
        for (int i = steps; i >= 1; --i) {
            const double width = 2 * m_feather * i / steps;
            color.setAlphaF(float(alpha * (1 - double(i) / (steps + 1)) / steps * 2));
            painter->strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
    const auto vertical = [&box](const VerticalGradient& colors) {
        QLinearGradient gradient(0, 0, 0, box.height());
        gradient.setColorAt(0, colors.top);
        gradient.setColorAt(1, colors.bottom);
        return gradient;
    };
    if (m_gradient.isValid()) {
        painter->fillPath(path, vertical(m_gradient));
    } else if (m_color.alpha() > 0) {
        painter->fillPath(path, m_color);
    }
    if (paintsBorder()) {
        const double inset = m_borderWidth / 2 + m_feather;
        const QRectF inner = bounds.adjusted(inset, inset, -inset, -inset);
        const QBrush brush = m_borderGradient.isValid() ? QBrush(vertical(m_borderGradient)) : QBrush(m_borderColor);
        painter->strokePath(roundedRect(inner, corners.inner, corners.innerLimit), QPen(brush, m_borderWidth));
    }
}

QSGNode* ContinuousRect::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    QQuickWindow* view = window();
    if (!view || view->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return PaintedItem::updatePaintNode(oldNode, data);
    const qreal ratio = view->effectiveDevicePixelRatio();
    const QSize pixels = (size() * ratio).toSize();
    if (pixels.isEmpty() || !isVisible()) {
        delete oldNode;
        return nullptr;
    }

    // Shapes are wider than tall: only their width is shortened. What of either end can't be
    // stretched: the corners, the soft edge on both sides of the outline, the border, and a pixel
    // of smoothing.
    const Corners corners = cornersFor(size());
    const double edge = 2 * m_feather + (paintsBorder() ? m_borderWidth : 0) + 1;
    const auto reach = [&corners](double a, double b) {
        return std::max(cornerReach(a, corners.outerLimit), cornerReach(b, corners.outerLimit));
    };
    const CornerRadii& r = corners.outer;
    Slices slices{pixels.width(), int(std::ceil((edge + reach(r.topLeft, r.bottomLeft)) * ratio)),
                  int(std::ceil((edge + reach(r.topRight, r.bottomRight)) * ratio))};
    slices.cut = std::int64_t(pixels.width()) * pixels.height() >= kWholeUpTo
        && slices.left + kMiddle + slices.right + 8 <= slices.full;

    auto* node = static_cast<ShapePiecesNode*>(oldNode);
    if (!node)
        node = new ShapePiecesNode;
    const QSize canvasSize(slices.painted(), pixels.height());
    const QSizeF box(slices.cut ? canvasSize.width() / ratio : width(), height());
    const Painted painted{canvasSize, ratio, box, corners, m_color, m_gradient,
                          m_borderColor, m_borderWidth, m_borderGradient, m_feather};
    std::shared_ptr<QSGTexture> replaced; // deleted once no piece shows it
    if (!node->texture || node->painted != painted) {
        SharedPaintings& shared = SharedPaintings::instance();
        std::shared_ptr<QSGTexture> texture = shared.find(view, painted);
        if (!texture) {
            QImage canvas(canvasSize, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(Qt::transparent);
            {
                QPainter painter(&canvas);
                paintShape(&painter, box, corners);
            }
            texture.reset(view->createTextureFromImage(canvas));
            shared.keep(view, painted, texture);
        }
        replaced = std::exchange(node->texture, std::move(texture));
        node->painted = painted;
    }

    const auto place = [&](QSGNode* child, int i) {
        const auto [x, w] = slices.target(i);
        const auto [sx, sw] = slices.source(i);
        auto* piece = static_cast<QSGImageNode*>(child);
        piece->setTexture(node->texture.get());
        piece->setSourceRect(QRectF(sx, 0, sw, pixels.height()));
        piece->setRect(QRectF(x / ratio, 0, w / ratio, pixels.height() / ratio));
    };
    if (node->childCount() == slices.count()) {
        int i = 0;
        for (QSGNode* child = node->firstChild(); child; child = child->nextSibling())
            place(child, i++);
    } else {
        while (QSGNode* child = node->firstChild()) {
            node->removeChildNode(child);
            delete child;
        }
        // The renderer measures a piece as it joins the tree: each is placed first.
        for (int i = 0; i < slices.count(); ++i) {
            QSGNode* piece = view->createImageNode();
            place(piece, i);
            node->appendChildNode(piece);
        }
    }
    return node;
}

void ContinuousRect::changed()
{
    update();
    emit shapeChanged();
}

void ContinuousRect::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    changed();
}

void ContinuousRect::setCorner(double& corner, double radius)
{
    if (radius == corner)
        return;
    corner = radius;
    changed();
}

void ContinuousRect::setCapsule(bool capsule)
{
    if (capsule == m_capsule)
        return;
    m_capsule = capsule;
    changed();
}

void ContinuousRect::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void ContinuousRect::setFillGradient(const VerticalGradient& gradient)
{
    if (gradient == m_gradient)
        return;
    m_gradient = gradient;
    changed();
}

void ContinuousRect::setBorderColor(const QColor& color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    changed();
}

void ContinuousRect::setBorderWidth(double width)
{
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    changed();
}

void ContinuousRect::setBorderGradient(const VerticalGradient& gradient)
{
    if (gradient == m_borderGradient)
        return;
    m_borderGradient = gradient;
    changed();
}

void ContinuousRect::setFeather(double feather)
{
    if (feather == m_feather)
        return;
    m_feather = std::max(0.0, feather);
    changed();
}

} // namespace zarn
