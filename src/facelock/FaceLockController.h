#pragma once

#include "facelock/FaceCamera.h"
#include "facelock/FaceEnrollmentPlan.h"
#include "facelock/FaceLockMachine.h"
#include "facelock/FaceLockSettings.h"
#include "facelock/FacePasswordGate.h"
#include "facelock/FaceProfile.h"
#include "facelock/FaceScanEvidence.h"
#include "facelock/FaceUnlockTrace.h"
#include "facelock/FaceVault.h"
#include "platform/Clock.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace zarn {

class Defaults;
class EnergyEvents;

namespace FaceEnrollmentStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(FaceEnrollment)
// Where an enrolment stands. The first three are in progress; the others are its ends.
enum class Status { RequestingAccess, Starting, Running, Done, Failed, Denied, Unavailable, NotSaved };
Q_ENUM_NS(Status)
} // namespace FaceEnrollmentStatuses

// The enrolment in progress or just finished.
struct FaceEnrollmentState {
    using Status = FaceEnrollmentStatuses::Status;
    Status status = Status::RequestingAccess;
    FaceEnrollmentPlan plan;
    std::optional<QUuid> profileID;           // the profile saved; set when done
    std::optional<QUuid> appearanceProfileID; // the profile receiving another appearance; none for a new one
    QString cameraProblem;                    // unavailable: why the camera did not start, as it said

    bool isInProgress() const
    {
        return status == Status::RequestingAccess || status == Status::Starting || status == Status::Running;
    }
    bool operator==(const FaceEnrollmentState&) const = default;
};

// The timing of the lock.
struct FaceLockTiming {
    Duration cameraStartLimit = 2s;   // from a scan's start until the camera must run
    Duration scanLimit = 2s;          // from the camera running until a decision
    Duration successHold = 560ms;     // a success shown before the content opens
    Duration intentInterval = 30ms;   // pointer sampling step before a scan
    Duration intentLimit = 500ms;     // longest wait for the pointer to settle
    Duration passwordOffer = 1s;      // how far into a scan the password is offered
    Duration learningSaveDelay = 540ms; // after a hide, before learned signatures are written

    static const FaceLockTiming standard;
};

