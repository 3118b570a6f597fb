// The welcome window of the real application on the private X server, with a fresh home: it opens
// on the language page at the first launch, "Continuer" walks the six pages (a picture of each),
// "Commencer" closes it with the launch-at-login offer, the close button offers nothing, and
// "English" relaunches the real program into the second page in English, the new copy writing on in
// the run's log. Alt+Space is free at the launch, as for most newcomers: the last page promises it,
// and it opens the panel. Taken by another client later, as where the window manager binds it, the
// key is no longer promised.
#include "onboarding/OnboardingWindowController.h"
#include "platform/Defaults.h"
#include "platform/HotKeyGrab.h"
#include "platform/X11Connection.h"
#include "services/HotKeyCenter.h"
#include "services/PermissionCenter.h"
#include "support/CopyEnvironment.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"
#include "support/ViewQueries.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace zarn;
using namespace zarn::test;

namespace {

QString runXdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The first visible window with this exact title, or none.
QString windowNamed(const QString& title)
{
    return runXdotool({"search", "--onlyvisible", "--name", '^' + QRegularExpression::escape(title) + '$'})
        .section('\n', 0, 0);
}

QPoint windowOrigin(const QString& id)
{
    QPoint origin;
    for (const QString& line : runXdotool({"getwindowgeometry", "--shell", id}).split('\n')) {
        if (line.startsWith("X="))
            origin.setX(line.section('=', 1).toInt());
        else if (line.startsWith("Y="))
            origin.setY(line.section('=', 1).toInt());
    }
    return origin;
}

QJsonObject settingsIn(const QString& configHome)
{
    QFile file(configHome + QStringLiteral("/Zarn+/Zarn+.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The page on screen once its entrance has come to rest.
bool pageSettled(QQuickWindow& window, const char* name)
{
    QQuickItem* page = named(window, QString::fromLatin1(name));
    if (!page)
        return false;
    QQuickItem* slot = page->parentItem() ? page->parentItem()->parentItem() : nullptr;
    int slotCount = 0;
    for (QQuickItem* item : itemsOf(window))
        slotCount += item->objectName() == QLatin1String("pageSlot");
    return slot && slotCount == 1 && qFuzzyCompare(slot->opacity(), 1.0) && qFuzzyIsNull(slot->x());
}

bool keepPicture(QQuickWindow& window, const QString& name)
{
    const QString folder = screenshotFolder();
    return window.grabWindow().save(folder + QStringLiteral("/onboarding-") + name + QStringLiteral(".png"));
}

void click(QQuickWindow& window, const char* name)
{
    QQuickItem* item = shownItem(window, name);
    QVERIFY2(item, name);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreInWindow(item));
}

} // namespace

class OnboardingAppTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_keyHolder.isValid());
        m_app.showsWelcome = true;
        m_app.adjust = [](AppFacilities& facilities) {
            // Installed, so that finishing registers the autostart entry; the permission centre asks
            // no child process (this test program is not the application).
            facilities.isInstalled = true;
            Clock& clock = facilities.clock;
            facilities.makeWelcomePermissions = [&clock] {
                auto environment = PermissionCenter::Environment::standard();
                environment.freshInputAccess = {};
                return std::make_unique<PermissionCenter>(clock, std::move(environment));
            };
        };
        // In French, the texts as written.
        QVERIFY(m_app.launch(QJsonObject{{"AppleLanguages", QJsonArray{"fr"}}}));
    }

    void firstLaunchOpensTheLanguagePage()
    {
        OnboardingWindowController& welcome = m_app.delegate().welcome();
        QVERIFY(welcome.isVisible());
        QCOMPARE(welcome.window()->size(), QSize(520, 560));
        QVERIFY(welcome.window()->flags() & Qt::FramelessWindowHint);
        QCOMPARE(welcome.flow()->step(), 0);
        QVERIFY(onboardingInProgress());
        QCOMPARE(settingsIn(m_app.configHome()).value("welcome.shown"), QJsonValue(true));
        QTRY_VERIFY(pageSettled(*welcome.window(), "languagePage"));
        // Where "English" sits, for the relaunch of the real program below.
        for (QQuickItem* item : itemsOf(*welcome.window()))
            if (item->objectName() == QLatin1String("languageChoice") && item->property("code") == "en")
                m_englishCentre = centreInWindow(item);
        QVERIFY(!m_englishCentre.isNull());
    }

    // The close button at the third page: nothing offered, the mark cleared, the keyboard given up.
    void closingOffersNothing()
    {
        OnboardingWindowController& welcome = m_app.delegate().welcome();
        QQuickWindow& window = *welcome.window();
        click(window, "continueButton");
        click(window, "continueButton");
        QCOMPARE(welcome.flow()->step(), 2);
        QTRY_VERIFY(pageSettled(window, "featuresPage"));
        click(window, "closeButton");
        QTRY_VERIFY(!welcome.isVisible());
        QVERIFY(!onboardingInProgress());
        QVERIFY(QGuiApplication::focusWindow() != &window);
        QVERIFY(!welcome.permissions().isWatching());
        QVERIFY(!settingsIn(m_app.configHome()).value("launchAtLogin.offered").toBool());
        QVERIFY(!QFile::exists(m_app.configHome() + "/autostart/zarnplus.desktop"));
        // The pages go with the close.
        QTRY_VERIFY(!welcome.content());
    }

    // The menu's welcome item: the six pages from the first, then "Commencer".
    void walkingThroughTheSixPages()
    {
        m_app.delegate().openWelcome();
        OnboardingWindowController& welcome = m_app.delegate().welcome();
        QQuickWindow& window = *welcome.window();
        QTRY_VERIFY(welcome.isVisible());
        QVERIFY(welcome.permissions().isWatching());
        const char* pages[] = {"languagePage", "whatItIsPage", "featuresPage", "howItWorksPage", "permissionsPage", "readyPage"};
        for (int step = 0; step < 6; ++step) {
            QCOMPARE(welcome.flow()->step(), step);
            QTRY_VERIFY_WITH_TIMEOUT(pageSettled(window, pages[step]), 10000);
            // Let the staggered entrances finish before the picture.
            QTest::qWait(step == 3 ? 1500 : 900);
            QVERIFY(keepPicture(window, QString::number(step) + '-' + pages[step]));
            QCOMPARE(shownItem(window, "continueButton")->property("title").toString(),
                     step == 5 ? QStringLiteral("Commencer") : QStringLiteral("Continuer"));
            // The key the application took at the launch is promised.
            if (step == 5)
                QCOMPARE(shownItem(window, "readyWays")->property("text").toString(), kKeyFree);
            click(window, "continueButton");
        }
        QTRY_VERIFY(!welcome.isVisible());
        QVERIFY(!onboardingInProgress());
        QVERIFY(QGuiApplication::focusWindow() != &window);
        // Installed: the offer registers the autostart entry once.
        QCOMPARE(settingsIn(m_app.configHome()).value("launchAtLogin.offered"), QJsonValue(true));
        QVERIFY(QFile::exists(m_app.configHome() + "/autostart/zarnplus.desktop"));

        // As the page said: Alt+Space opens the panel, and closes it.
        SidebarPresentation& presentation = m_app.delegate().panelController().presentation();
        QVERIFY(!presentation.isRevealed());
        runXdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(presentation.isRevealed(), 10000);
        runXdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!presentation.isRevealed(), 10000);
    }

    // Another client takes the key: the last page no longer promises it, and promises it again, on
    // the page itself, once the application holds it again.
    void aTakenKeyIsNotPromised()
    {
        HotKeyCenter& hotKey = m_app.delegate().hotKey();
        hotKey.unregisterHotKey();
        QVERIFY(m_heldKey.registerKey());
        auto release = qScopeGuard([this] { m_heldKey.unregisterKey(); });
        hotKey.registerHotKey();
        QVERIFY(!hotKey.isRegistered());

        m_app.delegate().openWelcome();
        OnboardingWindowController& welcome = m_app.delegate().welcome();
        QQuickWindow& window = *welcome.window();
        QTRY_VERIFY(welcome.isVisible());
        for (int step = 0; step < 5; ++step) {
            QTRY_VERIFY_WITH_TIMEOUT(shownItem(window, "continueButton"), 10000);
            click(window, "continueButton");
        }
        QCOMPARE(welcome.flow()->step(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(pageSettled(window, "readyPage"), 10000);
        QCOMPARE(shownItem(window, "readyWays")->property("text").toString(),
                 QStringLiteral("Poussez le curseur contre le bord (Alt + Espace est pris par une autre application). "
                                "Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches."));

        m_heldKey.unregisterKey();
        release.dismiss();
        hotKey.registerHotKey();
        QVERIFY(hotKey.isRegistered());
        QTRY_COMPARE(shownItem(window, "readyWays")->property("text").toString(), kKeyFree);
        welcome.close();
        QTRY_VERIFY(!welcome.isVisible());
    }

    // The real program: "English" stores the language, and the new copy opens the welcome on its
    // second page, in English; the key is consumed, so no later launch reopens it.
    void englishRelaunchesTheProgram()
    {
        QVERIFY(!m_englishCentre.isNull());
        QTemporaryDir home;
        auto environment = privateFolders(home.path());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LANGUAGE", "fr");
        environment.insert("LANG", "fr_FR.UTF-8");
        environment.insert("LC_ALL", "fr_FR.UTF-8");
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        // The relaunched copy is this test's to wait for, so that its ending can be read.
        QVERIFY(adoptOrphans());
        QProcess first;
        first.setProcessEnvironment(environment);
        // The run's log, as a terminal or a developer's run keeps it.
        const QString log = home.filePath("run.log");
        first.setStandardErrorFile(log);
        first.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
        QVERIFY(first.waitForStarted());
        qint64 relaunched = 0;
        const auto stop = qScopeGuard([&] {
            first.terminate();
            if (!first.waitForFinished(3000))
                first.kill();
            if (relaunched > 0)
                stopAdoptedApplication(relaunched);
        });

        QString id;
        QTRY_VERIFY_WITH_TIMEOUT(!(id = windowNamed(QStringLiteral("Bienvenue dans Zarn+"))).isEmpty(), 30000);
        // The page's entrance has settled well before this.
        QTest::qWait(1500);
        const QPoint target = windowOrigin(id) + m_englishCentre;
        runXdotool(QStringList{"mousemove", QString::number(target.x()), QString::number(target.y())});
        runXdotool(QStringList{"click", "1"});
        QVERIFY(first.waitForFinished(15000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);

        QString english;
        QTRY_VERIFY_WITH_TIMEOUT(!(english = windowNamed(QStringLiteral("Welcome to Zarn+"))).isEmpty(), 30000);
        relaunched = runXdotool(QStringList{"getwindowpid", english}).toLongLong();
        QVERIFY(relaunched > 0);
        const QJsonObject settings = settingsIn(home.filePath("config"));
        QCOMPARE(settings.value("AppleLanguages"), QJsonValue(QJsonArray{"en"}));
        QCOMPARE(settings.value("welcome.shown"), QJsonValue(true));
        QTRY_VERIFY(!settingsIn(home.filePath("config")).contains("welcome.resumeStep"));
        // The new copy writes on in the run's log: its output went to /dev/null.
        const auto launches = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count("launched: event loop running") : 0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(launches(), qsizetype(2), 10000);
        // The relaunched copy quits as cleanly as the first.
        const QString ending = stopAdoptedApplication(relaunched);
        relaunched = 0;
        QVERIFY2(ending.isEmpty(), qPrintable(ending));
    }

private:
    static inline const QString kKeyFree = QStringLiteral(
        "Poussez le curseur contre le bord, ou frappez Alt + Espace. Zarn+ vit dans la zone de notification, "
        "sans icône dans la barre des tâches.");
    // Another client of the X server, which takes Alt+Space from the application.
    X11Connection m_keyHolder;
    X11HotKeyGrab m_heldKey{m_keyHolder};
    RunningApp m_app;
    QPoint m_englishCentre;
};

QTEST_MAIN(OnboardingAppTest)
#include "tst_onboardingapp.moc"
