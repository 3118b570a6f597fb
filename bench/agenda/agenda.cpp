// The agenda: building 1,000 appointments with their meeting-link detection, as the reader's queue
// does for a full day, and a refresh of the store that finds nothing new (it must write nothing).
// Prints medians.
#include "BenchFigures.h"
#include "modules/calendar/Appointment.h"
#include "modules/calendar/CalendarStore.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// A day of 1,000 events, their texts as calendars hold them: a quarter with a meeting link in the
// location, a quarter with one in long notes, a quarter with an ordinary link, the rest plain.
QList<CalendarEvent> busyDay(int count)
{
    const QDateTime start = QDateTime::currentDateTime();
    const QString notes = QStringLiteral(
        "Ordre du jour : revue des chiffres du trimestre, points ouverts, suite à donner.\n"
        "Documents : https://docs.example.com/d/12345/edit (à lire avant).\nMerci de confirmer.\n");
    QList<CalendarEvent> events;
    for (int i = 0; i < count; ++i) {
        CalendarEvent event;
        event.identifier = QStringLiteral("event-%1").arg(i);
        event.title = QStringLiteral("Rendez-vous %1").arg(i);
        event.start = start.addSecs(60 * (i % 600));
        event.end = event.start.addSecs(1800);
        event.calendarColor = QColor(QStringLiteral("#3366cc"));
        switch (i % 4) {
        case 0:
            event.location = QStringLiteral("https://acme.zoom.us/j/%1?pwd=abc").arg(900000 + i);
            break;
        case 1:
            event.location = QStringLiteral("Salle %1").arg(i % 12);
            event.notes = notes + QStringLiteral("Rejoindre : https://meet.google.com/abc-defg-%1").arg(i);
            break;
        case 2:
            event.location = QStringLiteral("https://example.com/salle/%1").arg(i);
            event.notes = notes;
            break;
        default:
            event.location = QStringLiteral("Bureau");
            break;
        }
        events.append(event);
    }
    return events;
}

// Calendars that hold the day, already read.
class ReadyCalendars final : public SystemCalendars {
public:
    explicit ReadyCalendars(QList<CalendarEvent> events) : m_events(std::move(events)) {}
    CalendarAccess access() override { return {AccessStatus::Authorized, {}}; }
    std::optional<QList<CalendarEvent>> events(const QDateTime&, const QDateTime&) override { return m_events; }
    AccessStatus lastAccess() const override { return AccessStatus::Authorized; }
    void startWatching() override {}
    void stopWatching() override {}

private:
    QList<CalendarEvent> m_events;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QList<CalendarEvent> events = busyDay(1000);

    std::vector<double> building;
    int linked = 0;
    for (int run = 0; run < 50; ++run) {
        QElapsedTimer timer;
        timer.start();
        QList<Appointment> appointments;
        appointments.reserve(events.size());
        for (const CalendarEvent& event : events)
            appointments.append(Appointment::fromEvent(event));
        building.push_back(double(timer.nsecsElapsed()) / 1e6);
        linked = int(std::count_if(appointments.begin(), appointments.end(),
                                   [](const Appointment& a) { return a.meetingURL.has_value(); }));
    }
    std::printf("agenda: 1000 appointments with link detection: median %.2f ms (%d with a meeting link; "
                "target under 20 ms)\n",
                median(building), linked);

    // The store over the day: the first refresh fills it; the later ones find nothing new.
    SystemClock clock;
    ReadyCalendars calendars(events);
    CalendarStore store({.clock = clock, .calendars = calendars});
    int writes = 0;
    for (auto signal : {&CalendarStore::appointmentsChanged, &CalendarStore::isAuthorizedChanged,
                        &CalendarStore::grantChanged, &CalendarStore::hasCheckedChanged,
                        &CalendarStore::unavailableReasonChanged})
        QObject::connect(&store, signal, [&writes] { ++writes; });
    QCoro::waitFor(store.refresh());
    const int firstWrites = writes;
    writes = 0;
    std::vector<double> refreshing;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(store.refresh());
        refreshing.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("agenda: refresh that finds nothing new (%lld appointments): median %.2f ms, reading and "
                "comparing included; notices written: %d over %zu refreshes (the first refresh wrote %d)\n",
                qint64(store.appointments().size()), median(refreshing), writes, refreshing.size(), firstWrites);
    return writes == 0 ? 0 : 1;
}
