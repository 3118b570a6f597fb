/*
 * Shows pictures on a wlr layer-shell overlay surface through shared-memory buffers. present()
 * stores the newest picture and either creates the surface or tries to draw; the configure and
 * frame handlers draw a picture that is still waiting. A surface therefore goes through create(),
 * configure, draw() and frame done, in that order. Rectangle, input region and keyboard wish live
 * in members and are sent again by create(), so they can be set before a surface exists. destroy()
 * drops the Wayland objects but keeps those settings and the buffers.
 */
#include "platform/wayland/WaylandLayerSurface.h"

#include "platform/Logging.h"

// The generated header names an argument "namespace", a word C++ keeps for itself.
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace zarn {

// One picture in shared memory; the compositor reads it until it releases it.
struct WaylandLayerSurface::Buffer {
    wl_buffer* buffer = nullptr;
    void* data = MAP_FAILED;
    std::size_t bytes = 0;
    QSize size;
    // Set by draw() before the buffer is attached and cleared by the release event. While it is
    // set, freeBuffer() neither hands the buffer out nor erases it, as the compositor may still be
    // reading the pixels.
    bool busy = false;

    ~Buffer()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        if (data != MAP_FAILED)
            ::munmap(data, bytes);
    }

    // Returns null when the memory can't be made, sized or mapped. Four bytes a pixel and no
    // padding: a 100 x 50 picture has a stride of 400 bytes and takes 20000.
    static std::unique_ptr<Buffer> make(wl_shm* shm, QSize size)
    {
        auto b = std::make_unique<Buffer>();
        b->size = size;
        const int stride = size.width() * 4;
        b->bytes = std::size_t(stride) * std::size_t(size.height());
        const int fd = ::memfd_create("zarnplus-surface", MFD_CLOEXEC);
        if (fd < 0)
            return nullptr;
        // A new memfd has length zero; touching a mapping past the file's end would raise SIGBUS.
        if (::ftruncate(fd, off_t(b->bytes)) < 0) {
            ::close(fd);
            return nullptr;
        }
        b->data = ::mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (b->data == MAP_FAILED) {
            ::close(fd);
            return nullptr;
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int32_t(b->bytes));
        b->buffer = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride, WL_SHM_FORMAT_ARGB8888);
        // The buffer keeps the pool's memory alive on the compositor's side and the mapping
        // outlives its descriptor, so neither the pool nor fd is needed any longer.
        wl_shm_pool_destroy(pool);
        ::close(fd);
        // The listener gets the heap object's address, which stays the same when the unique_ptr
        // moves into m_buffers.
        wl_buffer_add_listener(b->buffer, &releaseListener, b.get());
        return b;
    }

    static const wl_buffer_listener releaseListener;
};

const wl_buffer_listener WaylandLayerSurface::Buffer::releaseListener = {
    .release = [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; },
};

// Nested in the class so that the callbacks can reach its private members.
struct WaylandLayerSurface::Listeners {
    static const zwlr_layer_surface_v1_listener layer;
    static const wl_callback_listener frame;
};

const zwlr_layer_surface_v1_listener WaylandLayerSurface::Listeners::layer = {
    .configure =
        [](void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t, uint32_t) {
            auto* self = static_cast<WaylandLayerSurface*>(data);
            // The protocol wants the acknowledgement before the commit that answers it, so it
            // precedes draw(). The size sent along is ignored, because applyPlacement() asks for a
            // fixed one.
            zwlr_layer_surface_v1_ack_configure(layer, serial);
            self->m_configured = true;
            if (!self->m_pending.isNull())
                self->draw();
        },
    .closed =
        [](void* data, zwlr_layer_surface_v1*) {
            auto* self = static_cast<WaylandLayerSurface*>(data);
            // Done before the callback, so that onClosed finds isShown() false.
            self->destroy();
            if (self->onClosed)
                self->onClosed();
        },
};

const wl_callback_listener WaylandLayerSurface::Listeners::frame = {
    .done =
        [](void* data, wl_callback* callback, uint32_t) {
            auto* self = static_cast<WaylandLayerSurface*>(data);
            wl_callback_destroy(callback);
            // Cleared before draw(), which stores the next callback here. A waiting picture goes
            // ahead of onFrame: the owner is told only when none is held.
            self->m_frame = nullptr;
            if (!self->m_pending.isNull())
                self->draw();
            else if (self->onFrame)
                self->onFrame();
        },
};

