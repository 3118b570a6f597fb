#include "platform/X11ClipboardGate.h"

#include "platform/Logging.h"
#include "platform/X11PasteboardReader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zarn {

namespace {

// An editable text field of this process: it takes input and is not read-only.
bool isEditableField(QObject* object)
{
    if (object->isWindowType())
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImReadOnly);
    QCoreApplication::sendEvent(object, &query);
    return query.value(Qt::ImEnabled).toBool() && !query.value(Qt::ImReadOnly).toBool();
}

QString gateText(const char* text) { return QCoreApplication::translate("Pasteboard", text); }

} // namespace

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
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &X11ClipboardGate::probe);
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
        m_retry.stop();
        ++m_generation;
        if (!own)
            emit ownerChanged();
        return false;
    }
    emit ownerChanged();
    m_held = QByteArray(static_cast<const char*>(message), 32);
    m_silent = false;
    m_retry.stop();
    m_retryMs = kFirstRetryMs;
    ++m_generation;
    probe();
    return true;
}

void X11ClipboardGate::probe()
{
    // Asking for the targets alone is enough to know whether the owner answers.
    m_prober->read(0, {}, [this, generation = m_generation](const PasteboardContent& content) {
        QMetaObject::invokeMethod(
            this, [this, generation, answered = !content.unanswered] { probed(generation, answered); },
            Qt::QueuedConnection);
    });
}

void X11ClipboardGate::probed(quint64 generation, bool answered)
{
    // A newer owner's notice is held now, or none is: its own probe decides.
    if (generation != m_generation || m_held.isEmpty())
        return;
    emit ownerAnswered(answered);
    if (!answered) {
        // Slow once is not silent for good: a busy owner, or a loaded machine, answers later.
        if (!m_silent)
            qCInfo(lcPlatform) << "clipboard: the new owner does not answer; the text fields are not told of it yet";
        m_silent = true;
        if (!m_retry.isActive()) {
            m_retry.start(m_retryMs);
            m_retryMs = std::min(2 * m_retryMs, kLastRetryMs);
        }
        return;
    }
    m_silent = false;
    m_retry.stop();
    // Sent to the window it was addressed to, with no event mask, the notice reaches the client that
    // made that window: Qt, on its own connection.
    const QByteArray notice = std::exchange(m_held, {});
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(notice.constData());
    xcb_send_event(m_connection, 0, notify->window, XCB_EVENT_MASK_NO_EVENT, notice.constData());
    xcb_flush(m_connection);
}

bool X11ClipboardGate::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's paste would ask another application on the main thread and wait up to five seconds for
    // its answer; what this process copied itself is at hand.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)
        && !QGuiApplication::clipboard()->ownsClipboard() && isEditableField(watched)) {
        paste(watched);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void X11ClipboardGate::paste(QObject* field)
{
    const int longest = field->property("maximumLength").toInt();
    const qsizetype units = longest > 0 ? std::min<qsizetype>(64 * qsizetype(longest), kPasteUnits) : kPasteUnits;
    m_prober->read(units, {},
                   [this, field = QPointer<QObject>(field), generation = m_generation](const PasteboardContent& content) {
                       QMetaObject::invokeMethod(
                           this,
                           [this, field, generation, content] {
                               // Read after another owner took the selection, it is not what the
                               // user pasted: a paste queued behind a silent owner's probes put the
                               // next copy in, a second time with its own paste.
                               if (generation != m_generation)
                                   return;
                               probed(generation, !content.unanswered);
                               pasted(field, content);
                           },
                           Qt::QueuedConnection);
                   });
}

void X11ClipboardGate::pasted(const QPointer<QObject>& field, const PasteboardContent& content)
{
    if (content.unanswered) {
        qCInfo(lcPlatform) << "clipboard: a paste found the owner silent";
        emit pasteDropped(gateText(QT_TRANSLATE_NOOP("Pasteboard", "Rien n'a été collé : l'application qui a copié ne répond pas")));
        return;
    }
    // Nothing on offer, or no text (a picture, files): nothing to put in, as in any field.
    if (!content.text && !content.tooLong)
        return;
    // The field went, or the user moved on while the text came: it is not put where they no longer are.
    if (!field || QGuiApplication::focusObject() != field)
        return;
    // A field that cuts what is too long itself, and says so, takes the text as it is.
    if (field->metaObject()->indexOfMethod("pasteText(QVariant,QVariant)") >= 0) {
        QMetaObject::invokeMethod(field, "pasteText", Q_ARG(QVariant, content.text.value_or(QString())),
                                  Q_ARG(QVariant, content.tooLong));
        return;
    }
    if (!content.text) {
        emit pasteDropped(gateText(QT_TRANSLATE_NOOP("Pasteboard", "Rien n'a été collé : le texte copié est trop long")));
        return;
    }
    // Put in as typed text is: over the selection, at the cursor, within the field's longest.
    QInputMethodEvent commit;
    commit.setCommitString(*content.text);
    QCoreApplication::sendEvent(field, &commit);
}

} // namespace zarn
