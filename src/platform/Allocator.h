#pragma once

#include <malloc.h>

namespace zarn {

// glibc gives threads arenas of their own, up to eight per core. Short-lived workers (a reveal's
// loads, a pool task) each leave memory behind in theirs, which the process keeps: the resident
// size crept up with every reveal while the live heap stayed flat. Two arenas are plenty for a
// process whose work is one event loop and a few quiet queues. Call first thing in main(), before
// any thread starts. A sanitizer's allocator ignores it.
inline void boundMemoryArenas() { mallopt(M_ARENA_MAX, 2); }

} // namespace zarn
