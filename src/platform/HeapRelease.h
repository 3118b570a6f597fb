#pragma once

namespace zarn {

// Hands the heap's free pages back to the system. The C library keeps what the program has freed
// for its next allocations, so after a burst of work (a page torn down, the launch's loading) the
// process holds megabytes it no longer uses until it allocates as much again. The walk over the
// free lists takes a millisecond or two: call it when nothing is drawing. Elsewhere than glibc it
// does nothing.
void returnFreeHeapToSystem();

} // namespace zarn
