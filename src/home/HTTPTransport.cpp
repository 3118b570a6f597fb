#include "home/HTTPTransport.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslConfiguration>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include <zlib.h>

#include <algorithm>

namespace zarn {

namespace {

// Takes no cookie and offers none.
class RefusingCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

bool isHTTP(const QUrl& url)
{
    return url.scheme().compare(u"http", Qt::CaseInsensitive) == 0
        || url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

URLError badServerResponse(const QString& description)
{
    return {URLError::BadServerResponse, description};
}

// The encodings this transport unpacks itself. Qt unpacks what it asked for but can't say when a
// compressed body was cut short: the connection dropping inside it read as a shorter answer.
constexpr char kAcceptedEncodings[] = "gzip, deflate";

enum class Unpacking { Done, Cut, Damaged, TooLarge };

// Inflates a gzip or zlib body (`raw`: a bare deflate stream) into `out`, at most `cap` bytes.
Unpacking inflateBody(const QByteArray& packed, qint64 cap, bool raw, QByteArray& out)
{
    z_stream stream{};
    // 15 + 32: a gzip or a zlib header, whichever comes.
    if (inflateInit2(&stream, raw ? -MAX_WBITS : MAX_WBITS + 32) != Z_OK)
        return Unpacking::Damaged;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    out.clear();
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            break;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        if (out.size() > cap) {
            inflateEnd(&stream);
            return Unpacking::TooLarge;
        }
        // No progress with input left or none to come: the stream ends before its end.
        if (status == Z_BUF_ERROR)
            break;
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END)
        return Unpacking::Done;
    return status == Z_BUF_ERROR || status == Z_OK ? Unpacking::Cut : Unpacking::Damaged;
}

// Qt sets up its TLS the first time a request asks for its TLS settings, on the thread that makes
// the request: the backend's plug-in, libssl and libcrypto loaded and OpenSSL started, 10 to 20 ms
// of the main thread at the first HTTPS request (the account's, just after the launch). Done once
// on a worker beforehand, the main thread finds it ready.
QFuture<void> tlsSetUp()
{
    static const QFuture<void> setUp = QtConcurrent::run([] { QSslConfiguration::defaultConfiguration(); });
    return setUp;
}

} // namespace

URLError URLError::fromNetworkError(QNetworkReply::NetworkError error, const QString& description)
{
    using E = QNetworkReply::NetworkError;
    switch (error) {
    case E::ConnectionRefusedError:
    case E::ProxyConnectionRefusedError:
        return {CannotConnectToHost, description};
    case E::RemoteHostClosedError:
    case E::ProxyConnectionClosedError:
    case E::TemporaryNetworkFailureError:
        return {NetworkConnectionLost, description};
    case E::HostNotFoundError:
    case E::ProxyNotFoundError:
        return {CannotFindHost, description};
    case E::TimeoutError:
    case E::ProxyTimeoutError:
        return {TimedOut, description};
    case E::OperationCanceledError:
        return {Cancelled, description};
    case E::SslHandshakeFailedError:
        return {SecureConnectionFailed, description};
    case E::NetworkSessionFailedError:
        return {NotConnectedToInternet, description};
    case E::BackgroundRequestNotAllowedError:
        return {DataNotAllowed, description};
    case E::TooManyRedirectsError:
        return {HTTPTooManyRedirects, description};
    case E::ProtocolUnknownError:
        return {UnsupportedURL, description};
    case E::ProtocolInvalidOperationError:
    case E::ProtocolFailure:
        return {BadServerResponse, description};
    default:
        return {Unknown, description};
    }
}

QByteArray HTTPURLResponse::header(QByteArrayView name) const
{
    return findHeader(name).value_or(QByteArray());
}

std::optional<QByteArray> HTTPURLResponse::findHeader(QByteArrayView name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

URLSession::URLSession(Duration timeout, Clock* clock)
    : m_timeout(timeout),
      m_ownClock(clock ? nullptr : std::make_unique<SystemClock>()),
      m_clock(clock ? clock : m_ownClock.get()),
      m_manager(std::make_unique<QNetworkAccessManager>())
{
    // A manager has no disk cache unless given one; the jar refuses every cookie.
    m_manager->setCookieJar(new RefusingCookieJar(m_manager.get()));
    // Redirects are followed within HTTP, never from HTTPS down to HTTP.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

URLSession::~URLSession() = default;

std::shared_ptr<URLSession> URLSessionTransport::makeSession(Duration timeout, Clock* clock)
{
    return std::make_shared<URLSession>(timeout, clock);
}

namespace {

// The shared session, made on first use. It lives as long as the application object: a manager
// destroyed by the exit handlers, after the application and its event dispatcher were gone,
// crashed now and then at quit.
QBasicMutex g_sharedSessionMutex;
std::shared_ptr<URLSession> g_sharedSession;

void releaseSharedSession()
{
    std::shared_ptr<URLSession> released;
    const QMutexLocker lock(&g_sharedSessionMutex);
    released.swap(g_sharedSession);
}

} // namespace

std::shared_ptr<URLSession> URLSessionTransport::shared()
{
    const QMutexLocker lock(&g_sharedSessionMutex);
    if (!g_sharedSession) {
        g_sharedSession = makeSession(kSharedTimeout);
        // Run as the application object is destroyed; without one, the exit handlers end it.
        if (QCoreApplication::instance())
            qAddPostRoutine(releaseSharedSession);
    }
    return g_sharedSession;
}

bool URLSessionTransport::isOfflineError(const URLError& error)
{
    switch (error.code) {
    case URLError::NotConnectedToInternet:
    case URLError::NetworkConnectionLost:
    case URLError::TimedOut:
    case URLError::CannotFindHost:
    case URLError::CannotConnectToHost:
    case URLError::DNSLookupFailed:
    case URLError::DataNotAllowed:
    case URLError::InternationalRoamingOff:
    case URLError::CallIsActive:
        return true;
    default:
        return false;
    }
}

QCoro::Task<HTTPReply> URLSessionTransport::data(QNetworkRequest request, CancelToken cancel) const
{
    return send(std::move(request), QByteArrayLiteral("GET"), QByteArray(), std::move(cancel));
}

QCoro::Task<HTTPReply> URLSessionTransport::send(QNetworkRequest request, QByteArray method, QByteArray body,
                                                 CancelToken cancel) const
{
    // The frame keeps the session, and so its manager and clock, alive until the answer; the
    // transport itself may be gone once the frame first waits, so nothing else of it is read later.
    const std::shared_ptr<URLSession> session = m_session;
    const qint64 cap = m_maxAnswerBytes;
    if (request.url().scheme().compare(u"https", Qt::CaseInsensitive) == 0)
        co_await tlsSetUp();
    if (cancel.isCancelled())
        co_return std::unexpected(URLError{URLError::Cancelled, QStringLiteral("cancelled")});

    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Asked for here, a compressed answer arrives as sent, to be held to its length and unpacked
    // below; a caller that names its own encodings gets them as Qt hands them over.
    const bool unpacks = !request.hasRawHeader("Accept-Encoding");
    if (unpacks)
        request.setRawHeader("Accept-Encoding", kAcceptedEncodings);

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        method == "GET" && body.isEmpty() ? session->manager().get(request)
                                          : session->manager().sendCustomRequest(request, method, body),
        [](QNetworkReply* r) { r->deleteLater(); });
    QNetworkReply* const raw = reply.get();
    // Qt stops reading from the connection once this much waits in the reply: what is held never
    // grows past one byte more than the cap.
    raw->setReadBufferSize(cap + 1);

    enum class Stop { None, TimedOut, Cancelled, TooLarge };
    Stop stop = Stop::None;
    // Aborting finishes the reply, which resumes this frame; doing it on a later turn keeps that
    // resumption out of the timer or canceller that asked for it.
    auto halt = [raw, &stop](Stop why) {
        if (stop == Stop::None)
            stop = why;
        QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
    };

    Clock& clock = session->clock();
    Scheduled whole = clock.schedule(session->resourceTimeout(), [&] { halt(Stop::TimedOut); });
    Scheduled idle;
    auto rearmIdle = [&] {
        idle = clock.schedule(session->requestTimeout(), [&] { halt(Stop::TimedOut); });
    };
    rearmIdle();
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [&] {
        rearmIdle();
        // An answer that announces more than the cap is refused before its body.
        bool known = false;
        const qint64 announced = raw->rawHeader("Content-Length").toLongLong(&known);
        if (known && announced > cap)
            halt(Stop::TooLarge);
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [&] {
        rearmIdle();
        if (raw->bytesAvailable() > cap)
            halt(Stop::TooLarge);
    });
    QObject::connect(raw, &QNetworkReply::uploadProgress, raw, rearmIdle);
    const quint64 cancelCallback = cancel.addCallback([&] { halt(Stop::Cancelled); });

    co_await raw;

    cancel.removeCallback(cancelCallback);
    whole.cancel();
    idle.cancel();
    QObject::disconnect(raw, nullptr, raw, nullptr);

    const QString url = request.url().toDisplayString();
    switch (stop) {
    case Stop::TimedOut:
        co_return std::unexpected(URLError{URLError::TimedOut, QStringLiteral("timed out: %1").arg(url)});
    case Stop::Cancelled:
        co_return std::unexpected(URLError{URLError::Cancelled, QStringLiteral("cancelled: %1").arg(url)});
    case Stop::TooLarge:
        co_return std::unexpected(
            badServerResponse(QStringLiteral("answer larger than %1 bytes: %2").arg(cap).arg(url)));
    case Stop::None:
        break;
    }

    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = raw->error();
    // A connection lost after the headers leaves a status but a cut body: a failure, not an answer.
    const bool transportFailed = error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
    if (transportFailed || (!status.isValid() && error != QNetworkReply::NoError))
        co_return std::unexpected(URLError::fromNetworkError(error, raw->errorString()));
    if (!status.isValid()) // a file, a data URL: an answer, but not an HTTP one
        co_return std::unexpected(badServerResponse(QStringLiteral("not an HTTP answer: %1").arg(url)));
    // Qt does not follow a redirect off HTTP and hands back the redirect itself; what it points at
    // would not be an HTTP answer.
    if (const QUrl target = QUrl::fromEncoded(raw->rawHeader("Location"));
        status.toInt() / 100 == 3 && !target.isEmpty() && !isHTTP(raw->url().resolved(target)))
        co_return std::unexpected(badServerResponse(QStringLiteral("redirected off HTTP: %1").arg(url)));
    // An HTTP error status is an answer like any other; its body is the caller's to read.
    HTTPResult result;
    result.body = raw->readAll();
    // Qt may finish a reply whose connection closed before the announced length without an error:
    // a cut body is the network's failure, not the server's answer, compressed or not. (A 304, a
    // 204 and an answer to HEAD carry no body whatever length they name.)
    const QByteArray encoding = raw->rawHeader("Content-Encoding").trimmed().toLower();
    const bool hasBody = method != "HEAD" && status.toInt() != 304 && status.toInt() != 204;
    const auto connectionLost = [&] {
        return URLError{URLError::NetworkConnectionLost, QStringLiteral("the connection closed inside the answer: %1").arg(url)};
    };
    bool known = false;
    const qint64 announced = raw->rawHeader("Content-Length").trimmed().toLongLong(&known);
    if (hasBody && known && result.body.size() < announced)
        co_return std::unexpected(connectionLost());
    result.response.headers = raw->rawHeaderPairs();
    const bool packed = encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
    if (unpacks && hasBody && packed && !result.body.isEmpty()) {
        QByteArray unpacked;
        Unpacking outcome = inflateBody(result.body, cap, false, unpacked);
        // Some servers send "deflate" as a bare stream, without its zlib header.
        if (outcome == Unpacking::Damaged && encoding == "deflate")
            outcome = inflateBody(result.body, cap, true, unpacked);
        switch (outcome) {
        case Unpacking::Done: break;
        case Unpacking::Cut: co_return std::unexpected(connectionLost());
        case Unpacking::TooLarge:
            co_return std::unexpected(
                badServerResponse(QStringLiteral("answer larger than %1 bytes: %2").arg(cap).arg(url)));
        case Unpacking::Damaged:
            co_return std::unexpected(badServerResponse(QStringLiteral("a damaged %1 answer: %2")
                                                            .arg(QString::fromLatin1(encoding), url)));
        }
        result.body = std::move(unpacked);
        // The length named was the packed body's, as Qt leaves it out of what it unpacks.
        result.response.headers.removeIf([](const QNetworkReply::RawHeaderPair& header) {
            return header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
        });
    } else if (unpacks && hasBody && !encoding.isEmpty() && encoding != "identity" && !packed) {
        co_return std::unexpected(badServerResponse(
            QStringLiteral("an answer in an encoding that was not asked for (%1): %2").arg(QString::fromLatin1(encoding), url)));
    }
    result.response.url = raw->url();
    result.response.statusCode = status.toInt();
    co_return result;
}

} // namespace zarn
