#include "account/WebAuthentication.h"
#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "panel/FramePacing.h"
#include "platform/Allocator.h"
#include "platform/DesktopActivation.h"
#include "platform/Logging.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/wayland/WaylandConnection.h"
#include "services/InputAccessProbe.h"
#include "ui/Fonts.h"
#include "ui/QmlScripts.h"

#include <QGuiApplication>
#include <QUrl>

#include <cstring>
#include <optional>

namespace {

// Takes the web sign-in's callback address out of the arguments: its bytes are wiped where the
// kernel shows them as the command line, and the arguments after it move up. None without one.
std::optional<QString> takeCallbackArgument(int& argc, char** argv)
{
    const QByteArray prefix = zarn::webAuthentication::kCallbackScheme.toLatin1() + "://";
    for (int i = 1; i < argc; ++i) {
        if (qstrnicmp(argv[i], prefix.constData(), prefix.size()) != 0)
            continue;
        const QString url = QString::fromLocal8Bit(argv[i]);
        std::memset(argv[i], 0, std::strlen(argv[i]));
        for (int j = i; j < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return url;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    zarn::boundMemoryArenas();
    // The probe mode answers and exits before anything else of the application starts.
    zarn::probeInputAccess(argc, argv);

    // A launcher that does not activate the application over the session bus hands the web
    // sign-in's callback to a new copy on its command line. The address carries the account's
    // tokens, and every user of the machine can read a process's command line: it is wiped from
    // the arguments at once, and handed to the running copy over the user's own socket.
    if (const std::optional<QString> callback = takeCallbackArgument(argc, argv)) {
        QCoreApplication forwarding(argc, argv);
        zarn::SingleInstance running(zarn::SingleInstance::defaultFolder(), zarn::SingleInstance::defaultKey());
        if (running.handOverCallback(*callback, std::chrono::seconds(5)))
            return 0;
        qCCritical(lcApp).noquote() << "the sign-in callback could not reach a running copy:" << running.problem();
        return 1;
    }

    // A Wayland compositor without the layer shell (GNOME) can't place the panel at the screen's
    // edge: there the application is an X11 client under XWayland, as in an X11 session.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")
        && zarn::WaylandConnection::offersLayerShell() == false)
        qputenv("QT_QPA_PLATFORM", "xcb");

    const zarn::FontConfigurationPreload fontConfiguration;
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zarn+"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
    // An accessory: it lives in the tray and keeps running with no window open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    zarn::setUpRendering(&application);
    zarn::runScriptsInterpreted();

    // One copy per folder it writes: two would each rewrite the same files, the last writer
    // winning. A later launch shows the running copy's panel instead.
    // `--toggle` shows the running copy's panel or hides it: what a compositor's key binding runs
    // where the desktop offers no global key.
    const bool toggles = QCoreApplication::arguments().contains(QStringLiteral("--toggle"));
    zarn::SingleInstance instance(zarn::SingleInstance::defaultFolder(), zarn::SingleInstance::defaultKey(),
                                  zarn::SingleInstance::defaultLockedFolders());
    if (!instance.acquire()) {
        if (instance.problem().isEmpty()) {
            if (toggles ? instance.askRunningToToggle(std::chrono::seconds(5))
                        : instance.askRunningToReveal(std::chrono::seconds(5))) {
                qCInfo(lcApp).noquote() << "already running over" << instance.heldFolder()
                                        << (toggles ? ": its panel was asked to show or hide"
                                                    : ": its panel was asked to show");
                return 0;
            }
            qCCritical(lcApp).noquote() << "already running over" << instance.heldFolder() << ", but"
                                        << instance.problem();
            return 1;
        }
        qCWarning(lcApp).noquote() << instance.problem() << "— running without the one-copy guard";
    }

    zarn::DesktopFacilities desktop;
    zarn::AppDelegate delegate(desktop.facilities());
    // SIGTERM and SIGINT leave the loop like the menu's quit item, through the terminate sequence.
    zarn::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &zarn::TerminationSignals::received, &delegate,
                     &zarn::AppDelegate::quit);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     &zarn::AppDelegate::applicationWillTerminate);

    QObject::connect(&instance, &zarn::SingleInstance::revealRequested, &delegate, &zarn::AppDelegate::revealPanel);
    QObject::connect(&instance, &zarn::SingleInstance::toggleRequested, &delegate, &zarn::AppDelegate::togglePanel);
    const auto handleCallback = [&delegate](const QString& url) {
        delegate.webAuthenticator().handleCallback(QUrl(url, QUrl::StrictMode));
    };
    QObject::connect(&instance, &zarn::SingleInstance::callbackReceived, &delegate, handleCallback);
    // The desktop's launchers hand the callback here over the session bus, never on a command line.
    zarn::DesktopActivation activation(QDBusConnection::sessionBus());
    QObject::connect(&activation, &zarn::DesktopActivation::activated, &delegate, &zarn::AppDelegate::revealPanel);
    QObject::connect(&activation, &zarn::DesktopActivation::opened, &delegate, handleCallback);
    if (!activation.publish())
        qCWarning(lcApp).noquote() << activation.problem()
                                   << "— a sign-in's callback can only come on a new copy's command line";

    delegate.applicationDidFinishLaunching();
    return application.exec();
}
