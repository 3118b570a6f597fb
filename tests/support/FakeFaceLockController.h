#pragma once

// A face-lock controller as the lock views see it, injected through FaceLockKey: the lock's settings
// and phase set by the test, the predicates derived from them, the enrolment and the profiles as the
// test sets them, and a record of what the views call.
#include "facelock/FaceLockMachine.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace zarn::test {

class FakeFaceLockController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant phase READ phase NOTIFY lockChanged)
    Q_PROPERTY(bool offersPasswordDuringScan READ offersPasswordDuringScan NOTIFY lockChanged)
    Q_PROPERTY(bool isLockEnabled READ isLockEnabled NOTIFY lockChanged)
    Q_PROPERTY(bool isPanelLocked READ isPanelLocked NOTIFY lockChanged)
    Q_PROPERTY(bool arePagesLocked READ arePagesLocked NOTIFY lockChanged)
    Q_PROPERTY(bool isAuthenticatingOrEnrolling READ isAuthenticatingOrEnrolling NOTIFY lockChanged)
    Q_PROPERTY(int scope READ scope NOTIFY settingsChanged)
    Q_PROPERTY(QStringList pages MEMBER pages NOTIFY settingsChanged)
    Q_PROPERTY(int relockDelay MEMBER relockDelay NOTIFY settingsChanged)
    // The enrolment, with the controller's names; the status and hint as their numbers.
    Q_PROPERTY(bool hasEnrollment MEMBER hasEnrollment NOTIFY enrollmentChanged)
    Q_PROPERTY(int enrollmentStatus MEMBER enrollmentStatus NOTIFY enrollmentChanged)
    Q_PROPERTY(int enrollmentHint MEMBER enrollmentHint NOTIFY enrollmentChanged)
    Q_PROPERTY(QList<int> enrollmentSectors MEMBER enrollmentSectors NOTIFY enrollmentChanged)
    Q_PROPERTY(int enrollmentPointer MEMBER enrollmentPointer NOTIFY enrollmentChanged)
    Q_PROPERTY(QString enrollmentProfileID MEMBER enrollmentProfileID NOTIFY enrollmentChanged)
    Q_PROPERTY(QString enrollmentAppearanceProfileID MEMBER enrollmentAppearanceProfileID NOTIFY enrollmentChanged)
    Q_PROPERTY(QString enrollmentCameraProblem MEMBER enrollmentCameraProblem NOTIFY enrollmentChanged)
    Q_PROPERTY(bool enrollmentFailedForEyes MEMBER enrollmentFailedForEyes NOTIFY enrollmentChanged)
    Q_PROPERTY(bool enrollmentIsThin MEMBER enrollmentIsThin NOTIFY enrollmentChanged)
    Q_PROPERTY(QObject* preview READ preview CONSTANT)
    Q_PROPERTY(QString notice MEMBER notice NOTIFY noticeChanged)
    Q_PROPERTY(QVariantList profiles MEMBER profiles NOTIFY storeChanged)
    Q_PROPERTY(int profileCount READ profileCount NOTIFY storeChanged)
    Q_PROPERTY(int usableProfileCount READ usableProfileCount NOTIFY storeChanged)
