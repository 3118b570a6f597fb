#pragma once

#include <QTest>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace zarn::test {

namespace detail {

// The waiting coroutines keep what they fill in their own frames, by parameter: a lambda's
// captures would live in the lambda object, gone with the statement that made it, while the
// coroutine still runs.
template<typename T>
QCoro::Task<> fill(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result)
{
    *result = co_await task;
}

inline QCoro::Task<> mark(QCoro::Task<> task, std::shared_ptr<bool> done)
{
    co_await task;
    *done = true;
}

} // namespace detail

// Runs a task to its end on this thread's event loop and gives its result. A task that has not
// ended within the time stops the program: the test can't go on without its answer.
template<typename T>
T awaited(QCoro::Task<T> task, std::chrono::milliseconds within = std::chrono::seconds(15))
{
    const auto result = std::make_shared<std::optional<T>>();
    const QCoro::Task<> running = detail::fill(std::move(task), result);
    if (!QTest::qWaitFor([&result] { return result->has_value(); }, int(within.count())))
        qFatal("the task did not end");
    return std::move(**result);
}

inline void awaited(QCoro::Task<> task, std::chrono::milliseconds within = std::chrono::seconds(15))
{
    const auto done = std::make_shared<bool>(false);
    const QCoro::Task<> running = detail::mark(std::move(task), done);
    if (!QTest::qWaitFor([&done] { return *done; }, int(within.count())))
        qFatal("the task did not end");
}

} // namespace zarn::test
