#pragma once

// The real application in the test's own process on the private X server: the desktop facilities
// and the application delegate as main() makes them, with the application's files in folders of
// the test's own, and the panel window found once the launch has made it.
#include "account/AccountStore.h"
#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "panel/SidebarPanelController.h"
#include "platform/Keychain.h"
#include "support/AppDriving.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace zarn::test {

class RunningApp {
public:
    RunningApp() = default;
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;
    // The delegate goes before the facilities it was made from, as in main().
    ~RunningApp()
    {
        m_delegate.reset();
        m_desktop.reset();
    }

    // The folder that holds the application's settings, data and cache folders.
    QString home() const { return m_home.path(); }
    QString configHome() const { return m_home.filePath(QStringLiteral("config")); }
    QString dataHome() const { return m_home.filePath(QStringLiteral("data")); }

    // Launches with `settings` as the settings file the application finds, the pointer resting in
    // the middle of the screen. False when the folders could not be made or no panel window came
    // within 15 s. Unless `showsWelcome`, the welcome counts as shown already, so that its window
    // does not take the keyboard from the test.
    bool launch(QJsonObject settings = {})
    {
        if (!showsWelcome && !settings.contains(QStringLiteral("welcome.shown")))
            settings.insert(QStringLiteral("welcome.shown"), true);
        if (!m_home.isValid())
            return false;
        for (const char* name : {"config/Zarn+", "data", "cache"})
            QDir().mkpath(m_home.filePath(QString::fromLatin1(name)));
        if (!settings.isEmpty()) {
            QFile file(configHome() + QStringLiteral("/Zarn+/Zarn+.json"));
            if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(settings).toJson()) < 0)
                return false;
        }
        qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toUtf8());
        QGuiApplication::setApplicationName(QStringLiteral("Zarn+"));
        QGuiApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
        QGuiApplication::setQuitOnLastWindowClosed(false);

        pointerTo({960, 400});
        m_desktop = clock ? std::make_unique<DesktopFacilities>(*clock) : std::make_unique<DesktopFacilities>();
        AppFacilities facilities = m_desktop->facilities();
        // The session lives in memory: the test's bus has no secret service.
        facilities.accountKeychain = KeychainStore(QString::fromLatin1(KeychainStore::kApplicationService),
                                                   std::make_shared<MemoryKeychain>(), KeychainStore::sharedQueue());
        if (adjust)
            adjust(facilities);
        m_delegate = std::make_unique<AppDelegate>(std::move(facilities));
        if (beforeLaunch)
            beforeLaunch(*m_delegate);
        // Past the account's gate, as a user who chose to go on without an account.
        if (passesAccountGate)
            m_delegate->account().setRunningWithoutAccount(true);
        m_delegate->applicationDidFinishLaunching();
        return QTest::qWaitFor([this] { return findPanel(); }, 15000);
    }

    // Changes the desktop's facilities before the delegate is made from them: a test's own server
    // in place of a web service.
    std::function<void(AppFacilities&)> adjust;
    // Called with the delegate made, before it launches: a test that watches its engine from the start.
    std::function<void(AppDelegate&)> beforeLaunch;
    // The clock the application runs on, in place of the system's: a test that passes the time.
    Clock* clock = nullptr;
    // Whether a first launch opens the welcome window, as it does for a new user.
    bool showsWelcome = false;
    // Whether the panel opens past the account's sign-in view, as after "Utiliser Zarn+ sans
    // compte"; false leaves the gate to the account store.
    bool passesAccountGate = true;

    AppDelegate& delegate() { return *m_delegate; }
    QQuickWindow& panel() { return *m_panel; }

    // True once the revealed panel's motion has come to rest: the body grown out to its full depth,
    // the content at full size and opacity, the reveal's sheen swept past and the page faded in.
    // Waited for by the X server's events, not a fixed time. The panel must be revealed: between
    // its window's mapping and the reveal, a hidden content rests too (on the software renderer its
    // scale never moves), and a click measured then landed on a body still growing from the edge.
    bool settle(int timeout = 5000)
    {
        const auto at = [this](const char* name, const char* property, double value) {
            const QQuickItem* item = named(panel(), QString::fromLatin1(name));
            return !item || qFuzzyCompare(item->property(property).toDouble(), value);
        };
        const auto rests = [this](const char* name) {
            const QObject* motion = panel().contentItem()->findChild<QObject*>(QString::fromLatin1(name));
            return motion && !motion->property("running").toBool()
                && qFuzzyCompare(motion->property("value").toDouble(), motion->property("target").toDouble());
        };
        return QTest::qWaitFor([&] {
            return m_delegate->panelController().presentation().isRevealed() && rests("bodyMotion")
                && rests("contentMotion") && rests("depthMotion") && at("contentBlock", "scale", 1.0)
                && at("revealSheen", "progress", 1.0) && at("pageLayer", "opacity", 1.0);
        }, timeout);
    }

    // Opens the search field from the home's loupe in the revealed panel and waits until the field
    // has the keyboard; the field's input, or null when it did not open.
    QQuickItem* openSearch()
    {
        QQuickItem* loupe = named(panel(), QStringLiteral("searchLoupe"));
        if (!settle() || !loupe)
            return nullptr;
        clickAt(centreOf(loupe));
        const auto isOpen = [this] { return m_delegate->panelController().presentation().isSearchOpen(); };
        QQuickItem* input = nullptr;
        // The field takes the keyboard through the panel before anything is typed.
        const bool focused = QTest::qWaitFor([&] {
            input = named(panel(), QStringLiteral("searchInput"));
            return isOpen() && input && panel().isActive() && input->hasActiveFocus();
        }, 5000);
        return focused ? input : nullptr;
    }

    // Enters arrange mode as a user does, from the home's own menu (a right click under the loupe) in
    // the revealed, settled panel; true once the arrange bar is shown.
    bool arrangeFromHomeMenu()
    {
        QQuickItem* loupe = named(panel(), QStringLiteral("searchLoupe"));
        if (!loupe)
            return false;
        clickAt(loupe->mapToGlobal(QPointF(loupe->width() / 2, loupe->height() + 60)), 3);
        QQuickItem* item = nullptr;
        if (!QTest::qWaitFor([&] { return (item = named(panel(), QStringLiteral("arrangeItem"))) && item->opacity() > 0.99; }, 5000))
            return false;
        clickAt(centreOf(item));
        return QTest::qWaitFor([&] { return named(panel(), QStringLiteral("arrangeBar")) != nullptr; }, 5000);
    }

    // The panel once it has settled, for people to look at: screenshots/app-<name>.png in the build
    // folder.
    bool keepPicture(const QString& name)
    {
        if (!settle())
            return false;
        const QString folder = screenshotFolder();
        return panel().grabWindow().save(folder + QStringLiteral("/app-") + name + QStringLiteral(".png"));
    }

private:
    bool findPanel()
    {
        for (QWindow* window : QGuiApplication::allWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            // Behind the account's gate the home is hidden, and the sign-in view shows instead.
            if (quick && (named(*quick, QStringLiteral("homeGrid"))
                          || (!passesAccountGate && named(*quick, QStringLiteral("panelSignInView")))))
                m_panel = quick;
        }
        return !m_panel.isNull();
    }

    QTemporaryDir m_home;
    std::unique_ptr<DesktopFacilities> m_desktop;
    std::unique_ptr<AppDelegate> m_delegate;
    QPointer<QQuickWindow> m_panel;
};

} // namespace zarn::test
