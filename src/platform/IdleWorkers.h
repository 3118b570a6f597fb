#pragma once

namespace zarn {

// The process's shared workers (Qt's global thread pool and GLib's) end as soon as they run out of
// work instead of waiting for more: their tasks (a page's data, an address book, a calendar's answer)
// come in bursts, and a worker kept between bursts is a thread the hidden panel holds for nothing.
// Ending at once, in the same wake as its last task, a worker never wakes the hidden panel later,
// as one ending after an idle while would. The pools' sizes are unchanged.
void endIdleWorkers();

// While a window draws its frames, Qt's raster painting hands every fill taller than a few dozen
// rows to the global pool, one task a band: a worker that ended at once would be started again at
// every such fill, several times a frame. Keeps the pool's workers `linger` between their tasks;
// endIdleWorkers() lets them end at once again, those waiting ending when their linger is over.
void keepIdleWorkersFor(int lingerMilliseconds);

} // namespace zarn
