#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// How the lock views find the face-lock controller: the one a host injects (a test, a preview), or
// else the process's shared controller. With neither, the views cover nothing and count nothing.
//
// The views read of a controller, loosely typed:
//   properties (with change signals): phase, offersPasswordDuringScan, isLockEnabled, isPanelLocked,
//     arePagesLocked, isAuthenticatingOrEnrolling;
//   invokables: isModuleLocked(id), setPanelRevealed(bool), beginViewing(), endViewing(),
//     retryScan(), usePassword().
class FaceLockKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The controller a host injected; null by default.
    Q_PROPERTY(QObject* injected READ injected WRITE setInjected NOTIFY controllerChanged)
    // The controller the views use: the injected one, else the shared one; null when neither exists.
    Q_PROPERTY(QObject* controller READ controller NOTIFY controllerChanged)
public:
    static FaceLockKey& instance();
    static FaceLockKey* create(QQmlEngine*, QJSEngine*);

    QObject* injected() const { return m_injected; }
    void setInjected(QObject* controller);
    QObject* controller() const;

    // The process's controller, which the application registers once it has made it. Not owned.
    void setShared(QObject* controller);

signals:
    void controllerChanged();

private:
    FaceLockKey() = default;
    QPointer<QObject> m_injected;
    QPointer<QObject> m_shared;
};

} // namespace zarn
