#pragma once

#include "modules/standins/PlaceholderModule.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zarn::standins {

// Stand-ins for the account and settings sync until that family exists: there is never a session,
// so nothing is restored, registered or synced.

class AccountStore : public QObject {
public:
    using QObject::QObject;

    bool hasSession() const { return false; }
    bool isRunningWithoutAccount() const { return false; }
    // Restores the saved session: there is none.
    QCoro::Task<> bootstrap() { co_return; }
    QCoro::Task<> registerDevice(QString /*version*/) { co_return; }
};

class SettingsSync : public QObject {
public:
    explicit SettingsSync(AccountStore& account, QObject* parent = nullptr) : QObject(parent), m_account(account) {}

    AccountStore& account() const { return m_account; }
    std::optional<QDateTime> lastPull;

    // The hook the synced settings' owners call after a local change: nothing to upload.
    void localValueDidChange() {}
    QCoro::Task<> sync(bool /*force*/) { co_return; }

private:
    AccountStore& m_account;
};

class AccountModule final : public PlaceholderModule {
public:
    AccountModule(AccountStore& account, SettingsSync& sync, QObject* parent = nullptr);
};

} // namespace zarn::standins
