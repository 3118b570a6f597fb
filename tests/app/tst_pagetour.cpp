// The real application on the private X server, revealed with Alt+Space, opening every module's
// page in turn and coming back to the home, then quitting as main() does. Each page must load its
// view and show it; a QML file that fails to load or to run names itself in the failure. Run in the
// sanitized build, it is the tour of the whole application under the memory checks.
#include "app/AppDelegate.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The QML engine's warnings about the application's own files while the tour runs.
QStringList g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;

void noteQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg
        && (message.startsWith(QLatin1String("qrc:/")) || message.startsWith(QLatin1String("file:/"))))
        g_qmlWarnings << message;
    g_previousHandler(type, context, message);
}

} // namespace

class TestPageTour : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningApp> m_app;

    SidebarPresentation& presentation() { return m_app->delegate().panelController().presentation(); }

private slots:
    void initTestCase()
    {
        g_previousHandler = qInstallMessageHandler(noteQmlWarnings);
        m_app = std::make_unique<RunningApp>();
        QVERIFY(m_app->launch());
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(m_app->panel().isVisible() && m_app->panel().isExposed(), 10000);
        QVERIFY(m_app->settle());
    }

    void everyPage()
    {
        QStringList ids;
        for (const auto* list : {&m_app->delegate().registry().modules(), &m_app->delegate().registry().pages()})
            for (const ZarnModule* module : *list)
                ids << module->descriptor().id;
        ids.removeDuplicates();
        // Every module but the companion's, which comes only with the companion application.
        QVERIFY2(ids.size() >= 26, qPrintable(ids.join(u' ')));
        for (const QString& id : std::as_const(ids)) {
            const qsizetype warningsBefore = g_qmlWarnings.size();
            presentation().setOpenModuleID(id);
            QQuickItem* page = nullptr;
            QTRY_VERIFY2_WITH_TIMEOUT((page = named(m_app->panel(), QStringLiteral("modulePage")))
                                          && page->property("status").toInt() == QQmlComponent::Ready
                                          && page->property("item").value<QQuickItem*>(),
                                      qPrintable(QStringLiteral("the page of %1 did not load").arg(id)), 10000);
            QVERIFY2(m_app->settle(10000), qPrintable(id));
            QVERIFY2(g_qmlWarnings.size() == warningsBefore,
                     qPrintable(QStringLiteral("%1:\n  %2").arg(id, g_qmlWarnings.mid(warningsBefore).join(QStringLiteral("\n  ")))));
        }
        presentation().setOpenModuleID(QString());
        QTRY_VERIFY_WITH_TIMEOUT(named(m_app->panel(), QStringLiteral("homeGrid")), 5000);
        QVERIFY(m_app->settle());
    }

    void quits()
    {
        // As at quit: the delegate ends its work, then goes with the facilities it was made from.
        m_app->delegate().applicationWillTerminate();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(g_qmlWarnings.isEmpty());
    }
};

QTEST_MAIN(TestPageTour)
#include "tst_pagetour.moc"
