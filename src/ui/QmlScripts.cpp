/*
 * Puts an interpreter default into the process environment unless either variable exists, even
 * empty.
 */
#include "ui/QmlScripts.h"

#include <QByteArray>

namespace zarn {

void runScriptsInterpreted()
{
    if (qEnvironmentVariableIsSet("QV4_FORCE_INTERPRETER") || qEnvironmentVariableIsSet("QV4_JIT_CALL_THRESHOLD"))
        return;
    qputenv("QV4_FORCE_INTERPRETER", "1");
}

} // namespace zarn
