#include "modules/music/CoverDownload.h"

#include "platform/Logging.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace zarn {

namespace {

// What Qt may hold of the answer before it is handed over: the rest waits in the socket.
constexpr qint64 kReadBuffer = 256 * 1024;

} // namespace

QCoro::Task<std::optional<QByteArray>> downloadCover(QNetworkAccessManager& network, QUrl url, qint64 limit,
                                                     CancelToken token)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        qCWarning(lcModules) << "the cover address" << url.toDisplayString() << "is not a web address";
        co_return std::nullopt;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kCoverDownloadTimeoutMs);
    QPointer<QNetworkReply> reply = network.get(request);
    reply->setReadBufferSize(kReadBuffer);

    // The body as it arrives; held by the handlers, which live as long as the reply.
    struct Progress {
        QByteArray body;
        bool tooLarge = false;
    };
    auto progress = std::make_shared<Progress>();
    QNetworkReply* raw = reply.data();
    const auto refuse = [raw, progress] {
        if (progress->tooLarge)
            return;
        progress->tooLarge = true;
        progress->body.clear();
        progress->body.squeeze();
        raw->abort();
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, limit, refuse] {
        bool known = false;
        const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > limit)
            refuse();
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, limit, progress, refuse] {
        if (progress->tooLarge)
            return;
        progress->body.append(raw->read(limit + 1 - progress->body.size()));
        if (progress->body.size() > limit)
            refuse();
    });
    const quint64 cancel = token.addCallback([reply] {
        if (reply)
            reply->abort();
    });
    auto finishing = qCoro(raw).waitForFinished();
    co_await finishing;
    token.removeCallback(cancel);
    if (!reply)
        co_return std::nullopt;
    reply->deleteLater();
    if (progress->tooLarge) {
        qCWarning(lcModules) << "the cover" << url.toDisplayString() << "is larger than" << limit << "bytes: dropped";
        co_return std::nullopt;
    }
    if (token.isCancelled())
        co_return std::nullopt;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || (status != 0 && (status < 200 || status >= 300))) {
        qCWarning(lcModules) << "the cover" << url.toDisplayString() << "did not download:" << reply->errorString();
        co_return std::nullopt;
    }
    // Whatever came with the end of the answer.
    progress->body.append(reply->read(limit + 1 - progress->body.size()));
    if (progress->body.size() > limit) {
        qCWarning(lcModules) << "the cover" << url.toDisplayString() << "is larger than" << limit << "bytes: dropped";
        co_return std::nullopt;
    }
    co_return std::move(progress->body);
}

} // namespace zarn
