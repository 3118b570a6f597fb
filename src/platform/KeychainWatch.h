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
    // The keyring's default collection is no longer locked, or a keyring appeared on the bus (one
    // started, or restarted): a reader that found none or a locked one may ask again.
    void unlocked();
};

// The Secret Service on the session bus: its default collection's "Locked" property, followed
// through the service's change signals (a collection's PropertiesChanged and the service's
// CollectionChanged), each of which has the property read again; and its name on the bus, a new
// owner of which (a keyring that started or restarted) counts as an unlock.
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
