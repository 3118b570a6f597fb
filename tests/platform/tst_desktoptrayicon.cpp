#include "platform/X11Connection.h"
#include "platform/tray/DesktopTrayIcon.h"
#include "platform/tray/StatusNotifierItem.h"
#include "platform/tray/XEmbedTrayIcon.h"
#include "support/RunApart.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;

namespace {

// A panel's watcher: takes every item that registers.
class Watcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
public:
    bool isHostRegistered() const { return true; }
    QStringList items;
public slots:
    void RegisterStatusNotifierItem(const QString& service) { items << service; }
};

} // namespace

// The desktop's tray icon goes to the panel's StatusNotifierWatcher while one is on the session
// bus, and to the X11 system tray otherwise, carrying what was set from one to the other.
class TestDesktopTrayIcon : public QObject {
    Q_OBJECT
private slots:
    void followsTheWatcher()
    {
        X11Connection x11;
        QVERIFY(x11.isValid());
        QDBusConnection panel = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"));
        QVERIFY(panel.isConnected());
        QVERIFY(!panel.interface()->isServiceRegistered(StatusNotifierItem::kWatcherService));

        DesktopTrayIcon tray(QDBusConnection::sessionBus(), &x11);
        QVERIFY(!tray.viaStatusNotifier());
        QVERIFY(dynamic_cast<XEmbedTrayIcon*>(&tray.current()));
        tray.setMenu({TrayMenuItem{.title = QStringLiteral("Ouvrir")}, TrayMenuItem{.title = QStringLiteral("Quitter")}});
        tray.setToolTip(QStringLiteral("Zarn+"));
        tray.show();
        // No X11 tray on this server either.
        QVERIFY(!tray.isShown());
        QTRY_VERIFY(!tray.problem().isEmpty());

        // A panel with a watcher starts: the icon goes to it, and shows once it is taken.
        Watcher watcher;
        QSignalSpy shown(&tray, &TrayIcon::shownChanged);
        QVERIFY(panel.registerObject(StatusNotifierItem::kWatcherPath, &watcher,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(panel.registerService(StatusNotifierItem::kWatcherService));
        QTRY_VERIFY(tray.viaStatusNotifier());
        auto* item = dynamic_cast<StatusNotifierItem*>(&tray.current());
        QVERIFY(item);
        QTRY_VERIFY(tray.isShown());
        QCOMPARE(watcher.items, QStringList{item->serviceName()});
        QVERIFY(!shown.isEmpty());
        QVERIFY(tray.problem().isEmpty());

        // What the host asks arrives as the tray's own.
        QSignalSpy triggered(&tray, &TrayIcon::triggered);
        QSignalSpy opening(&tray, &TrayIcon::aboutToShowMenu);
        emit tray.current().aboutToShowMenu();
        emit tray.current().triggered({1});
        QCOMPARE(opening.size(), 1);
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(triggered.at(0).at(0).value<QList<int>>(), QList<int>{1});

        // The panel goes: back to the X11 tray, which has none: not shown.
        QVERIFY(panel.unregisterService(StatusNotifierItem::kWatcherService));
        QTRY_VERIFY(!tray.viaStatusNotifier());
        QVERIFY(!tray.isShown());
        tray.hide();
    }

    // Without X11, the watcher is the only way: the item waits for one.
    void withoutX11TheItemWaits()
    {
        DesktopTrayIcon tray(QDBusConnection::sessionBus(), nullptr);
        QVERIFY(tray.viaStatusNotifier());
        tray.show();
        QVERIFY(!tray.isShown());
        QTRY_VERIFY(!tray.problem().isEmpty());
    }
};

int main(int argc, char** argv)
{
    return zarn::test::runApart<QGuiApplication, TestDesktopTrayIcon>(argc, argv, {.display = true, .bus = true});
}

#include "tst_desktoptrayicon.moc"
