#pragma once

// An account store and settings sync for tests that only need them to exist (a registry to fill, a
// panel to gate): the keychain in memory, and a backend whose host never resolves.
#include "account/AccountStore.h"
#include "account/SettingsSync.h"
#include "platform/Keychain.h"

#include <memory>

namespace zarn::test {

// A web sign-in that the user always closes.
class ClosedWebSignIn final : public WebAuthenticating {
public:
    QCoro::Task<WebAuthenticationResult> authenticate(QUrl, QString) override
    {
        co_return std::unexpected(WebAuthenticationError::cancelled());
    }
};

struct AccountParts {
    // The stores are only held: they may be made after this object.
    AccountParts(Clock& clock, Defaults& defaults, NotesStore& notes, ShortcutsController& shortcuts,
                 PanelLayout& layout, const QString& baseURL = SupabaseClient::builtInBaseURL())
        : account({.clock = clock,
                   .client = client(clock, baseURL),
                   .authorizer = signIn,
                   .defaults = defaults,
                   .keychain = KeychainStore(QStringLiteral("com.zarnplus.ZarnPlus"), keychain,
                                             std::make_shared<SerialQueue>(QStringLiteral("test.keychain")))}),
          sync({.clock = clock,
                .account = account,
                .client = client(clock, baseURL),
                .notes = notes,
                .shortcuts = shortcuts,
                .layout = layout,
                .defaults = defaults})
    {
    }

    static SupabaseClient client(Clock& clock, const QString& baseURL)
    {
        return SupabaseClient(baseURL, SupabaseClient::builtInAnonKey(), std::make_shared<URLSessionTransport>(),
                              clock);
    }

    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    ClosedWebSignIn signIn;
    AccountStore account;
    SettingsSync sync;
};

} // namespace zarn::test
