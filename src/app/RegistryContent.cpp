#include "app/RegistryContent.h"

#include "account/AccountModule.h"

#include "modules/calendar/CalendarModule.h"
#include "modules/calendar/GoogleCalendarModule.h"
#include "modules/clocks/WorldClockModule.h"
#include "modules/countdown/CountdownModule.h"
#include "modules/contacts/ContactsModule.h"
#include "modules/dictionary/DictionaryModule.h"
#include "modules/music/MusicModule.h"
#include "modules/month/MonthModule.h"
#include "modules/clipboard/ClipboardModule.h"
#include "modules/mail/MailModule.h"
#include "modules/messages/MessagesModule.h"
#include "modules/nimboplus/NimboPlusModule.h"
#include "modules/notes/AppleNotesModule.h"
#include "modules/notes/GnoteNotesBridge.h"
#include "platform/GnoteNotes.h"
#include "modules/safari/SafariModule.h"
#include "modules/recents/RecentsModule.h"
#include "modules/reminders/RemindersModule.h"
#include "modules/shelf/ShelfModule.h"
#include "modules/focus/FocusModule.h"
#include "modules/github/GitHubClient.h"
#include "modules/github/GitHubModule.h"
#include "modules/system/MonitorModule.h"
#include "modules/system/MonitorProbe.h"
#include "modules/shortcuts/ShortcutsModule.h"
#include "modules/system/DesktopSystemBridge.h"
#include "modules/system/SystemModule.h"
#include "modules/todo/TodoModule.h"
#include "modules/tools/ToolsModule.h"
#include "modules/lamp/SignalsModule.h"
#include "modules/weather/WeatherModule.h"
#include "modules/todo/TodoStore.h"
#include "platform/DefinitionSource.h"
#include "platform/EnergyEvents.h"
#include "platform/OnlineAccounts.h"
#include "platform/TemperatureUnit.h"
#include "services/KeychainStore.h"
#include "registry/ModuleRegistry.h"

#include <QDir>
#include <QTimeZone>

