#include "platform/IdleWorkers.h"

#include <QThreadPool>

#include <glib.h>

namespace zarn {

void endIdleWorkers()
{
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    // GLib keeps the threads its pools no longer use in a pool of its own (two by default): none.
    g_thread_pool_set_max_unused_threads(0);
}

void keepIdleWorkersFor(int lingerMilliseconds)
{
    QThreadPool::globalInstance()->setExpiryTimeout(lingerMilliseconds);
}

} // namespace zarn
