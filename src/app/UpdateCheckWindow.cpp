#include "app/UpdateCheckWindow.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace zarn {

UpdateCheckWindow::UpdateCheckWindow(QString version, std::function<void()> openDownloadPage, QObject* parent)
    : QObject(parent), m_version(std::move(version)), m_openDownloadPage(std::move(openDownloadPage))
{
}

UpdateCheckWindow::~UpdateCheckWindow()
{
    delete m_window.data();
}

QQuickWindow* UpdateCheckWindow::window() const
{
    return m_window;
}

UpdateCheckWindow::Texts UpdateCheckWindow::textsFor(const std::optional<UpdateCheckOutcome>& outcome,
                                                     const QString& version)
{
    using Kind = UpdateCheckOutcome::Kind;
    if (!outcome)
        return {QCoreApplication::translate("UpdateCheckWindow", "Recherche de mises à jour…"), {}};
    switch (outcome->kind) {
    case Kind::UpToDate:
        return {QCoreApplication::translate("UpdateCheckWindow", "Zarn+ est à jour."), QCoreApplication::translate("UpdateCheckWindow", "Version %1").arg(version)};
    case Kind::UpdateAvailable:
        return {QCoreApplication::translate("UpdateCheckWindow", "Zarn+ %1 est disponible.").arg(outcome->version),
                QCoreApplication::translate("UpdateCheckWindow", "Elle s'installe depuis la page de téléchargement."), true};
    case Kind::FeedUnreachable:
        return {QCoreApplication::translate("UpdateCheckWindow", "Le serveur des mises à jour ne répond pas."), outcome->detail};
    case Kind::FeedRefused:
        return {QCoreApplication::translate("UpdateCheckWindow", "Le serveur des mises à jour n'a pas donné la liste."), outcome->detail};
    case Kind::FeedUnreadable:
        return {QCoreApplication::translate("UpdateCheckWindow", "La liste des mises à jour est illisible."), outcome->detail};
    case Kind::NoFeed:
        break;
    }
    return {QCoreApplication::translate("UpdateCheckWindow", "Les mises à jour s'installent depuis la page de téléchargement."), {}, true};
}

void UpdateCheckWindow::download()
{
    if (m_openDownloadPage)
        m_openDownloadPage();
    if (m_window)
        m_window->hide();
}

void UpdateCheckWindow::showChecking() { show(textsFor(std::nullopt, m_version), true); }

void UpdateCheckWindow::showOutcome(const UpdateCheckOutcome& outcome)
{
    show(textsFor(outcome, m_version), false);
}

void UpdateCheckWindow::show(const Texts& texts, bool busy)
{
    if (!m_window) {
        if (!m_engine) {
            m_engine = std::make_unique<QQmlEngine>();
            m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));  // the interface's own modules
        }
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zarn/App/UpdateCheckView.qml")));
        m_window = qobject_cast<QQuickWindow*>(component.create());
        if (!m_window) {
            qCWarning(lcApp) << "the update window could not be made:" << component.errorString();
            return;
        }
        connect(m_window, SIGNAL(downloadRequested()), this, SLOT(download()));
    }
    m_window->setProperty("headline", texts.title);
    m_window->setProperty("detail", texts.detail);
    m_window->setProperty("offersDownload", texts.offersDownload);
    m_window->setProperty("busy", busy);
    // Without a window manager a new window stays where it is made, in the screen's corner: it is
    // put in the middle of the main screen, as the welcome is, each time it is shown anew.
    if (!m_window->isVisible())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_window->setPosition(screen->availableGeometry().center() - QPoint(m_window->width() / 2, m_window->height() / 2));
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace zarn
