#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zarn {

// The application's compact view of a software update: which version waits and at what stage.
// The status menu, its badge, the edge indicator and the home pill show it; `install` takes the next
// sensible step. The updater reaches it only through the event handlers, and it acts outward only
// through the callbacks the delegate fills in.
class UpdateWatch : public QObject {
    Q_OBJECT
    // Whether an update waits.
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY pendingChanged)
public:
    struct Pending {
        // Download: found, and this copy can't install it over itself; it comes from its download.
        enum class Stage { Downloading, Ready, Installing, NeedsUser, Failed, Download };
        QString version;
        Stage stage = Stage::Downloading;
        qint64 failures = 0;
        bool operator==(const Pending&) const = default;
    };
    using Stage = Pending::Stage;

    explicit UpdateWatch(Clock& clock, QObject* parent = nullptr);

    const std::optional<Pending>& pending() const { return m_pending; }
    bool hasPending() const { return m_pending.has_value(); }
    const std::optional<QString>& readyBuild() const { return m_readyBuild; }
    const std::optional<QString>& relaunchBuild() const { return m_relaunchBuild; }
    bool wantsInstall() const { return m_wantsInstall; }
    bool awaitingCycle() const { return m_awaitingCycle; }
    bool expectsRelaunch() const { return m_expectsRelaunch; }
    qint64 installAttempt() const { return m_installAttempt; }

    std::function<void(const std::optional<Pending>&)> onChange;
    std::function<void()> onRetry;
    std::function<void()> onShowUpdater;
    std::function<void()> onOpenWebsite;
    std::function<void()> onStalledInstall;

    // The user's action, from the status menu or the home pill.
    void install();
    // The delegate's retries are used up without a check cycle starting.
    void abandonRetry();

    // The updater's events.
    void cycleWillStart();
    void didFindUpdate(const QString& version);
    void didFindDownloadOnlyUpdate(const QString& version);
    void didNotFindUpdate();
    void readyToInstall(const QString& version, const QString& build, std::function<void()> installNow);
    void didAbort();
    void willInstall(const QString& build);
    void willRelaunch();
    void willShowUpdate(const QString& version);
    void runWillFinish();

    // How long an installation may take before it counts as stalled.
    static constexpr Duration kStallTimeout = 15s;

signals:
    void pendingChanged();

private:
    void setPending(std::optional<Pending> pending);
    void setStage(Stage stage);
    void performInstall();
    void retry();
    void checkStall(qint64 attempt);

    Clock& m_clock;
    std::optional<Pending> m_pending;
    std::optional<QString> m_readyBuild;
    std::function<void()> m_installNow;
    bool m_wantsInstall = false;
    bool m_awaitingCycle = false;
    bool m_foundThisCycle = false;
    qint64 m_installAttempt = 0;
    bool m_expectsRelaunch = false;
    std::optional<QString> m_relaunchBuild;
    std::vector<Scheduled> m_stallChecks;
};

} // namespace zarn