WaylandLayerSurface::WaylandLayerSurface(WaylandConnection& connection, QString nameSpace)
    : m_connection(connection), m_nameSpace(std::move(nameSpace))
{
}

WaylandLayerSurface::~WaylandLayerSurface()
{
    destroy();
    // The destroy requests are merely queued until a flush sends them.
    m_connection.flush();
}

void WaylandLayerSurface::place(const QRect& rect, const QRect& screen, const QString& output)
{
    if (rect == m_rect && screen == m_screen && output == m_output)
        return;
    // Compared before m_output is overwritten just below.
    const bool moved = output != m_output;
    m_rect = rect;
    m_screen = screen;
    m_output = output;
    if (!m_surface)
        return;
    // A layer surface stays on the output it was made for.
    if (moved) {
        const QImage last = m_pending;
        destroy();
        m_pending = last;
        return;
    }
    applyPlacement();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void WaylandLayerSurface::place(const QRect& rect)
{
    QScreen* best = nullptr;
    // Starts below zero so that a screen sharing nothing with the rectangle (area 0) still beats
    // no screen at all. On a tie the earlier screen stays, since the comparison is strict.
    qint64 bestArea = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best)
        place(rect, best->geometry(), best->name());
    else
        place(rect, rect, QString());
}

void WaylandLayerSurface::setInputRegion(std::optional<QList<QRect>> region)
{
    // No region and an empty list compare as different, as they must: one takes the pointer
    // everywhere, the other nowhere.
    if (region == m_input)
        return;
    m_input = std::move(region);
    if (!m_surface)
        return;
    applyInputRegion();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void WaylandLayerSurface::setKeyboardInteractive(bool interactive)
{
    if (interactive == m_keyboard)
        return;
    m_keyboard = interactive;
    if (!m_layer)
        return;
    applyPlacement();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void WaylandLayerSurface::present(const QImage& image, double opacity)
{
    if (!m_connection.isAlive() || !m_connection.layerShell() || image.isNull())
        return;
    // Replaces a picture not yet drawn, so when frames come faster than the compositor shows them
    // only the newest is drawn.
    m_pending = image;
    m_pendingOpacity = std::clamp(opacity, 0.0, 1.0);
    if (!m_surface) {
        create();
        return;
    }
    if (m_configured && !m_frame)
        draw();
}

void WaylandLayerSurface::create()
{
    m_surface = wl_compositor_create_surface(m_connection.compositor());
    m_connection.attach(m_surface, this);
    m_layer = zwlr_layer_shell_v1_get_layer_surface(m_connection.layerShell(), m_surface,
                                                    m_connection.output(m_output), ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                    m_nameSpace.toUtf8().constData());
    zwlr_layer_surface_v1_add_listener(m_layer, &Listeners::layer, this);
    // Needs m_layer, so it follows its creation. A takeKeyboard() or setKeyboardInteractive() made
    // while hidden reaches the compositor here.
    applyPlacement();
    applyInputRegion();
    // The first commit carries no picture: the compositor answers with the surface's size.
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void WaylandLayerSurface::destroy()
{
    // A done event arriving later must not reach an object whose surface is gone.
    if (m_frame) {
        wl_callback_destroy(m_frame);
        m_frame = nullptr;
    }
    // The layer role has to be destroyed before the wl_surface that carries it.
    if (m_layer) {
        zwlr_layer_surface_v1_destroy(m_layer);
        m_layer = nullptr;
    }
    if (m_surface) {
        m_connection.detach(m_surface);
        wl_surface_destroy(m_surface);
        m_surface = nullptr;
    }
    // The compositor lets go of a destroyed surface's pictures.
    for (const auto& buffer : m_buffers)
        buffer->busy = false;
    m_configured = false;
    m_mapped = false;
    m_clicked = false;
}

// Unlike destroy() alone, this also forgets the waiting picture and an unanswered takeKeyboard(),
// so the next showing starts without either.
void WaylandLayerSurface::hide()
{
    destroy();
    m_taking = false;
    m_pending = QImage();
    m_connection.flush();
}

// Needs m_layer, and takes effect only when the caller commits m_surface. On a screen with top 0
// and height 1080, a rectangle at y 1040 and 40 high has bottom() 1079, the same as the screen's:
// bottom anchor, margin 0. At y 50 it gets the top anchor and margin 50.
void WaylandLayerSurface::applyPlacement()
{
    // Anchored to the screen's bottom edge when the rectangle reaches it, to its top otherwise, at
    // the rectangle's offsets; no room kept free of other surfaces' reserved areas.
    const bool bottom = m_rect.bottom() >= m_screen.bottom();
    uint32_t anchor = ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT
        | (bottom ? ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM : ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP);
    zwlr_layer_surface_v1_set_anchor(m_layer, anchor);
    // A zero size is a protocol error unless both opposite edges are anchored, hence at least 1.
    zwlr_layer_surface_v1_set_size(m_layer, uint32_t(std::max(1, m_rect.width())), uint32_t(std::max(1, m_rect.height())));
    const int left = m_rect.left() - m_screen.left();
    const int top = bottom ? 0 : m_rect.top() - m_screen.top();
    const int below = bottom ? m_screen.bottom() - m_rect.bottom() : 0;
    zwlr_layer_surface_v1_set_margin(m_layer, top, 0, below, left);
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer, -1);
    // The on-demand mode exists from version 4. While m_taking is set the exclusive mode is used
    // instead, as on demand would wait for a click.
    const bool onDemand = zwlr_layer_surface_v1_get_version(m_layer) >= 4 && !m_taking;
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer, !asksKeyboard() ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE
                                 : (onDemand ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
                                             : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE));
}

void WaylandLayerSurface::applyInputRegion()
{
    // A null region means the whole surface, while a region object with no rectangles means no
    // input at all.
    if (!m_input) {
        wl_surface_set_input_region(m_surface, nullptr);
        return;
    }
    wl_region* region = wl_compositor_create_region(m_connection.compositor());
    for (const QRect& r : *m_input)
        wl_region_add(region, r.x(), r.y(), r.width(), r.height());
    wl_surface_set_input_region(m_surface, region);
    wl_region_destroy(region);
}

// Returns a buffer of exactly this size that the compositor isn't reading, or null. Idle buffers
// of other sizes are erased first; busy ones stay and count towards the limit of three until
// released.
WaylandLayerSurface::Buffer* WaylandLayerSurface::freeBuffer(QSize size)
{
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if ((*it)->size != size && !(*it)->busy)
            it = m_buffers.erase(it);
        else
            ++it;
    }
    for (const auto& buffer : m_buffers)
        if (!buffer->busy && buffer->size == size)
            return buffer.get();
    if (m_buffers.size() >= 3)
        return nullptr;
    auto made = Buffer::make(m_connection.shm(), size);
    if (!made) {
        qCWarning(lcPlatform) << "no shared memory for a surface of" << size;
        return nullptr;
    }
    m_buffers.push_back(std::move(made));
    return m_buffers.back().get();
}

