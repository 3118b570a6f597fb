#include "platform/IdleWorkers.h"

#include <QThreadPool>

#include <glib.h>

namespace zarn {

void keepIdleWorkers()
{
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    // Zero: a thread waiting in one of GLib's pools is never stopped for being idle.
    g_thread_pool_set_max_idle_time(0);
}

} // namespace zarn
