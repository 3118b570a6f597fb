#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The arrange bar's warning that there is no free slot: shown at once by `showNeedsRoom`, gone
// 2.6 s after the last such call, or at once by `reset` (the bar leaving the screen). One pending
// reset at a time; a cancelled one never writes.
class ArrangeHint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The bar shows the warning instead of the usual hint.
    Q_PROPERTY(bool needsRoom READ needsRoom NOTIFY needsRoomChanged)
public:
    static constexpr Duration kHold = 2600ms;

    explicit ArrangeHint(QObject* parent = nullptr);
    ArrangeHint(Clock& clock, QObject* parent = nullptr);

    bool needsRoom() const { return m_needsRoom; }
    Q_INVOKABLE void showNeedsRoom();
    Q_INVOKABLE void reset();

signals:
    void needsRoomChanged();

private:
    void setNeedsRoom(bool value);

    Clock* m_clock;
    bool m_needsRoom = false;
    Scheduled m_reset;
};

} // namespace zarn
