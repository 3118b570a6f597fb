// The real application on the private X server with a page left open while the panel stays hidden:
// past a while the page's view goes, and the next reveal makes the same page again with what the
// user had typed into it but not sent. The view used to come back empty: the task typed into the
// to-do composer, held only by the view, went with it.
#include "app/AppDelegate.h"
#include "panel/SidebarPanel.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

using namespace zarn;
using namespace zarn::test;

namespace {

// Fake time that follows real time, and that the test can move forward at once: the application's
// own motions and delays run as they do, and a minute hidden passes in a moment.
class PassingClock {
public:
    PassingClock()
    {
        clock.setWallTime(QDateTime::currentDateTime());
        m_elapsed.start();
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_elapsed.nsecsElapsed();
            clock.advance(std::chrono::nanoseconds(now - m_last));
            m_last = now;
        });
        m_tick.start();
    }
    void pass(Duration d) { clock.advance(d); }

    ManualClock clock;

private:
    QElapsedTimer m_elapsed;
    qint64 m_last = 0;
    QTimer m_tick;
};

} // namespace

class TestPageRelease : public QObject {
    Q_OBJECT

    PassingClock m_time;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    SidebarPresentation& presentation() { return m_app.delegate().panelController().presentation(); }
    QQuickItem* pageView()
    {
        QQuickItem* loader = named(panel(), QStringLiteral("modulePage"));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    bool toggle(bool shown)
    {
        xdotool({"key", "alt+space"});
        return QTest::qWaitFor([&] { return panel().isVisible() == shown && (!shown || m_app.settle(100)); }, 10000);
    }

private slots:
    void initTestCase()
    {
        m_app.clock = &m_time.clock;
        // The to-do card on the home, in its large slot.
        QVERIFY(m_app.launch(QJsonObject{{"panel.layout.order", QJsonArray{"todo", "spotify", "messages", "calendar"}}}));
    }

    void aPageLetGoWhileHiddenComesBackWithWhatWasTyped_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("field");
        QTest::newRow("to-do composer") << QStringLiteral("todo") << QStringLiteral("composerField");
    }
    void aPageLetGoWhileHiddenComesBackWithWhatWasTyped()
    {
        QFETCH(QString, module);
        QFETCH(QString, field);
        const QString typed = QStringLiteral("Arroser les plantes");
        QVERIFY(toggle(true));
        // Opened from its card on the home, as the user opens it, or from the search where it has none.
        if (QQuickItem* card = tileOf(panel(), module)) {
            QVERIFY(m_app.settle());
            clickAt(centreOf(card));
        } else {
            presentation().setOpenModuleID(module);
        }
        QQuickItem* input = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((input = named(panel(), field)), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(input));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 5000);
        xdotool({"type", "--delay", "20", typed});
        QTRY_COMPARE_WITH_TIMEOUT(input->property("text").toString(), typed, 5000);
        const QPointer<QQuickItem> firstView = pageView();
        QVERIFY(firstView);

        // Hidden a moment, the view stays; hidden a while, it goes and the page stays open.
        QVERIFY(toggle(false));
        m_time.pass(SidebarPanel::kPageViewKept - std::chrono::seconds(5));
        QTest::qWait(50);
        QVERIFY(firstView);
        m_time.pass(std::chrono::seconds(5));
        QTRY_VERIFY_WITH_TIMEOUT(firstView.isNull(), 5000);
        QCOMPARE(presentation().openModuleID(), module);

        // The next reveal makes the page again, with the text the user left in it.
        QVERIFY(toggle(true));
        QVERIFY(pageView());
        QVERIFY(pageView() != firstView.data());
        QTRY_VERIFY_WITH_TIMEOUT((input = named(panel(), field)), 5000);
        QCOMPARE(input->property("text").toString(), typed);
        QVERIFY(m_app.keepPicture(QStringLiteral("page-release-") + module));

        // Another page, then this one again: a text left on a page the user closed is not kept.
        presentation().setOpenModuleID(QStringLiteral("weather"));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), field), 5000);
        presentation().setOpenModuleID(module);
        QTRY_VERIFY_WITH_TIMEOUT((input = named(panel(), field)), 5000);
        QCOMPARE(input->property("text").toString(), QString());
        presentation().setOpenModuleID(QString());
        QVERIFY(toggle(false));
    }

    void cleanupTestCase()
    {
        m_app.delegate().applicationWillTerminate();
    }
};

QTEST_MAIN(TestPageRelease)
#include "tst_pagerelease.moc"