// The one face-lock controller of the process: it turns lock views on screen, the panel showing
// and hiding and the machine sleeping into lock events, runs the scan that matches the camera's
// readings against the stored profiles, decides when an unlock expires, and carries out the
// enrolment, profile and settings actions. Main thread only.
//
// QML reaches the application's controller as the singleton FaceLockController (and its `shared`
// property, the same object).
class FaceLockController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The controller views use unless they were handed another one.
    Q_PROPERTY(zarn::FaceLockController* shared READ sharedController CONSTANT)
    // The lock phase and its payload; notified on every event sent, changed or not.
    Q_PROPERTY(zarn::FaceLockPhase phase READ phase NOTIFY phaseChanged)

    // The stored settings.
    Q_PROPERTY(bool isLockEnabled READ isLockEnabled NOTIFY settingsChanged)
    Q_PROPERTY(zarn::FaceLockScopes::FaceLockScope scope READ scope NOTIFY settingsChanged)
    // The chosen pages' identifiers, sorted.
    Q_PROPERTY(QStringList pages READ pages NOTIFY settingsChanged)
    Q_PROPERTY(zarn::FaceLockEnums::FaceRelockDelay relockDelay READ relockDelay NOTIFY settingsChanged)

    // The predicates of the gates; they follow the phase and the settings.
    Q_PROPERTY(bool isPanelLocked READ isPanelLocked NOTIFY lockStateChanged)
    Q_PROPERTY(bool arePagesLocked READ arePagesLocked NOTIFY lockStateChanged)
    Q_PROPERTY(bool isAuthenticatingOrEnrolling READ isAuthenticatingOrEnrolling NOTIFY lockStateChanged)
    // The lock overlay may offer the password while a scan still runs.
    Q_PROPERTY(bool offersPasswordDuringScan READ offersPasswordDuringScan NOTIFY offersPasswordDuringScanChanged)
    // Why the camera of the last scan did not start, in the camera's words; "" when it started, or
    // failed without saying why (it did not answer in time).
    Q_PROPERTY(QString scanCameraProblem READ scanCameraProblem NOTIFY scanCameraProblemChanged)

    // The enrolment in progress or just finished; the fields below count only while it exists.
    Q_PROPERTY(bool hasEnrollment READ hasEnrollment NOTIFY enrollmentChanged)
    Q_PROPERTY(zarn::FaceEnrollmentStatuses::Status enrollmentStatus READ enrollmentStatus NOTIFY enrollmentChanged)
    // The plan's advice, a FaceEnrollmentPlan::Hint (0 findFace … 8 failed).
    Q_PROPERTY(int enrollmentHint READ enrollmentHint NOTIFY enrollmentChanged)
    // The plan's stage, a FaceEnrollmentPlan::Stage (0 centring, 1 turning, 2 complete, 3 failed).
    Q_PROPERTY(int enrollmentStage READ enrollmentStage NOTIFY enrollmentChanged)
    // The head-angle sectors captured so far (0–7), and the one the head points to (-1: none).
    Q_PROPERTY(QList<int> enrollmentSectors READ enrollmentSectors NOTIFY enrollmentChanged)
    Q_PROPERTY(int enrollmentPointer READ enrollmentPointer NOTIFY enrollmentChanged)
    // The saved profile's identifier once done; "" before.
    Q_PROPERTY(QString enrollmentProfileID READ enrollmentProfileID NOTIFY enrollmentChanged)
    // The profile receiving another appearance; "" for a new profile.
    Q_PROPERTY(QString enrollmentAppearanceProfileID READ enrollmentAppearanceProfileID NOTIFY enrollmentChanged)
    // Unavailable: why the camera did not start, in the camera's words; "" when it did not say.
    Q_PROPERTY(QString enrollmentCameraProblem READ enrollmentCameraProblem NOTIFY enrollmentChanged)
    // Failed: the frames were mostly refused because the eyes looked closed.
    Q_PROPERTY(bool enrollmentFailedForEyes READ enrollmentFailedForEyes NOTIFY enrollmentChanged)
    // Done with a new profile whose prints are thin (FaceEnrollmentPlan::isThin): another
    // appearance is worth offering.
    Q_PROPERTY(bool enrollmentIsThin READ enrollmentIsThin NOTIFY enrollmentChanged)
    // The running enrolment's capture, for the preview; null otherwise.
    Q_PROPERTY(zarn::FaceCameraSession* preview READ preview NOTIFY previewChanged)

    // After a refused scan that the password then confirmed: the name of the profile whose near
    // miss it was, to which the user may add it; "" when nothing is offered.
    Q_PROPERTY(QString scanOfferName READ scanOfferName NOTIFY scanOfferChanged)

    // "lockDisabledNoProfiles" after the lock went off with its last profile; "" otherwise.
    Q_PROPERTY(QString notice READ noticeText NOTIFY noticeChanged)

    // The stored profiles, oldest first: {id, name, createdAt, initials, vouched (a count),
    // needsEnrolment (enrolled with an older kind of print, which matches no one)}.
    Q_PROPERTY(QVariantList profiles READ profileRows NOTIFY storeChanged)
    Q_PROPERTY(int profileCount READ profileCount NOTIFY storeChanged)
    // The profiles a scan can match: those enrolled with the analyzer's kind of print.
    Q_PROPERTY(int usableProfileCount READ usableProfileCount NOTIFY storeChanged)

