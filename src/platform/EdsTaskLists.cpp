#include "platform/EdsTaskLists.h"

namespace zarn {

EdsTaskLists::EdsTaskLists(std::chrono::milliseconds answerWithin, QObject* parent)
    : SystemTaskLists(parent),
      m_store([this, answerWithin](const eds::Factories& library) {
          return library.makeTaskLists(answerWithin, this, [this] { emit changed(); });
      })
{
}

EdsTaskLists::~EdsTaskLists() = default;

CalendarAccess EdsTaskLists::access()
{
    if (eds::TaskStore* store = m_store.get())
        return store->access(taskListsUnavailableReason());
    return {AccessStatus::Unavailable, m_store.problem()};
}

AccessStatus EdsTaskLists::lastAccess() const
{
    if (const eds::TaskStore* store = m_store.made())
        return store->lastAccess();
    return m_store.tried() ? AccessStatus::Unavailable : AccessStatus::NotDetermined;
}

// Without the library there is nothing to read and no list to write to, as without EDS.
QList<SystemTask> EdsTaskLists::incompleteTasks()
{
    eds::TaskStore* store = m_store.get();
    return store ? store->incompleteTasks() : QList<SystemTask>();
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

void EdsTaskLists::startWatching()
{
    if (eds::TaskStore* store = m_store.get())
        store->startWatching();
}

void EdsTaskLists::stopWatching()
{
    if (eds::TaskStore* store = m_store.made())
        store->stopWatching();
}

} // namespace zarn
