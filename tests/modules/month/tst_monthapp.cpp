// The month in the real application and the private X server, over a real Evolution Data Server
// seeded with a three-day event around today: the home's month card marks today, and a click opens
// the page, whose grid marks the event's days and whose note says where they are read from.
#include "modules/month/MonthGrid.h"
#include "modules/month/MonthModule.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestMonthApp : public QObject {
    Q_OBJECT

    PrivateSession m_session;
    std::unique_ptr<PrivateEds> m_eds;
    RunningApp m_app;
    QSet<int> m_eventKeys;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }
    MonthStore& store()
    {
        auto* month = qobject_cast<MonthModule*>(m_app.delegate().registry().moduleWithID(QStringLiteral("month")));
        return *month->store();
    }
    // The keys of the days whose cells (items named `cellName`) show a dot.
    QSet<int> dottedDays(const char* cellName)
    {
        QSet<int> keys;
        for (QQuickItem* item : itemsOf(panel())) {
            if (item->objectName() != QLatin1String("eventDot") || !item->isVisible())
                continue;
            for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
                if (up->objectName() == QLatin1String(cellName)) {
                    keys.insert(up->property("day").value<MonthDay>().key);
                    break;
                }
            }
        }
        return keys;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_eds = std::make_unique<PrivateEds>(m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        const QString home = m_eds->addCalendar(QStringLiteral("Maison"), QColor(QStringLiteral("#cc6633")));
        QVERIFY2(!home.isEmpty(), qPrintable(m_eds->errorString()));
        // From yesterday morning to tomorrow evening: three days, today among them.
        const QDate today = QDate::currentDate();
        const QTimeZone zone = QTimeZone::systemTimeZone();
        QVERIFY2(m_eds->addEvent(home, PrivateEds::timedEvent(QStringLiteral("stay"), QStringLiteral("Séjour"),
                                                              QDateTime(today.addDays(-1), QTime(9, 0), zone),
                                                              QDateTime(today.addDays(1), QTime(18, 0), zone))),
                 qPrintable(m_eds->errorString()));
        for (int day = -1; day <= 1; ++day) {
            const QDate date = today.addDays(day);
            m_eventKeys.insert(date.year() * 10000 + date.month() * 100 + date.day());
        }
        // The month card first on the home.
        const QJsonArray order{"month", "spotify", "messages", "calendar", "mail", "clipboard", "shelf"};
        QVERIFY(m_app.launch(QJsonObject{{"panel.layout.order", order}}));
    }

    void theCardAndThePageMarkTheEventsDays()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), QStringLiteral("month"))), 5000);
        // Yesterday falls outside the window only on a first of the month without leading blanks.
        const DateInterval window = MonthGrid::visibleInterval(QDateTime::currentDateTime(), store().calendar());
        QSet<int> expected;
        for (int key : std::as_const(m_eventKeys)) {
            if (key >= MonthGrid::dayKey(window.start, store().calendar()))
                expected.insert(key);
        }
        QTRY_COMPARE_WITH_TIMEOUT(store().eventDays(), expected, 15000);
        QCOMPARE(store().accessName(), QStringLiteral("full"));
        const QDate today = QDate::currentDate();
        const int todayKey = today.year() * 10000 + today.month() * 100 + today.day();
        QTRY_VERIFY_WITH_TIMEOUT(dottedDays("stripCell").contains(todayKey) || dottedDays("dayCell").contains(todayKey), 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("month-card"));

        clickAt(centreOf(card));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("pageGrid")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(dottedDays("dayCell").contains(todayKey), 5000);
        // Every day of the event in this month carries its dot on the page.
        for (int key : std::as_const(m_eventKeys)) {
            if (key / 100 == todayKey / 100)
                QVERIFY2(dottedDays("dayCell").contains(key), qPrintable(QString::number(key)));
        }
        QQuickItem* note = named(panel(), QStringLiteral("accessNotice"));
        QVERIFY(note);
        QCOMPARE(note->property("text").toString(),
                 QStringLiteral("Lu dans l'agenda de cet ordinateur, seulement quand le mois est à l'écran. Rien n'en sort."));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("month-page"));

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!store().isWatched(), 3000);
        QVERIFY(!store().isObserving());
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestMonthApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monthapp.moc"
