/*
 * Describes the focus page to the application and gives its controls touch and sound feedback. The
 * descriptor is built once in the constructor, and the view methods point to QML files in the
 * application's resources. The timer is only borrowed, so it must outlive the module, and
 * toggleMute() changes the settings through it.
 */
#include "modules/focus/FocusModule.h"

#include "modules/focus/FocusTimer.h"
#include "platform/HapticFeedback.h"
#include "platform/SoundPlayer.h"

#include <QCoreApplication>

namespace zarn {

FocusModule::FocusModule(FocusTimer& timer, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("focus"),
          .title = QCoreApplication::translate("Modules", "Focus"),
          .subtitle = QCoreApplication::translate("Modules", "Sessions de concentration et pauses"),
          .symbolName = QStringLiteral("timer"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Dock,
          .tile = TileSize::Small,
          .preferredHeight = 154,
          .isDefaultOnHome = true,
      },
      m_timer(timer)
{
}

QUrl FocusModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Focus/FocusCard.qml"));
}

QUrl FocusModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Focus/FocusPage.qml"));
}

QUrl FocusModule::headerAccessory() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Focus/FocusTodayView.qml"));
}

HapticFeedback& FocusModule::haptic() const
{
    return haptics ? *haptics : SilentHapticFeedback::shared();
}

void FocusModule::tap() const
{
    haptic().perform(HapticFeedback::Pattern::Alignment);
}

void FocusModule::levelTick() const
{
    haptic().perform(HapticFeedback::Pattern::LevelChange);
}

void FocusModule::toggleMute()
{
    tap();
    // Works on a copy, because updateSettings() compares the new values with the current ones to
    // decide whether to notify and save.
    FocusTimer::Settings settings = m_timer.settings();
    settings.isMuted = !settings.isMuted;
    m_timer.updateSettings(settings);
    // Plays the same sound that ends an unmuted focus session, as a preview.
    if (!m_timer.settings().isMuted)
        (sounds ? *sounds : static_cast<SoundPlayer&>(CanberraSoundPlayer::shared())).play(QStringLiteral("Glass"));
}

} // namespace zarn
