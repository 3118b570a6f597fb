#include "account/WebAuthentication.h"
#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "panel/FramePacing.h"
#include "platform/Logging.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "services/InputAccessProbe.h"
#include "ui/Fonts.h"
#include "ui/QmlScripts.h"

#include <QGuiApplication>
#include <QDBusConnection>

int main(int argc, char** argv)
{
    // The probe mode answers and exits before anything else of the application starts.
    zarn::probeInputAccess(argc, argv);

    // The browser hands the web sign-in's callback to a new copy: it passes the URL to the running
    // one over the session bus and leaves.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith(zarn::webAuthentication::kCallbackScheme + QStringLiteral("://"), Qt::CaseInsensitive))
            continue;
        QCoreApplication forwarding(argc, argv);
        if (zarn::webAuthentication::forward(QDBusConnection::sessionBus(), argument))
            return 0;
        qCCritical(lcApp) << "the sign-in callback could not reach a running copy";
        return 1;
    }

    const zarn::FontConfigurationPreload fontConfiguration;
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zarn+"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
    // An accessory: it lives in the tray and keeps running with no window open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    zarn::setUpRendering(&application);
    zarn::runScriptsInterpreted();

    // One copy per user and display: two would each rewrite the same files, the last writer
    // winning. A later launch shows the running copy's panel instead.
    zarn::SingleInstance instance(zarn::SingleInstance::defaultFolder(), zarn::SingleInstance::defaultKey());
    if (!instance.acquire()) {
        if (instance.problem().isEmpty()) {
            if (instance.askRunningToReveal(std::chrono::seconds(5))) {
                qCInfo(lcApp) << "already running: its panel was asked to show";
                return 0;
            }
            qCCritical(lcApp).noquote() << "already running, but" << instance.problem();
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

    if (!zarn::webAuthentication::listen(QDBusConnection::sessionBus(), delegate.webAuthenticator()))
        qCWarning(lcApp) << "no session bus name: a Google sign-in cannot come back to this copy";

    delegate.applicationDidFinishLaunching();
    return application.exec();
}
