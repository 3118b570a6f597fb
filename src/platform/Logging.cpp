/*
 * Defines the log categories the program's parts write to; each starts at warning level, so info
 * and debug messages stay silent until logging rules enable them.
 */
#include "platform/Logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "zarn.platform", QtWarningMsg)
Q_LOGGING_CATEGORY(lcServices, "zarn.services", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "zarn.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "zarn.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPanel, "zarn.panel", QtWarningMsg)
Q_LOGGING_CATEGORY(lcHome, "zarn.home", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNotch, "zarn.notch", QtWarningMsg)
Q_LOGGING_CATEGORY(lcModules, "zarn.modules", QtWarningMsg)
