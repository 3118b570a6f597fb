// The agenda on the real application and the private X server, over a real Evolution Data Server
// seeded with a meeting in progress and one that ended a few minutes ago: the home's card shows the
// meeting, and a click opens the page, where the meeting's row offers "Rejoindre".
#include "modules/calendar/CalendarModule.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Members are destroyed in reverse order, so the application goes first, then the data server,
// then the session whose bus both use. Keep this order when adding a member.
class TestAgendaApp : public QObject {
    Q_OBJECT

    PrivateSession m_session;
    // Held by pointer because it can only be built once the session has been checked and its
    // address exported, in initTestCase.
    std::unique_ptr<PrivateEds> m_eds;
    RunningApp m_app;

    // The window belongs to the running application, so call this only after launch has succeeded.
    QQuickWindow& panel() { return m_app.panel(); }
    // A failing QVERIFY returns from this helper only: the test is marked failed, but the calling
    // slot goes on.
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }
    // Gives an empty string for a missing item as well as for an empty text, so a polling check
    // can call it while the page is still being built.
    QString textOf(const char* name)
    {
        QQuickItem* item = named(panel(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_eds = std::make_unique<PrivateEds>(m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        const QString work = m_eds->addCalendar(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        QVERIFY2(!work.isEmpty(), qPrintable(m_eds->errorString()));
        // Both fall inside the agenda's window whatever the time of day.
        const QDateTime now = QDateTime::currentDateTime();
        // Started 5 minutes ago and ends in 25, which leaves ample time for the meeting to stay in
        // progress through the test.
        QVERIFY2(m_eds->addEvent(work, PrivateEds::timedEvent(QStringLiteral("visio"), QStringLiteral("Visio client"), now.addSecs(-300),
                                              now.addSecs(1500), QStringLiteral("LOCATION:https://zoom.us/j/4242\r\n"))),
                 qPrintable(m_eds->errorString()));
        // Ended 10 minutes ago, so it is over but still recent enough to be listed.
        QVERIFY2(m_eds->addEvent(work, PrivateEds::timedEvent(QStringLiteral("done"), QStringLiteral("Café"), now.addSecs(-1200),
                                              now.addSecs(-600), QStringLiteral("LOCATION:Salle 2\r\n"))),
                 qPrintable(m_eds->errorString()));
        // Launched last: the calendar and both events are already there for the application's
        // first reading.
        QVERIFY(m_app.launch());
    }

    void cardShowsTheMeetingAndThePageJoinsIt()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        // The assignment sits inside the condition, so each retry looks the tile up again and the
        // pointer is set once it succeeds.
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), QStringLiteral("calendar"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf("smallTitle"), QStringLiteral("Visio client"), 10000);
        QVERIFY(m_app.delegate().calendar().isAuthorized());
        QCOMPARE(m_app.delegate().calendar().appointments().size(), 2);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("agenda-card"));

        clickAt(centreOf(card));
        QQuickItem* join = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((join = named(panel(), QStringLiteral("joinButton"))), 5000);
        QCOMPARE(join->property("title").toString(), QStringLiteral("Rejoindre"));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("rowLocation")), 3000);
        QCOMPARE(textOf("rowLocation"), QStringLiteral("· Salle 2"));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("agenda-page"));

        // The same shortcut that opened the panel hides it, and the calendar must then stop too.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.delegate().calendar().isStarted(), 3000);
    }
};

int main(int argc, char** argv)
{
    // Declared before the test object, so it outlives it, and the timed checks have an event loop
    // to run.
    QGuiApplication application(argc, argv);
    TestAgendaApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_agendaapp.moc"
