#include "platform/X11ClipboardGate.h"

#include "platform/Logging.h"
#include "platform/X11PasteboardReader.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <utility>

namespace zarn {

std::shared_ptr<X11ClipboardGate> X11ClipboardGate::shared()
{
    // Qt's event filters stop at the first that takes an event: two gates would each see only part.
    static std::weak_ptr<X11ClipboardGate> made;
    if (auto gate = made.lock())
        return gate;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return nullptr;
    xcb_intern_atom_reply_t* clipboard =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr);
    if (!clipboard)
        return nullptr;
    const xcb_atom_t atom = clipboard->atom;
    std::free(clipboard);
    std::shared_ptr<X11ClipboardGate> gate(
        new X11ClipboardGate(connection, quint8(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY), atom));
    made = gate;
    return gate;
}

X11ClipboardGate::X11ClipboardGate(xcb_connection_t* connection, quint8 notifyType, quint32 clipboardAtom)
    : m_connection(connection), m_notifyType(notifyType), m_clipboardAtom(clipboardAtom),
      m_prober(std::make_unique<X11PasteboardReader>())
{
    qGuiApp->installNativeEventFilter(this);
    qGuiApp->installEventFilter(this);
}

X11ClipboardGate::~X11ClipboardGate()
{
    // The prober's thread ends before the object its answers are posted to goes.
    m_prober.reset();
    if (qGuiApp) {
        qGuiApp->removeNativeEventFilter(this);
        qGuiApp->removeEventFilter(this);
    }
}

bool X11ClipboardGate::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != m_notifyType)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_clipboardAtom)
        return false;
    // A notice this gate handed on comes back sent rather than generated: Qt takes it now.
    if (event->response_type & 0x80)
        return false;
    // Qt listens on the window it owns the selections with: its own copies pass, as does the news
    // of an owner gone, which leaves nothing to ask. Either ends what was held back.
    const bool own = notify->owner == notify->window;
    if (own || notify->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER || notify->owner == XCB_NONE) {
        m_held.clear();
        m_silent = false;
        ++m_generation;
        if (!own)
            emit ownerChanged();
        return false;
    }
    emit ownerChanged();
    m_held = QByteArray(static_cast<const char*>(message), 32);
    m_silent = false;
    const quint64 generation = ++m_generation;
    // Asking for the targets alone is enough to know whether the owner answers.
    m_prober->read(0, {}, [this, generation](const PasteboardContent& content) {
        QMetaObject::invokeMethod(
            this, [this, generation, answered = !content.types.isEmpty()] { probed(generation, answered); },
            Qt::QueuedConnection);
    });
    return true;
}

void X11ClipboardGate::probed(quint64 generation, bool answered)
{
    // A newer owner's notice is held now: its own probe decides.
    if (generation != m_generation || m_held.isEmpty())
        return;
    emit ownerAnswered(answered);
    if (!answered) {
        qCInfo(lcPlatform) << "clipboard: the new owner does not answer; the text fields are not told of it";
        m_silent = true;
        return;
    }
    m_silent = false;
    // Sent to the window it was addressed to, with no event mask, the notice reaches the client that
    // made that window: Qt, on its own connection.
    const QByteArray notice = std::exchange(m_held, {});
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(notice.constData());
    xcb_send_event(m_connection, 0, notify->window, XCB_EVENT_MASK_NO_EVENT, notice.constData());
    xcb_flush(m_connection);
}

bool X11ClipboardGate::eventFilter(QObject* watched, QEvent* event)
{
    // A paste would ask the silent owner on the main thread and wait five seconds for nothing.
    if (m_silent && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        qCInfo(lcPlatform) << "clipboard: a paste was dropped, the owner does not answer";
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zarn
