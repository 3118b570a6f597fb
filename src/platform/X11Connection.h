#pragma once

#include <QByteArray>
#include <QObject>

#include <xcb/xcb.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace zarn {

// A connection of our own to the X server, read on the main thread. Platform layers that grab
// keys, select raw input or watch selections share it; each subscribes to the events it wants.
// Qt's own connection is left alone, so these layers also work when Qt renders offscreen.
class X11Connection : public QObject {
    Q_OBJECT
public:
    // Connects to $DISPLAY (or displayName). isValid() tells whether it worked.
    explicit X11Connection(const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~X11Connection() override;

    bool isValid() const { return m_connection != nullptr; }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    xcb_screen_t* screen() const { return m_screen; }
    // The display it was made for, as given; empty for $DISPLAY.
    QByteArray displayName() const { return m_displayName; }

    // The major opcode of an extension (for XGE events), or 0 when the server lacks it.
    uint8_t extensionOpcode(xcb_extension_t* extension) const;
    // The first event code of an extension (for its core-style events), or 0 when absent.
    uint8_t extensionFirstEvent(xcb_extension_t* extension) const;

    using Handler = std::function<void(const xcb_generic_event_t*)>;
    // Calls handler for every event read from the server until unsubscribed.
    int subscribe(Handler handler);
    void unsubscribe(int id);

    // Sends pending requests and dispatches whatever has arrived.
    void flush();
    void dispatchPending();
    // Whether more events have arrived than were handed out: while a subscriber handles one, the
    // reader is behind the server. Reads what the socket holds without waiting; the events read
    // are handed out in their turn.
    bool moreEventsQueued();

private:
    QByteArray m_displayName;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_screen_t* m_screen = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    std::map<int, Handler> m_handlers;
    int m_nextId = 1;
    std::deque<xcb_generic_event_t*> m_ahead;

    xcb_generic_event_t* takeEvent();
    // Events read along with an answer, or looked ahead at, outside dispatching: the socket they
    // came on is drained, so its notifier stays silent until more traffic comes. They are handed
    // out before the thread waits again.
    void dispatchQueued();
};

} // namespace zarn
