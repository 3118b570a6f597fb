#pragma once

// A system whose privacy answers a test sets, for permission centres: the stores' statuses, the
// facilities this desktop lacks, and a log of what the centre asked for.
#include "platform/PermissionProbe.h"
#include "services/PermissionCenter.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <memory>

namespace zarn::test {

class FakePermissionProbe final : public PermissionProbe {
public:
    QString unavailableReason(PermissionFacility facility) const override { return reasons.value(int(facility)); }
    AccessStatus status(PersonalStore store) const override { return statuses.value(int(store), AccessStatus::NotDetermined); }
    QCoro::Task<bool> requestAccess(PersonalStore store) override
    {
        log << QStringLiteral("ask store %1").arg(int(store));
        if (grantOnRequest)
            statuses[int(store)] = AccessStatus::Authorized;
        co_return grantOnRequest;
    }
    InputAccess inputAccess() const override { return input; }
    void requestInputAccess() override { log << QStringLiteral("ask input"); }
    AutomationAnswer determineAutomation(const QByteArray&, bool ask) override
    {
        if (ask)
            log << QStringLiteral("ask automation");
        return automation;
    }
    std::optional<int> observeChanges(std::function<void()>) override { return std::nullopt; }
    void stopObserving(int) override {}
    bool openSettings(const QUrl& url) override
    {
        log << QStringLiteral("open ") + url.toString();
        return true;
    }
    void revealApplication() override { log << QStringLiteral("reveal"); }

    // Facility → why it does not exist here.
    QHash<int, QString> reasons;
    QHash<int, AccessStatus> statuses;
    AutomationAnswer automation = AutomationAnswer::Permitted;
    InputAccess input = InputAccess::Unknown;
    bool grantOnRequest = true;
    QStringList log;
};

// A centre over the probe, its blocking work done in place and no child process asked.
inline std::unique_ptr<PermissionCenter> makePermissionCenter(Clock& clock, std::shared_ptr<FakePermissionProbe> probe,
                                                              bool fullDisk = false)
{
    return std::make_unique<PermissionCenter>(clock, PermissionCenter::Environment{
        .probe = std::move(probe),
        .freshInputAccess = {},
        .messagesDatabase = [fullDisk] { return fullDisk ? MessagesAvailability::Ready : MessagesAvailability::NoDatabase; },
        .companionInstalled = [] { return false; },
        .offload = [](std::function<void()> work) -> QCoro::Task<> {
            work();
            co_return;
        },
    });
}

} // namespace zarn::test
