#include "app/AppDelegate.h"

#include "app/AppLanguage.h"
#include "app/StatusItemController.h"
#include "platform/Defaults.h"
#include "platform/LoginItem.h"
#include "platform/Logging.h"
#include "services/RelaunchGuard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <unistd.h>

namespace zarn {

namespace {

// The build's own version, from the "VERSION" file of the application folder.
QString shortVersion()
{
    QFile file(RelaunchGuard::applicationFolder() + QStringLiteral("/VERSION"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("0.0");
    const QString version = QString::fromUtf8(file.readLine()).trimmed();
    return version.isEmpty() ? QStringLiteral("0.0") : version;
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent), m_defaults(std::make_unique<Defaults>(Defaults::standardFilePath()))
{
    if (auto* application = qobject_cast<QCoreApplication*>(QCoreApplication::instance()))
        appLanguage::installTranslator(*application, m_translator,
                                       appLanguage::current(appLanguage::preferredLanguages(*m_defaults)));

    const QString executable = QCoreApplication::applicationFilePath();
    m_autostart = std::make_unique<XdgAutostart>(executable);
    StatusItemController::Environment environment{
        .defaults = m_defaults.get(),
        .loginItem = m_autostart.get(),
        .isInstalled = StatusItemController::isInstalledPath(executable, QDir::homePath()),
        .version = shortVersion(),
    };
    environment.chooseLanguage = [this, executable](std::optional<AppLanguage> language) {
        appLanguage::setOverride(language, *m_defaults);
        // A helper that fails to start leaves the application running; the choice applies at the
        // next launch.
        if (appLanguage::startRelaunchHelper(executable, ::getpid()))
            quit();
    };
    m_statusItemController = std::make_unique<StatusItemController>(std::move(environment));
    m_statusItemController->onQuit = [this] { quit(); };
}

AppDelegate::~AppDelegate() { applicationWillTerminate(); }

void AppDelegate::applicationDidFinishLaunching()
{
    m_statusItemController->install();

    // Reported from the loop's first turn, so the figure includes reaching the loop.
    QTimer::singleShot(0, this, [this] {
        qCInfo(lcApp) << "launched: event loop running, status item installed";
        emit launched();
    });
}

void AppDelegate::applicationWillTerminate()
{
    if (std::exchange(m_terminated, true))
        return;
    m_statusItemController->remove();
    m_defaults->sync();
}

void AppDelegate::quit() { QCoreApplication::quit(); }

} // namespace zarn
