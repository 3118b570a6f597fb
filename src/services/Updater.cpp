#include "services/Updater.h"

#include "platform/Logging.h"
#include "services/UpdateWatch.h"

#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace zarn {

AppcastUpdater::AppcastUpdater(QNetworkAccessManager& network, std::optional<QUrl> feed, QString currentBuild,
                               UpdaterDelegate& delegate, QObject* parent)
    : QObject(parent), m_network(network), m_feed(std::move(feed)), m_currentBuild(std::move(currentBuild)),
      m_delegate(delegate)
{
}

void AppcastUpdater::checkInBackground()
{
    if (!m_inProgress)
        check();
}

void AppcastUpdater::checkForUpdates()
{
    m_userWaiting = true;
    if (m_inProgress)
        return;
    if (!m_feed || !m_feed->isValid()) {
        qCInfo(lcServices) << "updates: no feed is configured; they come from the download page";
        tellUser({.kind = UpdateCheckOutcome::Kind::NoFeed});
        return;
    }
    qCInfo(lcServices) << "updates: checking" << m_feed->toString() << "as asked";
    check();
}

void AppcastUpdater::tellUser(UpdateCheckOutcome outcome)
{
    if (!std::exchange(m_userWaiting, false))
        return;
    if (onUserCheckFinished)
        onUserCheckFinished(outcome);
}

QCoro::Task<> AppcastUpdater::check()
{
    if (m_inProgress)
        co_return;
    if (!m_delegate.mayPerformUpdateCheck()) {
        m_userWaiting = false;
        co_return;
    }
    if (!m_feed || !m_feed->isValid()) {
        m_delegate.didAbort({.code = UpdaterError::kNoFeed, .message = tr("Aucun flux de mises à jour n'est configuré.")});
        tellUser({.kind = UpdateCheckOutcome::Kind::NoFeed});
        co_return;
    }
    m_inProgress = true;
    QPointer<AppcastUpdater> self(this);
    QNetworkRequest request(*m_feed);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    QNetworkReply* const raw = reply.get();
    // Qt stops reading once this much waits, so no more than one byte past the cap is ever held.
    raw->setReadBufferSize(kMaxFeedBytes + 1);
    bool tooLarge = false;
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, &tooLarge] {
        if (!tooLarge && raw->bytesAvailable() > kMaxFeedBytes) {
            tooLarge = true;
            QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    });
    auto finished = qCoro(raw).waitForFinished();
    co_await finished;
    if (!self)
        co_return;
    m_inProgress = false;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge) {
        const QString why = tr("la liste dépasse %L1 octets").arg(kMaxFeedBytes);
        qCWarning(lcServices) << "updates:" << m_feed->toString() << "is larger than" << kMaxFeedBytes << "bytes";
        m_delegate.didAbort({.code = UpdaterError::kAppcastFetch, .message = why});
        tellUser({.kind = UpdateCheckOutcome::Kind::FeedUnreadable, .detail = why});
        co_return;
    }
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        qCWarning(lcServices) << "updates: cannot fetch" << m_feed->toString() << status << reply->errorString();
        // A server that answered with an error status did answer: it is not said to be silent.
        const bool answered = status != 0 && status != 200;
        QString reason = answered ? tr("le serveur a répondu %1").arg(status) : reply->errorString();
        // The transfer's time-out ends the request as cancelled, which says nothing of the wait.
        if (!answered && reply->error() == QNetworkReply::OperationCanceledError)
            reason = tr("aucune réponse en %1 s").arg(kTransferTimeoutMs / 1000);
        m_delegate.didAbort({.code = UpdaterError::kAppcastFetch, .message = reason});
        tellUser({.kind = answered ? UpdateCheckOutcome::Kind::FeedRefused : UpdateCheckOutcome::Kind::FeedUnreachable,
                  .detail = reason});
        co_return;
    }
    const auto items = parseAppcast(reply->readAll());
    if (!items) {
        qCWarning(lcServices) << "updates: unreadable appcast" << m_feed->toString() << items.error();
        m_delegate.didAbort({.code = UpdaterError::kAppcastParse, .message = items.error()});
        tellUser({.kind = UpdateCheckOutcome::Kind::FeedUnreadable, .detail = items.error()});
        co_return;
    }
    const std::optional<AppcastItem> update = newestUpdate(*items, m_currentBuild);
    if (!update) {
        m_offeredDownload.reset();
        m_delegate.didNotFindUpdate();
        tellUser({.kind = UpdateCheckOutcome::Kind::UpToDate});
        co_return;
    }
    // Nothing was attempted: the update is offered, not failed.
    m_offeredDownload = usableDownload(update->download);
    m_delegate.didFindDownloadOnlyUpdate(*update);
    tellUser({.kind = UpdateCheckOutcome::Kind::UpdateAvailable, .version = update->versionText()});
}