namespace zarn {


namespace {

const QString kCompanionID = QStringLiteral("nimboplus");

// The monitor's store with a probe of this machine, following the screens and power-saving mode
// when the energy events are given.
std::unique_ptr<MonitorStore> makeMonitorStore(const RegistryCollaborators& c)
{
    EnergyEvents* energy = c.energy;
    const Defaults* defaults = c.defaults;
    return std::make_unique<MonitorStore>(MonitorStore::Dependencies{
        .clock = c.clock,
        .source = std::make_unique<MonitorProbe>(QStringLiteral("/"), c.clock),
        .energy = energy,
        .isConserving = [energy] { return energy && energy->isLowPowerModeEnabled(); },
        .prefersFahrenheit = [defaults] { return defaults && prefersFahrenheit(*defaults); },
    });
}

// The weather's service over the shared transport and its store, with the place restored from the
// settings and the cached report being read; nothing is fetched yet.
ZarnModule* makeWeatherModule(const RegistryCollaborators& c)
{
    Clock& clock = c.clock;
    auto service = std::make_unique<WeatherService>(
        std::make_shared<URLSessionTransport>(URLSessionTransport::shared(), WeatherService::kMaxAnswerBytes),
        [&clock] { return clock.wallNow(); }, c.weatherEndpoints);
    Defaults* defaults = c.defaults;
    return new WeatherModule(std::make_unique<WeatherStore>(WeatherStore::Dependencies{
        .clock = clock,
        .service = std::move(service),
        .defaults = defaults,
        .cacheFile = WeatherStore::cacheFileURL(),
        .prefersFahrenheit = [defaults] { return defaults && prefersFahrenheit(*defaults); },
    }));
}

// The month over the settings, its busy days read from the month's own calendars while a month
// view is on screen.
ZarnModule* makeMonthModule(const RegistryCollaborators& c)
{
    return new MonthModule(std::make_unique<MonthStore>(MonthStore::Dependencies{
        .clock = c.clock,
        .calendars = c.monthCalendars,
        .defaults = c.defaults,
    }));
}

// The Google calendars over their own connection to the desktop's calendars, the selection kept in
// the settings; nothing is read until a Google calendar view is on screen in the open panel.
ZarnModule* makeGoogleCalendarModule(const RegistryCollaborators& c)
{
    EnergyEvents* energy = c.energy;
    SystemCalendars* calendars = c.googleCalendars;
    std::function<void(const QUrl&)> openUrl = c.openUrl;
    const auto opens = [openUrl](const QUrl& url) {
        if (!openUrl)
            return false;
        openUrl(url);
        return true;
    };
    static UnavailableCalendars none;
    if (!calendars)
        calendars = &none;
    auto reader = std::make_unique<GoogleCalendarReader>(*calendars);
    auto* module = new GoogleCalendarModule(std::make_unique<GoogleCalendarStore>(GoogleCalendarStore::Dependencies{
        .clock = c.clock,
        .reader = std::move(reader),
        .defaults = c.defaults,
        .isConserving = [energy] { return energy && energy->isLowPowerModeEnabled(); },
        .changes = calendars,
        .openUrl = opens,
        .openInternetAccounts = &onlineAccounts::open,
    }));
    module->openUrl = openUrl;
    // Asked once: the desktop's settings don't come and go while the application runs.
    module->internetAccountsUnavailable = [reason = onlineAccounts::unavailableReason()] { return reason; };
    return module;
}

// The GitHub client on the shared transport and its store over the keychain and the settings;
// login and access come back from the settings, and nothing is read until a GitHub view is on
// screen in the open panel.
ZarnModule* makeGitHubModule(const RegistryCollaborators& c)
{
    Clock& clock = c.clock;
    const GitHubEndpoints endpoints = c.githubEndpoints;
    // No zone of its own: the activity's days follow the system's zone, also when it changes.
    auto client = std::make_shared<GitHubClient>(
        std::make_shared<URLSessionTransport>(URLSessionTransport::shared(), GitHubClient::kMaxAnswerBytes), clock,
        QTimeZone(), endpoints);
    EnergyEvents* energy = c.energy;
    auto* module = new GitHubModule(std::make_unique<GitHubStore>(GitHubStore::Dependencies{
        .clock = clock,
        .client = std::move(client),
        .keychain = c.githubKeychain ? *c.githubKeychain : KeychainStore::standard(),
        .defaults = c.defaults,
        .isConserving = [energy] { return energy && energy->isLowPowerModeEnabled(); },
        .now = [&clock] { return clock.wallNow(); },
        .openURL = c.openUrl,
        .web = endpoints.web,
        // The desktop's keyring says when it is unlocked; a test's own keychain says nothing.
        .unlockWatch = c.githubKeychain ? nullptr : std::make_shared<SecretServiceUnlockWatch>(),
    }));
    module->pasteboard = c.pasteboard;
    return module;
}

// Notes are gnote's, on the session bus (or, without gnote, those left in its folder); nothing is
// read until the page is on screen.
ZarnModule* makeNotesModule(const RegistryCollaborators& c)
{
    auto bridge = std::make_unique<GnoteNotesBridge>(
        std::make_unique<GnoteNotes>(QDBusConnection::sessionBus(), GnoteNotes::standardFolder()));
    return new AppleNotesModule(std::make_unique<AppleNotesController>(c.clock, std::move(bridge)), c.clock);
}

// The browser page over the desktop's browsers; nothing is read until its page is on screen.
ZarnModule* makeSafariModule(const RegistryCollaborators& c)
{
    auto bridge = std::make_unique<SafariBridge>(SafariBridge::Dependencies{
        .browsers = c.browsers ? c.browsers : DesktopBrowsers::standard(),
    });
    return new SafariModule(std::make_unique<SafariController>(c.clock, std::move(bridge)));
}

// The companion's bridge on its own suite, the session bus and the desktop's entry, read once now.
ZarnModule* makeCompanionModule(Clock& clock, const std::function<void(const QUrl&)>& openUrl)
{
    auto* module = new NimboPlusModule(std::make_unique<NimboPlusBridge>(NimboPlusBridge::Dependencies{.clock = clock}));
    module->openUrl = openUrl;
    return module;
}

} // namespace

void fillRegistry(ModuleRegistry& registry, RegistryCollaborators c)
{
    // The cards, in their slot order.
    registry.registerModule(new MusicModule(c.music));
    auto* messages = new MessagesModule(c.messages);
    messages->openUrl = c.openUrl;
    registry.registerModule(messages);
    registry.registerModule(new CalendarModule(c.calendar));
    registry.registerModule(new MailModule(c.mail, c.clock));
    auto* clipboard = new ClipboardModule(c.clipboard, c.clock);
    clipboard->pasteboard = c.pasteboard;
    registry.registerModule(clipboard);
    auto* shelf = new ShelfModule(c.shelf, c.clock);
    shelf->openUrl = c.openUrl;
    shelf->revealFile = c.revealFile;
    registry.registerModule(shelf);
    registry.registerModule(new WorldClockModule(std::make_unique<WorldClockStore>(WorldClockStore::Dependencies{
        .defaults = c.defaults,
        .currentZone = QString::fromUtf8(QTimeZone::systemTimeZoneId()),
    })));
    registry.registerModule(new CountdownModule(std::make_unique<CountdownStore>(c.defaults), c.clock));
    registry.registerModule(makeMonthModule(c));
    registry.registerModule(makeGoogleCalendarModule(c));
    registry.registerModule(makeGitHubModule(c));
    registry.registerModule(makeWeatherModule(c));
    registry.registerModule(new MonitorModule(makeMonitorStore(c)));
    registry.registerModule(new TodoModule(std::make_unique<TodoStore>(c.clock, std::move(c.todoFile)), c.clock));
    registry.registerModule(new ToolsModule({.notes = c.notes, .timer = c.focus, .shelf = c.shelf, .lamp = c.lamp,
                                             .clock = c.clock, .defaults = c.defaults,
                                             .screenTools = c.screenTools, .pasteboard = c.pasteboard}));

    // The focus page, reached by its identifier; then the dock.
    registry.registerPage(new FocusModule(c.focus));
    if (c.companionInstalled())
        registry.registerModule(makeCompanionModule(c.clock, c.openUrl));
    registry.registerModule(makeSafariModule(c));
    registry.registerModule(new RemindersModule(c.reminders, c.clock));
    auto* recents = new RecentsModule(std::make_unique<RecentsStore>(RecentsStore::Dependencies{
        .source = std::make_unique<RecentSource>(RecentSource::standardPath(), QDir::homePath(), c.clock),
        .clock = c.clock,
        .home = [] { return QDir::homePath(); },
    }));
    recents->openUrl = c.openUrl;
    recents->revealFile = c.revealFile;
    registry.registerModule(recents);
    registry.registerModule(new SystemModule(std::make_unique<SystemController>(
        c.clock, c.makeSystemBridge ? c.makeSystemBridge()
                                    : std::make_unique<DesktopSystemBridge>(DesktopSystemBridge::Dependencies{}))));
    registry.registerModule(new ContactsModule(std::make_unique<ContactsStore>(ContactsStore::Dependencies{
        .clock = c.clock,
        .addressBook = c.addressBook ? c.addressBook : std::make_shared<UnavailableAddressBook>(),
    })));
    registry.registerModule(new ShortcutsModule(c.shortcuts));
    registry.registerModule(makeNotesModule(c));
    auto* dictionary = new DictionaryModule(c.clock, std::make_shared<DictServer>(c.dictionaryServer));
    dictionary->pasteboard = c.pasteboard;
    dictionary->openUrl = c.openUrlText;
    registry.registerModule(dictionary);
    registry.registerPage(new SignalsModule(c.lamp));
    registry.registerModule(new AccountModule(c.account, c.settingsSync, c.appVersion));
}

void syncCompanionModule(ModuleRegistry& registry, bool installed, Clock& clock,
                         const std::function<void(const QUrl&)>& openUrl)
{
    const bool present = registry.moduleWithID(kCompanionID) != nullptr;
    if (present && !installed)
        registry.removeModules(kCompanionID);
    else if (!present && installed)
        registry.insertModule(makeCompanionModule(clock, openUrl), QStringLiteral("safari"));
}

} // namespace zarn
