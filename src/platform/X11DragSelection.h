#pragma once

#include "platform/DragPasteboard.h"

#include <QObject>

#include <xcb/xcb.h>

#include <optional>

namespace zarn {

class X11Connection;

// The drag pasteboard of X11: every drag source takes ownership of the "XdndSelection" selection
// when its drag begins, so the count of ownership changes (seen through XFixes) is the change
// count. Whether the drag offers files comes from the source's answer to a request for
// "text/uri-list", made once per drag: a list naming a "file:" URI offers files. A source that
// publishes an "XdndTypeList" without that type offers none; one that lists it is asked only when
// the answer is first wanted, since browsers list it for dragged links and images too.
class X11DragSelection final : public QObject, public DragPasteboard {
    Q_OBJECT
public:
    explicit X11DragSelection(X11Connection& connection, QObject* parent = nullptr);
    ~X11DragSelection() override;

    // Whether the server offers XFixes; without it the change count never moves.
    bool isAvailable() const { return m_window != XCB_NONE; }

    qint64 changeCount() const override { return m_changeCount; }
    std::optional<bool> offersFiles() const override;

signals:
    // A new drag took the selection, or its targets became known.
    void changed();

private:
    void handle(const xcb_generic_event_t* event);
    xcb_atom_t atom(const char* name) const;
    void readTargets(xcb_window_t owner);
    void takeTargets(const xcb_atom_t* atoms, int count);
    void requestUriList(xcb_timestamp_t time) const;
    bool listsFiles();

    X11Connection& m_connection;
    int m_subscription = 0;
    xcb_window_t m_window = XCB_NONE;
    uint8_t m_fixesEvent = 0;
    xcb_atom_t m_selection = XCB_NONE, m_typeList = XCB_NONE, m_uriList = XCB_NONE,
               m_property = XCB_NONE;
    qint64 m_changeCount = 0;
    // When the current drag's source took the selection, as the server stamped it.
    xcb_timestamp_t m_selectionTime = XCB_CURRENT_TIME;
    std::optional<bool> m_offersFiles;
    // The current drag's type list names "text/uri-list", and whether the list was asked for.
    bool m_listsUris = false;
    mutable bool m_uriListRequested = false;
    // The time the pending request for the URI list was stamped with.
    mutable xcb_timestamp_t m_requestTime = XCB_CURRENT_TIME;
};

} // namespace zarn
