// The face lock in the real application on the private X server: a profile enrolled from a photo
// through the real analyzer, frames from a still image, and the session password checked by PAM
// under pam_wrapper with pam_matrix's password file. The panel pushed open against the edge is
// locked until the face is recognised; another face is refused, again on a retry, and the password
// opens it; with chosen pages only, the clipboard's card is veiled and its page opens under the
// page's overlay, where a camera whose file is gone says so.
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceLockController.h"
#include "facelock/FaceLockSettings.h"
#include "facelock/FaceVault.h"
#include "facelock/SessionPassword.h"
#include "support/AppDriving.h"
#include "support/FacePhotos.h"
#include "support/RunningApp.h"

#include <QDir>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <functional>
#include <tuple>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kPamMatrix = QStringLiteral("/usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so");
const QString kPassword = QStringLiteral("sesame ouvre-toi");

bool hasPamWrapper() { return qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("libpam_wrapper")); }

// The photographed person, as the camera frames show them.
QImage hopperFrame(double scale = 1.0, QPointF offset = {}, double degrees = 0)
{
    return photoFrame(loadPhoto(graceHopperPhotoPath()), scale, offset, degrees);
}
QImage astronautFrame() { return photoFrame(loadPhoto(astronautPhotoPath()), 1.6, {0, 150}); }
// A person of the face bench's held-out part, whose photos set no number of the lock: enrolled from
// one photo, another of his (taken on another day) lies 0.38 from it, a near miss the lock refuses.
QImage heldOutFrame(const char* photo, double scale = 1.0, QPointF offset = {}, double degrees = 0)
{
    return photoFrame(loadPhoto(dlibExamplesFolder() + QStringLiteral("/johns/John_Shimkus/") + QLatin1String(photo)), scale,
                      offset, degrees);
}
const char* const kHeldOutEnrolled = "000394_02340150.jpg";
const char* const kHeldOutRefused = "000396_03227722.jpg";

// The session password's window while it is up.
QQuickWindow* passwordWindow()
{
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(w);
        if (quick && quick->isVisible() && named(*quick, QStringLiteral("passwordField")))
            return quick;
    }
    return nullptr;
}

QString textOf(QQuickWindow& window, const char* name)
{
    const QQuickItem* item = named(window, QString::fromLatin1(name));
    return item ? item->property("text").toString() : QString();
}

} // namespace

class TestFaceLockApp : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    RunningApp m_app;

    QString cameraFile() const { return m_files.filePath(QStringLiteral("camera.png")); }
    QQuickWindow& panel() { return m_app.panel(); }
    FaceLockController& lock() { return m_app.delegate().faceLock(); }
    FaceVault vault() { return FaceVault(m_app.dataHome() + QStringLiteral("/Zarn+/FaceLock")); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("facelock-") + name)); }

    // The visible lock overlay of the panel's gate ("panelGate") or the page's ("pageGate").
    QQuickItem* overlayOf(const char* gate)
    {
        QQuickItem* under = named(panel(), QString::fromLatin1(gate));
        if (!under)
            return nullptr;
        QQuickItem* overlay = named(panel(), QStringLiteral("lockOverlay"), under);
        return overlay && overlay->isVisible() ? overlay : nullptr;
    }
    bool panelCovered()
    {
        const QQuickItem* content = named(panel(), QStringLiteral("gatedContent"), named(panel(), QStringLiteral("panelGate")));
        return content && !content->isEnabled();
    }
    // The home in full view: the panel's gate open and its overlay gone.
    bool homeShown()
    {
        QQuickItem* gate = named(panel(), QStringLiteral("panelGate"));
        const QQuickItem* content = named(panel(), QStringLiteral("gatedContent"), gate);
        return content && content->isEnabled() && qFuzzyCompare(content->opacity(), 1.0) && !overlayOf("panelGate")
            && named(panel(), QStringLiteral("homeGrid"));
    }

    // The pointer pushed against the bottom edge, where it then rests.
    void pushToEdge()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        xdotool({"mousemove", QString::number(screen.center().x()), QString::number(screen.bottom() - 2)});
        xdotool({"mousemove_relative", "--", "0", "2"});
        QTest::qWait(50);
        xdotool({"mousemove_relative", "--", "0", "6"});
        xdotool({"mousemove_relative", "--", "0", "6"});
    }
    void hide()
    {
        pointerTo(QPointF(QGuiApplication::primaryScreen()->geometry().center().x(), 300));
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }

