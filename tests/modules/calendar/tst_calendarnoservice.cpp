#include "modules/calendar/CalendarReader.h"
#include "platform/EdsCalendars.h"
#include "platform/PermissionProbe.h"

#include <QTest>

#include <qcoro/qcorotask.h>

using namespace zarn;

// A desktop where the calendar service cannot be reached: no access, for a reason the views show,
// and the permission probe says the same.
class TestCalendarNoService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A session bus that is not there: the registry fails at once.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zarn-no-bus");
    }

    void unavailableWithItsReason()
    {
        EdsCalendars calendars;
        QCOMPARE(calendars.lastAccess(), AccessStatus::NotDetermined);
        CalendarReader reader(calendars);
        const QDateTime now = QDateTime::currentDateTime();
        const CalendarReading reading = QCoro::waitFor(reader.read(now, now.addSecs(3600)));
        QCOMPARE(reading.access.status, AccessStatus::Unavailable);
        QCOMPARE(reading.access.reason, QStringLiteral("Aucun agenda n'est accessible ici."));
        QVERIFY(reading.appointments.isEmpty());
        QCOMPARE(calendars.lastAccess(), AccessStatus::Unavailable);

        LinuxPermissionProbe probe([&calendars] { return calendars.lastAccess(); });
        QCOMPARE(probe.status(PersonalStore::Events), AccessStatus::Unavailable);
        QCOMPARE(probe.unavailableReason(PermissionFacility::Calendar), reading.access.reason);
        QVERIFY(!probe.openSettings(QUrl(QStringLiteral("settings:calendars"))));
    }
};

QTEST_GUILESS_MAIN(TestCalendarNoService)
#include "tst_calendarnoservice.moc"
