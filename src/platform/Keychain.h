#pragma once

#include <QString>

#include <expected>
#include <map>
#include <mutex>
#include <optional>

namespace zarn {

// Why the keychain could not answer. An absent item is not a problem: it reads as no value.
enum class KeychainProblem {
    Unavailable, // no secret service answers on this session
    Locked,      // the collection is locked or access was refused
    Failed,      // the service answered with an error
};

struct KeychainError {
    KeychainProblem problem = KeychainProblem::Failed;
    QString detail;
    bool operator==(const KeychainError&) const = default;
};

// A present value, no item (nullopt), or why the keychain could not say.
using KeychainRead = std::expected<std::optional<QString>, KeychainError>;
using KeychainWrite = std::expected<void, KeychainError>;

// Generic-password items addressed by service and account, each holding one UTF-8 text.
// Blocking calls, made only from the keychain's serial queue.
class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;
    virtual KeychainRead read(const QString& service, const QString& account) = 0;
    // Stores value in place of any existing item in one step: a failed write leaves the old item.
    virtual KeychainWrite write(const QString& service, const QString& account, const QString& value) = 0;
    // Deleting a missing item is not an error.
    virtual KeychainWrite remove(const QString& service, const QString& account) = 0;
};

// The desktop's Secret Service (gnome-keyring, KWallet), reached through qtkeychain. Each call waits
// on a local event loop for the service's answer, so it must run on a thread with an event
// dispatcher: the keychain queue.
class SecretServiceKeychain final : public KeychainBackend {
public:
    // Made on the main thread, before the queue's first call.
    SecretServiceKeychain();
    KeychainRead read(const QString& service, const QString& account) override;
    KeychainWrite write(const QString& service, const QString& account, const QString& value) override;
    KeychainWrite remove(const QString& service, const QString& account) override;

private:
    // Before each call: a keyring that restarted (its name owned by another connection) gets a
    // new session, the old one having gone with the process that made it.
    void followServiceOwner();
    // The service's owner at the last call; empty before the first, or when none answered.
    QString m_owner;
};

// Items kept in memory, for tests and for the benchmark. setFailure makes every later call fail
// with that error until it is cleared.
class MemoryKeychain final : public KeychainBackend {
public:
    KeychainRead read(const QString& service, const QString& account) override;
    KeychainWrite write(const QString& service, const QString& account, const QString& value) override;
    KeychainWrite remove(const QString& service, const QString& account) override;

    void setFailure(std::optional<KeychainError> failure);
    int itemCount() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<QString, QString>, QString> m_items;
    std::optional<KeychainError> m_failure;
};

} // namespace zarn