public:
    static constexpr size_t kMaxProfiles = 5;
    static constexpr Duration kMinimumRelock = 540ms;
    static constexpr Duration kEnrollmentLimit = 34s;
    static inline const QString kVouchTraceLine =
        QStringLiteral("verrou visage : image manquée de peu retenue après le mot de passe");

    enum class Notice { LockDisabledNoProfiles };

    // A refused scan the password confirmed, until the user adds it to its profile or declines.
    struct ScanOffer {
        FaceSignature probe;
        QUuid profileID;
        bool operator==(const ScanOffer&) const = default;
    };

    struct Dependencies {
        Clock& clock;
        Defaults& defaults;
        // Where profiles are kept; none when its folder cannot be had.
        std::optional<FaceVault> vault;
        FaceCapturing& capture;
        FacePasswordGate& password;
        // The pointer's location on screen; only distances count.
        std::function<QPointF()> pointer;
        // The workspace's sleep and wake; none hears nothing.
        EnergyEvents* workspace = nullptr;
        // The debug trace; the application's by default.
        std::function<void(const QString&)> trace = {};
        FaceLockTiming timing = FaceLockTiming::standard;
    };

    explicit FaceLockController(Dependencies dependencies, QObject* parent = nullptr);
    ~FaceLockController() override;

    // The application's controller, installed by its owner; null until then.
    static FaceLockController* shared();
    static void setShared(FaceLockController* controller);
    static FaceLockController* create(QQmlEngine*, QJSEngine*);
    FaceLockController* sharedController() const { return shared(); }

    // State.
    const FaceLockPhase& phase() const { return m_machine.phase; }
    const FaceLockMachine& machine() const { return m_machine; }
    const FaceLockSettings& settings() const { return m_settings; }
    const FaceProfileStore& store() const { return m_store; }
    const std::optional<FaceEnrollmentState>& enrollment() const { return m_enrollment; }
    const std::optional<Notice>& notice() const { return m_notice; }
    FaceCameraSession* preview() const { return m_preview; }
    bool offersPasswordDuringScan() const { return m_offersPasswordDuringScan; }
    const QString& scanCameraProblem() const { return m_scanCameraProblem; }
    const std::optional<FaceScanEvidence>& evidence() const { return m_evidence; }
    const std::optional<FaceScanEvidence::NearMiss>& lastNearMiss() const { return m_lastNearMiss; }
    const std::optional<ScanOffer>& scanOffer() const { return m_scanOffer; }
    const std::optional<FaceUnlockTrace>& trace() const { return m_trace; }
    const std::optional<FaceUnlockTrace>& lastTrace() const { return m_lastTrace; }
    const std::optional<Instant>& relockDeadline() const { return m_relockDeadline; }
    bool hasUnsavedLearning() const { return m_hasUnsavedLearning; }
    int viewers() const { return m_viewers; }
    bool isPanelRevealed() const { return m_isPanelRevealed; }
    bool isUnwatched() const { return m_isUnwatched; }
    bool isObservingWorkspace() const { return !m_observers.empty(); }
    bool hasVault() const { return m_vault.has_value(); }

    bool isLockEnabled() const { return m_settings.isEnabled; }
    FaceLockScope scope() const { return m_settings.scope; }
    QStringList pages() const;
    FaceRelockDelay relockDelay() const { return m_settings.relockDelay; }

    // The predicates.
    bool isPanelLocked() const;
    Q_INVOKABLE bool isModuleLocked(const QString& moduleID) const;
    bool arePagesLocked() const;
    bool isAuthenticatingOrEnrolling() const;

    // Scan and unlock.
    Q_INVOKABLE void setPanelRevealed(bool revealed);
    Q_INVOKABLE void beginViewing();
    Q_INVOKABLE void endViewing();
    Q_INVOKABLE void requestScan();
    // The overlay's retry button.
    Q_INVOKABLE void retryScan();
    Q_INVOKABLE void retry() { retryScan(); }
    Q_INVOKABLE void usePassword();
    void send(const FaceLockEvent& event);
    void perform(FaceLockEffect effect);
    Q_INVOKABLE void prewarmCamera();
    void startObservingWorkspace();
    void stopObservingWorkspace();

    // Settings.
    Q_INVOKABLE void setEnabled(bool enabled);
    Q_INVOKABLE void setScope(zarn::FaceLockScopes::FaceLockScope scope);
    Q_INVOKABLE void togglePage(const QString& pageID);
    Q_INVOKABLE void setRelockDelay(zarn::FaceLockEnums::FaceRelockDelay delay);

    // Enrolment: none starts a new profile; an identifier adds an appearance to that profile.
    void startEnrollment(std::optional<QUuid> profileID);
    Q_INVOKABLE void startEnrollment() { startEnrollment(std::optional<QUuid>()); }
    // An identifier that is no profile's starts nothing.
    Q_INVOKABLE void startEnrollment(const QString& profileID);
    Q_INVOKABLE void addAppearance(const QString& profileID);
    // With the name typed for the new profile, or with none.
    Q_INVOKABLE void finishEnrollment() { finishEnrollmentNamed(std::nullopt); }
    Q_INVOKABLE void finishEnrollment(const QString& name) { finishEnrollmentNamed(name); }
    Q_INVOKABLE void cancelEnrollment();
    Q_INVOKABLE void clearFinishedEnrollment();
    // The offer of a thin enrolment taken: the new profile keeps the name typed for it, and the
    // capture of another appearance of it starts. Nothing unless a new profile was just saved.
    Q_INVOKABLE void addAnotherAppearance(const QString& name);

    // The offered scan vouched for in its profile, which is saved at once; the offer ends either
    // way. False when there was none, the profile refuses it or the save failed.
    Q_INVOKABLE bool acceptScanOffer();
    Q_INVOKABLE void declineScanOffer() { setScanOffer(std::nullopt); }
    QString scanOfferName() const;

    // Profiles.
    bool saveProfiles(const FaceProfileStore& store);
    // Renames a profile on a copy of the store and saves it when the name changed; false when it
    // did not change or could not be saved.
    Q_INVOKABLE bool renameProfile(const QString& profileID, const QString& name);
    Q_INVOKABLE void deleteProfile(const QString& profileID);
    Q_INVOKABLE void deleteAllProfiles();
    void handleProfilesEmptied();
    void scheduleLearningSave();
    // The settings page leaves its profiles section.
    Q_INVOKABLE void clearNotice() { setNotice(std::nullopt); }

    bool hasEnrollment() const { return m_enrollment.has_value(); }
    FaceEnrollmentStatuses::Status enrollmentStatus() const;
    int enrollmentHint() const;
    int enrollmentStage() const;
    QList<int> enrollmentSectors() const;
    int enrollmentPointer() const;
    QString enrollmentProfileID() const;
    QString enrollmentAppearanceProfileID() const;
    QString enrollmentCameraProblem() const { return m_enrollment ? m_enrollment->cameraProblem : QString(); }
    bool enrollmentFailedForEyes() const { return m_enrollment && m_enrollment->plan.failedForEyes(); }
    bool enrollmentIsThin() const;
    QString noticeText() const;
    QVariantList profileRows() const;
    int profileCount() const { return int(m_store.profiles.size()); }
    int usableProfileCount() const;

