#pragma once

// An HTTP transport whose answers the test writes: each request is recorded, then answered at once
// by `respond` when it gives an answer, or held until the test calls `finish`. A held request that
// its caller cancels ends as cancelled, as the real transport does.
#include "home/HTTPTransport.h"

#include <QJsonDocument>
#include <QNetworkRequest>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace zarn::test {

struct ScriptedRequest {
    QByteArray method;
    QUrl url;
    QByteArray body;
    QNetworkRequest request;

    // The path with its query, as the server would read it ("/rest/v1/user_settings?select=…").
    QString target() const { return url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded); }
    QByteArray header(const char* name) const { return request.rawHeader(name); }
};

class ScriptedTransport final : public HTTPTransport {
public:
    // An answer with this status and body.
    static HTTPReply answer(int status, const QByteArray& body = {})
    {
        return HTTPResult{body, HTTPURLResponse{{}, status, {}}};
    }
    static HTTPReply json(int status, const QJsonValue& value)
    {
        return answer(status, value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    static HTTPReply failure(int code) { return std::unexpected(URLError{code, QStringLiteral("scripted failure")}); }

    // The answer to give at once; none holds the request for `finish`.
    std::function<std::optional<HTTPReply>(const ScriptedRequest&)> respond;

    const QList<ScriptedRequest>& requests() const { return m_requests; }
    // The requests whose target starts with `prefix`.
    QList<ScriptedRequest> requestsTo(const QString& prefix) const
    {
        QList<ScriptedRequest> found;
        for (const ScriptedRequest& request : m_requests)
            if (request.target().startsWith(prefix))
                found.append(request);
        return found;
    }
    int held() const { return int(m_held.size()); }
    const ScriptedRequest& heldRequest(int index = 0) const { return m_held[size_t(index)]->request; }
    // Answers the oldest held request (or the one at `index`); false when there is none.
    bool finish(HTTPReply reply, int index = 0)
    {
        if (index >= int(m_held.size()))
            return false;
        std::shared_ptr<Held> held = m_held[size_t(index)];
        m_held.erase(m_held.begin() + index);
        complete(held, std::move(reply));
        return true;
    }

    QCoro::Task<HTTPReply> data(QNetworkRequest request, CancelToken cancel = {}) const override
    {
        return send(std::move(request), QByteArrayLiteral("GET"), QByteArray(), std::move(cancel));
    }

    QCoro::Task<HTTPReply> send(QNetworkRequest request, QByteArray method, QByteArray body,
                                CancelToken cancel = {}) const override
    {
        ScriptedRequest recorded{method, request.url(), body, request};
        m_requests.append(recorded);
        if (cancel.isCancelled())
            co_return failure(URLError::Cancelled);
        if (respond)
            if (std::optional<HTTPReply> reply = respond(recorded))
                co_return *reply;
        auto held = std::make_shared<Held>();
        held->request = recorded;
        m_held.push_back(held);
        const quint64 id = cancel.addCallback([this, held] {
            std::erase(m_held, held);
            complete(held, failure(URLError::Cancelled));
        });
        co_await Wait{held.get()};
        cancel.removeCallback(id);
        co_return *held->reply;
    }

private:
    struct Held {
        ScriptedRequest request;
        std::optional<HTTPReply> reply;
        std::coroutine_handle<> waiting;
    };
    struct Wait {
        Held* held;
        bool await_ready() const { return held->reply.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) { held->waiting = handle; }
        void await_resume() const {}
    };
    static void complete(const std::shared_ptr<Held>& held, HTTPReply reply)
    {
        if (held->reply)
            return;
        held->reply = std::move(reply);
        if (std::coroutine_handle<> handle = std::exchange(held->waiting, {}))
            handle.resume();
    }

    mutable QList<ScriptedRequest> m_requests;
    mutable std::deque<std::shared_ptr<Held>> m_held;
};

} // namespace zarn::test