void WaylandLayerSurface::draw()
{
    if (!m_surface || !m_configured || m_pending.isNull())
        return;
    Buffer* buffer = freeBuffer(m_pending.size());
    if (!buffer)
        return; // tried again when a buffer comes back with the next frame
    // ARGB8888 is the premultiplied ARGB32 of a little-endian machine.
    QImage target(static_cast<uchar*>(buffer->data), buffer->size.width(), buffer->size.height(),
                  buffer->size.width() * 4, QImage::Format_ARGB32_Premultiplied);
    // The plain copy needs the same format, full opacity and equal line lengths, since it moves
    // all the rows as one block.
    if (m_pendingOpacity >= 1 && m_pending.format() == QImage::Format_ARGB32_Premultiplied
        && m_pending.bytesPerLine() == target.bytesPerLine()) {
        std::memcpy(buffer->data, m_pending.constBits(), buffer->bytes);
    } else {
        // Converted and faded over nothing, in the one pass that writes the compositor's copy.
        target.fill(Qt::transparent);
        QPainter painter(&target);
        painter.setOpacity(m_pendingOpacity);
        painter.drawImage(0, 0, m_pending);
    }
    // Emptied so that the frame handler calls onFrame instead of drawing the same picture again.
    m_pending = QImage();
    buffer->busy = true;
    wl_surface_attach(m_surface, buffer->buffer, 0, 0);
    wl_surface_damage_buffer(m_surface, 0, 0, buffer->size.width(), buffer->size.height());
    // The frame request belongs to the next commit, so it must come before it. Until it is
    // answered, m_frame holds present() back from drawing.
    m_frame = wl_surface_frame(m_surface);
    wl_callback_add_listener(m_frame, &Listeners::frame, this);
    wl_surface_commit(m_surface);
    m_mapped = true;
    m_connection.flush();
}

