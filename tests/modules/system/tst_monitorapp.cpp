// The monitor on the real application and the private X server: added to the home from the widget
// gallery, its card shows this machine's load and graph, its page opens from the card, and hiding
// the panel stops the sampling.
#include "modules/system/MonitorModule.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestMonitorApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    void addedFromTheGalleryShowsTheLoadAndOpensItsPage()
    {
        auto* monitor = qobject_cast<MonitorModule*>(m_app.delegate().registry().moduleWithID(QStringLiteral("monitor")));
        QVERIFY(monitor);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        // The click below is placed from where the loupe lies once the reveal's motion is over.
        QVERIFY(m_app.settle());
        QVERIFY(!monitor->store().isSampling());

        // Arrange mode from the home's menu; the mail card makes room; the gallery fills its slot.
        QVERIFY(m_app.arrangeFromHomeMenu());
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("arrangeBarLoader"))->opacity(), 1.0, 3000);
        const auto inTile = [](const QString& id) {
            return [id](QQuickItem* item) {
                for (QQuickItem* parent = item; parent; parent = parent->parentItem()) {
                    if (parent->property("moduleID").toString() == id)
                        return true;
                }
                return false;
            };
        };
        QQuickItem* badge = namedWhere(panel(), QStringLiteral("chromeBadge"), inTile(QStringLiteral("mail")));
        QVERIFY(badge);
        clickAt(centreOf(badge));
        QTest::qWait(300);
        clickAt(centreOf(named(panel(), QStringLiteral("addButton"))));
        QQuickItem* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = namedWhere(panel(), QStringLiteral("galleryRow"), [](QQuickItem* item) {
                                      return item->property("entry").toMap().value("id").toString() == "monitor";
                                  })),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("galleryPanel"))->opacity(), 1.0, 3000);
        // The monitor's row lies below the list's fold among the modules; it is chosen as its click
        // would choose it.
        auto* gallery = qobject_cast<QQuickItem*>(named(panel(), QStringLiteral("galleryPanel"))->property("item").value<QObject*>());
        QVERIFY(gallery);
        QVERIFY(QMetaObject::invokeMethod(gallery, "pick", Q_ARG(QString, QStringLiteral("monitor"))));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("galleryPanel")), 5000);
        clickAt(centreOf(named(panel(), QStringLiteral("doneButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("arrangeBar")), 5000);

        // Within 3 s the card shows this machine's load and a graph.
        keepPicture(QStringLiteral("monitor-added"));
        const auto findCard = [this] {
            QQuickItem* small = named(panel(), QStringLiteral("smallTile"));
            return small ? small : named(panel(), QStringLiteral("largeTile"));
        };
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = findCard()), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(monitor->store().isSampling(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("percentDigits"))->property("text").toString() != "—",
                                 3000);
        QTRY_VERIFY_WITH_TIMEOUT(monitor->history().size() >= 2, 3000);
        keepPicture(QStringLiteral("monitor-card"));

        // The card opens the page.
        clickAt(centreOf(card));
        QQuickItem* layouts = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((layouts = named(panel(), QStringLiteral("pageLayouts"))), 5000);
        // The header carries the module's accessory, the process viewer's button: the header's loader
        // once stayed empty because it read its own `active` before that had followed the accessory.
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("activityButton")), 5000);
        keepPicture(QStringLiteral("monitor-page"));

        // Hiding the panel stops the sampling.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!monitor->store().isSampling(), 3000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestMonitorApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monitorapp.moc"
