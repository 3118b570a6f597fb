#pragma once

// A face-lock controller as the lock views see it, injected through FaceLockKey: the lock's settings
// and phase set by the test, the predicates derived from them, and a record of what the views call.
#include "facelock/FaceLockMachine.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace zarn::test {

class FakeFaceLockController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant phase READ phase NOTIFY lockChanged)
    Q_PROPERTY(bool offersPasswordDuringScan READ offersPasswordDuringScan NOTIFY lockChanged)
    Q_PROPERTY(bool isLockEnabled READ isLockEnabled NOTIFY lockChanged)
    Q_PROPERTY(bool isPanelLocked READ isPanelLocked NOTIFY lockChanged)
    Q_PROPERTY(bool arePagesLocked READ arePagesLocked NOTIFY lockChanged)
    Q_PROPERTY(bool isAuthenticatingOrEnrolling READ isAuthenticatingOrEnrolling NOTIFY lockChanged)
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
        static const char* const reasons[] = {"noFace", "noMatch", "camera", "cameraDenied", "notEnrolled"};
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

signals:
    void lockChanged();

private:
    FaceLockPhase m_phase = FaceLockPhase::locked();
    bool m_offers = false;
};

} // namespace zarn::test
