#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

struct xcb_connection_t;

namespace zarn {

class X11PasteboardReader;

// Keeps Qt's own clipboard from asking another application's CLIPBOARD on the main thread before
// that application is known to answer. Qt hears each new owner through XFixes and tells its
// clipboard's listeners at once; every text field then asks the owner for its targets, waiting up
// to five seconds each when the owner never answers (two fields on a page froze the panel for ten).
// The gate holds each such notice back, has the owner probed off the main thread, and hands the
// notice on to Qt once the owner answered. While the owner is silent, Qt's clipboard keeps what it
// knew before, and a paste key in a field is dropped instead of waiting on the owner. Changes
// made by this process pass at once. One gate serves the whole process. Main thread.
class X11ClipboardGate final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The process's gate over Qt's X connection, made with the first call; none when Qt's platform
    // is not X11 or the X server has no XFixes (Qt then hears no other owner either).
    static std::shared_ptr<X11ClipboardGate> shared();
    ~X11ClipboardGate() override;

    // The last owner did not answer its probe.
    bool isOwnerSilent() const { return m_silent; }
    // A notice is held back while its owner is probed or silent.
    bool isHolding() const { return !m_held.isEmpty(); }

signals:
    // Another application took the CLIPBOARD, or its owner went away: at once, whether or not the
    // notice is held back from Qt.
    void ownerChanged();
    // A probe came back.
    void ownerAnswered(bool answered);

private:
    X11ClipboardGate(xcb_connection_t* connection, quint8 notifyType, quint32 clipboardAtom);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void probed(quint64 generation, bool answered);

    xcb_connection_t* m_connection;
    // The XFixes selection-notify event's code on this connection, and the CLIPBOARD atom.
    quint8 m_notifyType;
    quint32 m_clipboardAtom;
    // Asks the owners, off the main thread.
    std::unique_ptr<X11PasteboardReader> m_prober;
    // The notice held back, as the X server sent it; empty when none is.
    QByteArray m_held;
    // Counts the notices held: a probe's answer counts only for the latest.
    quint64 m_generation = 0;
    bool m_silent = false;
};

} // namespace zarn
