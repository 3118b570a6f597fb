#pragma once

// Opens the application's Evolution Data Server libraries when a store or the address books are
// first needed, from whichever thread needs them, and keeps them open for the process's life.

#include "platform/EdsStores.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>

namespace zarn::eds {

// The stores' makers of the library, opened once; an error says what failed, in a short text for
// the views with the loader's own text. Any thread.
std::expected<const Factories*, QString> library();

// The address books' reader, from its library, opened once; an error says what failed, as `library`
// does. Any thread.
std::expected<BookReader, QString> bookReader();

// Calls `then` on the context's thread once the library has been opened, or has failed to: at once
// when that was done before, else after opening it on a worker. Opening it loads a few dozen
// libraries, tens of milliseconds the thread that asks would otherwise wait. Not called when the
// context is destroyed first.
void afterOpening(QObject* context, std::function<void()> then);

// One store, made from the library on first need, on the thread that needs it first, and what the
// layers over it answer alike while it can't be made.
template<typename Store>
class LazyStore {
public:
    using Maker = std::function<std::unique_ptr<Store>(const Factories&)>;

    explicit LazyStore(Maker make) : m_make(std::move(make)) {}

    // The store, opening the library and making it when that hasn't been tried; null when the
    // library can't be opened, and `problem` says why. Waits while another thread makes it.
    Store* get()
    {
        std::call_once(m_once, [this] {
            if (const auto opened = library())
                m_store = m_make(**opened);
            else
                m_problem = opened.error();
            m_tried.store(true, std::memory_order_release);
        });
        return m_store.get();
    }
    // Never opens nor waits: whether making the store has been tried, and the store it made.
    bool tried() const { return m_tried.load(std::memory_order_acquire); }
    Store* made() const { return tried() ? m_store.get() : nullptr; }

    // The store's answer, or Unavailable with the reason the library can't be opened.
    CalendarAccess access(const QString& reason)
    {
        if (Store* store = get())
            return store->access(reason);
        return {AccessStatus::Unavailable, m_problem};
    }
    // The store's last answer; NotDetermined before it has been made, Unavailable when it couldn't be.
    AccessStatus lastAccess() const
    {
        if (const Store* store = made())
            return store->lastAccess();
        return tried() ? AccessStatus::Unavailable : AccessStatus::NotDetermined;
    }
    // Watches from the context's thread (the main one, whose GLib context is Qt's) without making it
    // wait for the library: when the library has not been opened yet, the store is made and watches
    // once a worker has opened it, unless stopWatching came first.
    void startWatching(QObject* context)
    {
        m_watchWanted = true;
        eds::afterOpening(context, [this] {
            if (!m_watchWanted)
                return;
            if (Store* store = get())
                store->startWatching();
        });
    }
    // Stopping makes nothing.
    void stopWatching()
    {
        m_watchWanted = false;
        if (Store* store = made())
            store->stopWatching();
    }

private:
    Maker m_make;
    std::once_flag m_once;
    std::unique_ptr<Store> m_store;
    QString m_problem;
    std::atomic<bool> m_tried{false};
    // Only on the watching thread.
    bool m_watchWanted = false;
};

} // namespace zarn::eds
