#pragma once

#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <expected>
#include <optional>
#include <memory>

class QNetworkAccessManager;

namespace zarn {

// Why a request failed, with the codes the web-backed services classify: the URL-loading error codes
// their callers know, mapped from Qt's network errors.
struct URLError {
    enum Code : int {
        Unknown = -1,
        Cancelled = -999,
        BadURL = -1000,
        TimedOut = -1001,
        UnsupportedURL = -1002,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        DNSLookupFailed = -1006,
        HTTPTooManyRedirects = -1007,
        NotConnectedToInternet = -1009,
        BadServerResponse = -1011,
        InternationalRoamingOff = -1018,
        CallIsActive = -1019,
        DataNotAllowed = -1020,
        SecureConnectionFailed = -1200,
    };

    int code = Unknown;
    // What went wrong, for the log; not shown to the user.
    QString description;

    bool operator==(const URLError&) const = default;

    // Qt's error for a finished reply (whose request neither timed out nor was cancelled).
    static URLError fromNetworkError(QNetworkReply::NetworkError error, const QString& description);
};

// The HTTP answer: final URL, status code and headers.
struct HTTPURLResponse {
    QUrl url;
    int statusCode = 0;
    QList<QNetworkReply::RawHeaderPair> headers;

    // The first header of that name, compared without letter case; empty when absent.
    QByteArray header(QByteArrayView name) const;
    // The same, telling an absent header (none) from an empty one.
    std::optional<QByteArray> findHeader(QByteArrayView name) const;
};

struct HTTPResult {
    QByteArray body;
    HTTPURLResponse response;
};

using HTTPReply = std::expected<HTTPResult, URLError>;

// One asynchronous request that answers the body and the HTTP response, whatever the status code,
// or the error that kept it from completing. Status codes are the callers' business.
class HTTPTransport {
public:
    virtual ~HTTPTransport() = default;
    virtual QCoro::Task<HTTPReply> data(QNetworkRequest request, CancelToken cancel = {}) const = 0;
    // The same request with another method and a body (a GraphQL post).
    virtual QCoro::Task<HTTPReply> send(QNetworkRequest request, QByteArray method, QByteArray body,
                                        CancelToken cancel = {}) const = 0;
};

// A connection pool with its settings: nothing cached, no cookie sent or kept, a time-out for the
// wait for more data and twice that for a whole transfer, and no waiting for connectivity (Qt fails
// at once while offline). Lives on the main thread, where its requests run: they only wait.
class URLSession {
public:
    // Owns a system clock when none is given.
    URLSession(Duration timeout, Clock* clock = nullptr);
    ~URLSession();
    URLSession(const URLSession&) = delete;
    URLSession& operator=(const URLSession&) = delete;

    // The longest wait for more data on a request.
    Duration requestTimeout() const { return m_timeout; }
    // The longest time a whole transfer may take.
    Duration resourceTimeout() const { return 2 * m_timeout; }

    QNetworkAccessManager& manager() const { return *m_manager; }
    Clock& clock() const { return *m_clock; }

private:
    Duration m_timeout;
    std::unique_ptr<Clock> m_ownClock;
    Clock* m_clock;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

// The transport over a session; every web-backed client holds one over the shared session, so they
// share its connection pool. A plain value: copies share the session.
class URLSessionTransport final : public HTTPTransport {
public:
    // maxAnswerBytes bounds each answer's body (after decompression): one past it is aborted as its
    // bytes arrive and fails as a bad server response, so an endless or absurd answer never fills
    // the memory. Each client gives its own, about ten times its largest real answer.
    explicit URLSessionTransport(std::shared_ptr<URLSession> session = shared(),
                                 qint64 maxAnswerBytes = kDefaultMaxAnswerBytes)
        : m_session(std::move(session)), m_maxAnswerBytes(maxAnswerBytes)
    {
    }

    const std::shared_ptr<URLSession>& session() const { return m_session; }
    qint64 maxAnswerBytes() const { return m_maxAnswerBytes; }
    static constexpr qint64 kDefaultMaxAnswerBytes = 16 * 1024 * 1024;

    // Sends the request with the session's settings. An answer that is not HTTP (a redirect to a
    // file, a data URL) fails as a bad server response and its body is dropped.
    QCoro::Task<HTTPReply> data(QNetworkRequest request, CancelToken cancel = {}) const override;
    QCoro::Task<HTTPReply> send(QNetworkRequest request, QByteArray method, QByteArray body,
                                CancelToken cancel = {}) const override;

    static std::shared_ptr<URLSession> makeSession(Duration timeout, Clock* clock = nullptr);
    // The process-wide session, made on first use with a 15 s time-out.
    static std::shared_ptr<URLSession> shared();
    static constexpr Duration kSharedTimeout = 15s;

    // Whether the failure means the network is out of reach (a time-out counts) rather than a
    // service error.
    static bool isOfflineError(const URLError& error);
    // Any other failure (a decoding error, a service's own problem) is not an outage.
    template<typename Error>
    static bool isOfflineError(const Error&)
    {
        return false;
    }

private:
    std::shared_ptr<URLSession> m_session;
    qint64 m_maxAnswerBytes;
};

} // namespace zarn
