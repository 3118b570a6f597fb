#pragma once

#include "support/PrivateDisplay.h"
#include "support/PrivateSession.h"

#include <QDebug>
#include <QTest>

#include <optional>

namespace zarn::test {

// What a test keeps to itself.
struct Apart {
    bool display = false;
    bool bus = false;
};

// Runs a test class on an X server and/or a session bus of its own, started before the application
// connects to either: for a test that plays a desktop role (a tray, a watcher) that every client
// there would meet, and whose clients would answer in its place.
template<typename Application, typename Test>
int runApart(int argc, char** argv, Apart apart)
{
    std::optional<PrivateDisplay> display;
    if (apart.display) {
        display.emplace();
        if (!display->isValid()) {
            qCritical().noquote() << display->errorString();
            return 1;
        }
        display->exportDisplay();
    }
    std::optional<PrivateSession> session;
    if (apart.bus) {
        session.emplace();
        if (!session->isValid()) {
            qCritical().noquote() << session->errorString();
            return 1;
        }
        session->exportAddress();
    }
    Application application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zarn::test
