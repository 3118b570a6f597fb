// The face lock's settings in the real application on the private X server, reached from the
// signed-in account page: a first profile enrolled while a scripted face turns through the eight
// directions, named with the X server's keyboard, which switches the lock on; on the profiles page
// that profile renamed and given another appearance, a second face enrolled from the add slot, a
// third that turns through five directions only and takes the offer of another appearance, and
// "Tout supprimer" confirmed, which switches the lock off again with the page's notice. Then a real
// face, read by the real analyzer from a video of a photo whose head turns: enrolled, it opens the
// panel from another photo of the same person, and another person's face is refused.
#include "AccountAppTesting.h"
#include "account/AccountStore.h"
#include "app/AppLanguage.h"
#include "facelock/FaceAnalyzerLibrary.h"
#include "facelock/FaceFrameSource.h"
#include "facelock/FaceLockController.h"
#include "support/AccountBackend.h"
#include "support/AppDriving.h"
#include "support/FacePhotos.h"
#include "support/RunningApp.h"
#include "support/Slowdown.h"
#include "support/TurningFace.h"
#include "support/TurningPhoto.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace zarn;
using namespace zarn::test;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GLib makes the first block of its quark table in its own constructor, as the program loads. Once
// GStreamer's registry has made more quarks than the block holds, GLib moves them to a bigger one
// and leaves the first unreferenced for good, and the leak checker can name nothing of it but
// g_malloc (GLib has no frame pointers). What the libraries allocate while the program loads is
// theirs to keep: the leak checker looks away from this thread from before the first library's
// constructor (the executable's pre-initialisers run before any of them, after the sanitizer's own)
// until this program's own static objects are made, which comes after every library's.
void lookAwayWhileLoading() { __lsan_disable(); }
[[gnu::used, gnu::section(".preinit_array")]] void (*const kLookAwayWhileLoading)() = lookAwayWhileLoading;
[[maybe_unused]] const bool kLoaded = (__lsan_enable(), true);
#endif

const QString kPassword = QStringLiteral("correct horse battery");

QString textOf(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

} // namespace

class TestFaceLockSettingsApp : public QObject {
    Q_OBJECT

    AccountBackend m_backend;
    QTemporaryDir m_files;
    FaceTurnScript m_face;
    // The analyzers the camera makes from now on are the application's own, reading the frames.
    bool m_readsFrames = false;
    int m_realAnalyzers = 0;
    // The application's own analyzer, made before its camera asks for one (on the camera's queue).
    std::unique_ptr<FaceFrameAnalyzer> m_preparedAnalyzer;
    RunningApp m_app;
    QString m_camera;

