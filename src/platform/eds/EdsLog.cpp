/*
 * Defines the log category that the EDS code shares.
 */
#include "platform/eds/EdsSources.h"

namespace zarn::eds {

// Debug and info stay off unless a logging rule enables them.
Q_LOGGING_CATEGORY(lcEds, "zarn.platform", QtWarningMsg)

} // namespace zarn::eds
