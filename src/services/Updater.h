#pragma once

#include "services/Appcast.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zarn {

class UpdateWatch;

// Why an update run ended early. Errors of the updater's own domain carry one of its codes.
struct UpdaterError {
    static constexpr char kDomain[] = "zarn.updater";
    // Codes the watch ignores: no update was found; the user cancelled the installation.
    static constexpr int kNoUpdate = 1001;
    static constexpr int kInstallationCanceled = 4007;
    // The feed's document could not be read as an appcast.
    static constexpr int kAppcastParse = 1000;
    // No feed is configured.
    static constexpr int kNoFeed = 2001;
    // The feed could not be fetched.
    static constexpr int kAppcastFetch = 2002;

    QString domain = QString::fromLatin1(kDomain);
    int code = 0;
    QString message;
};

// What a check the user asked for found, for the window that shows it.
struct UpdateCheckOutcome {
    enum class Kind {
        // The feed's newest build is this one, or older.
        UpToDate,
        // A newer build: `version` says which; it installs from the download page.
        UpdateAvailable,
        // The feed could not be fetched; `detail` says why.
        FeedUnreachable,
        // The feed's server answered with an error (404…); `detail` says which.
        FeedRefused,
        // The feed's document is not an appcast; `detail` says what is wrong with it.
        FeedUnreadable,
        // No feed is configured: updates come from the download page.
        NoFeed,
    };
    Kind kind = Kind::UpToDate;
    QString version;
    QString detail;
    bool operator==(const UpdateCheckOutcome&) const = default;
};

// What an update run tells its delegate, in the order it happens.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    // Asked before each check; false skips it.
    virtual bool mayPerformUpdateCheck() = 0;
    virtual void didFindValidUpdate(const AppcastItem& item) = 0;
    // Found an update this copy can't install over itself: it comes from its download.
    virtual void didFindDownloadOnlyUpdate(const AppcastItem& item) = 0;
    virtual void didNotFindUpdate() = 0;
    virtual void didAbort(const UpdaterError& error) = 0;
    // The downloaded update will be installed on quit; installNow installs it at once.
    virtual void willInstallUpdateOnQuit(const AppcastItem& item, std::function<void()> installNow) = 0;
    virtual void willInstallUpdate(const AppcastItem& item) = 0;
    virtual void willRelaunchApplication() = 0;
    // The updater's own window takes the update over.
    virtual void willShowUpdate(const AppcastItem& item) = 0;
    virtual void updateRunWillFinish() = 0;
};

// Checks an appcast feed over HTTP for a build newer than the running one. This copy of the
// application can't replace itself, so a run that finds an update reports it as one to download:
// the watch offers its download at once. It never reports an installation it did not make, nor a
// failure where nothing was attempted.
class AppcastUpdater : public QObject {
    Q_OBJECT
public:
    AppcastUpdater(QNetworkAccessManager& network, std::optional<QUrl> feed, QString currentBuild,
                   UpdaterDelegate& delegate, QObject* parent = nullptr);

    // Starts a check unless a run is in progress.
    void checkInBackground();
    // The user asked for a check: it runs (or the one running goes on) and its outcome goes to
    // onUserCheckFinished, whatever it is; without a feed, at once.
    void checkForUpdates();
    std::function<void(const UpdateCheckOutcome&)> onUserCheckFinished;
    bool sessionInProgress() const { return m_inProgress; }
    // The newest update's own download as the feed gives it (its enclosure), when it is one this
    // desktop can use: an https address, not another platform's disk image. None before an
    // update is found.
    std::optional<QUrl> offeredDownload() const { return m_offeredDownload; }
    static std::optional<QUrl> usableDownload(const QUrl& enclosure);

    // Answers with the run's outcome; for tests and callers that wait.
    QCoro::Task<> check();

    static constexpr int kTransferTimeoutMs = 30000;
    // The largest feed read: a real one, release notes included, is some tens of kilobytes. One
    // past it is aborted as its bytes arrive, so an endless answer never fills the memory.
    static constexpr qint64 kMaxFeedBytes = 1024 * 1024;

private:
    QNetworkAccessManager& m_network;
    std::optional<QUrl> m_feed;
    QString m_currentBuild;
    UpdaterDelegate& m_delegate;
    bool m_inProgress = false;
    // The user waits for the outcome of the run in progress.
    bool m_userWaiting = false;
    std::optional<QUrl> m_offeredDownload;

    void tellUser(UpdateCheckOutcome outcome);
};

// Hands the updater's events to the update watch, each on a later turn of the main thread, so a
// change lands after the updater's callback has returned, in order. Aborts count only for the
// updater's own errors other than "no update" and "cancelled".
class UpdateWatchDelegate final : public UpdaterDelegate {
public:
    explicit UpdateWatchDelegate(UpdateWatch& watch);

    bool mayPerformUpdateCheck() override;
    void didFindValidUpdate(const AppcastItem& item) override;
    void didFindDownloadOnlyUpdate(const AppcastItem& item) override;
    void didNotFindUpdate() override;
    void didAbort(const UpdaterError& error) override;
    void willInstallUpdateOnQuit(const AppcastItem& item, std::function<void()> installNow) override;
    void willInstallUpdate(const AppcastItem& item) override;
    void willRelaunchApplication() override;
    void willShowUpdate(const AppcastItem& item) override;
    void updateRunWillFinish() override;

    static bool counts(const UpdaterError& error);

private:
    void post(std::function<void(UpdateWatch&)> change);
    QPointer<UpdateWatch> m_watch;
};

} // namespace zarn
