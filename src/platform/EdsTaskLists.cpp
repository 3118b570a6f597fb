/*
 * Passes task list requests to a store made from the EDS library on first need. Reading, adding
 * and completing make that store themselves, so the first of them may wait for the library to
 * load, and each has a fixed answer for when it can't be opened.
 */
#include "platform/EdsTaskLists.h"

namespace zarn {

EdsTaskLists::EdsTaskLists(std::chrono::milliseconds answerWithin, QObject* parent)
    : SystemTaskLists(parent),
      m_store([this, answerWithin](const eds::Factories& library) {
          // Runs on this object's thread while watching, so the signal needs no hand-over from
          // another thread.
          return library.makeTaskLists(answerWithin, this, [this] { emit changed(); });
      })
{
}

EdsTaskLists::~EdsTaskLists() = default;

CalendarAccess EdsTaskLists::access() { return m_store.access(taskListsUnavailableReason()); }

AccessStatus EdsTaskLists::lastAccess() const { return m_store.lastAccess(); }

// Without the library there is nothing to read and no list to write to, as without EDS.
TaskReading EdsTaskLists::incompleteTasks()
{
    eds::TaskStore* store = m_store.get();
    return store ? store->incompleteTasks() : TaskReading();
}

TaskAddition EdsTaskLists::add(const QString& title)
{
    eds::TaskStore* store = m_store.get();
    return store ? store->add(title) : TaskAddition::NoDefaultList;
}

TaskCompletion EdsTaskLists::complete(const QString& identifier)
{
    eds::TaskStore* store = m_store.get();
    return store ? store->complete(identifier) : TaskCompletion::NotFound;
}

void EdsTaskLists::startWatching() { m_store.startWatching(this); }

void EdsTaskLists::stopWatching() { m_store.stopWatching(); }

} // namespace zarn