public:
    // The lock's settings: on or off, the panel or pages, and the pages' modules.
    bool enabled = true;
    bool scopeIsPages = false;
    QStringList lockedModules;
    bool enrolling = false;

    // What the views called.
    int viewers = 0;
    int endings = 0;
    int scanRequests = 0;
    int retries = 0;
    int passwordRequests = 0;
    QList<bool> revealedCalls;

    // The settings beyond on and off: the chosen pages and the relock delay (a FaceRelockDelay).
    QStringList pages;
    int relockDelay = 0;
    // The enrolment; set the fields, then call enrollmentUpdated().
    bool hasEnrollment = false;
    int enrollmentStatus = 0;
    int enrollmentHint = 0;
    QList<int> enrollmentSectors;
    int enrollmentPointer = -1;
    QString enrollmentProfileID;
    QString enrollmentAppearanceProfileID;
    QString enrollmentCameraProblem;
    bool enrollmentFailedForEyes = false;
    bool enrollmentIsThin = false;
    QString notice;
    // {id, name, createdAt, initials, vouched}; set, then call storeUpdated().
    QVariantList profiles;
    // The enrolment, profile and settings operations called, in order ("finish Léa", "delete a"…).
    QStringList calls;

    void enrollmentUpdated() { emit enrollmentChanged(); }
    void storeUpdated() { emit storeChanged(); }
    void settingsUpdated() { emit settingsChanged(); }
    void noticeUpdated() { emit noticeChanged(); }
    QObject* preview() const { return nullptr; }
    // 0 panel, 1 pages, as the scope's enumeration counts.
    int scope() const { return scopeIsPages ? 1 : 0; }
    int profileCount() const { return int(profiles.size()); }
    // The rows that don't ask to be enrolled again.
    int usableProfileCount() const
    {
        return int(std::ranges::count_if(profiles, [](const QVariant& row) {
            return !row.toMap().value(QStringLiteral("needsEnrolment")).toBool();
        }));
    }

    // Like the application's controller, one signal notifies the phase and every predicate.
    void set(FaceLockPhase phase, bool offers = false)
    {
        m_phase = phase;
        m_offers = offers;
        emit lockChanged();
    }
    void setEnrolling(bool value)
    {
        enrolling = value;
        emit lockChanged();
    }
    void changed() { emit lockChanged(); }

    // As a map with names, the form the views accept besides a value type.
    QVariant phase() const
    {
        static const char* const kinds[] = {"scanning", "success", "failure", "authenticating", "unlocked", "locked"};
        static const char* const reasons[] = {"noFace", "noMatch", "camera", "cameraDenied", "notEnrolled", "outdated"};
        QVariantMap map{{QStringLiteral("kind"), QString::fromLatin1(kinds[int(m_phase.kind)])},
                        {QStringLiteral("progress"), m_phase.progress},
                        {QStringLiteral("reason"), QString::fromLatin1(reasons[int(m_phase.reason)])}};
        if (m_phase.profile)
            map.insert(QStringLiteral("profile"), *m_phase.profile);
        return map;
    }
    bool offersPasswordDuringScan() const { return m_offers && m_phase.kind == FaceLockPhaseKind::Scanning; }
    bool isLockEnabled() const { return enabled; }
    bool isPanelLocked() const { return enabled && !scopeIsPages && m_phase.kind != FaceLockPhaseKind::Unlocked; }
    bool arePagesLocked() const { return enabled && scopeIsPages && m_phase.kind != FaceLockPhaseKind::Unlocked; }
    bool isAuthenticatingOrEnrolling() const { return m_phase.kind == FaceLockPhaseKind::Authenticating || enrolling; }

    Q_INVOKABLE bool isModuleLocked(const QString& id) const { return arePagesLocked() && lockedModules.contains(id); }
    Q_INVOKABLE void setPanelRevealed(bool revealed) { revealedCalls << revealed; }
    Q_INVOKABLE void beginViewing()
    {
        if (++viewers == 1)
            ++scanRequests;
    }
    Q_INVOKABLE void endViewing()
    {
        ++endings;
        viewers = std::max(0, viewers - 1);
    }
    Q_INVOKABLE void retryScan() { ++retries; }
    Q_INVOKABLE void usePassword() { ++passwordRequests; }

    Q_INVOKABLE void startEnrollment() { calls << QStringLiteral("start"); }
    Q_INVOKABLE void startEnrollment(const QString& id) { calls << QStringLiteral("start ") + id; }
    Q_INVOKABLE void addAppearance(const QString& id) { calls << QStringLiteral("appearance ") + id; }
    Q_INVOKABLE void finishEnrollment() { calls << QStringLiteral("finish"); }
    Q_INVOKABLE void finishEnrollment(const QString& name) { calls << QStringLiteral("finish ") + name; }
    Q_INVOKABLE void cancelEnrollment() { calls << QStringLiteral("cancel"); }
    Q_INVOKABLE void clearFinishedEnrollment() { calls << QStringLiteral("clear"); }
    Q_INVOKABLE void addAnotherAppearance(const QString& name) { calls << QStringLiteral("another appearance ") + name; }
    Q_INVOKABLE bool renameProfile(const QString& id, const QString& name)
    {
        calls << QStringLiteral("rename %1 %2").arg(id, name);
        return true;
    }
    Q_INVOKABLE void deleteProfile(const QString& id) { calls << QStringLiteral("delete ") + id; }
    Q_INVOKABLE void deleteAllProfiles() { calls << QStringLiteral("delete all"); }
    Q_INVOKABLE void clearNotice() { calls << QStringLiteral("clear notice"); }
    Q_INVOKABLE void setEnabled(bool on) { calls << QStringLiteral("enabled %1").arg(on); }
    Q_INVOKABLE void setScope(int value) { calls << QStringLiteral("scope %1").arg(value); }
    Q_INVOKABLE void togglePage(const QString& id) { calls << QStringLiteral("toggle ") + id; }
    Q_INVOKABLE void setRelockDelay(int value) { calls << QStringLiteral("relock %1").arg(value); }

signals:
    void lockChanged();
    void settingsChanged();
    void enrollmentChanged();
    void noticeChanged();
    void storeChanged();

private:
    FaceLockPhase m_phase = FaceLockPhase::locked();
    bool m_offers = false;
};

} // namespace zarn::test
