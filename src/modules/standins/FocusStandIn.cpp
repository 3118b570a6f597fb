/*
 * Provides a timer that reports only the idle state, and the placeholder module that refers to it.
 */
#include "modules/standins/FocusStandIn.h"

namespace zarn::standins {

FocusTimer::FocusTimer(Defaults&, Clock&, QObject* parent) : QObject(parent) {}

void FocusTimer::publishProgress()
{
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (onProgress)
        onProgress(std::nullopt);
}

// Keeps a reference, so the timer must outlive the module.
FocusModule::FocusModule(FocusTimer& timer, QObject* parent)
    : PlaceholderModule(describe(QStringLiteral("focus"), QT_TRANSLATE_NOOP("Modules", "Focus"),
                                 QT_TRANSLATE_NOOP("Modules", "Sessions de concentration et pauses"),
                                 QStringLiteral("timer"), ModulePlacement::Dock, TileSize::Small, 154, true),
                        parent),
      m_timer(timer)
{
}

} // namespace zarn::standins