private slots:
    void initTestCase()
    {
        if (!hasPamWrapper())
            QSKIP("needs LD_PRELOAD=libpam_wrapper.so and PAM_WRAPPER=1 (ctest sets them; a sanitizer build does not)");
        QVERIFY(m_files.isValid());
        QVERIFY(QFile::exists(kPamMatrix));

        // The session password of the test's user, for the service the application asks.
        const QString passdb = m_files.filePath(QStringLiteral("passdb"));
        QFile users(passdb);
        QVERIFY(users.open(QIODevice::WriteOnly));
        users.write(QStringLiteral("%1:%2:zarnplus\n").arg(currentUserName(), kPassword).toUtf8());
        users.close();
        QDir().mkpath(m_files.filePath(QStringLiteral("pam.d")));
        QFile service(m_files.filePath(QStringLiteral("pam.d/zarnplus")));
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write(QStringLiteral("auth required %1 passdb=%2\naccount required %1 passdb=%2\n").arg(kPamMatrix, passdb).toUtf8());
        service.close();
        qputenv("PAM_WRAPPER_SERVICE_DIR", m_files.filePath(QStringLiteral("pam.d")).toLocal8Bit());

        // Two profiles, each enrolled from a few framings of one photo, through the analyzer the scan
        // uses.
        auto made = FaceAnalyzer::create();
        QVERIFY2(made.has_value(), qPrintable(made ? QString() : made.error()));
        FaceAnalyzer& analyzer = **made;
        FaceProfileStore store;
        const auto enrol = [&](const QString& name, const std::function<QImage(double, QPointF, double)>& frameOf) {
            FaceTemplate faceTemplate;
            faceTemplate.revision = FaceAnalyzer::kRevision;
            faceTemplate.createdAt = QDateTime::currentDateTimeUtc();
            const QImage framings[] = {frameOf(1.0, {}, 0), frameOf(1.0, {12, 6}, 0), frameOf(0.92, {}, 0),
                                       frameOf(1.05, {}, 0), frameOf(1.0, {}, 5),      frameOf(1.0, {}, -5)};
            for (const QImage& frame : framings) {
                const FaceReading reading = analyzer.analyze(frame, FaceQualityGates::enrollment());
                QVERIFY(reading.signature.has_value());
                faceTemplate.signatures.push_back(*reading.signature);
            }
            faceTemplate.threshold = FaceTemplate::matchThreshold(faceTemplate.signatures, FaceAnalyzer::kRevision);
            store.profiles.push_back(FaceProfile{.id = QUuid::createUuid(),
                                                 .name = name,
                                                 .createdAt = faceTemplate.createdAt,
                                                 .faceTemplate = faceTemplate});
        };
        enrol(QStringLiteral("Visage 1"), [](double scale, QPointF offset, double degrees) { return hopperFrame(scale, offset, degrees); });
        enrol(QStringLiteral("Visage 2"), [](double scale, QPointF offset, double degrees) {
            return heldOutFrame(kHeldOutEnrolled, scale, offset, degrees);
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(vault().save(store).has_value());

        // The camera shows the enrolled person.
        QVERIFY(hopperFrame().save(cameraFile()));
        qputenv("ZARN_FACE_CAMERA", cameraFile().toLocal8Bit());

        // The lock on for the whole panel since an earlier session, relocking as soon as it may.
        FaceLockSettings settings;
        settings.isEnabled = true;
        settings.relockDelay = FaceRelockDelay::Immediately;
        const QJsonObject stored{{FaceLockSettings::kKey, QJsonObject{{"@data", QString::fromLatin1(settings.encoded().toBase64())}}}};
        QVERIFY(m_app.launch(stored));
        QCOMPARE(lock().profileCount(), 2);
        QVERIFY(lock().isLockEnabled());
        QVERIFY(lock().isPanelLocked());
    }

    void theFaceOpensThePanel()
    {
        pushToEdge();
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QVERIFY(panelCovered());
        QTRY_VERIFY_WITH_TIMEOUT(overlayOf("panelGate"), 5000);
        QCOMPARE(textOf(panel(), "overlayTitle"), QStringLiteral("Zarn+ est verrouillé"));
        // The scan is over before the panel's motion comes to rest: the panel is pictured as it opens,
        // once it has grown nearly to its height, the face being recognised.
        std::ignore = QTest::qWaitFor([this] {
            const QQuickItem* body = named(panel(), QStringLiteral("bodyShape"));
            const QQuickItem* block = named(panel(), QStringLiteral("contentBlock"));
            return !body || !block || (body->height() >= 0.9 * block->height() && block->opacity() >= 0.9);
        }, 2000);
        const QString folder = screenshotFolder();
        QVERIFY(panel().grabWindow().save(folder + QStringLiteral("/app-facelock-unlocking.png")));

        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel(), "overlayStatus"), QStringLiteral("Reconnu : Visage 1"), 5000);
        keepPicture(QStringLiteral("recognised"));
        QTRY_VERIFY_WITH_TIMEOUT(homeShown(), 5000);
        keepPicture(QStringLiteral("home"));
    }

    void anotherFaceIsRefusedAndThePasswordOpens()
    {
        hide();
        // The relock comes a short moment after the hide.
        QTRY_VERIFY_WITH_TIMEOUT(lock().isPanelLocked(), 5000);
        QVERIFY(astronautFrame().save(cameraFile()));

        pushToEdge();
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel(), "overlayStatus"), QStringLiteral("Visage non reconnu."), 8000);
        QQuickItem* retry = nullptr;
        QQuickItem* password = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((retry = named(panel(), QStringLiteral("retryButton"))) && retry->isVisible()
                                     && (password = named(panel(), QStringLiteral("passwordButton"))) && password->isVisible(),
                                 3000);
        // The buttons and the status fade in after the failure.
        QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(named(panel(), QStringLiteral("failureButtons"))->opacity(), 1.0)
                                     && qFuzzyCompare(named(panel(), QStringLiteral("overlayStatus"))->opacity(), 1.0),
                                 3000);
        keepPicture(QStringLiteral("refused"));

        // Another try scans again, and refuses again.
        clickAt(centreOf(retry));
        QTRY_VERIFY_WITH_TIMEOUT(lock().phase().kind == FaceLockPhaseKind::Scanning, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel(), "overlayStatus"), QStringLiteral("Visage non reconnu."), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(password->isVisible() && qFuzzyCompare(named(panel(), QStringLiteral("failureButtons"))->opacity(), 1.0),
                                 3000);

        clickAt(centreOf(password));
        QQuickWindow* window = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((window = passwordWindow()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(window->isActive(), 5000);
        // While the password is asked for, the face lock holds the panel open.
        QVERIFY(lock().isAuthenticatingOrEnrolling());
        const QObject* presentation = named(panel(), QStringLiteral("panelGate"))->property("presentation").value<QObject*>();
        QVERIFY(presentation && presentation->property("isHeldByFaceLock").toBool());
        QVERIFY(panel().isVisible());
        // The window comes up over the panel, on its screen.
        QCOMPARE(window->screen(), panel().screen());
        QVERIFY(panel().geometry().contains(window->geometry().center()));
        // A wrong password keeps the window up with the failure, for another try; it used to give
        // one try only.
        xdotool({"type", "--delay", "20", QStringLiteral("pas le bon")});
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(textOf(*window, "passwordStatus"), QStringLiteral("Mot de passe incorrect. Réessayez."), 8000);
        QVERIFY(window->isVisible());
        QCOMPARE(lock().phase().kind, FaceLockPhaseKind::Authenticating);
        QTRY_VERIFY_WITH_TIMEOUT(named(*window, QStringLiteral("passwordField"))->hasActiveFocus(), 5000);
        xdotool({"type", "--delay", "20", kPassword});
        xdotool({"key", "Return"});

        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel(), "overlayStatus"), QStringLiteral("Déverrouillé"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(homeShown(), 5000);
        keepPicture(QStringLiteral("password-home"));
    }

    // The owner refused on a photo of another day, and let in by the password: the panel offers to
    // add that scan to his profile and says why; taken, the same face opens the panel at the next
    // scan. A wrong password offers nothing and adds nothing. The scan used to be kept unasked and
    // unsaid, whoever's face it was.
    void theOwnersRefusedScanIsAddedAfterThePassword()
    {
        hide();
        QTRY_VERIFY_WITH_TIMEOUT(lock().isPanelLocked(), 5000);
        QVERIFY(heldOutFrame(kHeldOutRefused).save(cameraFile()));
        const FaceProfileStore before = vault().load();

        pushToEdge();
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel(), "overlayStatus"), QStringLiteral("Visage non reconnu."), 8000);
        QQuickItem* password = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((password = named(panel(), QStringLiteral("passwordButton"))) && password->isVisible()
                                     && qFuzzyCompare(named(panel(), QStringLiteral("failureButtons"))->opacity(), 1.0),
                                 3000);
        clickAt(centreOf(password));
        QQuickWindow* window = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((window = passwordWindow()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(window->isActive(), 5000);
        xdotool({"type", "--delay", "20", QStringLiteral("pas le bon")});
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(textOf(*window, "passwordStatus"), QStringLiteral("Mot de passe incorrect. Réessayez."), 8000);
        QCOMPARE(lock().scanOfferName(), QString());
        QVERIFY(!named(panel(), QStringLiteral("scanOffer")));
        QCOMPARE(vault().load(), before);
        QTRY_VERIFY_WITH_TIMEOUT(named(*window, QStringLiteral("passwordField"))->hasActiveFocus(), 5000);
        xdotool({"type", "--delay", "20", kPassword});
        xdotool({"key", "Return"});

        QTRY_VERIFY_WITH_TIMEOUT(homeShown(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("scanOffer")), 3000);
        QCOMPARE(textOf(panel(), "scanOfferText"),
                 QStringLiteral("Votre visage n'a pas été reconnu, mais le mot de passe confirme que c'est vous. Ajouter "
                                "cette image à « Visage 2 » pour être reconnu la prochaine fois ?"));
        // Nothing is kept before the owner says so.
        QCOMPARE(vault().load(), before);
        keepPicture(QStringLiteral("scan-offer"));
        clickAt(centreOf(named(panel(), QStringLiteral("scanOfferAccept"))));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("scanOffer")), 3000);
        const FaceProfileStore after = vault().load();
        QCOMPARE(after.profiles.size(), size_t(2));
        QVERIFY(!after.profiles[0].vouched);
        QVERIFY(after.profiles[1].vouched && after.profiles[1].vouched->size() == 1);

        // The same face, at the next scan, opens the panel.
        hide();
        QTRY_VERIFY_WITH_TIMEOUT(lock().isPanelLocked(), 5000);
        pushToEdge();
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel(), "overlayStatus"), QStringLiteral("Reconnu : Visage 2"), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(homeShown(), 5000);
        QVERIFY(!named(panel(), QStringLiteral("scanOffer")));
        // The next tests meet someone the lock refuses.
        QVERIFY(astronautFrame().save(cameraFile()));
    }

    void aChosenPageIsVeiledAndOpensUnderItsOverlay()
    {
        lock().setScope(FaceLockScope::Pages);
        lock().togglePage(QStringLiteral("clipboard"));
        QVERIFY(lock().pages().contains(QStringLiteral("clipboard")));
        hide();
        QTRY_VERIFY_WITH_TIMEOUT(lock().arePagesLocked(), 5000);
        QVERIFY(!lock().isPanelLocked());

        pushToEdge();
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(homeShown(), 5000);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), "clipboard")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("veilFace"), card), 5000);
        keepPicture(QStringLiteral("veiled-card"));

        clickAt(centreOf(card));
        QTRY_VERIFY_WITH_TIMEOUT(overlayOf("pageGate"), 5000);
        const QQuickItem* content = named(panel(), QStringLiteral("gatedContent"), named(panel(), QStringLiteral("pageGate")));
        QVERIFY(content && !content->isEnabled());
        QCOMPARE(textOf(panel(), "overlayTitle"), QStringLiteral("Presse-papiers est verrouillé"));
        keepPicture(QStringLiteral("page-overlay"));
    }

    // A camera that cannot start says why on the overlay, as the enrolment does: here its file is
    // gone, and the scan used to say only that the camera did not start.
    void aCameraThatCannotStartSaysWhy()
    {
        QVERIFY(QFile::remove(cameraFile()));
        QQuickItem* retry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((retry = named(panel(), QStringLiteral("retryButton"))) && retry->isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(named(panel(), QStringLiteral("failureButtons"))->opacity(), 1.0), 3000);
        clickAt(centreOf(retry));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel(), "overlayStatus"),
                                  QStringLiteral("La caméra n'a pas démarré : fichier introuvable : %1.").arg(cameraFile()), 8000);
        keepPicture(QStringLiteral("camera-failed"));
    }
};

QTEST_MAIN(TestFaceLockApp)
#include "tst_facelockapp.moc"
