#pragma once

#include <QObject>

namespace zarn {

// Tells when the desktop's keyring may have been unlocked, so that a reader that found it locked
// asks again then, and not before.
class KeychainUnlockWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The keyring's default collection is no longer locked.
    void unlocked();
};

// The Secret Service on the session bus: its default collection's "Locked" property, followed
// through the service's change signals (a collection's PropertiesChanged and the service's
// CollectionChanged), each of which has the property read again. A keyring that is not there
// never unlocks.
class SecretServiceUnlockWatch final : public KeychainUnlockWatch {
    Q_OBJECT
public:
    explicit SecretServiceUnlockWatch(QObject* parent = nullptr);

private slots:
    void collectionChanged();

private:
    void readLocked();

    bool m_locked = false;
};

} // namespace zarn
