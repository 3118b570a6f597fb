#pragma once

#include "app/RegistryContent.h"
#include "home/HomeEnvironment.h"
#include "modules/music/FakeMusicBridge.h"
#include "panel/PanelLayout.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "registry/ModuleRegistry.h"
#include "support/AccountParts.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"

#include <QStringList>

#include <memory>

namespace zarn::test {

// The application's real registry and the state the home page reads, as the delegate makes them,
// on a manual clock that every view's timer runs on.
struct HomeWorld {
    TestDefaults defaults;
    ManualClock clock;
    MusicController music{{.clock = clock,
                           .defaults = *defaults,
                           .bridge = std::make_unique<FakeMusicBridge>(clock),
                           .spotifyInstalled = [] { return true; }}};
    MessagesController messages{{.clock = clock, .defaults = *defaults, .data = {}}};
    UnavailableCalendars calendars;
    CalendarStore calendar{CalendarStore::Dependencies{.clock = clock, .calendars = calendars}};
    MailController mail{clock, std::make_unique<MailReader>(MailReader::Dependencies{})};
    ClipboardStore clipboard{clock, std::nullopt};
    ShelfStore shelf{*defaults};
    UnavailableTaskLists taskLists;
    RemindersStore reminders{RemindersStore::Dependencies{.clock = clock, .lists = taskLists}};
    NotesStore notes{nullptr};
    ShortcutsController shortcuts{clock, *defaults, std::make_unique<ShortcutsBridge>()};
    FocusTimer focus{defaults.get(), clock};
    SignalLamp lamp{nullptr, clock};
    ModuleRegistry registry;
    SidebarPresentation presentation;
    PanelLayout layout{*defaults};
    AccountParts accountParts{clock, *defaults, notes, shortcuts, layout};
    HomeEnvironment environment;
    // What the environment's actions were asked to do.
    QStringList opened;
    QStringList languagesSet;
    QList<bool> arrangeCalls;
    QList<bool> editingCalls;

    HomeWorld();
    ~HomeWorld();

    // The home view, `width` points wide, loaded offscreen.
    std::unique_ptr<QmlFixture> loadHome(double width = 436);
};

} // namespace zarn::test
