#pragma once

#include "platform/SystemCalendars.h"

#include <chrono>
#include <memory>

struct _ESourceRegistry;

namespace zarn {

namespace eds { class SourceHub; }

// The desktop's calendars through Evolution Data Server: every enabled calendar source of its
// registry, their colours, their events' occurrences, and its change signals. EDS asks for no
// permission: the registry answering means full access; EDS missing, or silent for longer than
// `answerWithin`, means none, unavailable, and the next `access` asks again. Nothing is asked of
// EDS before the first `access` or `startWatching`, so an agenda nobody opens starts no service.
//
// The registry and the views that watch for changes are made on the main thread, whose GLib
// context is Qt's, so their signals arrive there. The readers' clients are made and used on the
// thread that reads.
class EdsCalendars final : public SystemCalendars {
    Q_OBJECT
public:
    explicit EdsCalendars(std::chrono::milliseconds answerWithin = std::chrono::milliseconds(4000),
                          QObject* parent = nullptr);
    ~EdsCalendars() override;

    CalendarAccess access() override;
    QList<CalendarEvent> events(const QDateTime& from, const QDateTime& to) override;
    // The registry's enabled collections (the online accounts) with their enabled calendar children.
    std::optional<QList<CalendarAccount>> accounts() override;
    std::optional<QList<CalendarEvent>> eventsOf(const QDateTime& from, const QDateTime& to,
                                                 const QStringList& calendars) override;
    AccessStatus lastAccess() const override;
    void startWatching() override;
    void stopWatching() override;

    // The source registry once it has answered, as a new reference the caller releases; null
    // before an answer and without one. Any thread. The desktop's other EDS layers (the address
    // books) reach their sources through the calendars' connection instead of opening their own.
    _ESourceRegistry* sourceRegistry() const;

private:
    std::shared_ptr<eds::SourceHub> m;
};

} // namespace zarn
