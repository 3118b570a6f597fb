/*
 * Runs the face lock: it feeds events to a state machine, carries out the effects the machine
 * returns, and publishes the resulting state to the views. A scan goes from requestScan() through
 * a short wait for the pointer to startScan(), whose readings build up evidence until a profile is
 * recognized or a deadline fails it. Enrolment uses the same capture, so it dismisses a running
 * scan first. Profile changes are made on a copy of the store and adopted once the vault has
 * written them, except for learning, which is kept in memory and saved after the panel hides.
 */
#include "facelock/FaceLockController.h"

#include "facelock/FaceAnalyzer.h"
#include "platform/Defaults.h"
#include "platform/EnergyEvents.h"
#include "services/DebugTrace.h"

#include <QCoreApplication>
#include <QLineF>
#include <QQmlEngine>

#include <algorithm>

namespace zarn {

using Status = FaceEnrollmentStatuses::Status;

const FaceLockTiming FaceLockTiming::standard{};

namespace {

FaceLockController* g_sharedFaceLock = nullptr;

// Success is the short hold before Unlocked. Both count as open for the relock countdown, while
// the isLocked-style getters below still treat Success as locked.
bool isUnlockedOrSuccess(const FaceLockPhase& phase)
{
    return phase.kind == FaceLockPhaseKind::Unlocked || phase.kind == FaceLockPhaseKind::Success;
}

// Text that is no UUID gives nullopt. Callers must stop there: passed on to startEnrollment(),
// nullopt would mean a new profile rather than an unknown one.
std::optional<QUuid> faceProfileIDFromText(const QString& text)
{
    const QUuid id(text);
    if (id.isNull())
        return std::nullopt;
    return id;
}

QString faceProfileIDText(const std::optional<QUuid>& id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

} // namespace

FaceLockController::FaceLockController(Dependencies d, QObject* parent)
    : QObject(parent)
    , m_clock(d.clock)
    , m_defaults(d.defaults)
    , m_vault(std::move(d.vault))
    , m_capture(d.capture)
    , m_password(d.password)
    , m_pointer(std::move(d.pointer))
    , m_workspace(d.workspace)
    , m_traceLine(std::move(d.trace))
    , m_timing(d.timing)
{
    m_scanOrigin = m_clock.now();
    m_settings = FaceLockSettings::load(m_defaults);
    // Settings and store are both loaded before the phase is chosen and the camera prewarmed,
    // since these depend on them. Without a vault the store starts empty, and saveProfiles() will
    // refuse every change.
    m_store = m_vault ? m_vault->load() : FaceProfileStore{};
    // The phase is set directly, not through send(): an enabled lock starts locked, and no effect
    // runs while the object is being built.
    m_machine.phase = m_settings.isEnabled ? FaceLockPhase::locked() : FaceLockPhase::unlocked();
    if (m_settings.isEnabled)
        startObservingWorkspace();
    prewarmCamera();
}

FaceLockController::~FaceLockController()
{
    stopObservingWorkspace();
    // Cleared only when it still points here, so that destroying one controller does not
    // unregister another that took its place.
    if (g_sharedFaceLock == this)
        g_sharedFaceLock = nullptr;
}

FaceLockController* FaceLockController::shared() { return g_sharedFaceLock; }

void FaceLockController::setShared(FaceLockController* controller) { g_sharedFaceLock = controller; }

FaceLockController* FaceLockController::create(QQmlEngine*, QJSEngine*)
{
    // The QML engine may delete an object it gets from a factory unless told that C++ owns it.
    // Null is returned when no controller was registered.
    if (g_sharedFaceLock)
        QQmlEngine::setObjectOwnership(g_sharedFaceLock, QQmlEngine::CppOwnership);
    return g_sharedFaceLock;
}

// --- State ------------------------------------------------------------------------------------

QStringList FaceLockController::pages() const
{
    QStringList list(m_settings.pages.begin(), m_settings.pages.end());
    list.sort();
    return list;
}

bool FaceLockController::isPanelLocked() const
{
    // Anything but Unlocked locks the panel, so it stays covered while scanning, after a failure,
    // during the password prompt and through the success hold.
    return m_settings.isEnabled && m_settings.scope == FaceLockScope::Panel
           && phase().kind != FaceLockPhaseKind::Unlocked;
}

bool FaceLockController::isModuleLocked(const QString& moduleID) const
{
    return arePagesLocked() && m_settings.lockedModuleIDs().contains(moduleID);
}

bool FaceLockController::arePagesLocked() const
{
    return m_settings.isEnabled && m_settings.scope == FaceLockScope::Pages
           && phase().kind != FaceLockPhaseKind::Unlocked;
}

bool FaceLockController::isAuthenticatingOrEnrolling() const
{
    return phase().kind == FaceLockPhaseKind::Authenticating || (m_enrollment && m_enrollment->isInProgress());
}

bool FaceLockController::isAuthorized() const
{
    return m_capture.authorizationStatus() == FaceCameraAuthorization::Authorized;
}

void FaceLockController::setSettings(const FaceLockSettings& settings)
{
    // Changes memory and tells the observers, nothing more; the setters call saveSettings() after
    // it to write the defaults.
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit settingsChanged();
    emit lockStateChanged();
}

void FaceLockController::setEnrollment(std::optional<FaceEnrollmentState> enrollment)
{
    if (enrollment == m_enrollment)
        return;
    // Read before the assignment because the answer depends on m_enrollment. Comparing it
    // afterwards limits lockStateChanged to enrolments that begin or end, while each reading that
    // changes the plan only emits enrollmentChanged.
    const bool wasHolding = isAuthenticatingOrEnrolling();
    m_enrollment = std::move(enrollment);
    emit enrollmentChanged();
    if (wasHolding != isAuthenticatingOrEnrolling())
        emit lockStateChanged();
}

void FaceLockController::setPreview(FaceCameraSession* session)
{
    if (session == m_preview)
        return;
    m_preview = session;
    emit previewChanged();
}

void FaceLockController::setNotice(std::optional<Notice> notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

void FaceLockController::setStore(FaceProfileStore store)
{
    // An equal store emits nothing, so saving learning that is already in m_store causes no
    // refresh. This function does not write to disk: saveProfiles() does so before calling it, and
    // learnFrom() leaves it for later.
    if (store == m_store)
        return;
    m_store = std::move(store);
    emit storeChanged();
    // The offer names its profile: renamed, it says the new name; deleted, it goes.
    if (m_scanOffer) {
        if (m_store.profile(m_scanOffer->profileID))
            emit scanOfferChanged();
        else
            setScanOffer(std::nullopt);
    }
}

void FaceLockController::setOffersPasswordDuringScan(bool offers)
{
    if (offers == m_offersPasswordDuringScan)
        return;
    m_offersPasswordDuringScan = offers;
    emit offersPasswordDuringScanChanged();
}

void FaceLockController::setScanCameraProblem(const QString& problem)
{
    if (m_scanCameraProblem == problem)
        return;
    m_scanCameraProblem = problem;
    emit scanCameraProblemChanged();
}

void FaceLockController::writeTrace(const QString& line) const
{
    if (m_traceLine)
        m_traceLine(line);
    else
        debugLog(line);
}

// --- Events -----------------------------------------------------------------------------------

void FaceLockController::send(const FaceLockEvent& event)
{
    // The phase changes, and observers hear of it, before any effect runs: an effect may send the
    // next event at once (a camera refused while it starts).
    const std::span<const FaceLockEffect> effects = m_machine.handle(event);
    // Both signals go out for each event, even one that leaves the phase as it was, so observers
    // must cope with repeats.
    emit phaseChanged();
    emit lockStateChanged();
    // The machine's lists are constants: walking one while effects send more events is safe.
    for (const FaceLockEffect effect : effects)
        perform(effect);
}

void FaceLockController::perform(FaceLockEffect effect)
{
    switch (effect) {
    case FaceLockEffect::StartScan:
        startScan();
        break;
    case FaceLockEffect::StopScan:
        stopScan();
        break;
    case FaceLockEffect::HoldSuccess:
        holdSuccess();
        break;
    case FaceLockEffect::PromptPassword:
        // The coroutine is not awaited: it returns here once it waits for the password, and the
        // answer comes back later as an event of its own.
        promptPassword();
        break;
    }
}

void FaceLockController::holdSuccess()
{
    // When the hold ends with the panel hidden, the relock countdown starts over from this moment.
    // With the panel shown none is needed, as hiding it starts one.
    m_successHold = m_clock.schedule(m_timing.successHold, [this] {
        m_successHold.detach();
        send(FaceLockEvent::of(FaceLockEvent::Kind::SuccessHoldElapsed));
        if (!m_isPanelRevealed)
            scheduleRelock();
    });
}

// --- Scan intent and viewers ------------------------------------------------------------------

void FaceLockController::requestScan()
{
    // A new request replaces the pending one, so two quick requests lead to one scan. Nothing
    // starts while the screens sleep or the session is inactive, nor from a phase other than
    // Locked; a failed scan is started again by retryScan().
    m_scanStart.cancel();
    if (m_isUnwatched || phase().kind != FaceLockPhaseKind::Locked)
        return;
    // Kept for the unlock trace, which counts from the request and so includes the wait for the
    // pointer.
    m_requestedAt = m_clock.now();
    // The analyzer is prepared during the wait for the pointer, so that loading its model overlaps
    // with that wait instead of following it.
    if (isAuthorized())
        m_capture.prepareAnalyzer();
    const Instant startedAt = m_clock.now();
    const QPointF from = m_pointer ? m_pointer() : QPointF();
    // The scan waits for the pointer to settle, as a pointer still moving may only be passing
    // over. A limit of zero turns the wait off, but the event is still sent from a timer, never
    // from inside this call.
    if (m_timing.intentLimit > Duration::zero()) {
        m_scanStart = m_clock.schedule(m_timing.intentInterval, [this, startedAt, from] { intentStep(startedAt, from); });
    } else {
        // No wait for the pointer: the scan is asked for on the next turn.
        m_scanStart = m_clock.schedule(Duration::zero(), [this] {
            m_scanStart.detach();
            send(FaceLockEvent::of(FaceLockEvent::Kind::ScanRequested));
        });
    }
}

void FaceLockController::intentStep(Instant startedAt, QPointF from)
{
    m_scanStart.detach();
    // The screens may have gone to sleep since the timer was set.
    if (m_isUnwatched)
        return;
    const QPointF now = m_pointer ? m_pointer() : QPointF();
    // Distance is measured from the previous sample, not from the start. A move from (0, 0) to (3,
    // 4) is 5 long, so the scan begins; one to (6, 8) is 10 long, so another interval passes and
    // (6, 8) becomes the new reference. Once intentLimit has passed the scan begins even if the
    // pointer still moves.
    if (m_clock.now() - startedAt < m_timing.intentLimit && QLineF(from, now).length() > 6) {
        m_scanStart = m_clock.schedule(m_timing.intentInterval, [this, startedAt, now] { intentStep(startedAt, now); });
        return;
    }
    send(FaceLockEvent::of(FaceLockEvent::Kind::ScanRequested));
}

void FaceLockController::beginViewing()
{
    // Only the first viewer asks for a scan; views that appear while another is up share it.
    if (m_viewers++ == 0)
        requestScan();
}

void FaceLockController::endViewing()
{
    // The count stops at zero, so an extra call cannot make it negative and keep the next
    // beginViewing() from asking for a scan. The pending start is cancelled before the dismissal,
    // or its timer could request a scan nobody is looking at.
    m_viewers = std::max(0, m_viewers - 1);
    if (m_viewers == 0) {
        m_scanStart.cancel();
        send(FaceLockEvent::of(FaceLockEvent::Kind::Dismissed));
    }
}

void FaceLockController::retryScan()
{
    // An explicit retry skips the wait for the pointer, and the trace counts from this moment.
    m_requestedAt = m_clock.now();
    send(FaceLockEvent::of(FaceLockEvent::Kind::Retry));
}

// --- The scan ---------------------------------------------------------------------------------

void FaceLockController::startScan()
{
    // The reasons are tried from the most basic on: no profile at all, then none this analyzer can
    // compare, then no access to the camera. Each is sent as a failure from inside the StartScan
    // effect, which is why send() updates the phase before running effects.
    if (m_store.profiles.empty()) {
        send(FaceLockEvent::failed(FaceScanFailure::NotEnrolled));
        return;
    }
    if (usableProfileCount() == 0) {
        send(FaceLockEvent::failed(FaceScanFailure::Outdated));
        return;
    }
    if (!isAuthorized()) {
        send(FaceLockEvent::failed(FaceScanFailure::CameraDenied));
        return;
    }
    // Everything the callbacks use is set up before m_capture.start(), because the answer may come
    // during that call. handleScanReading() drops readings while there is no evidence, and the
    // last scan's near miss, offer and camera problem must not carry over.
    m_evidence = FaceScanEvidence(m_store.profiles);
    m_lastNearMiss.reset();
    setScanOffer(std::nullopt);
    setScanCameraProblem({});
    m_scanOrigin = m_clock.now();
    m_trace = FaceUnlockTrace(m_requestedAt.value_or(m_scanOrigin));
    m_trace->mark(FaceUnlockTrace::Step::CameraRequested, m_clock.now());
    // Armed before the start so that an answer given at once finds a deadline to cancel. Armed
    // afterwards, it would outlive that answer and fail a scan whose camera runs.
    armCameraDeadline();
    m_passwordOfferTask = m_clock.schedule(m_timing.passwordOffer, [this] {
        m_passwordOfferTask.detach();
        if (phase().kind == FaceLockPhaseKind::Scanning)
            setOffersPasswordDuringScan(true);
    });
    // The capture may call back after the controller is gone; the guarded pointer then turns the
    // callback into nothing.
    QPointer<FaceLockController> self(this);
    m_capture.start(
        false,
        [self](const FaceCameraStart& result) {
            if (self)
                self->handleScanStart(result);
        },
        [self](const FaceReading& reading) {
            if (self)
                self->handleScanReading(reading);
        });
}

// While the analyzer's model still loads, the camera cannot answer yet and no frame has been looked
// at: the scan waits for it rather than failing, as the camera or as no face seen.
void FaceLockController::armCameraDeadline()
{
    // Each round waits a full cameraStartLimit. With a limit of 5 s and a model that takes 7 s,
    // the check at 5 s arms another round, and the camera then has until 10 s to answer.
    m_cameraDeadline = m_clock.schedule(m_timing.cameraStartLimit, [this] {
        m_cameraDeadline.detach();
        if (phase().kind != FaceLockPhaseKind::Scanning)
            return;
        if (m_capture.isPreparingAnalyzer())
            armCameraDeadline();
        else
            send(FaceLockEvent::failed(FaceScanFailure::Camera));
    });
}

void FaceLockController::handleScanStart(const FaceCameraStart& result)
{
    // A late answer, after the scan was dismissed or failed, must neither fail the new phase nor
    // arm a deadline for it.
    if (phase().kind != FaceLockPhaseKind::Scanning)
        return;
    if (!result) {
        if (result.error().error == FaceCameraError::Denied) {
            send(FaceLockEvent::failed(FaceScanFailure::CameraDenied));
            return;
        }
        // The camera's own reason (no device, a file that cannot be read, a missing model) goes
        // with the failure, as the enrolment's does.
        setScanCameraProblem(result.error().reason);
        send(FaceLockEvent::failed(FaceScanFailure::Camera));
        return;
    }
    if (m_trace)
        m_trace->mark(FaceUnlockTrace::Step::CameraRunning, m_clock.now());
    // The camera's deadline gives way to the scan's. The time allowed for recognizing a face thus
    // counts from a running camera, and a slow start takes nothing from it.
    m_cameraDeadline.cancel();
    m_scanDeadline = m_clock.schedule(m_timing.scanLimit, [this] {
        m_scanDeadline.detach();
        if (phase().kind != FaceLockPhaseKind::Scanning)
            return;
        // A face seen but not recognized is reported apart from an empty picture, since the user
        // has to do something different about each.
        const bool sawFace = m_evidence && m_evidence->sawFace;
        send(FaceLockEvent::failed(sawFace ? FaceScanFailure::NoMatch : FaceScanFailure::NoFace));
    });
}

void FaceLockController::handleScanReading(const FaceReading& analysed)
{
    if (phase().kind != FaceLockPhaseKind::Scanning || !m_evidence)
        return;
    // Eyes that passed the fixed limits may still be shut beside the owner's own open eyes: the
    // frame is then one of shut eyes, as the analyzer would have called it.
    FaceReading reading = analysed;
    if (!reading.issue && reading.signature && m_evidence->eyesLookShut(*reading.signature, reading.eyes)) {
        reading = FaceReading::withIssue(FaceReading::Issue::EyesClosed);
        // withIssue() builds a new reading, so the time the analysis took is carried over for the
        // trace.
        reading.analysisTime = analysed.analysisTime;
    }
    if (m_trace)
        m_trace->record(reading, m_clock.now());
    FaceScanEvidence evidence = *m_evidence;
    // A usable signature goes into the evidence with its time since the scan began. Otherwise any
    // outcome but NoFace, such as closed eyes, still proves that a face was there, which later
    // makes the failure NoMatch instead of NoFace.
    if (!reading.issue && reading.signature)
        evidence.consider(*reading.signature, m_clock.now() - m_scanOrigin);
    else if (reading.issue != FaceReading::Issue::NoFace)
        evidence.sawFace = true;
    // Stored before any event is sent: stopScan() looks at the decision in m_evidence to tell
    // whether a near miss is worth keeping, and then clears it. The local copy stays valid for the
    // lines below.
    m_evidence = evidence;
    if (!evidence.decision) {
        send(FaceLockEvent::progressed(evidence.progress()));
        return;
    }
    learnFrom(evidence);
    send(FaceLockEvent::recognized(evidence.decision->name));
}

void FaceLockController::stopScan()
{
    m_capture.stop();
    m_cameraDeadline.cancel();
    m_scanDeadline.cancel();
    m_passwordOfferTask.cancel();
    setOffersPasswordDuringScan(false);
    // A near miss outlives the scan only when no one was recognized. promptPassword() takes it
    // from here if the evidence is already gone by the time the prompt opens.
    if (m_evidence && !m_evidence->decision && m_evidence->nearMiss)
        m_lastNearMiss = m_evidence->nearMiss;
    m_evidence.reset();
    finishTrace();
}

void FaceLockController::finishTrace()
{
    if (!m_trace)
        return;
    // The phase has already changed when effects run, so phase() gives the trace the outcome of
    // the scan rather than Scanning.
    m_trace->close(phase(), m_clock.now());
    m_lastTrace = std::move(m_trace);
    // A moved-from optional still holds a value; without the reset the next stop would close the
    // trace again and overwrite the last one.
    m_trace.reset();
}

// --- Panel, relock, workspace -----------------------------------------------------------------

void FaceLockController::setPanelRevealed(bool revealed)
{
    m_isPanelRevealed = revealed;
    if (!revealed) {
        m_scanStart.cancel();
        setScanOffer(std::nullopt);
        // Dismissed goes first because scheduleRelock() looks at the phase it leaves, and starts a
        // countdown only for an open lock.
        send(FaceLockEvent::of(FaceLockEvent::Kind::Dismissed));
        if (m_enrollment && m_enrollment->isInProgress())
            cancelEnrollment();
        if (m_hasUnsavedLearning)
            scheduleLearningSave();
        scheduleRelock();
        return;
    }
    // The timer may be late, so the deadline is checked as well. With a 60 s countdown, showing
    // the panel after 61 s locks it even if the timer has not fired; showing it after 59 s drops
    // the countdown and leaves the lock open.
    if (m_relockDeadline && m_clock.now() >= *m_relockDeadline)
        send(FaceLockEvent::of(FaceLockEvent::Kind::Relock));
    cancelRelock();
}

void FaceLockController::cancelRelock()
{
    m_relockTask.cancel();
    m_relockDeadline.reset();
}

void FaceLockController::scheduleRelock()
{
    cancelRelock();
    if (!m_settings.isEnabled || !isUnlockedOrSuccess(phase()))
        return;
    // However short the chosen delay, the countdown lasts at least kMinimumRelock. The deadline is
    // stored beside the timer for setPanelRevealed() to check.
    const Duration length = std::max(faceRelockDelayLength(m_settings.relockDelay), kMinimumRelock);
    m_relockDeadline = m_clock.now() + length;
    m_relockTask = m_clock.schedule(length, [this] {
        m_relockTask.detach();
        m_relockDeadline.reset();
        send(FaceLockEvent::of(FaceLockEvent::Kind::Relock));
    });
}

void FaceLockController::startObservingWorkspace()
{
    // Connections already in place are kept: connecting again would run each slot twice per
    // signal. Without a workspace object the lock works but does not react to sleep.
    if (!m_observers.empty() || !m_workspace)
        return;
    // The desktop's lock raises the screen saver, which counts as the screens sleeping; logind's
    // PrepareForSleep(true) does too.
    m_observers.push_back(connect(m_workspace, &EnergyEvents::screensDidSleep, this, &FaceLockController::workspaceSlept));
    m_observers.push_back(
        connect(m_workspace, &EnergyEvents::sessionDidResignActive, this, &FaceLockController::workspaceSlept));
    m_observers.push_back(connect(m_workspace, &EnergyEvents::screensDidWake, this, &FaceLockController::workspaceWoke));
    m_observers.push_back(
        connect(m_workspace, &EnergyEvents::sessionDidBecomeActive, this, &FaceLockController::workspaceWoke));
}

void FaceLockController::stopObservingWorkspace()
{
    for (const QMetaObject::Connection& connection : m_observers)
        disconnect(connection);
    m_observers.clear();
}

void FaceLockController::workspaceSlept()
{
    // The flag holds back requestScan() and a pointer wait already under way until
    // workspaceWoke(). Several signals may report the same absence, so this can run more than once
    // in a row.
    m_isUnwatched = true;
    m_scanStart.cancel();
    setScanOffer(std::nullopt);
    if (m_enrollment && m_enrollment->isInProgress())
        cancelEnrollment();
    if (m_settings.isEnabled) {
        // Sleep locks at once whatever the relock delay, so the running countdown has no more use.
        cancelRelock();
        send(FaceLockEvent::of(FaceLockEvent::Kind::Relock));
    }
}

void FaceLockController::workspaceWoke()
{
    m_isUnwatched = false;
    // Views that stayed up through the sleep do not call beginViewing() again, so the scan they
    // need is asked for here.
    if (m_viewers >= 1 && phase().kind == FaceLockPhaseKind::Locked)
        requestScan();
}

void FaceLockController::prewarmCamera()
{
    // The camera is warmed up only if a scan could follow: the lock is on, a profile can be
    // matched and access is granted.
    if (m_settings.isEnabled && usableProfileCount() > 0 && isAuthorized())
        m_capture.prewarm();
}

// --- Password ---------------------------------------------------------------------------------

void FaceLockController::usePassword()
{
    // Asking for the password during a scan first ends it with the reason that fits so far: Camera
    // if the camera never ran, NoMatch if a face was seen, NoFace otherwise. The password request
    // then starts from a failed scan.
    if (phase().kind == FaceLockPhaseKind::Scanning) {
        FaceScanFailure reason = FaceScanFailure::NoFace;
        if (!m_trace || !m_trace->steps.contains(FaceUnlockTrace::Step::CameraRunning))
            reason = FaceScanFailure::Camera;
        else if (m_evidence && m_evidence->sawFace)
            reason = FaceScanFailure::NoMatch;
        send(FaceLockEvent::failed(reason));
    }
    send(FaceLockEvent::of(FaceLockEvent::Kind::PasswordRequested));
}

QCoro::Task<> FaceLockController::promptPassword()
{
    const QString reason = QCoreApplication::translate("FaceLock", "déverrouiller le panneau");
    // Picked before the wait, since the evidence may be cleared while the prompt is open. It comes
    // from the current scan if that is still held, else from the one just stopped, and the reset
    // keeps it from serving a second prompt.
    std::optional<FaceScanEvidence::NearMiss> candidate;
    if (m_evidence && !m_evidence->decision && m_evidence->nearMiss)
        candidate = m_evidence->nearMiss;
    else
        candidate = m_lastNearMiss;
    m_lastNearMiss.reset();

    QPointer<FaceLockController> self(this);
    QCoro::Task<bool> asking = m_password.authenticate(reason);
    const bool accepted = co_await asking;
    // The controller may be destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    // A result that comes after the lock was turned off (or after anything else ended the prompt)
    // vouches for nothing and changes nothing.
    if (self->phase().kind != FaceLockPhaseKind::Authenticating)
        co_return;
    if (!accepted) {
        self->send(FaceLockEvent::of(FaceLockEvent::Kind::PasswordDeclined));
        co_return;
    }
    // The near miss is offered, not vouched for at once: another person's photo lies that near an
    // enrolment one time in twenty or more (bench/faceprints: 4.6 % held out, 8.8 % on the
    // calibration part), and the password typed while a colleague faced the camera would have let
    // that face in for good. The owner says whether the face was theirs.
    if (candidate) {
        // Vouching is tried on a throwaway copy, so the offer appears only if the store would take
        // the probe. The real store changes in acceptScanOffer(), once the owner has agreed.
        FaceProfileStore offered = self->m_store;
        if (offered.vouch(candidate->probe, candidate->profileID))
            self->setScanOffer(ScanOffer{candidate->probe, candidate->profileID});
    }
    self->send(FaceLockEvent::of(FaceLockEvent::Kind::PasswordAccepted));
}

// --- Settings ---------------------------------------------------------------------------------

void FaceLockController::saveSettings() { FaceLockSettings::save(m_settings, m_defaults); }

void FaceLockController::setEnabled(bool enabled)
{
    if (enabled == m_settings.isEnabled)
        return;
    // Profiles of an older kind of print match no face: they can't turn the lock on.
    if (enabled && usableProfileCount() == 0)
        return;
    FaceLockSettings changed = m_settings;
    changed.isEnabled = enabled;
    setSettings(changed);
    saveSettings();
    // Turning the lock on sends no event, so the panel the user is working in stays open; it locks
    // through the relock countdown or when the screens sleep.
    if (enabled) {
        setNotice(std::nullopt);
        startObservingWorkspace();
        prewarmCamera();
        return;
    }
    stopObservingWorkspace();
    // The countdown is cancelled before everything is unlocked, or its timer would send Relock to
    // a lock that is off. The capture is shut down last, after the event has had the chance to
    // stop a scan.
    cancelRelock();
    send(FaceLockEvent::of(FaceLockEvent::Kind::UnlockAll));
    m_capture.shutdown();
}

void FaceLockController::setScope(FaceLockScope scope)
{
    if (scope == m_settings.scope)
        return;
    FaceLockSettings changed = m_settings;
    changed.scope = scope;
    setSettings(changed);
    saveSettings();
}

void FaceLockController::togglePage(const QString& pageID)
{
    FaceLockSettings changed = m_settings;
    // remove() tells whether the page was there: a listed page is taken out, any other is added.
    if (!changed.pages.remove(pageID))
        changed.pages.insert(pageID);
    setSettings(changed);
    saveSettings();
}

void FaceLockController::setRelockDelay(FaceRelockDelay delay)
{
    if (delay == m_settings.relockDelay)
        return;
    FaceLockSettings changed = m_settings;
    changed.relockDelay = delay;
    setSettings(changed);
    saveSettings();
}

// --- Enrolment --------------------------------------------------------------------------------

void FaceLockController::startEnrollment(const QString& profileID)
{
    if (const auto id = faceProfileIDFromText(profileID))
        startEnrollment(id);
}

void FaceLockController::startEnrollment(std::optional<QUuid> profileID)
{
    if (m_enrollment && m_enrollment->isInProgress())
        return;
    // The limit applies to new profiles only. Adding an appearance to an existing one is still
    // possible when the store is full.
    if (!profileID && m_store.profiles.size() >= kMaxProfiles)
        return;
    // Scan and enrolment share one capture, so the scan has to let go of it before the enrolment
    // starts it.
    if (phase().kind == FaceLockPhaseKind::Scanning)
        send(FaceLockEvent::of(FaceLockEvent::Kind::Dismissed));
    setNotice(std::nullopt);
    setEnrollment(FaceEnrollmentState{Status::RequestingAccess, FaceEnrollmentPlan{}, std::nullopt, profileID});
    requestEnrollmentAccess();
}

QCoro::Task<> FaceLockController::requestEnrollmentAccess()
{
    QPointer<FaceLockController> self(this);
    const FaceCameraAuthorization status = m_capture.authorizationStatus();
    bool granted = status == FaceCameraAuthorization::Authorized;
    // Only an undecided authorization leads to a question; the other states are answered without
    // waiting.
    if (status == FaceCameraAuthorization::NotDetermined) {
        QCoro::Task<bool> asking = m_capture.requestAccess();
        granted = co_await asking;
        if (!self)
            co_return;
    }
    // The enrolment may have been cancelled while the question was open, and a late yes must not
    // start the camera for it.
    if (!self->m_enrollment || self->m_enrollment->status != Status::RequestingAccess)
        co_return;
    if (!granted) {
        FaceEnrollmentState denied = *self->m_enrollment;
        denied.status = Status::Denied;
        self->setEnrollment(denied);
        co_return;
    }
    self->beginEnrollmentCapture();
}

void FaceLockController::addAppearance(const QString& profileID)
{
    const auto id = faceProfileIDFromText(profileID);
    // An unknown profile is refused here, before the camera is started for an appearance that
    // could not be saved.
    if (id && m_store.profile(*id))
        startEnrollment(id);
}

void FaceLockController::beginEnrollmentCapture()
{
    FaceEnrollmentState starting = *m_enrollment;
    starting.status = Status::Starting;
    setEnrollment(starting);
    // Readings are ignored until handleEnrollmentStart() sets this, so the plan never measures
    // from an earlier enrolment.
    m_enrollmentStartedAt.reset();
    QPointer<FaceLockController> self(this);
    m_capture.start(
        true,
        [self](const FaceCameraStart& result) {
            if (self)
                self->handleEnrollmentStart(result);
        },
        [self](const FaceReading& reading) {
            if (self)
                self->handleEnrollmentReading(reading);
        });
    // The start may have been refused at once, which already ended the enrolment.
    if (!m_enrollment || !m_enrollment->isInProgress())
        return;
    m_enrollmentDeadline = m_clock.schedule(kEnrollmentLimit, [this] {
        m_enrollmentDeadline.detach();
        if (m_enrollment && m_enrollment->isInProgress())
            endEnrollment(Status::Failed);
    });
}

void FaceLockController::handleEnrollmentStart(const FaceCameraStart& result)
{
    if (!m_enrollment || m_enrollment->status != Status::Starting)
        return;
    if (!result) {
        m_capture.stop();
        // The end is written here rather than by endEnrollment(), so that the status and the
        // camera's reason reach the views in a single change.
        FaceEnrollmentState ended = *m_enrollment;
        ended.status = result.error().error == FaceCameraError::Denied ? Status::Denied : Status::Unavailable;
        ended.cameraProblem = result.error().reason;
        setEnrollment(ended);
        m_enrollmentDeadline.cancel();
        return;
    }
    FaceEnrollmentState running = *m_enrollment;
    running.status = Status::Running;
    setEnrollment(running);
    setPreview(m_capture.previewSession());
    // The plan's clock starts with the running camera, not with the request: time spent on
    // permission or start-up does not count against the user.
    m_enrollmentStartedAt = m_clock.now();
}

void FaceLockController::handleEnrollmentReading(const FaceReading& reading)
{
    if (!m_enrollment || m_enrollment->status != Status::Running || !m_enrollmentStartedAt)
        return;
    FaceEnrollmentState advanced = *m_enrollment;
    // The plan advances on a copy, which setEnrollment() compares with the current state, so a
    // reading that changes nothing emits nothing.
    advanced.plan.advance(reading, toSeconds(m_clock.now() - *m_enrollmentStartedAt));
    setEnrollment(advanced);
    switch (advanced.plan.stage) {
    case FaceEnrollmentPlan::Stage::Centering:
    case FaceEnrollmentPlan::Stage::Turning:
        return;
    case FaceEnrollmentPlan::Stage::Failed:
        endEnrollment(Status::Failed);
        return;
    case FaceEnrollmentPlan::Stage::Complete:
        break;
    }
    // The template carries the analyzer's revision, which usableProfileCount() later compares to
    // tell whether its prints can still be matched.
    const auto faceTemplate = advanced.plan.makeTemplate(FaceAnalyzer::kRevision, m_clock.wallNow());
    if (!faceTemplate) {
        endEnrollment(Status::Failed);
        return;
    }
    saveEnrolledTemplate(*faceTemplate);
}

void FaceLockController::saveEnrolledTemplate(const FaceTemplate& faceTemplate)
{
    // Copied first, because ending the enrolment replaces or clears the state it is read from.
    const std::optional<QUuid> appearanceOf = m_enrollment->appearanceProfileID;
    if (!appearanceOf) {
        FaceProfile profile;
        profile.id = QUuid::createUuid();
        profile.name = m_store.nextDefaultName();
        profile.createdAt = faceTemplate.createdAt;
        profile.faceTemplate = faceTemplate;
        if (m_store.profiles.size() >= kMaxProfiles) {
            endEnrollment(Status::NotSaved);
            return;
        }
        FaceProfileStore updated = m_store;
        updated.profiles.push_back(profile);
        if (!saveProfiles(updated)) {
            endEnrollment(Status::NotSaved);
            return;
        }
        // saveProfiles() has already adopted the new store, so a size of 1 means the first face.
        // The lock goes on before endEnrollment(), which shuts the capture down when it finds the
        // lock off.
        if (m_store.profiles.size() == 1 && !m_settings.isEnabled)
            setEnabled(true);
        endEnrollment(Status::Done);
        // Checked again because observers of the change just made may have cleared the enrolment.
        // The identifier is what finishEnrollmentNamed() and addAnotherAppearance() work with.
        if (m_enrollment) {
            FaceEnrollmentState done = *m_enrollment;
            done.profileID = profile.id;
            setEnrollment(done);
        }
        return;
    }
    FaceProfileStore updated = m_store;
    // A refused appearance is never written, and a failed write leaves m_store as it was.
    if (!updated.addAppearance(faceTemplate, *appearanceOf) || !saveProfiles(updated)) {
        endEnrollment(Status::NotSaved);
        return;
    }
    endEnrollment(Status::Done);
    if (m_enrollment) {
        FaceEnrollmentState done = *m_enrollment;
        done.profileID = appearanceOf;
        setEnrollment(done);
    }
}

void FaceLockController::endEnrollment(std::optional<Status> status)
{
    m_capture.stop();
    // The capture is kept only while scans may follow, which takes both an enabled lock and a
    // profile.
    if (!m_settings.isEnabled || m_store.profiles.empty())
        m_capture.shutdown();
    setPreview(nullptr);
    m_enrollmentDeadline.cancel();
    m_enrollmentStartedAt.reset();
    // No status means cancelled: the state goes away. With a status it stays as the result for the
    // views until clearFinishedEnrollment() or a new enrolment.
    if (!status || !m_enrollment) {
        setEnrollment(std::nullopt);
        return;
    }
    FaceEnrollmentState ended = *m_enrollment;
    ended.status = *status;
    setEnrollment(ended);
}

void FaceLockController::cancelEnrollment()
{
    if (!m_enrollment)
        return;
    if (m_enrollment->isInProgress())
        endEnrollment(std::nullopt);
    else
        setEnrollment(std::nullopt);
}

void FaceLockController::clearFinishedEnrollment()
{
    if (m_enrollment && !m_enrollment->isInProgress())
        setEnrollment(std::nullopt);
}

void FaceLockController::finishEnrollmentNamed(std::optional<QString> name)
{
    // Without a name the default one is kept. The finished enrolment is cleared even when the
    // renaming or its save fails.
    if (m_enrollment && m_enrollment->profileID && name) {
        FaceProfileStore renamed = m_store;
        if (renamed.renameProfile(*m_enrollment->profileID, *name))
            saveProfiles(renamed);
    }
    clearFinishedEnrollment();
}

bool FaceLockController::enrollmentIsThin() const
{
    return m_enrollment && m_enrollment->status == Status::Done && !m_enrollment->appearanceProfileID
        && m_enrollment->plan.isThin();
}

void FaceLockController::addAnotherAppearance(const QString& name)
{
    if (!m_enrollment || m_enrollment->status != Status::Done || m_enrollment->appearanceProfileID
        || !m_enrollment->profileID)
        return;
    // Copied before finishEnrollmentNamed(), which clears the enrolment that holds it.
    const QUuid profileID = *m_enrollment->profileID;
    finishEnrollmentNamed(name);
    if (m_store.profile(profileID))
        startEnrollment(profileID);
}

// --- Profiles ---------------------------------------------------------------------------------

bool FaceLockController::saveProfiles(const FaceProfileStore& store)
{
    if (!m_vault)
        return false;
    if (!store.profiles.empty()) {
        // Disk first, memory second: after a failure m_store still matches what was there before.
        // An empty store is erased rather than saved as an empty one.
        if (!m_vault->save(store))
            return false;
    } else if (!m_vault->deleteAll()) {
        // A face that stays on disk would come back at the next launch: the erase is no save.
        return false;
    }
    setStore(store);
    // Callers pass m_store or a changed copy of it, so learning that was still pending has been
    // written too.
    m_hasUnsavedLearning = false;
    return true;
}

bool FaceLockController::acceptScanOffer()
{
    if (!m_scanOffer)
        return false;
    const ScanOffer offer = *m_scanOffer;
    // The offer is used up whatever follows: a refused vouch or a failed save does not bring it
    // back.
    setScanOffer(std::nullopt);
    FaceProfileStore kept = m_store;
    if (!kept.vouch(offer.probe, offer.profileID))
        return false;
    writeTrace(kVouchTraceLine);
    return saveProfiles(kept);
}

QString FaceLockController::scanOfferName() const
{
    if (!m_scanOffer)
        return {};
    for (const FaceProfile& profile : m_store.profiles) {
        if (profile.id == m_scanOffer->profileID)
            return profile.name;
    }
    return {};
}

void FaceLockController::setScanOffer(std::optional<ScanOffer> offer)
{
    if (offer == m_scanOffer)
        return;
    m_scanOffer = std::move(offer);
    emit scanOfferChanged();
}

bool FaceLockController::renameProfile(const QString& profileID, const QString& name)
{
    const auto id = faceProfileIDFromText(profileID);
    if (!id)
        return false;
    FaceProfileStore renamed = m_store;
    // The store is written only if the renaming was accepted; true means that it is on disk as
    // well.
    return renamed.renameProfile(*id, name) && saveProfiles(renamed);
}

void FaceLockController::deleteProfile(const QString& profileID)
{
    const auto id = faceProfileIDFromText(profileID);
    if (!id)
        return;
    FaceProfileStore kept = m_store;
    std::vector<FaceProfile> removed;
    std::erase_if(kept.profiles, [&](const FaceProfile& p) {
        if (p.id != *id)
            return false;
        removed.push_back(p);
        return true;
    });
    // Removed profiles are kept aside because the vault needs them afterwards, once the shortened
    // store is saved. An unknown identifier writes nothing, and a failed save leaves the older
    // copies alone.
    if (removed.empty() || !saveProfiles(kept))
        return;
    if (m_vault) {
        for (const FaceProfile& profile : removed)
            m_vault->retireLegacy(profile);
        // An earlier copy set aside may still hold the deleted face's prints.
        if (!m_vault->removeLeftovers())
            writeTrace(QStringLiteral("verrou visage : une copie mise de côté n'a pas pu être effacée"));
    }
    if (m_store.profiles.empty())
        handleProfilesEmptied();
}

void FaceLockController::deleteAllProfiles()
{
    cancelEnrollment();
    setEnrollment(std::nullopt);
    if (m_vault && !m_vault->deleteAll()) {
        // The faces are still on disk: showing them as erased would be a lie the next launch
        // uncovers. Everything stays as it was.
        writeTrace(QStringLiteral("verrou visage : les visages n'ont pas pu être effacés"));
        return;
    }
    const bool hadProfiles = !m_store.profiles.empty();
    setStore(FaceProfileStore{});
    m_hasUnsavedLearning = false;
    if (hadProfiles)
        handleProfilesEmptied();
}

void FaceLockController::handleProfilesEmptied()
{
    // setEnabled(false) also unlocks and shuts the capture down, so that branch only adds the
    // notice saying why the lock went off. With the lock already off there is nothing to explain.
    if (m_settings.isEnabled) {
        setEnabled(false);
        setNotice(Notice::LockDisabledNoProfiles);
        return;
    }
    m_capture.shutdown();
    setNotice(std::nullopt);
}

void FaceLockController::learnFrom(const FaceScanEvidence& evidence)
{
    if (!evidence.decision || !evidence.decisiveProbe)
        return;
    FaceProfileStore store = m_store;
    if (store.learn(*evidence.decisiveProbe, evidence.decision->profileID)) {
        setStore(std::move(store));
        // Learning stays in memory for now, so that unlocking does not wait for the disk;
        // setPanelRevealed(false) schedules the save.
        m_hasUnsavedLearning = true;
    }
}

void FaceLockController::scheduleLearningSave()
{
    m_learningSave = m_clock.schedule(m_timing.learningSaveDelay, [this] {
        m_learningSave.detach();
        // If the panel is shown again before the delay ends, nothing is written and the flag stays
        // set, so the next hiding schedules another save.
        if (!m_isPanelRevealed && m_hasUnsavedLearning)
            saveProfiles(m_store);
    });
}

// --- What views read --------------------------------------------------------------------------

Status FaceLockController::enrollmentStatus() const
{
    // RequestingAccess also stands for no enrolment, as 0 does for the hint and the stage below;
    // these values mean something only while there is one.
    return m_enrollment ? m_enrollment->status : Status::RequestingAccess;
}

int FaceLockController::enrollmentHint() const { return m_enrollment ? int(m_enrollment->plan.hint) : 0; }

int FaceLockController::enrollmentStage() const { return m_enrollment ? int(m_enrollment->plan.stage) : 0; }

QList<int> FaceLockController::enrollmentSectors() const
{
    QList<int> sectors;
    if (m_enrollment) {
        for (const auto& [sector, signature] : m_enrollment->plan.sectors)
            sectors << sector;
    }
    return sectors;
}

int FaceLockController::enrollmentPointer() const
{
    // -1 stands for no pointer, as the views receive a plain int.
    return m_enrollment && m_enrollment->plan.pointer ? *m_enrollment->plan.pointer : -1;
}

QString FaceLockController::enrollmentProfileID() const
{
    return m_enrollment ? faceProfileIDText(m_enrollment->profileID) : QString();
}

QString FaceLockController::enrollmentAppearanceProfileID() const
{
    return m_enrollment ? faceProfileIDText(m_enrollment->appearanceProfileID) : QString();
}

int FaceLockController::usableProfileCount() const
{
    return int(std::ranges::count_if(m_store.profiles, [](const FaceProfile& profile) {
        // A profile counts if it has prints of exactly the current revision. Of three profiles,
        // one with an older revision and one without signatures, a single one is usable.
        return profile.faceTemplate.revision == FaceAnalyzer::kRevision && !profile.faceTemplate.signatures.empty();
    }));
}

QString FaceLockController::noticeText() const
{
    return m_notice ? QStringLiteral("lockDisabledNoProfiles") : QString();
}

QVariantList FaceLockController::profileRows() const
{
    QVariantList rows;
    for (const FaceProfile& profile : m_store.profiles) {
        rows << QVariantMap{
            {QStringLiteral("id"), profile.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("name"), profile.name},
            {QStringLiteral("createdAt"), profile.createdAt},
            {QStringLiteral("initials"), FaceProfile::initials(profile.name)},
            {QStringLiteral("vouched"), qsizetype(profile.vouched ? profile.vouched->size() : 0)},
            // Enrolled with an older kind of print: it matches no one until it is enrolled again.
            {QStringLiteral("needsEnrolment"), profile.faceTemplate.revision < FaceAnalyzer::kRevision},
        };
    }
    return rows;
}

} // namespace zarn
