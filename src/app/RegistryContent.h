#pragma once

#include "modules/calendar/CalendarStore.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/mail/MailController.h"
#include "modules/shelf/ShelfStore.h"
#include "modules/nimboplus/NimboPlusBridge.h"
#include "modules/messages/MessagesController.h"
#include "modules/music/MusicController.h"
#include "modules/reminders/RemindersStore.h"
#include "modules/shortcuts/ShortcutsController.h"
#include "modules/system/SystemBridge.h"
#include "modules/github/GitHubClient.h"
#include "services/KeychainStore.h"
#include "modules/todo/TodoPersistence.h"
#include "modules/weather/WeatherService.h"
#include "modules/focus/FocusTimer.h"
#include "platform/DefinitionSource.h"
#include "modules/tools/NotesStore.h"
#include "services/SignalLamp.h"

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class AccountStore;
class AddressBook;
class SettingsSync;
class Clock;
class Defaults;
class EnergyEvents;
class Pasteboard;
class ScriptEngine;
class WebBrowsers;
class ScreenToolKit;
class ScriptedApplications;
class ModuleRegistry;
class SystemCalendars;

// What the registry's modules are made from. The shared stores and controllers belong to the
// application delegate and outlive the registry; everything else is made for the registry alone
// and owned by its module.
struct RegistryCollaborators {
    MusicController& music;
    MessagesController& messages;
    CalendarStore& calendar;
    MailController& mail;
    ClipboardStore& clipboard;
    ShelfStore& shelf;
    RemindersStore& reminders;
    NotesStore& notes;
    ShortcutsController& shortcuts;
    AccountStore& account;
    FocusTimer& focus;
    SignalLamp& lamp;
    SettingsSync& settingsSync;
    // The build's short version, which the account's device row carries.
    QString appVersion = QStringLiteral("0.0");
    // The to-do store's clock, and its file (none keeps the lists in memory only).
    Clock& clock;
    std::optional<TodoPersistence> todoFile;
    // Whether the companion application is installed; asked once, while the registry is filled.
    std::function<bool()> companionInstalled = &NimboPlusBridge::probeInstalled;
    // What the quick settings read and change; empty: the desktop's services.
    std::function<std::unique_ptr<SystemBridge>()> makeSystemBridge = {};
    // What the monitor follows: screen sleep, session activity and power-saving mode (none: the
    // screens count as awake and power is not saved), and the settings: the temperature unit's, and
    // the weather's place, kept there.
    EnergyEvents* energy = nullptr;
    Defaults* defaults = nullptr;
    // Where the weather's place search and forecast requests go.
    WeatherEndpoints weatherEndpoints = {};
    // Where the GitHub client reads and links lead, and where its token is kept (none: the
    // desktop's secret service).
    GitHubEndpoints githubEndpoints = GitHubEndpoints::service();
    std::optional<KeychainStore> githubKeychain;
    // Where the clipboard rows copy back to; none copies nothing.
    Pasteboard* pasteboard = nullptr;
    // How shelved files are opened and shown in the file manager; empty: nothing happens.
    std::function<void(const QUrl&)> openUrl;
    std::function<void(const QUrl&)> revealFile;
    // The address books the contacts page reads; none: no address book can be reached.
    std::shared_ptr<AddressBook> addressBook = {};
    // The calendars the month reads its busy days from (a connection of its own, apart from the
    // agenda's); none: the month can reach no calendar.
    SystemCalendars* monthCalendars = nullptr;
    // The calendars the Google calendars read their accounts and week from (a connection of its
    // own as well); none: no calendar can be reached.
    SystemCalendars* googleCalendars = nullptr;
    // The dictionary server the dictionary page asks for definitions, and how it opens a word in
    // the desktop's dictionary (a URL as text; empty: nothing opens).
    DictServerAddress dictionaryServer = {};
    std::function<void(const QString&)> openUrlText;
    // What the Notes and Safari bridges run their scripts on, and the applications they ask about;
    // none: the process's own.
    std::shared_ptr<ScriptEngine> scriptEngine = {};
    std::shared_ptr<ScriptedApplications> scriptedApplications = {};
    // The web browsers the browser page reads; none: the desktop's own.
    std::shared_ptr<WebBrowsers> browsers = {};
    // The tools strip's colour picker and capture; none: both do nothing.
    ScreenToolKit* screenTools = nullptr;
};

// Registers the application's modules and its two pages in their fixed order: 24 modules and the
// pages "focus" and "phare", with "nimboplus" before "safari" when the companion is installed.
void fillRegistry(ModuleRegistry& registry, RegistryCollaborators collaborators);

// Brings the companion module in line with whether the companion application is installed: a new
// one goes in before "safari" when it has appeared, and every "nimboplus" entry goes when it has
// gone. Otherwise nothing changes. A new module's bridge runs on the clock and opens the companion's
// web site through openUrl.
void syncCompanionModule(ModuleRegistry& registry, bool installed, Clock& clock,
                         const std::function<void(const QUrl&)>& openUrl = {});

} // namespace zarn
