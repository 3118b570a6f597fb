#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Rectangles of the panel's logic are y-up: origin at the bottom-left corner of the main screen, y
// growing upwards. QRectF's own top()/bottom() names assume y-down, so the panel speaks through
// these helpers instead.
namespace zarn::geo {

inline double minX(const QRectF& r) { return r.x(); }
inline double maxX(const QRectF& r) { return r.x() + r.width(); }
inline double minY(const QRectF& r) { return r.y(); }
inline double maxY(const QRectF& r) { return r.y() + r.height(); }
inline double midX(const QRectF& r) { return r.x() + r.width() / 2; }
inline double midY(const QRectF& r) { return r.y() + r.height() / 2; }

// Edges included on all four sides.
inline bool contains(const QRectF& r, QPointF p)
{
    return minX(r) <= p.x() && p.x() <= maxX(r) && minY(r) <= p.y() && p.y() <= maxY(r);
}

// The rectangle grown by dx on the left and right and dy below and above (negative shrinks).
inline QRectF grown(const QRectF& r, double dx, double dy)
{
    return QRectF(r.x() - dx, r.y() - dy, r.width() + 2 * dx, r.height() + 2 * dy);
}

} // namespace zarn::geo
