#include "services/UpdateWatch.h"

#include <QPointer>

namespace zarn {

UpdateWatch::UpdateWatch(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

void UpdateWatch::setPending(std::optional<Pending> pending)
{
    if (m_pending == pending)
        return;
    m_pending = std::move(pending);
    emit pendingChanged();
    if (onChange)
        onChange(m_pending);
}

void UpdateWatch::setStage(Stage stage)
{
    if (!m_pending)
        return;
    Pending next = *m_pending;
    next.stage = stage;
    setPending(next);
}

void UpdateWatch::cycleWillStart()
{
    m_foundThisCycle = false;
    m_awaitingCycle = false;
}

void UpdateWatch::didFindUpdate(const QString& version)
{
    m_foundThisCycle = true;
    if (m_pending && m_pending->version == version) {
        if (m_pending->stage == Stage::Failed)
            setStage(Stage::Downloading);
        return;
    }
    m_installNow = nullptr;
    m_readyBuild.reset();
    setPending(Pending{version, Stage::Downloading, 0});
}

void UpdateWatch::didFindDownloadOnlyUpdate(const QString& version)
{
    m_foundThisCycle = true;
    m_installNow = nullptr;
    m_readyBuild.reset();
    m_wantsInstall = false;
    const qint64 failures = m_pending && m_pending->version == version ? m_pending->failures : 0;
    setPending(Pending{version, Stage::Download, failures});
}

void UpdateWatch::didNotFindUpdate()
{
    if (!m_pending
        || (m_pending->stage != Stage::Downloading && m_pending->stage != Stage::Failed
            && m_pending->stage != Stage::Download))
        return;
    setPending(std::nullopt);
    m_installNow = nullptr;
    m_readyBuild.reset();
    m_wantsInstall = false;
}

void UpdateWatch::readyToInstall(const QString& version, const QString& build, std::function<void()> installNow)
{
    m_foundThisCycle = true;
    m_installNow = std::move(installNow);
    m_readyBuild = build;
    const qint64 failures = m_pending && m_pending->version == version ? m_pending->failures : 0;
    setPending(Pending{version, Stage::Ready, failures});
    if (m_wantsInstall)
        performInstall();
}

void UpdateWatch::didAbort()
{
    m_installNow = nullptr;
    m_readyBuild.reset();
    m_wantsInstall = false;
    m_awaitingCycle = false;
    // An update offered from its download was never attempted: a check that failed later (the
    // feed out of reach) leaves the offer as it was.
    if (m_pending && m_pending->stage != Stage::Download)
        setPending(Pending{m_pending->version, Stage::Failed, m_pending->failures + (m_foundThisCycle ? 1 : 0)});
}

void UpdateWatch::willInstall(const QString& build) { m_relaunchBuild = build; }

void UpdateWatch::willRelaunch() { m_expectsRelaunch = true; }

void UpdateWatch::willShowUpdate(const QString& version)
{
    m_installNow = nullptr;
    m_wantsInstall = false;
    setPending(Pending{version, Stage::NeedsUser, m_pending ? m_pending->failures : 0});
}

void UpdateWatch::runWillFinish()
{
    m_wantsInstall = false;
    if (m_pending && (m_pending->stage == Stage::NeedsUser || m_pending->stage == Stage::Downloading))
        setPending(std::nullopt);
}

void UpdateWatch::install()
{
    if (!m_pending) {
        if (onRetry)
            onRetry();
        return;
    }
    switch (m_pending->stage) {
    case Stage::Downloading:
        m_wantsInstall = true;
        break;
    case Stage::Ready:
    case Stage::Installing:
        performInstall();
        break;
    case Stage::NeedsUser:
        if (onShowUpdater)
            onShowUpdater();
        break;
    case Stage::Download:
        if (onOpenWebsite)
            onOpenWebsite();
        break;
    case Stage::Failed:
        if (m_pending->failures >= 2) {
            if (onOpenWebsite)
                onOpenWebsite();
        } else {
            retry();
        }
        break;
    }
}

void UpdateWatch::performInstall()
{
    if (!m_installNow) {
        retry();
        return;
    }
    m_wantsInstall = false;
    setStage(Stage::Installing);
    const qint64 attempt = ++m_installAttempt;
    // Copied: the action may answer with an event that replaces it.
    const std::function<void()> installNow = m_installNow;
    installNow();
    // Every attempt keeps its own check; a later attempt makes the earlier ones do nothing.
    std::erase_if(m_stallChecks, [](const Scheduled& check) { return !check.isPending(); });
    m_stallChecks.push_back(m_clock.schedule(kStallTimeout, [self = QPointer(this), attempt] {
        if (self)
            self->checkStall(attempt);
    }));
}

void UpdateWatch::checkStall(qint64 attempt)
{
    if (m_installAttempt == attempt && m_pending && m_pending->stage == Stage::Installing && onStalledInstall)
        onStalledInstall();
}

void UpdateWatch::retry()
{
    m_wantsInstall = true;
    m_awaitingCycle = true;
    setStage(Stage::Downloading);
    if (onRetry)
        onRetry();
}

void UpdateWatch::abandonRetry()
{
    if (!m_awaitingCycle)
        return;
    m_awaitingCycle = false;
    m_wantsInstall = false;
    setStage(Stage::Failed);
}

} // namespace zarn
