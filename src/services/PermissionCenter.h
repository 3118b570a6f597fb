#pragma once

#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "platform/InputAccess.h"
#include "platform/PermissionProbe.h"
#include "services/InputAccessProbe.h"
#include "services/MessagesDatabaseProbe.h"
#include "services/Permissions.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zarn {

enum class PermissionState { Granted, Pending };

// One row of the welcome flow's permission list.
struct PermissionItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    // The system can still show its own request dialog (otherwise the user goes to the settings).
    Q_PROPERTY(bool prompts READ prompts CONSTANT)
    Q_PROPERTY(bool granted READ granted CONSTANT)
public:
    // Prompt: the system can still ask; Manual: the user must change the setting himself.
    enum class Route { Prompt, Manual };

    QString id;
    QString title;
    QString detail;
    QString symbol;
    Route route = Route::Manual;
    PermissionState state = PermissionState::Pending;

    bool prompts() const { return route == Route::Prompt; }
    bool granted() const { return state == PermissionState::Granted; }
    bool operator==(const PermissionItem&) const = default;
};

// Whether the welcome window is on screen; the music bridge holds back its own automation request
// meanwhile. Any thread.
bool onboardingInProgress();
void setOnboardingInProgress(bool inProgress);

// Knows the six permissions the application needs, which are still missing and how to ask for each,
// and keeps them current while the welcome flow watches. Main thread.
class PermissionCenter : public QObject {
    Q_OBJECT
    // The six rows, always in the same order.
    Q_PROPERTY(QVariantList items READ itemsForView NOTIFY itemsChanged)
    // The rows still pending, in row order.
    Q_PROPERTY(QVariantList pendingItems READ pendingItemsForView NOTIFY itemsChanged)
public:
    // The system's answers at one moment.
    struct SystemGrants {
        bool contactsUndetermined = true;
        bool contacts = false;
        bool calendarUndetermined = true;
        bool calendar = false;
        bool remindersUndetermined = true;
        bool reminders = false;
        bool inputMonitoringUndetermined = true;
        bool inputMonitoring = false;
        bool fullDisk = false;
        bool operator==(const SystemGrants&) const = default;
    };

    // Runs blocking work away from the main thread; the awaiting task resumes on the main thread.
    using Offload = std::function<QCoro::Task<>(std::function<void()>)>;

    // What the centre asks the system through.
    struct Environment {
        std::shared_ptr<PermissionProbe> probe;
        // A fresh answer from a child process (the running one caches its own).
        std::function<QCoro::Task<std::optional<InputAccess>>()> freshInputAccess;
        // Whether the Messages database can be read; blocking, any thread.
        std::function<MessagesAvailability()> messagesDatabase;
        // Whether the companion application is installed.
        std::function<bool()> companionInstalled;
        Offload offload;

        // This desktop's probe (calendars from `eventsAccess` and task lists from `remindersAccess`,
        // the calendar service's last answers; unavailable without them), the child input-access probe with its 2 s limit, the database
        // under the home folder, the companion's desktop entry and the thread pool.
        static Environment standard(std::function<AccessStatus()> eventsAccess = {},
                                    std::function<AccessStatus()> remindersAccess = {});
    };

    static constexpr Duration kPollInterval = 900ms;
    static constexpr std::chrono::milliseconds kInputProbeTimeout = kInputProbePatience;
    static constexpr char kSettingsPrefix[] = "x-apple.systempreferences:com.apple.preference.security?";

    PermissionCenter(Clock& clock, Environment environment, QObject* parent = nullptr);
    ~PermissionCenter() override;

    const QList<PermissionItem>& items() const { return m_items; }
    QList<PermissionItem> pendingItems() const;
    const SystemGrants& grants() const { return m_grants; }
    bool automationCache() const { return m_automationCache; }
    const QList<Permissions::AutomationTarget>& refusedTargets() const { return m_refusedTargets; }
    std::optional<InputAccess> freshInputAccess() const { return m_freshInputAccess; }
    bool askedInputMonitoring() const { return m_askedInputMonitoring; }
    bool isWatching() const { return m_watch != nullptr; }
    // The input access the rows go by: the child's fresh answer when there is one.
    InputAccess effectiveInputAccess() const;

    // Asks in turn for every row that can still be prompted and is pending.
    QCoro::Task<> requestAll();
    // Asks for one row, then takes a fresh snapshot and checks automation again.
    QCoro::Task<> request(PermissionItem item);

    // Follows the system's changes: a snapshot now, a fresh input probe, the privacy notice when the
    // system has one, and a poll every 0.9 s. Does nothing while watching.
    void startWatching();
    void stopWatching();

    // Reads the system's answers. Blocking; any thread.
    static SystemGrants refresh(PermissionProbe& probe, const std::function<MessagesAvailability()>& messagesDatabase);
    // Whether a probe of the Messages database shows that this account may read it.
    static bool fullDiskAccessOf(MessagesAvailability availability);
    // The settings pane for a privacy anchor such as "Privacy_Contacts"; none when the text makes no
    // valid address.
    static std::optional<QUrl> privacySettingsURL(const QString& anchor);
    // Opens that pane; an invalid address opens nothing.
    static void openPrivacySettings(PermissionProbe& probe, const QString& anchor);

    // Why a row's facility does not exist on this desktop; empty when it does.
    Q_INVOKABLE QString unavailableReason(const QString& id) const;
    // For the view: start request(id) or requestAll() without waiting.
    Q_INVOKABLE void ask(const QString& id);
    Q_INVOKABLE void askAll();

signals:
    void itemsChanged();
    void grantsChanged();

private:
    void applySnapshot(const SystemGrants& grants);
    void rebuildItems();
    QString automationDetail() const;
    QList<Permissions::AutomationTarget> targets() const;
    QCoro::Task<> refreshAutomation();
    QCoro::Task<> requestAutomation();
    QCoro::Task<> runFreshInputProbe();
    QCoro::Task<> pollLoop(CancelToken token);
    SystemGrants snapshot() const { return refresh(*m_env.probe, m_env.messagesDatabase); }
    QVariantList itemsForView() const;
    QVariantList pendingItemsForView() const;

    Clock& m_clock;
    Environment m_env;
    QList<PermissionItem> m_items;
    bool m_automationCache = true;
    QList<Permissions::AutomationTarget> m_refusedTargets;
    std::unique_ptr<CancelSource> m_watch;
    std::optional<InputAccess> m_freshInputAccess;
    std::optional<int> m_permissionsToken;
    bool m_askedInputMonitoring = false;
    SystemGrants m_grants;
};

} // namespace zarn