signals:
    void phaseChanged();
    void settingsChanged();
    void lockStateChanged();
    void offersPasswordDuringScanChanged();
    void scanCameraProblemChanged();
    void enrollmentChanged();
    void previewChanged();
    void noticeChanged();
    void storeChanged();
    void scanOfferChanged();

private:
    bool isAuthorized() const;
    void setSettings(const FaceLockSettings& settings);
    void setEnrollment(std::optional<FaceEnrollmentState> enrollment);
    void setPreview(FaceCameraSession* session);
    void setNotice(std::optional<Notice> notice);
    void setStore(FaceProfileStore store);
    void setOffersPasswordDuringScan(bool offers);
    void setScanCameraProblem(const QString& problem);
    void setScanOffer(std::optional<ScanOffer> offer);
    void saveSettings();
    void writeTrace(const QString& line) const;

    void intentStep(Instant startedAt, QPointF from);
    void startScan();
    void stopScan();
    void armCameraDeadline();
    void handleScanStart(const FaceCameraStart& result);
    void handleScanReading(const FaceReading& reading);
    void finishTrace();
    void holdSuccess();
    void scheduleRelock();
    void cancelRelock();
    void workspaceSlept();
    void workspaceWoke();
    void learnFrom(const FaceScanEvidence& evidence);
    QCoro::Task<> promptPassword();

    QCoro::Task<> requestEnrollmentAccess();
    void beginEnrollmentCapture();
    void handleEnrollmentStart(const FaceCameraStart& result);
    void handleEnrollmentReading(const FaceReading& reading);
    void saveEnrolledTemplate(const FaceTemplate& faceTemplate);
    void endEnrollment(std::optional<FaceEnrollmentStatuses::Status> status);
    void finishEnrollmentNamed(std::optional<QString> name);

    Clock& m_clock;
    Defaults& m_defaults;
    std::optional<FaceVault> m_vault;
    FaceCapturing& m_capture;
    FacePasswordGate& m_password;
    std::function<QPointF()> m_pointer;
    QPointer<EnergyEvents> m_workspace;
    std::function<void(const QString&)> m_traceLine;
    FaceLockTiming m_timing;

    FaceLockSettings m_settings;
    FaceLockMachine m_machine;
    std::optional<FaceEnrollmentState> m_enrollment;
    QPointer<FaceCameraSession> m_preview;
    std::optional<Notice> m_notice;
    FaceProfileStore m_store;
    bool m_offersPasswordDuringScan = false;
    QString m_scanCameraProblem;

    std::optional<FaceScanEvidence> m_evidence;
    std::optional<FaceScanEvidence::NearMiss> m_lastNearMiss;
    std::optional<ScanOffer> m_scanOffer;
    std::optional<FaceUnlockTrace> m_trace;
    std::optional<FaceUnlockTrace> m_lastTrace;
    FaceUnlockSignpost m_signpost;
    std::optional<Instant> m_requestedAt;
    Instant m_scanOrigin{};
    Scheduled m_scanStart;
    Scheduled m_cameraDeadline;
    Scheduled m_scanDeadline;
    Scheduled m_passwordOfferTask;
    Scheduled m_successHold;
    Scheduled m_relockTask;
    std::optional<Instant> m_relockDeadline;
    Scheduled m_enrollmentDeadline;
    std::optional<Instant> m_enrollmentStartedAt;
    bool m_hasUnsavedLearning = false;
    Scheduled m_learningSave;
    int m_viewers = 0;
    bool m_isPanelRevealed = false;
    bool m_isUnwatched = false;
    std::vector<QMetaObject::Connection> m_observers;
    // Ends the password and access tasks' interest in this controller when it goes.
    CancelSource m_lifetime;
};

} // namespace zarn
