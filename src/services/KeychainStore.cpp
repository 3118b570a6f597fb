#include "services/KeychainStore.h"

#include "platform/Logging.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <mutex>

namespace zarn {

KeychainStore::KeychainStore(QString service, std::shared_ptr<KeychainBackend> backend,
                             std::shared_ptr<SerialQueue> queue)
    : m_service(std::move(service)), m_backend(std::move(backend)), m_queue(std::move(queue))
{
}

KeychainStore KeychainStore::standard(const QString& service)
{
    static const auto backend = std::make_shared<SecretServiceKeychain>();
    return KeychainStore(service, backend, sharedQueue());
}

std::shared_ptr<SerialQueue> KeychainStore::sharedQueue()
{
    static std::once_flag once;
    static std::shared_ptr<SerialQueue> queue;
    // A thread of its own, not the shared workers: the secret service's client keeps the object
    // that starts and finishes its calls on the thread of its first call. A call made on another
    // worker while that thread was ended or busy finished unseen by it, and the next call never
    // started (its caller waited for good), or it later touched a call long gone.
    std::call_once(once, [] { queue = std::make_shared<SerialQueue>(QString::fromLatin1(kQueueLabel)); });
    return queue;
}

KeychainRead KeychainStore::readPassword(const QString& account) const
{
    KeychainRead result;
    m_queue->sync([&] { result = m_backend->read(m_service, account); });
    return result;
}

KeychainWrite KeychainStore::writePassword(const QString& value, const QString& account) const
{
    KeychainWrite result;
    m_queue->sync([&] { result = m_backend->write(m_service, account, value); });
    return result;
}

KeychainWrite KeychainStore::deletePassword(const QString& account) const
{
    KeychainWrite result;
    m_queue->sync([&] { result = m_backend->remove(m_service, account); });
    return result;
}

void KeychainStore::writePasswordInBackground(const QString& value, const QString& account) const
{
    m_queue->post([backend = m_backend, service = m_service, value, account] {
        if (const KeychainWrite written = backend->write(service, account, value); !written)
            qCWarning(lcServices) << "background keychain write of" << account << "failed:"
                                  << written.error().detail;
    });
}

template<typename T, typename Fn>
QCoro::Task<T> KeychainStore::onQueue(Fn fn) const
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    m_queue->post([promise, fn = std::move(fn)] {
        promise->addResult(fn());
        promise->finish();
    });
    co_return co_await future;
}

QCoro::Task<KeychainRead> KeychainStore::read(QString account) const
{
    return onQueue<KeychainRead>([backend = m_backend, service = m_service, account] {
        return backend->read(service, account);
    });
}

QCoro::Task<KeychainWrite> KeychainStore::write(QString value, QString account) const
{
    return onQueue<KeychainWrite>([backend = m_backend, service = m_service, value, account] {
        return backend->write(service, account, value);
    });
}

QCoro::Task<KeychainWrite> KeychainStore::remove(QString account) const
{
    return onQueue<KeychainWrite>([backend = m_backend, service = m_service, account] {
        return backend->remove(service, account);
    });
}

} // namespace zarn
