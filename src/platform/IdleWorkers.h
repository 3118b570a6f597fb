#pragma once

namespace zarn {

// The process's shared workers (Qt's global thread pool and GLib's) wait for their next task
// instead of ending after an idle while: a worker that ends wakes the process, and their tasks (a
// page's data, an address book, a calendar's answer) come in bursts that a hidden panel follows,
// which must then stay asleep. The pools' sizes are unchanged.
void keepIdleWorkers();

} // namespace zarn
