// The real application in the test's own process, in a Wayland session on a headless sway of its
// own, in the language the run names (ZARN_TEXTS_LANGUAGE: "fr" or "en"): what it tells the user
// about opening the panel is what holds there. No key is grabbed in such a session, so the welcome's
// last page and the home search's hint name the command a compositor's binding runs, never
// Alt+Space, and the gesture's page does not promise the thin line the session does not draw. No
// client reads the screen there either: without a desktop portal, the capture pill is dimmed with
// its reason, and a click says it instead of pretending to capture.
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingWindowController.h"
#include "modules/tools/ScreenToolKit.h"
#include "panel/QuickActionCenter.h"
#include "panel/SidebarPresentation.h"
#include "services/InputAccessProbe.h"
#include "support/RunningApp.h"
#include "support/Slowdown.h"
#include "support/ViewQueries.h"
#include "support/WaylandSession.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QTest>

#include <optional>

using namespace zarn;
using namespace zarn::test;

namespace {

bool inEnglish() { return qEnvironmentVariable("ZARN_TEXTS_LANGUAGE") == QLatin1String("en"); }

// The text of the first shown item of this name in the window, or of any when none is shown.
QString textOf(QQuickWindow& window, const char* name)
{
    if (QQuickItem* item = shownItem(window, name))
        return item->property("text").toString();
    QQuickItem* item = named(window, QString::fromLatin1(name));
    return item ? item->property("text").toString() : QString();
}

} // namespace

class TestWaylandTexts : public QObject {
    Q_OBJECT

    RunningApp m_app;

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("wayland"), qPrintable(QGuiApplication::platformName()));
        QJsonObject settings{{QStringLiteral("AppleLanguages"), QJsonArray{inEnglish() ? QStringLiteral("en") : QStringLiteral("fr")}}};
        QVERIFY(m_app.launch(settings));
    }

    void cleanupTestCase() { m_app.delegate().applicationWillTerminate(); }

    // The welcome's last page names `zarnplus --toggle`, in the interface's language, and the
    // gesture's page says the panel comes out of the edge, not of a line. The page used to say
    // Alt+Space was taken by another application, where no key can be held at all.
    void theWelcomeNamesTheWayInForce()
    {
        m_app.delegate().openWelcome();
        OnboardingWindowController& welcome = m_app.delegate().welcome();
        QTRY_VERIFY(welcome.isVisible());
        QQuickWindow& window = *welcome.window();
        OnboardingFlow& flow = *welcome.flow();
        while (flow.step() < 3)
            flow.advance();
        QTRY_VERIFY_WITH_TIMEOUT(!textOf(window, "gestureText").isEmpty(), 10000);
        const QString gesture = textOf(window, "gestureText");
        QVERIFY2(gesture.startsWith(inEnglish() ? QStringLiteral("Push your pointer") : QStringLiteral("Poussez votre curseur")),
                 qPrintable(gesture));
        QVERIFY2(!gesture.contains(inEnglish() ? QStringLiteral("line") : QStringLiteral("trait")), qPrintable(gesture));

        while (flow.step() < 5)
            flow.advance();
        QTRY_VERIFY_WITH_TIMEOUT(!textOf(window, "readyWays").isEmpty(), 10000);
        const QString ways = textOf(window, "readyWays");
        QCOMPARE(ways, inEnglish()
                     ? QStringLiteral("Push the pointer against the edge, or run “zarnplus --toggle” from a keyboard shortcut "
                                      "of your desktop. Zarn+ lives in the notification area, with no icon in the taskbar.")
                     : QStringLiteral("Poussez le curseur contre le bord, ou lancez « zarnplus --toggle » par un raccourci "
                                      "clavier du bureau. Zarn+ vit dans la zone de notification, sans icône dans la barre "
                                      "des tâches."));
        welcome.close();
        QTRY_VERIFY(!welcome.isVisible());
    }

    // The home search's hint beside the field names the command too. It used to show Alt+Space,
    // which nothing holds here.
    void theSearchHintNamesTheWayInForce()
    {
        SidebarPresentation& presentation = m_app.delegate().panelController().presentation();
        presentation.setSearchOpen(true);
        QTRY_VERIFY_WITH_TIMEOUT(named(m_app.panel(), QStringLiteral("hotKeyHint")), 10000);
        const QString hint = textOf(m_app.panel(), "hotKeyHint");
        QCOMPARE(hint, QStringLiteral("zarnplus --toggle"));
        presentation.setSearchOpen(false);
    }

    // The session's bus has no desktop portal: the capture pill on the home's tools card says so,
    // in the interface's language, and is dimmed; a click announces the reason and captures
    // nothing. It used to run maim, which found no X server, and said nothing.
    void theCapturePillSaysWhyItCannotCapture()
    {
        const QString reason = inEnglish()
            ? QStringLiteral("No desktop portal answers: Zarn+ can't capture the screen in this Wayland session.")
            : QStringLiteral("Aucun portail de bureau ne répond : Zarn+ ne peut pas capturer l'écran dans cette session Wayland.");
        QQuickItem* pill = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pill = named(m_app.panel(), QStringLiteral("capturePill"))), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(pill->property("unavailableReason").toString(), reason, 10000);
        const auto* tip = pill->findChild<QQuickItem*>(QStringLiteral("pillTip"));
        QVERIFY(tip);
        QCOMPARE(tip->property("text").toString(), reason);
        // The colour pill beside it says its own reason, not the capture's.
        QQuickItem* colour = named(m_app.panel(), QStringLiteral("colourPill"));
        QVERIFY(colour);
        QVERIFY(colour->property("unavailableReason").toString() != reason);

        const QString folder = ScreenTools::capturesFolder();
        const QStringList before = QDir(folder).entryList(QDir::Files);
        QVERIFY(QMetaObject::invokeMethod(pill, "clicked"));
        QuickActionCenter& actions = m_app.delegate().quickActions();
        // The click said why and started no capture: the pill decides before any capture begins.
        QTRY_COMPARE_WITH_TIMEOUT(actions.lastResult().value_or(QString()), reason, 5000);
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    }

    // The application asks a copy of its own program, here this test's, how the desktop's input
    // reaches it: the copy answers as the application's program does, and ends by itself.
    void aCopyOfTheProgramAnswersTheInputProbe()
    {
        QProcess copy;
        copy.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kInputAccessFlag)});
        QVERIFY(copy.waitForFinished(10000 * kSlower));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        const QString answer = QString::fromUtf8(copy.readAllStandardOutput());
        QVERIFY2(parseInputAccess(answer), qPrintable(answer));
    }
};

int main(int argc, char** argv)
{
    return runInWaylandSession(argc, argv, [&](HeadlessSway&, PrivateSession&) {
        TestWaylandTexts test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_waylandtexts.moc"
