#pragma once

// What a fake needs to end the calls it still holds when a test is over. A real bridge or service
// that goes away ends its calls (a process is killed, a request aborted) and its callers resume and
// see that their owner is gone; a fake that leaves them waiting keeps their frames for good. The
// calls end on a later turn of the event loop, never at once: the fake usually goes in the middle
// of its caller's destructor, where resuming the caller would run its code on a half-destroyed
// object. Queued work that no turn reaches before the program ends is delivered as the application
// goes.
#include <QCoreApplication>
#include <QEvent>
#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace zarn::test {

namespace detail {

inline void deliverLastTurns()
{
    // A delivery may post more (a future's answer resumes a task whose caller then ends), and the
    // watchers a finished wait leaves are deleted later: a few rounds see them all through.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace detail

// Makes sure the events posted by now, and those they post, are delivered before the application
// goes, even when no test waits on the event loop again.
inline void deliverBeforeExit()
{
    static bool added = false;
    if (!std::exchange(added, true))
        qAddPostRoutine(detail::deliverLastTurns);
}

// Runs fn on a later turn of the event loop, or as the application goes when no turn comes first.
inline void onLaterTurn(std::function<void()> fn)
{
    deliverBeforeExit();
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

// Ends a call still waiting on `promise` with `value` (none for a promise of nothing), as a real
// source ends what it was asked when it goes: its waiter resumes on a later turn. A call already
// answered is left as it is.
template <typename T, typename... Value>
void endUnanswered(const std::shared_ptr<QPromise<T>>& promise, Value... value)
{
    static_assert(sizeof...(Value) == (std::is_void_v<T> ? 0 : 1));
    if (promise->future().isFinished())
        return;
    deliverBeforeExit();
    (promise->addResult(std::move(value)), ...);
    promise->finish();
}

} // namespace zarn::test
