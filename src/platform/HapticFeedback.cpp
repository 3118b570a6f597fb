/*
 * Gives the silent feedback its French explanation and its single instance, which is built on the
 * first call to shared().
 */
#include "platform/HapticFeedback.h"

#include <QCoreApplication>

namespace zarn {

QString SilentHapticFeedback::unavailableReason() const
{
    return QCoreApplication::translate("HapticFeedback", "Cet ordinateur ne donne pas de retour haptique.");
}

SilentHapticFeedback& SilentHapticFeedback::shared()
{
    static SilentHapticFeedback instance;
    return instance;
}

} // namespace zarn
