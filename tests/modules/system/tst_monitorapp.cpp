// The monitor on the real application and the private X server: added to the home from the widget
// gallery, its card shows this machine's load and graph, its page opens from the card, and hiding
// the panel stops the sampling.
#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "modules/system/MonitorModule.h"
#include "registry/ModuleRegistry.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(5000);
}

void clickAt(QPointF global, int button = 1)
{
    xdotool({"mousemove", QString::number(qRound(global.x())), QString::number(qRound(global.y()))});
    QTest::qWait(60);
    xdotool({"click", QString::number(button)});
    QTest::qWait(60);
}

// The first shown item of the window with this name whose `filter` holds.
QQuickItem* named(QQuickWindow& window, const QString& name,
                  const std::function<bool(QQuickItem*)>& filter = [](QQuickItem*) { return true; })
{
    QList<QQuickItem*> queue{window.contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (item->objectName() == name && item->isVisible() && filter(item))
            return item;
        queue += item->childItems();
    }
    return nullptr;
}

QPointF centreOf(const QQuickItem* item) { return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)); }

} // namespace

class TestMonitorApp : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<DesktopFacilities> m_desktop;
    std::unique_ptr<AppDelegate> m_delegate;
    QPointer<QQuickWindow> m_panel;

    QQuickWindow& panel() { return *m_panel; }

    void keepPicture(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZARN_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        QVERIFY(panel().grabWindow().save(folder + QStringLiteral("/app-") + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        for (const char* name : {"config", "data", "cache"})
            QDir().mkpath(m_home.filePath(QString::fromLatin1(name)));
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toUtf8());
        QApplication::setApplicationName(QStringLiteral("Zarn+"));
        QApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
        QApplication::setQuitOnLastWindowClosed(false);

        m_desktop = std::make_unique<DesktopFacilities>();
        m_delegate = std::make_unique<AppDelegate>(m_desktop->facilities());
        m_delegate->applicationDidFinishLaunching();
        const auto findPanel = [this] {
            for (QWindow* window : QGuiApplication::allWindows()) {
                auto* quick = qobject_cast<QQuickWindow*>(window);
                if (quick && named(*quick, QStringLiteral("homeGrid")))
                    m_panel = quick;
            }
            return !m_panel.isNull();
        };
        QTRY_VERIFY_WITH_TIMEOUT(findPanel(), 15000);
    }

    void cleanupTestCase()
    {
        m_delegate.reset();
        m_desktop.reset();
    }

    void addedFromTheGalleryShowsTheLoadAndOpensItsPage()
    {
        auto* monitor = qobject_cast<MonitorModule*>(m_delegate->registry().moduleWithID(QStringLiteral("monitor")));
        QVERIFY(monitor);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("homeGrid"))->opacity() > 0.99, 5000);
        QVERIFY(!monitor->store().isSampling());

        // Arrange mode from the home's menu; the mail card makes room; the gallery fills its slot.
        QQuickItem* loupe = named(panel(), QStringLiteral("searchLoupe"));
        QVERIFY(loupe);
        clickAt(loupe->mapToGlobal(QPointF(loupe->width() / 2, loupe->height() + 60)), 3);
        QQuickItem* arrangeItem = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((arrangeItem = named(panel(), QStringLiteral("arrangeItem"))), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(arrangeItem->opacity() > 0.99, 2000);
        clickAt(centreOf(arrangeItem));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("arrangeBar")), 5000);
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
        QQuickItem* badge = named(panel(), QStringLiteral("chromeBadge"), inTile(QStringLiteral("mail")));
        QVERIFY(badge);
        clickAt(centreOf(badge));
        QTest::qWait(300);
        clickAt(centreOf(named(panel(), QStringLiteral("addButton"))));
        QQuickItem* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = named(panel(), QStringLiteral("galleryRow"), [](QQuickItem* item) {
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
        QTest::qWait(700);
        keepPicture(QStringLiteral("monitor-card"));

        // The card opens the page.
        clickAt(centreOf(card));
        QQuickItem* layouts = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((layouts = named(panel(), QStringLiteral("pageLayouts"))), 5000);
        // The header carries the module's accessory, the process viewer's button: the header's loader
        // once stayed empty because it read its own `active` before that had followed the accessory.
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("activityButton")), 5000);
        QTest::qWait(900);
        keepPicture(QStringLiteral("monitor-page"));

        // Hiding the panel stops the sampling.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!monitor->store().isSampling(), 3000);
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestMonitorApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monitorapp.moc"
