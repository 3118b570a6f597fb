#include "modules/calendar/CalendarReader.h"
#include "modules/calendar/CalendarStore.h"
#include "modules/month/MonthEventReader.h"
#include "platform/EdsCalendars.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"

#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>

using namespace zarn;
using namespace zarn::test;

// The calendar layer against a real Evolution Data Server on the test's own bus.
class TestCalendarEds : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<PrivateEds> m_eds;
    QString m_work;
    QString m_home;

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<PrivateSession>();
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        m_session->exportAddress();
        m_eds = std::make_unique<PrivateEds>(*m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        m_work = m_eds->addCalendar(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        m_home = m_eds->addCalendar(QStringLiteral("Maison"), QColor(QStringLiteral("#cc6633")));
        QVERIFY2(!m_work.isEmpty() && !m_home.isEmpty(), qPrintable(m_eds->errorString()));
    }

    void cleanupTestCase()
    {
        m_eds.reset();
        m_session.reset();
    }

    void readsEveryCalendarInOrderWithTints()
    {
        const QDate today = QDate::currentDate();
        const auto local = [&](int days, int hour, int minute) {
            return QDateTime(today.addDays(days), QTime(hour, minute), QTimeZone::systemTimeZone());
        };
        QVERIFY2(m_eds->addEvent(m_work, PrivateEds::timedEvent(QStringLiteral("meeting"), QStringLiteral("Revue"), local(0, 14, 0),
                                               local(0, 15, 0), QStringLiteral("LOCATION:https://zoom.us/j/42\r\n"))),
                 qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addEvent(m_work, PrivateEds::allDayEvent(QStringLiteral("day"), QStringLiteral("Séminaire"), today)),
                 qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addEvent(m_work, PrivateEds::timedEvent(QStringLiteral("daily"), QStringLiteral("Point du matin"),
                                               local(-1, 9, 0), local(-1, 9, 30),
                                               QStringLiteral("RRULE:FREQ=DAILY;COUNT=5\r\n"))),
                 qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addEvent(m_home, PrivateEds::timedEvent(QStringLiteral("lunch"), QStringLiteral("Déjeuner"), local(0, 12, 0),
                                               local(0, 13, 0))),
                 qPrintable(m_eds->errorString()));

        EdsCalendars calendars;
        CalendarReader reader(calendars);
        const CalendarReading reading = QCoro::waitFor(reader.read(local(0, 0, 0), local(0, 23, 59).addSecs(59)));
        QCOMPARE(reading.access.status, AccessStatus::Authorized);
        QCOMPARE(calendars.lastAccess(), AccessStatus::Authorized);

        QStringList titles;
        QStringList tints;
        for (const Appointment& appointment : reading.appointments) {
            titles.append(appointment.title);
            tints.append(appointment.tint ? appointment.tint->name() : QString());
        }
        QCOMPARE(titles, (QStringList{"Séminaire", "Point du matin", "Déjeuner", "Revue"}));
        QCOMPARE(tints, (QStringList{"#3366cc", "#3366cc", "#cc6633", "#3366cc"}));

        const Appointment& day = reading.appointments.at(0);
        QVERIFY(day.isAllDay);
        QCOMPARE(day.start, local(0, 0, 0));
        QCOMPARE(day.end, local(1, 0, 0));
        const Appointment& daily = reading.appointments.at(1);
        QCOMPARE(daily.identifier, QStringLiteral("daily"));
        QCOMPARE(daily.id, QStringLiteral("daily@%1").arg(local(0, 9, 0).toSecsSinceEpoch()));
        QCOMPARE(daily.start, local(0, 9, 0));
        QCOMPARE(reading.appointments.at(3).meetingURL, std::optional(QUrl(QStringLiteral("https://zoom.us/j/42"))));
    }

    void addedEventReachesStartedStore()
    {
        EdsCalendars calendars;
        SystemClock clock;
        CalendarStore store({.clock = clock, .calendars = calendars});
        store.start();
        QTRY_VERIFY_WITH_TIMEOUT(store.hasChecked(), 10000);
        QVERIFY(store.isAuthorized());

        // In progress now, so inside the window whatever the time of day.
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY2(m_eds->addEvent(m_home, PrivateEds::timedEvent(QStringLiteral("added"), QStringLiteral("Arrivé après"),
                                               now.addSecs(-600), now.addSecs(600))),
                 qPrintable(m_eds->errorString()));
        // Well before the next poll: the change notice brings it.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(store.appointments().begin(), store.appointments().end(),
                                             [](const Appointment& a) { return a.title == u"Arrivé après"; }),
                                 8000);
        store.stop();
    }

    void threeDayEventMarksItsDaysThroughTheMonthReader()
    {
        // Two months ahead, clear of the other cases' events.
        const QDate first = QDate::currentDate().addDays(60);
        const QTimeZone zone = QTimeZone::systemTimeZone();
        QVERIFY2(m_eds->addEvent(m_home, PrivateEds::timedEvent(QStringLiteral("trip"), QStringLiteral("Voyage"),
                                                                QDateTime(first, QTime(10, 0), zone),
                                                                QDateTime(first.addDays(2), QTime(16, 0), zone))),
                 qPrintable(m_eds->errorString()));

        EdsCalendars calendars;
        MonthEventReader reader(calendars);
        const MonthCalendar calendar(QLocale(QStringLiteral("fr_FR")), zone);
        const DateInterval window = MonthGrid::visibleInterval(QDateTime(first, QTime(12, 0), zone), calendar);
        const MonthReading reading = QCoro::waitFor(reader.read(window, calendar, true));
        QCOMPARE(reading.access.status, AccessStatus::Authorized);
        QSet<int> expected;
        for (int day = 0; day < 3; ++day) {
            const QDate date = first.addDays(day);
            expected.insert(date.year() * 10000 + date.month() * 100 + date.day());
        }
        QCOMPARE(reading.days, expected);
    }
};

QTEST_GUILESS_MAIN(TestCalendarEds)
#include "tst_calendareds.moc"
