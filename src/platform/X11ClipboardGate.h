#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

struct xcb_connection_t;

namespace zarn {

class X11PasteboardReader;
struct PasteboardContent;

// Keeps Qt's own clipboard from asking another application's CLIPBOARD on the main thread, where
// an owner that never answers, or answers its types but never its text, holds up the panel five
// seconds at each question. Qt hears each new owner through XFixes and tells its clipboard's
// listeners at once; every text field then asks the owner for its targets. The gate holds each such
// notice back, has the owner probed off the main thread, and hands the notice on to Qt once the
// owner answered; an owner that did not is probed again, less and less often, for as long as it
// holds the selection. While another application owns the CLIPBOARD, a paste key in a text field
// of this process never reaches Qt's paste: the gate reads the text off the main thread and puts it
// in the field when it comes, or says why nothing came (`pasteDropped`). Changes made by this
// process pass at once. One gate serves the whole process. Main thread.
class X11ClipboardGate final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The first wait before a silent owner is asked again, doubled at each silence up to the last.
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 30000;
    // The most UTF-16 units a paste reads: a field that says its longest reads up to 64 times that, so that a long text can be cut where the field ends rather than refused.
    static constexpr qsizetype kPasteUnits = 4'000'000;

    // The process's gate over Qt's X connection, made with the first call; none when Qt's platform
    // is not X11 or the X server has no XFixes (Qt then hears no other owner either).
    static std::shared_ptr<X11ClipboardGate> shared();
    ~X11ClipboardGate() override;

    // The last owner did not answer its last probe.
    bool isOwnerSilent() const { return m_silent; }
    // A notice is held back while its owner is probed or silent.
    bool isHolding() const { return !m_held.isEmpty(); }

signals:
    // Another application took the CLIPBOARD, or its owner went away: at once, whether or not the
    // notice is held back from Qt.
    void ownerChanged();
    // A probe came back (a paste's read counts as one).
    void ownerAnswered(bool answered);
    // A paste into a field put nothing in, and why, in the user's words.
    void pasteDropped(const QString& why);

private:
    X11ClipboardGate(xcb_connection_t* connection, quint8 notifyType, quint32 clipboardAtom);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks the owner for its targets.
    void probe();
    void probed(quint64 generation, bool answered);
    // A paste key in `field`: its text read off the main thread.
    void paste(QObject* field);
    void pasted(const QPointer<QObject>& field, const PasteboardContent& content);

    xcb_connection_t* m_connection;
    // The XFixes selection-notify event's code on this connection, and the CLIPBOARD atom.
    quint8 m_notifyType;
    quint32 m_clipboardAtom;
    // Asks the owners, off the main thread.
    std::unique_ptr<X11PasteboardReader> m_prober;
    // The notice held back, as the X server sent it; empty when none is.
    QByteArray m_held;
    // Counts the notices: a probe's answer counts only for the latest owner.
    quint64 m_generation = 0;
    bool m_silent = false;
    // The next probe of a silent owner, and the wait before the one after.
    QTimer m_retry;
    int m_retryMs = kFirstRetryMs;
};

} // namespace zarn
