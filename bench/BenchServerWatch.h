#pragma once

// The X server seen from outside, for the benchmarks that watch it: XTest moves the pointer as a mouse does, DAMAGE on every top-level
// window stamps each drawing the server receives, so frames are counted where they land.
#include <QElapsedTimer>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace zarn::bench {

class ServerWatch {
public:
    std::vector<qint64> drawings; // when each drawing reached the server
    std::set<xcb_window_t> mapped;

    explicit ServerWatch(const QElapsedTimer& clock) : m_clock(clock)
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present)
            return;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_ok = true;
    }
    ~ServerWatch() { xcb_disconnect(m_c); }
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    bool isValid() const { return m_ok; }
    int width() const { return m_screen->width_in_pixels; }
    int height() const { return m_screen->height_in_pixels; }

    // Only relative moves, as a mouse makes: an absolute move of the test extension hands raw
    // input the place itself as its values, which no mouse does.
    void moveTo(int x, int y)
    {
        xcb_query_pointer_reply_t* pointer =
            xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_screen->root), nullptr);
        if (!pointer)
            return;
        moveBy(x - pointer->root_x, y - pointer->root_y);
        free(pointer);
    }
    void moveBy(int dx, int dy)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, int16_t(dx), int16_t(dy), 0);
        xcb_flush(m_c);
    }

    // Takes the server's pending events: new windows get a damage watch, drawings are stamped.
    void poll()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(m_c);
                xcb_damage_create(m_c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_c);
            } else if (type == XCB_MAP_NOTIFY) {
                mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            } else if (type == XCB_UNMAP_NOTIFY) {
                mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
            } else if (type == XCB_DESTROY_NOTIFY) {
                mapped.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            } else if (type == m_damageEvent) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                xcb_damage_subtract(m_c, notify->damage, XCB_NONE, XCB_NONE);
                xcb_flush(m_c);
                drawings.push_back(m_clock.nsecsElapsed());
            }
            free(event);
        }
    }

    // Drawings closer together than this belong to one frame.
    static constexpr qint64 kFrameGap = 4'000'000;

    int framesBetween(qint64 from, qint64 to) const
    {
        int frames = 0;
        qint64 last = -kFrameGap * 2;
        for (qint64 at : drawings) {
            if (at < from || at > to)
                continue;
            if (at - last > kFrameGap)
                ++frames;
            last = at;
        }
        return frames;
    }

private:
    const QElapsedTimer& m_clock;
    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    uint8_t m_damageEvent = 0;
    bool m_ok = false;
};

} // namespace zarn::bench
