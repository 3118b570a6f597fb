#pragma once

// The main() of a test whose application runs in the test's own process in a Wayland session.
#include "services/InputAccessProbe.h"
#include "support/HeadlessSway.h"
#include "support/PrivateSession.h"

#include <QDebug>
#include <QGuiApplication>

#include <functional>

namespace zarn::test {

// The compositor and a private bus come first, since Qt's platform and the desktop's facilities
// connect to them as they start, then the test's application on Qt's Wayland platform; `run` runs
// the tests with them. A session that could not be made fails the run. The application asks a copy
// of its own program, here this test's, how the desktop's input reaches it: that copy answers as the
// application's program does, before any session is made (it started a compositor that nothing
// ended, then failed on the unknown option).
inline int runInWaylandSession(int argc, char** argv, const std::function<int(HeadlessSway&, PrivateSession&)>& run)
{
    probeInputAccess(argc, argv);
    HeadlessSway sway;
    if (!sway.isValid()) {
        qCritical().noquote() << sway.errorString();
        return 1;
    }
    PrivateSession session;
    if (!session.isValid()) {
        qCritical().noquote() << session.errorString();
        return 1;
    }
    session.exportAddress();
    const QProcessEnvironment environment = sway.clientEnvironment();
    qunsetenv("DISPLAY");
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toUtf8());
    QGuiApplication application(argc, argv);
    return run(sway, session);
}

} // namespace zarn::test
