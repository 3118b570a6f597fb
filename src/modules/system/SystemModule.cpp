/*
 * Puts the quick settings in the dock and supplies the small calculations their tiles need. The
 * module owns the controller and passes each failure it signals on to the announcer. Pointer
 * positions become a fraction, then a whole level. The trash confirmation is a two-state switch
 * whose timed wait and second press both end in the same setter.
 */
#include "modules/system/SystemModule.h"

#include "panel/QuickActionCenter.h"
#include "ui/ViewEnvironment.h"

#include <QCoreApplication>

#include <cmath>

namespace zarn {

SystemModule::SystemModule(std::unique_ptr<SystemController> controller, QObject* parent)
    : ZarnModule(parent), m_controller(std::move(controller))
{
    // A lock or a desktop the system did not give is said, whether or not the page is still shown.
    connect(m_controller.get(), &SystemController::failed, this, &SystemModule::announce);
}

SystemModule::~SystemModule() = default;

ModuleDescriptor SystemModule::descriptor() const
{
    return {
        .id = QStringLiteral("system"),
        .title = QCoreApplication::translate("Modules", "Système"),
        .subtitle = QCoreApplication::translate("Modules", "Réglages rapides"),
        .symbolName = QStringLiteral("switch.2"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Dock,
        .tile = TileSize::Small,
        .preferredHeight = preferredHeight(),
        .isDefaultOnHome = true,
    };
}

QUrl SystemModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/System/SystemGlyph.qml")); }

QUrl SystemModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/System/SystemView.qml")); }

void SystemModule::announce(const QString& text)
{
    // The pointer is empty when no announcer was set or it has been destroyed; the text is then
    // dropped, not queued.
    if (quickActions)
        quickActions->announce(text);
}

QString QuickSettings::batterySymbol(qint64 percent, bool isCharging)
{
    if (isCharging)
        return QStringLiteral("battery.100percent.bolt");
    // Each bound belongs to the band above it: 34 gives the 25 symbol, 35 the 50 one.
    if (percent < 10)
        return QStringLiteral("battery.0percent");
    if (percent < 35)
        return QStringLiteral("battery.25percent");
    if (percent < 60)
        return QStringLiteral("battery.50percent");
    if (percent < 85)
        return QStringLiteral("battery.75percent");
    return QStringLiteral("battery.100percent");
}

qint64 QuickSettings::levelOfFraction(double fraction)
{
    // Clamping lets NaN through, and converting NaN to an integer is undefined. Infinity also
    // gives 0 here, not 100.
    if (!std::isfinite(fraction))
        return 0;
    return qint64(std::round(std::clamp(fraction, 0.0, 1.0) * 100.0));
}

double QuickSettings::sliderFraction(double x, double width)
{
    if (!std::isfinite(x))
        return 0;
    // A width below 1 counts as 1, so a slider not yet laid out causes no division by zero. With x
    // 50 and width 200 the result is 0.25; x -5 gives 0.
    return std::clamp(x / std::max(width, 1.0), 0.0, 1.0);
}

TrashArming::TrashArming(QObject* parent) : TrashArming(*ViewEnvironment::instance().clock(), parent) {}

TrashArming::TrashArming(Clock& clock, QObject* parent) : QObject(parent), m_clock(&clock) {}

void TrashArming::setArmed(bool armed)
{
    if (armed == m_armed)
        return;
    m_armed = armed;
    emit isArmedChanged();
}

bool TrashArming::press()
{
    if (m_armed) {
        // Without this, the wait of a confirmed arming could cut a later one short: armed at 0 s,
        // confirmed at 1 s and armed again at 2 s, it would disarm at 3 s instead of 5 s.
        m_disarm.cancel();
        setArmed(false);
        return true;
    }
    setArmed(true);
    m_disarm = m_clock->schedule(kArmedTime, [this] { setArmed(false); });
    return false;
}

} // namespace zarn
