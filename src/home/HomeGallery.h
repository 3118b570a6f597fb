#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The widget gallery's state: the card slot it is open on, or none while closed. The home view
// owns one for as long as it lives and hands it to the grid and the gallery layer. Main thread only.
class HomeGallery : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The index of the card slot the gallery is open on; -1 while closed.
    Q_PROPERTY(int slot READ slot WRITE setSlot NOTIFY slotChanged)
    // Whether the gallery is open on a slot.
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY slotChanged)
public:
    using QObject::QObject;

    int slot() const { return m_slot; }
    // Any negative index closes the gallery.
    void setSlot(int slot);
    bool isOpen() const { return m_slot >= 0; }
    Q_INVOKABLE void close() { setSlot(-1); }

signals:
    void slotChanged();

private:
    int m_slot = -1;
};

} // namespace zarn