bool WaylandLayerSurface::takesPointerAt(QPointF local) const
{
    // The pointer's place is a point inside a pixel: the region's pixels cover [x, x + width).
    const auto covers = [local](const QRect& r) {
        // Compared as fractions, without rounding: a region at x 10 and 5 wide covers 14.6, which
        // would round to 15 and fall outside.
        return local.x() >= r.x() && local.x() < r.x() + r.width() && local.y() >= r.y()
            && local.y() < r.y() + r.height();
    };
    if (!m_input)
        return covers(QRect(QPoint(0, 0), m_rect.size()));
    return std::any_of(m_input->begin(), m_input->end(), covers);
}

QPointF WaylandLayerSurface::keptOnScreen(QPointF local) const
{
    if (m_screen.isEmpty())
        return local;
    // The last place inside the screen is a hair short of its far sides.
    constexpr double kHair = 1.0 / 256;
    // Clamped in desktop coordinates, then turned back. With a screen 1920 wide at 0 and the
    // surface at x 1900, local x 30 is global 1930, kept at just under 1920, so just under 20
    // comes back.
    const QPointF global = QPointF(m_rect.topLeft()) + local;
    const QPointF kept(std::clamp(global.x(), double(m_screen.left()), m_screen.left() + m_screen.width() - kHair),
                       std::clamp(global.y(), double(m_screen.top()), m_screen.top() + m_screen.height() - kHair));
    return kept - QPointF(m_rect.topLeft());
}

bool WaylandLayerSurface::asksKeyboard() const
{
    if (!m_keyboard || !m_layer)
        return false;
    // From version 4 the wish alone is enough, since on demand takes nothing by itself. Older
    // versions know only exclusive, so a click or takeKeyboard() must come first.
    return zwlr_layer_surface_v1_get_version(m_layer) >= 4 || m_clicked || m_taking;
}

void WaylandLayerSurface::takeKeyboard()
{
    if (m_taking)
        return;
    // Remembered even with no surface, for create() to apply. Without m_keyboard it asks for
    // nothing yet.
    m_taking = true;
    if (!m_layer)
        return;
    applyPlacement();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void WaylandLayerSurface::keyboardFocus(bool focused)
{
    qCInfo(lcPlatform).noquote() << "the keyboard" << (focused ? "came to" : "left") << m_nameSpace;
    // Given once, the keyboard stays as on demand: it goes to whatever the user clicks next.
    if (!focused || !m_taking || !m_layer)
        return;
    m_taking = false;
    if (zwlr_layer_surface_v1_get_version(m_layer) < 4) {
        // Hands the request over from m_taking to m_clicked: asksKeyboard() stays true, so there
        // is nothing new to send, and the pointer leaving ends it.
        m_clicked = true;
        return;
    }
    applyPlacement();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void WaylandLayerSurface::pointerEvent(WaylandPointerEvent::Kind kind)
{
    using K = WaylandPointerEvent::Kind;
    if (!m_layer || zwlr_layer_surface_v1_get_version(m_layer) >= 4)
        return;
    // A press sets it, leaving clears it, and other events keep it, so mere motion ends at the
    // next test without a commit.
    const bool clicked = kind == K::ButtonPressed ? true : kind == K::Left ? false : m_clicked;
    if (clicked == m_clicked)
        return;
    m_clicked = clicked;
    if (!m_keyboard)
        return;
    applyPlacement();
    wl_surface_commit(m_surface);
    m_connection.flush();
}

} // namespace zarn
