#pragma once

// The real application against the account server's backend: a fresh account made beforehand, and
// the application's account facilities pointed at the backend's open server.
#include "account/SupabaseClient.h"
#include "app/AppFacilities.h"
#include "support/AccountBackend.h"

#include <QUuid>

namespace zarn::test {

// A new account on the open server, as made on another machine: its e-mail, or empty when the
// server refused it. The e-mail starts with `prefix` and is unique to the run.
inline QString signUpNewAccount(const AccountBackend& backend, const QString& prefix, const QString& password)
{
    SystemClock clock;
    const SupabaseClient client(backend.openURL().toString(), QString::fromLatin1(AccountBackend::kAnonKey),
                                std::make_shared<URLSessionTransport>(), clock);
    const QString email = QStringLiteral("%1.%2@zarnplus.test").arg(prefix, QUuid::createUuid().toString(QUuid::Id128).left(10));
    return QCoro::waitFor(client.signUp(email, password)) ? email : QString();
}

inline void useAccountBackend(AppFacilities& facilities, const AccountBackend& backend)
{
    facilities.accountBaseURL = backend.openURL().toString();
    facilities.accountAnonKey = QString::fromLatin1(AccountBackend::kAnonKey);
}

} // namespace zarn::test
