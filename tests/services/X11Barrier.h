#pragma once

#include "platform/X11Connection.h"

#include <QProcess>
#include <QStringList>

#include <cstdlib>

namespace zarn::test {

// Runs xdotool with args and waits for it to exit. False when it is missing or failed.
inline bool xdotool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Makes sure every event the server generated before this call has reached connection and been
// handed to its subscribers: one round trip, then a dispatch. Input that xdotool sent before it
// exited is then either delivered or was never meant for this client.
inline void settle(X11Connection& connection)
{
    xcb_connection_t* c = connection.get();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    connection.dispatchPending();
}

} // namespace zarn::test
