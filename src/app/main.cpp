#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "platform/GraphicsDevice.h"
#include "platform/TerminationSignals.h"
#include "services/InputAccessProbe.h"

#include <QApplication>
#include <QQuickWindow>

int main(int argc, char** argv)
{
    // The probe mode answers and exits before anything else of the application starts.
    zarn::probeInputAccess(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn+"));
    QApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
    // An accessory: it lives in the tray and keeps running with no window open.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first window: a software rasterizer behind OpenGL is slower than Qt Quick's own.
    if (zarn::sceneBackendForThisMachine() == zarn::SceneBackend::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    zarn::DesktopFacilities desktop;
    zarn::AppDelegate delegate(desktop.facilities());
    // SIGTERM and SIGINT leave the loop like the menu's quit item, through the terminate sequence.
    zarn::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &zarn::TerminationSignals::received, &delegate,
                     &zarn::AppDelegate::quit);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     &zarn::AppDelegate::applicationWillTerminate);

    delegate.applicationDidFinishLaunching();
    return application.exec();
}
