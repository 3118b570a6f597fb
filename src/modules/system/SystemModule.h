#pragma once

#include "modules/system/SystemController.h"
#include "platform/Clock.h"
#include "registry/ZarnModule.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

class QuickActionCenter;

// The quick settings in the dock: a glyph, and a page of eight tiles (dark mode, Wi-Fi, mute, lock,
// desktop, trash, then the volume and the battery with the uptime). The system is read only while
// the page is on screen in the revealed panel.
class SystemModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The controller the page reads and drives.
    Q_PROPERTY(zarn::SystemController* controller READ controllerObject CONSTANT)
public:
    static constexpr int kTileRows = 2;
    static constexpr double kTileHeight = 44;

    explicit SystemModule(std::unique_ptr<SystemController> controller, QObject* parent = nullptr);
    ~SystemModule() override;

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;

    SystemController& controller() const { return *m_controller; }
    SystemController* controllerObject() const { return m_controller.get(); }

    // Where "Corbeille vidée", a failed command and a missing service are announced; none
    // announces nothing.
    QPointer<QuickActionCenter> quickActions;

    // The page's height: two rows of tiles, the space between them and above the bottom row, the
    // bottom row and the page's padding.
    static constexpr double preferredHeight() { return kTileRows * kTileHeight + (kTileRows - 1) * 8.0 + 8 + 36 + 24; }

    Q_INVOKABLE void announce(const QString& text);

private:
    std::unique_ptr<SystemController> m_controller;
};

// The quick settings' texts and view arithmetic, for the tiles.
class QuickSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString formatTrashSize(qint64 bytes) { return SystemBridge::formatTrashSize(bytes); }
    Q_INVOKABLE static QString formatUptime(double seconds) { return SystemBridge::formatUptime(seconds); }
    // The battery's symbol: charging shows the bolt; otherwise by the level's band.
    Q_INVOKABLE static QString batterySymbol(qint64 percent, bool isCharging);
    // The slider's fraction as a level: clamped to 0…1, times 100, halves away from zero.
    Q_INVOKABLE static qint64 levelOfFraction(double fraction);
    // Where a pointer at x of a slider w wide puts it, 0 to 1.
    Q_INVOKABLE static double sliderFraction(double x, double width);
};

// The trash tile's two-step confirmation: a press arms it, a second press within 3 s disarms it
// and says to empty; 3 s after the last arming it disarms on its own. The wait runs on the views'
// clock.
class TrashArming : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isArmed READ isArmed NOTIFY isArmedChanged)
public:
    static constexpr Duration kArmedTime = 3s;

    explicit TrashArming(QObject* parent = nullptr);
    TrashArming(Clock& clock, QObject* parent = nullptr);

    bool isArmed() const { return m_armed; }
    // True when this press confirms (the trash is to be emptied).
    Q_INVOKABLE bool press();

signals:
    void isArmedChanged();

private:
    void setArmed(bool armed);

    Clock* m_clock;
    bool m_armed = false;
    Scheduled m_disarm;
};

} // namespace zarn
