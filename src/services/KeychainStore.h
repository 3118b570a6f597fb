#pragma once

#include "platform/Keychain.h"
#include "platform/SerialQueue.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

// The application's few secrets (the account session, the GitHub token): generic-password items of
// one service, keyed by account. All keychain work runs in order on one serial queue,
// "com.zarnplus.keychain", which the application drains before it quits.
//
// A read tells three outcomes apart: a value, no item, and a keychain that could not answer
// (unavailable or locked), so that a locked keychain is never taken for a missing secret.
class KeychainStore {
public:
    static constexpr char kQueueLabel[] = "com.zarnplus.keychain";
    static constexpr char kApplicationService[] = "com.zarnplus.ZarnPlus";

    KeychainStore(QString service, std::shared_ptr<KeychainBackend> backend,
                  std::shared_ptr<SerialQueue> queue);
    // The application's store: the bundle's service on the desktop's secret service, on the shared
    // queue.
    static KeychainStore standard(const QString& service = QString::fromLatin1(kApplicationService));
    // The process-wide keychain queue, made on first use.
    static std::shared_ptr<SerialQueue> sharedQueue();

    QString service() const { return m_service; }
    SerialQueue& queue() const { return *m_queue; }

    // Blocking; run in order on the queue. Safe from any thread but the main one's hot paths.
    KeychainRead readPassword(const QString& account) const;
    // Replaces the item in one step. On failure the old value stays stored.
    KeychainWrite writePassword(const QString& value, const QString& account) const;
    KeychainWrite deletePassword(const QString& account) const;

    // Queues a write and returns at once; its outcome is only logged.
    void writePasswordInBackground(const QString& value, const QString& account) const;

    // The same operations for the main thread: they run on the queue and resume on the caller's
    // thread.
    QCoro::Task<KeychainRead> read(QString account) const;
    QCoro::Task<KeychainWrite> write(QString value, QString account) const;
    QCoro::Task<KeychainWrite> remove(QString account) const;

private:
    template<typename T, typename Fn>
    QCoro::Task<T> onQueue(Fn fn) const;

    QString m_service;
    std::shared_ptr<KeychainBackend> m_backend;
    std::shared_ptr<SerialQueue> m_queue;
};

} // namespace zarn
