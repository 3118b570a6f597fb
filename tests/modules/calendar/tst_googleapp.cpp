// The Google calendars on the real application and the private X server, over a real Evolution
// Data Server: on a desktop without online accounts the card and the page say no Google account is
// here, in the desktop's words; once an account's calendar with an event arrives, the page lists it.
#include "modules/calendar/GoogleCalendarModule.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestGoogleApp : public QObject {
    Q_OBJECT

    PrivateSession m_session;
    // Built in initTestCase, once the session is valid and its address exported. It is declared
    // between the session and the application, so it is destroyed after the application and before
    // the session it was built on.
    std::unique_ptr<PrivateEds> m_eds;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    // A failed check here marks the test as failed but returns from this helper only, so the
    // calling slot goes on to its next step.
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }
    // An item that is not found gives an empty string, so the timed comparisons can poll for a
    // text before its item exists.
    QString textOf(const char* name)
    {
        QQuickItem* item = named(panel(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }

private slots:
    // The order counts: a valid session, its address exported, the data server on it, and the
    // application last, since the application is to find that server when it starts.
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_eds = std::make_unique<PrivateEds>(m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        // The Google card first on the home.
        const QJsonArray order{"googlecalendar", "spotify", "messages", "calendar", "mail", "clipboard", "shelf"};
        QVERIFY(m_app.launch(QJsonObject{{"panel.layout.order", order}}));
    }

    void noAccountThenAnAccountsWeek()
    {
        // The module gives the test its store, so each stage can be checked twice: the state in
        // the store, then what the panel shows of it.
        auto* module = qobject_cast<GoogleCalendarModule*>(
            m_app.delegate().registry().moduleWithID(QStringLiteral("googlecalendar")));
        QVERIFY(module);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        // The assignment sits inside the polled condition: the tile is looked up again on each
        // try, and the pointer found last is the one clicked below.
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), QStringLiteral("googlecalendar"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(module->store().phase(), GoogleCalendarStore::Phase::NoGoogleAccount, 10000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("google-card-no-account"));

        clickAt(centreOf(card));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("noGoogleFace")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf("emptyTitle"), QStringLiteral("Aucun agenda Google sur cet ordinateur"), 5000);
        QVERIFY(textOf("emptyMessage").contains(QStringLiteral("Paramètres › Comptes en ligne")));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("google-page-no-account"));

        // An account arrives with a calendar and an event of tomorrow: the change notice reads it.
        const QString account = m_eds->addCollection(QStringLiteral("lea.martin@gmail.com"));
        QVERIFY2(!account.isEmpty(), qPrintable(m_eds->errorString()));
        const QString work = m_eds->addCollectionCalendar(account, QStringLiteral("Travail"), QColor(QStringLiteral("#4285f4")));
        QVERIFY2(!work.isEmpty(), qPrintable(m_eds->errorString()));
        // Taken from today's date rather than a fixed one, because the application runs on the
        // real clock and the row must fall under "Demain".
        const QDateTime tomorrow(QDate::currentDate().addDays(1), QTime(10, 0), QTimeZone::systemTimeZone());
        QVERIFY2(m_eds->addEvent(work, PrivateEds::timedEvent(QStringLiteral("review"), QStringLiteral("Revue de sprint"),
                                                              tomorrow, tomorrow.addSecs(3600),
                                                              QStringLiteral("LOCATION:https://meet.google.com/abc-defg-hij\r\n"))),
                 qPrintable(m_eds->errorString()));
        // The store is awaited before the row, with the longer limit, because the event has to
        // come through the data server first.
        QTRY_COMPARE_WITH_TIMEOUT(module->store().events().size(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf("rowTitle"), QStringLiteral("Revue de sprint"), 5000);
        QCOMPARE(textOf("dayText"), QStringLiteral("Demain"));
        QVERIFY(named(panel(), QStringLiteral("joinButton")));
        // The no-account face has faded out.
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("noGoogleFace")), 3000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("google-page-week"));

        // The key that opened the panel also hides it, and with the panel hidden the store must
        // stop watching the calendars.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!module->store().isWatching(), 3000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestGoogleApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_googleapp.moc"
