#pragma once

#include "platform/EdsLibrary.h"
#include "platform/SystemTaskLists.h"

#include <chrono>

namespace zarn {

// The desktop's task lists through Evolution Data Server: the VTODO components of every enabled
// task list of its registry, the default list for new tasks, and its change signals. As for the
// calendars, the registry answering means full access, and nothing is asked of EDS (nor its library
// opened) before the first `access` or `startWatching`.
class EdsTaskLists final : public SystemTaskLists {
    Q_OBJECT
public:
    explicit EdsTaskLists(std::chrono::milliseconds answerWithin = std::chrono::milliseconds(4000),
                          QObject* parent = nullptr);
    ~EdsTaskLists() override;

    CalendarAccess access() override;
    TaskReading incompleteTasks() override;
    TaskAddition add(const QString& title) override;
    TaskCompletion complete(const QString& identifier) override;
    AccessStatus lastAccess() const override;
    void startWatching() override;
    void stopWatching() override;

private:
    eds::LazyStore<eds::TaskStore> m_store;
};

} // namespace zarn
