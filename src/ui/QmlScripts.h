#pragma once

namespace zarn {

// Before the first QML engine: scripts run in the engine's interpreter, not its just-in-time
// compiler. The views' scripts are mostly code run a few times while views are made, and compiling
// it costs more than it saves: about 15 ms of the launch's warm-up, where each compiled function
// flips the protection of its code pages and every core has to drop its cached mappings. Reveals
// and pages run as fast either way. The interpreter also passes over functions compiled ahead of
// time to C++, which measured no faster, so the build writes byte code only (ZarnArea.cmake).
// A QV4_* choice already in the environment stands.
void runScriptsInterpreted();

} // namespace zarn