    QQuickWindow& panel() { return m_app.panel(); }
    FaceLockController& lock() { return m_app.delegate().faceLock(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("account-facelock-") + name)); }

    QStringList profileNames()
    {
        QStringList names;
        for (const FaceProfile& profile : lock().store().profiles)
            names << profile.name;
        return names;
    }

    // The first shown item of that name, once there is one.
    QQuickItem* waitShown(const QString& name, int timeout = 5000)
    {
        QQuickItem* found = nullptr;
        std::ignore = QTest::qWaitFor([&] {
            const QList<QQuickItem*> shown = shownNamed(panel(), name);
            found = shown.isEmpty() ? nullptr : shown.first();
            return found != nullptr;
        }, timeout);
        return found;
    }

    // Whether the item of that name has come to `value` in `property` (an animation's end), or is
    // gone when `value` is 0 and it is an opacity.
    bool restsAt(const QString& name, const char* property, double value, int timeout = 3000)
    {
        return QTest::qWaitFor([&] {
            const QQuickItem* item = named(panel(), name);
            if (!item)
                return value == 0;
            return qFuzzyCompare(1 + item->property(property).toDouble(), 1 + value);
        }, timeout);
    }
    bool sectionShown(const QString& loader)
    {
        for (const char* name : {"settingsEnrollment", "settingsProfiles", "settingsSection"}) {
            const QString other = QString::fromLatin1(name);
            if (!restsAt(other, "opacity", other == loader ? 1 : 0))
                return false;
        }
        return true;
    }

    // Clicks the shown item of that name; false when none came.
    bool click(const QString& name)
    {
        QQuickItem* item = waitShown(name);
        if (!item)
            return false;
        // Once it holds still: a button that has just appeared may still be carried along while
        // the view around it lays itself out again, and a click aimed before that lands beside it.
        QPointF at = centreOf(item);
        std::ignore = QTest::qWaitFor([&] {
            QTest::qWait(50);
            const QPointF now = centreOf(item);
            const bool still = now == at;
            at = now;
            return still;
        }, 3000);
        clickAt(at);
        return true;
    }

    // Where the enrolment stands, for a failure's message.
    QString enrollmentAccount()
    {
        const std::optional<FaceEnrollmentState>& enrollment = lock().enrollment();
        if (!enrollment)
            return QStringLiteral("no enrolment");
        const FaceEnrollmentPlan& plan = enrollment->plan;
        return QStringLiteral("enrolment %1 at stage %2: %3 of 8 directions, %4 usable readings, %5 with the eyes closed")
            .arg(QVariant::fromValue(enrollment->status).toString())
            .arg(int(plan.stage))
            .arg(plan.sectors.size())
            .arg(plan.usableReadings)
            .arg(plan.eyesClosedReadings);
    }

    // An enrolment run by the scripted face: straight ahead until the rest direction is fixed, then
    // turned through `first` directions and held there, for a picture, then through all eight.
    void enrolTurning(int first, const QString& picture)
    {
        m_face.turnThrough(0);
        QTRY_VERIFY_WITH_TIMEOUT(lock().hasEnrollment(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(lock().enrollmentStage(), int(FaceEnrollmentPlan::Stage::Turning), 10000);
        m_face.turnThrough(first);
        QTRY_COMPARE_WITH_TIMEOUT(lock().enrollmentSectors().size(), first, 5000);
        if (!picture.isEmpty()) {
            QQuickItem* count = waitShown(QStringLiteral("enrollmentAnglesCount"));
            QVERIFY(count);
            QTRY_COMPARE_WITH_TIMEOUT(count->property("value").toInt(), first, 3000);
            QVERIFY(restsAt(QStringLiteral("enrollmentAnglesCount"), "progress", 1));
            QVERIFY(sectionShown(QStringLiteral("settingsEnrollment")));
            keepPicture(picture);
        }
        m_face.turnThrough(8);
        QTRY_COMPARE_WITH_TIMEOUT(lock().enrollmentStatus(), FaceEnrollmentStatuses::Status::Done, 10000);
        m_face.turnThrough(0);
    }

    // Whether the enrolment glyph's check mark comes to be drawn whole.
    bool checkDrawnWhole()
    {
        QQuickItem* face = named(panel(), QStringLiteral("glyphCheck"));
        while (face && !face->property("check").isValid())
            face = face->parentItem();
        return face && QTest::qWaitFor([&] { return face->property("check").toDouble() == 1.0; }, 3000);
    }

    // Replaces the text of the focused field with `text` and presses Return.
    void retype(const QString& text)
    {
        xdotool({"key", "ctrl+a"});
        xdotool({"type", "--delay", "15", text});
        xdotool({"key", "Return"});
    }

    // The panel hidden with the hot key, and shown again with the camera showing that photo.
    void scanWith(const QString& photo)
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(lock().isPanelLocked(), 5000);
        QVERIFY(photoFrame(loadPhoto(photo), 0.6).save(m_camera, "PNG"));
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_backend.adoptFixtureOrStart(&error), qPrintable(error));
        const QString email = signUpNewAccount(m_backend, QStringLiteral("face"), kPassword);
        QVERIFY(!email.isEmpty());

        // The camera's picture is the photo; what it shows is the script's face.
        QVERIFY(m_files.isValid());
        m_camera = m_files.filePath(QStringLiteral("camera.png"));
        QVERIFY(photoFrame(loadPhoto(graceHopperPhotoPath()), 1.0, {}).save(m_camera));
        qputenv("ZARN_FACE_CAMERA", m_camera.toLocal8Bit());
        {
            // The media backend that the camera's library starts (Qt Multimedia's integration, and
            // the PulseAudio context of GStreamer's device monitor) is made once and kept until the
            // process ends. Made here, before the application, while the leak checker looks away
            // from this thread, it is not counted as lost at exit; no suppression has to name
            // PulseAudio's allocator, through which the quick settings allocate too.
#if defined(__SANITIZE_ADDRESS__)
            __lsan::ScopedDisabler keptForTheProcess;
#endif
            const std::unique_ptr<FaceFrameSource> source = makeFaceFrameSource();
            QVERIFY(source->configure());
        }

        m_app.passesAccountGate = false;
        m_app.adjust = [this](AppFacilities& facilities) {
            useAccountBackend(facilities, m_backend);
            // A scan decides within its limit from the camera's start; under the sanitizer one
            // analysis of a real photo takes longer than the whole limit, and the scan ended with
            // no face seen before its first reading.
            facilities.faceScanLimit = FaceLockTiming::standard.scanLimit * kSlower;
            facilities.faceAnalyzer = [this, scripted = m_face.factory()]() {
                if (!m_readsFrames)
                    return scripted();
                ++m_realAnalyzers;
                if (m_preparedAnalyzer)
                    return std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString>(std::move(m_preparedAnalyzer));
                return faceAnalyzerLibrary::makeAnalyzer(faceAnalyzerLibrary::defaultPath(), FaceAnalyzer::defaultModelPath());
            };
        };
        // In the source language, whatever the machine's.
        QVERIFY(m_app.launch({{QString::fromLatin1(appLanguage::kOverrideKey), QJsonArray{QStringLiteral("fr")}}}));
        QCoro::waitFor(m_app.delegate().account().signIn(email, kPassword));
        QVERIFY(m_app.delegate().account().hasSession());
        QCOMPARE(lock().profileCount(), 0);
        QVERIFY(!lock().isLockEnabled());
    }

    void aFirstProfileIsEnrolledAndNamed()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* glyph = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((glyph = dockGlyph(panel(), QStringLiteral("Compte"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));

        QVERIFY(click(QStringLiteral("faceLockRow")));
        QQuickItem* summary = waitShown(QStringLiteral("settingsSummary"));
        QVERIFY(summary);
        QCOMPARE(textOf(summary), QStringLiteral("Aucun profil de visage"));
        QVERIFY(click(QStringLiteral("settingsAddProfile")));

        enrolTurning(3, QStringLiteral("enrolling"));
        // The new profile waits for its name, under the default one.
        QQuickItem* input = waitShown(QStringLiteral("namingInput"));
        QVERIFY(input);
        QCOMPARE(textOf(input), QStringLiteral("Visage 1"));
        QVERIFY(lock().isLockEnabled());
        QVERIFY(restsAt(QStringLiteral("enrollmentFadingMessage"), "opacity", 0));
        QVERIFY(checkDrawnWhole());
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("enrollmentNaming"))->parentItem()->opacity(), 1.0, 3000);
        keepPicture(QStringLiteral("enrolled"));

        clickAt(centreOf(input));
        // The field's hold gives the panel the keyboard before anything is typed.
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive() && input->hasActiveFocus(), 3000);
        retype(QStringLiteral("Ada"));
        QTRY_VERIFY_WITH_TIMEOUT(!lock().hasEnrollment(), 5000);
        QCOMPARE(profileNames(), QStringList{QStringLiteral("Ada")});

        // Back on the settings: the profile's monogram in the entry, the lock on.
        QQuickItem* monogram = waitShown(QStringLiteral("profilesEntryMonogram"));
        QVERIFY(monogram);
        QCOMPARE(monogram->property("name").toString(), QStringLiteral("Ada"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(waitShown(QStringLiteral("settingsSummary"))), QStringLiteral("Activé · tout le panneau"),
                                  3000);
        QTRY_VERIFY_WITH_TIMEOUT(waitShown(QStringLiteral("settingsSwitch"))->property("isOn").toBool(), 3000);
        QVERIFY(sectionShown(QStringLiteral("settingsSection")));
        keepPicture(QStringLiteral("named"));
    }

    void theProfilesAreRenamedAddedAndErased()
    {
        QVERIFY(click(QStringLiteral("settingsProfilesEntry")));
        const QString rowName = QStringLiteral("profileRow-") + lock().store().profiles.front().id.toString(QUuid::WithoutBraces);
        QQuickItem* row = waitShown(rowName);
        QVERIFY2(row, qPrintable(rowName));

        // Renamed from its row's pencil.
        pointerTo(centreOf(row));
        QQuickItem* rename = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((rename = named(panel(), QStringLiteral("renameAction"), row)) && rename->isVisible(), 3000);
        clickAt(centreOf(rename));
        QQuickItem* field = waitShown(QStringLiteral("renameInput"));
        QVERIFY(field);
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive() && field->hasActiveFocus(), 3000);
        retype(QStringLiteral("Grace"));
        QTRY_COMPARE_WITH_TIMEOUT(profileNames(), QStringList{QStringLiteral("Grace")}, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("renameInput")).isEmpty(), 3000);

        // Another appearance of the same person (with glasses, say) from the row's second action:
        // its signatures join the profile's, and "Terminé" returns to the page.
        const size_t signatures = lock().store().profiles.front().faceTemplate.signatures.size();
        m_face.showFace(2);
        pointerTo(centreOf(row));
        QQuickItem* appearance = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((appearance = named(panel(), QStringLiteral("appearanceAction"), row)) && appearance->isVisible()
                                     && appearance->isEnabled(),
                                 3000);
        clickAt(centreOf(appearance));
        enrolTurning(8, {});
        QVERIFY(click(QStringLiteral("enrollmentButton-finish")));
        QTRY_VERIFY_WITH_TIMEOUT(!lock().hasEnrollment(), 5000);
        QCOMPARE(profileNames(), QStringList{QStringLiteral("Grace")});
        QCOMPARE_GT(lock().store().profiles.front().faceTemplate.signatures.size(), signatures);
        QVERIFY(sectionShown(QStringLiteral("settingsProfiles")));

        // A second face from the add slot; "Terminé" keeps its default name, and the page it was
        // started from comes back.
        m_face.showFace(1);
        QVERIFY(click(QStringLiteral("profilesAdd")));
        enrolTurning(8, {});
        QVERIFY(click(QStringLiteral("namingDone")));
        QTRY_VERIFY_WITH_TIMEOUT(!lock().hasEnrollment(), 5000);
        QCOMPARE(profileNames(), (QStringList{QStringLiteral("Grace"), QStringLiteral("Visage 2")}));

        // A third face turns through five directions only: the turn ends at 18 s, thin, and the
        // enrolment offers another appearance under the naming row. Taken, the same profile's
        // second appearance is captured, and "Terminé" returns to the page.
        m_face.showFace(3);
        QVERIFY(click(QStringLiteral("profilesAdd")));
        m_face.turnThrough(0);
        QTRY_COMPARE_WITH_TIMEOUT(lock().enrollmentStage(), int(FaceEnrollmentPlan::Stage::Turning), 10000);
        m_face.turnThrough(5);
        QTRY_COMPARE_WITH_TIMEOUT(lock().enrollmentStatus(), FaceEnrollmentStatuses::Status::Done,
                                  int(FaceEnrollmentPlan::kEarlyCompletion * 1000) + 10000 * kSlower);
        m_face.turnThrough(0);
        QCOMPARE(int(lock().enrollmentSectors().size()), 5);
        QVERIFY(waitShown(QStringLiteral("enrollmentAppearanceOffer")));
        QVERIFY(restsAt(QStringLiteral("enrollmentFadingMessage"), "opacity", 0));
        QVERIFY(checkDrawnWhole());
        keepPicture(QStringLiteral("thin-offer"));
        const FaceProfile thin = lock().store().profiles.back();
        QVERIFY(click(QStringLiteral("enrollmentButton-addAppearance")));
        QTRY_COMPARE_WITH_TIMEOUT(lock().enrollmentAppearanceProfileID(), thin.id.toString(QUuid::WithoutBraces), 5000);
        enrolTurning(8, {});
        QVERIFY(click(QStringLiteral("enrollmentButton-finish")));
        QTRY_VERIFY_WITH_TIMEOUT(!lock().hasEnrollment(), 5000);
        QCOMPARE(profileNames(), (QStringList{QStringLiteral("Grace"), QStringLiteral("Visage 2"), QStringLiteral("Visage 3")}));
        QCOMPARE(lock().store().profiles.back().id, thin.id);
        QCOMPARE_GT(lock().store().profiles.back().faceTemplate.signatures.size(), thin.faceTemplate.signatures.size());
        QTRY_COMPARE_WITH_TIMEOUT(textOf(waitShown(QStringLiteral("profilesCount"))).isEmpty(), false, 3000);
        QVERIFY(sectionShown(QStringLiteral("settingsProfiles")));
        keepPicture(QStringLiteral("profiles"));

        // All three erased at once, confirmed on the card: the lock turns itself off and says so.
        QVERIFY(click(QStringLiteral("profilesDeleteAll")));
        QQuickItem* title = waitShown(QStringLiteral("confirmationTitle"));
        QVERIFY(title);
        QCOMPARE(textOf(title), QStringLiteral("Supprimer les 3 profils ?"));
        QVERIFY(restsAt(QStringLiteral("profilesConfirmation"), "opacity", 1));
        keepPicture(QStringLiteral("confirm-all"));
        QVERIFY(click(QStringLiteral("confirmationConfirm")));
        QTRY_COMPARE_WITH_TIMEOUT(lock().profileCount(), 0, 5000);
        QVERIFY(!lock().isLockEnabled());
        QVERIFY(!lock().noticeText().isEmpty());
        QVERIFY(waitShown(QStringLiteral("profilesEmpty")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(waitShown(QStringLiteral("emptyStateMessage"))),
                                  QStringLiteral("Le verrou s'est désactivé : il n'a plus de visage à reconnaître."), 3000);
        // The card leaves as it was.
        QCOMPARE(textOf(named(panel(), QStringLiteral("confirmationTitle"))), QStringLiteral("Supprimer les 3 profils ?"));
        QVERIFY(restsAt(QStringLiteral("profilesConfirmation"), "opacity", 0));
        keepPicture(QStringLiteral("all-deleted"));

        // Back on the settings, the notice is gone with the profiles.
        QVERIFY(click(QStringLiteral("profilesBack")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(waitShown(QStringLiteral("settingsSummary"))), QStringLiteral("Aucun profil de visage"),
                                  3000);
        QVERIFY(lock().noticeText().isEmpty());
    }

    // The enrolment as a camera gives it: the camera is a video of one photo of a person whose head
    // turns, each frame read by the real analyzer (landmarks, gates, trained prints). The profile it
    // makes opens the panel from another photo of the same person, and refuses another person.
    void aRealFaceEnrolsAndAnotherPhotoOfItOpensThePanel()
    {
        // The camera's analyzer went with the last profile; the next one reads the frames.
        m_readsFrames = true;
        const std::vector<PersonPhotos> people = peoplePhotos();
        QVERIFY(people.size() == 5 && people[2].paths.size() == 11);
        const PersonPhotos& person = people[2];
        auto analyzer = FaceAnalyzer::create();
        QVERIFY2(analyzer.has_value(), qPrintable(analyzer ? QString() : analyzer.error()));
        double secondsPerAnalysis = 0;
        const QString made = writeTurningVideo(**analyzer, photoFrame(loadPhoto(person.paths[2]), 0.6), m_camera, 8,
                                               &secondsPerAnalysis);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        // The application's analyzer loaded and warmed before the enrolment starts: its model takes
        // seconds to load in a sanitized build, seconds the enrolment's limit counts from the camera's
        // start while the video already plays.
        auto prepared = faceAnalyzerLibrary::makeAnalyzer(faceAnalyzerLibrary::defaultPath(), FaceAnalyzer::defaultModelPath());
        QVERIFY2(prepared.has_value(), qPrintable(prepared ? QString() : prepared.error()));
        (*prepared)->warmUp();
        m_preparedAnalyzer = std::move(*prepared);

        QVERIFY(click(QStringLiteral("settingsAddProfile")));
        QTRY_VERIFY_WITH_TIMEOUT(lock().hasEnrollment(), 5000);
        // The lock ends an enrolment by itself within its limit from the camera's start: the wait
        // is for that end, and a failure says what the plan had seen by then.
        QTRY_VERIFY_WITH_TIMEOUT(!lock().enrollment() || !lock().enrollment()->isInProgress(),
                                 std::chrono::duration_cast<std::chrono::milliseconds>(FaceLockController::kEnrollmentLimit).count() + 15000 * kSlower);
        QVERIFY2(lock().enrollment() && lock().enrollment()->status == FaceEnrollmentStatuses::Status::Done,
                 qPrintable(enrollmentAccount()
                            + QStringLiteral(" (the video paced for %1 s an analysis)").arg(secondsPerAnalysis, 0, 'f', 2)));
        QCOMPARE(m_realAnalyzers, 1);
        QVERIFY(click(QStringLiteral("namingDone")));
        QTRY_VERIFY_WITH_TIMEOUT(!lock().hasEnrollment(), 5000);
        QCOMPARE(profileNames(), QStringList{QStringLiteral("Visage 1")});
        QVERIFY(lock().isLockEnabled());
        lock().setRelockDelay(FaceRelockDelay::Immediately);

        // Another photo of the same person opens the locked panel; another person's does not.
        scanWith(person.paths[10]);
        if (QTest::currentTestFailed())
            return;
        // A scan reads frames until it knows: seconds an analysis under the sanitizer, on a loaded
        // machine more, and the overlay says no face was seen meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(waitShown(QStringLiteral("overlayStatus"))), QStringLiteral("Reconnu : Visage 1"),
                                  10000 * kSlower);
        keepPicture(QStringLiteral("real-recognised"));
        scanWith(people[4].paths[0]);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(textOf(waitShown(QStringLiteral("overlayStatus"))), QStringLiteral("Visage non reconnu."),
                                  10000 * kSlower);
        keepPicture(QStringLiteral("real-refused"));
    }
};

QTEST_MAIN(TestFaceLockSettingsApp)
#include "tst_facelocksettingsapp.moc"
