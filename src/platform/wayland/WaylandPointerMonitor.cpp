/*
 * Turns the connection's pointer events into the application's y-up events, with transparent layer
 * surfaces over the trigger bands to receive the pointer there. The connection calls handle from
 * construction to destruction, while start and stop only set and clear the handler, whose presence
 * is what running means. Strips exist only while it runs, and are placed from the current bands at
 * start and again when a screen comes or goes.
 */
#include "platform/wayland/WaylandPointerMonitor.h"

#include "platform/Screens.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandLayerSurface.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace zarn {

namespace {
constexpr quint32 kLeftButton = 0x110;
constexpr quint32 kRightButton = 0x111;
} // namespace

WaylandPointerMonitor::WaylandPointerMonitor(WaylandConnection& connection, std::function<QList<QRectF>()> bands,
                                             std::function<QRectF()> mainScreen, QObject* parent)
    : QObject(parent), m_connection(connection), m_bands(std::move(bands)), m_mainScreen(std::move(mainScreen))
{
    m_connection.onPointer = [this](const WaylandPointerEvent& event) { handle(event); };
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { placeStrips(); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { placeStrips(); });
}

WaylandPointerMonitor::~WaylandPointerMonitor()
{
    // The callback holds this object, so it is cleared here; the connection must outlive the
    // monitor.
    m_connection.onPointer = nullptr;
}

void WaylandPointerMonitor::start(PointerEventMask mask, Handler handler)
{
    // A second start keeps the first mask and handler; call stop before changing them.
    if (m_handler)
        return;
    m_mask = mask;
    m_handler = std::move(handler);
    placeStrips();
}

void WaylandPointerMonitor::stop()
{
    // Without a handler, a later screen change cannot bring the strips back.
    m_handler = nullptr;
    m_strips.clear();
}

void WaylandPointerMonitor::placeStrips()
{
    if (!m_handler)
        return;
    const QRectF main = m_mainScreen();
    const QList<QRectF> bands = m_bands ? m_bands() : QList<QRectF>{};
    // Only shrinks, since growing would add null pointers. With 3 strips and 2 bands the last
    // strip goes; with 1 strip and 2 bands the loop below makes the second.
    m_strips.resize(std::min(m_strips.size(), std::size_t(bands.size())));
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (std::size_t(i) == m_strips.size())
            m_strips.push_back(std::make_unique<WaylandLayerSurface>(m_connection, QStringLiteral("zarnplus-edge")));
        WaylandLayerSurface& strip = *m_strips[std::size_t(i)];
        // Rounds outward so the strip covers the whole band: a band from x 10.4 to 15.6 becomes 10
        // to 16, 6 wide.
        const QRect rect = toYDown(bands[i], main).toAlignedRect();
        // A strip of another size is made again: its picture has the size of the surface.
        if (strip.isShown() && strip.geometry().size() != rect.size())
            strip.hide();
        strip.place(rect);
        // Nothing to see: a transparent picture maps the strip, and all of it takes the pointer.
        if (!strip.isShown()) {
            QImage clear(rect.size(), QImage::Format_ARGB32_Premultiplied);
            clear.fill(Qt::transparent);
            strip.present(clear);
        }
    }
}

QList<QRect> WaylandPointerMonitor::strips() const
{
    QList<QRect> rects;
    for (const auto& strip : m_strips)
        rects << strip->geometry();
    return rects;
}

std::optional<QPointF> WaylandPointerMonitor::location() const
{
    const auto last = m_connection.lastPointer();
    if (!last)
        return std::nullopt;
    return toYUp(*last, m_mainScreen());
}

void WaylandPointerMonitor::handle(const WaylandPointerEvent& event)
{
    using K = WaylandPointerEvent::Kind;
    // Followed before the handler check, so isLeftButtonDown keeps up while the monitor is
    // stopped. Leaving a surface counts as a release, so Left events below go out as Moved, not
    // LeftDragged.
    if (event.kind == K::ButtonPressed && event.button == kLeftButton)
        m_leftDown = true;
    else if (event.kind == K::ButtonReleased && event.button == kLeftButton)
        m_leftDown = false;
    else if (event.kind == K::Left)
        m_leftDown = false;
    if (!m_handler)
        return;
    PointerEvent out;
    switch (event.kind) {
    case K::Entered:
    case K::Moved:
    case K::Left:
        out.kind = m_leftDown ? PointerEvent::Kind::LeftDragged : PointerEvent::Kind::Moved;
        break;
    case K::ButtonPressed:
    case K::ButtonReleased: {
        const bool pressed = event.kind == K::ButtonPressed;
        if (event.button == kLeftButton)
            out.kind = pressed ? PointerEvent::Kind::LeftDown : PointerEvent::Kind::LeftUp;
        else if (event.button == kRightButton)
            out.kind = pressed ? PointerEvent::Kind::RightDown : PointerEvent::Kind::RightUp;
        else
            return;
        break;
    }
    case K::Scrolled:
        return;
    }
    // The mask is tested on the translated kind, so a move with the left button held needs
    // LeftDragged in it.
    if (!(m_mask & typeOf(out.kind)))
        return;
    out.deltaX = event.deltaX;
    out.deltaY = -event.deltaY; // y-down movement to y-up
    out.location = toYUp(event.global, m_mainScreen());
    out.window = event.kind == K::Left ? nullptr : (event.surface ? event.surface->window : nullptr);
    m_handler(out);
}

} // namespace zarn