std::optional<QUrl> AppcastUpdater::usableDownload(const QUrl& enclosure)
{
    // Over https only: a package fetched in the clear may be changed on its way, and is then
    // installed as ours; the download page stands in for it.
    if (!enclosure.isValid() || enclosure.host().isEmpty() || enclosure.scheme().toLower() != u"https")
        return std::nullopt;
    // A feed shared with another platform offers its disk image, which this desktop can't open.
    if (enclosure.path().endsWith(QStringLiteral(".dmg"), Qt::CaseInsensitive))
        return std::nullopt;
    return enclosure;
}

UpdateWatchDelegate::UpdateWatchDelegate(UpdateWatch& watch) : m_watch(&watch) {}

bool UpdateWatchDelegate::counts(const UpdaterError& error)
{
    return error.domain == QLatin1String(UpdaterError::kDomain) && error.code != UpdaterError::kNoUpdate
        && error.code != UpdaterError::kInstallationCanceled;
}

void UpdateWatchDelegate::post(std::function<void(UpdateWatch&)> change)
{
    if (!m_watch)
        return;
    QMetaObject::invokeMethod(
        m_watch.data(),
        [watch = m_watch, change = std::move(change)] {
            if (watch)
                change(*watch);
        },
        Qt::QueuedConnection);
}

bool UpdateWatchDelegate::mayPerformUpdateCheck()
{
    post([](UpdateWatch& w) { w.cycleWillStart(); });
    return true;
}

void UpdateWatchDelegate::didFindValidUpdate(const AppcastItem& item)
{
    post([v = item.versionText()](UpdateWatch& w) { w.didFindUpdate(v); });
}

void UpdateWatchDelegate::didFindDownloadOnlyUpdate(const AppcastItem& item)
{
    post([v = item.versionText()](UpdateWatch& w) { w.didFindDownloadOnlyUpdate(v); });
}

void UpdateWatchDelegate::didNotFindUpdate()
{
    post([](UpdateWatch& w) { w.didNotFindUpdate(); });
}

void UpdateWatchDelegate::didAbort(const UpdaterError& error)
{
    if (counts(error))
        post([](UpdateWatch& w) { w.didAbort(); });
}

void UpdateWatchDelegate::willInstallUpdateOnQuit(const AppcastItem& item, std::function<void()> installNow)
{
    post([v = item.versionText(), b = item.version, a = std::move(installNow)](UpdateWatch& w) {
        w.readyToInstall(v, b, a);
    });
}

void UpdateWatchDelegate::willInstallUpdate(const AppcastItem& item)
{
    post([b = item.version](UpdateWatch& w) { w.willInstall(b); });
}

void UpdateWatchDelegate::willRelaunchApplication()
{
    post([](UpdateWatch& w) { w.willRelaunch(); });
}

void UpdateWatchDelegate::willShowUpdate(const AppcastItem& item)
{
    post([v = item.versionText()](UpdateWatch& w) { w.willShowUpdate(v); });
}

void UpdateWatchDelegate::updateRunWillFinish()
{
    post([](UpdateWatch& w) { w.runWillFinish(); });
}

} // namespace zarn
