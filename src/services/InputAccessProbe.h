#pragma once

#include "platform/InputAccess.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zarn {

inline constexpr char kInputAccessFlag[] = "--phare-acces";

// How long the application waits for its probe child. The child is the whole application, whose
// dynamic linking alone takes seconds on a loaded machine (longer under the sanitizers); the wait
// blocks nothing, so it only has to end a child that hangs.
inline constexpr std::chrono::milliseconds kInputProbePatience{30'000};

// Probe mode: when an argument is exactly "--phare-acces", writes the access word to standard
// output with no newline and ends the process with status 0. Otherwise returns. Runs before the
// application object exists.
void probeInputAccess(int argc, char** argv);

// The child's answer: the word, trimmed of surrounding white space, compared exactly.
std::optional<InputAccess> parseInputAccess(const QString& output);

// Runs executable with the probe flag and parses what it prints. No answer when it can't start,
// prints something else or does not exit within timeout (it is then killed).
QCoro::Task<std::optional<InputAccess>> runInputAccessProbe(QString executable,
                                                            std::chrono::milliseconds timeout);

// The same with this application's own executable, for a fresh answer the running process can't
// see.
QCoro::Task<std::optional<InputAccess>> probeInputAccessInChild(std::chrono::milliseconds timeout);

} // namespace zarn
