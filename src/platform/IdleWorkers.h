#pragma once

namespace zarn {

// The process's shared workers (Qt's global thread pool and GLib's) end as soon as they run out of
// work instead of waiting for more: their tasks (a page's data, an address book, a calendar's answer)
// come in bursts, and a worker kept between bursts is a thread the hidden panel holds for nothing.
// Ending at once, in the same wake as its last task, a worker never wakes the hidden panel later,
// as one ending after an idle while would. The pools' sizes are unchanged.
void endIdleWorkers();

} // namespace zarn
