/*
 * Checks what fillRegistry puts into a module registry: the order of the modules and pages, their
 * descriptor values, and whether their QML views load. A test builds SharedObjects first, then an
 * empty ModuleRegistry, and joins them with fill; declared in that order, the registry is
 * destroyed before the stores it was filled from. The table kEntries supplies the expected IDs,
 * the descriptor values and the rows of the view test, so a new module needs a row at its place in
 * the registration order. The companion's entry depends on a flag, given to fill or changed later
 * through syncCompanionModule.
 */
#include "app/RegistryContent.h"
#include "modules/nimboplus/NimboPlusModule.h"
#include "modules/music/FakeMusicBridge.h"
#include "platform/Clock.h"
#include "registry/ModuleRegistry.h"
#include "panel/PanelLayout.h"
#include "support/AccountParts.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"
#include "ui/SymbolTable.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;

namespace {

// The application's shared stores and controllers, as the delegate makes them.
struct SharedObjects {
    // Members are built in the order they are declared and destroyed in reverse, so the defaults
    // and the clock must stay above the members that are built from them.
    test::TestDefaults defaults;
    ManualClock clock;
    // The fake bridge takes the place of a real player and the lambda reports Spotify as
    // installed, so the music module does not depend on what the machine has.
    MusicController music{{.clock = clock,
                           .defaults = *defaults,
                           .bridge = std::make_unique<test::FakeMusicBridge>(clock),
                           .spotifyInstalled = [] { return true; }}};
    zarn::MessagesController messages{{.clock = clock, .defaults = *defaults, .data = {}}};
    UnavailableCalendars calendars;
    zarn::CalendarStore calendar{zarn::CalendarStore::Dependencies{.clock = clock, .calendars = calendars}};
    zarn::MailController mail{clock, std::make_unique<zarn::MailReader>(zarn::MailReader::Dependencies{})};
    ClipboardStore clipboard{clock, std::nullopt};
    ShelfStore shelf{*defaults};
    UnavailableTaskLists taskLists;
    zarn::RemindersStore reminders{zarn::RemindersStore::Dependencies{.clock = clock, .lists = taskLists}};
    NotesStore notes{nullptr};
    zarn::ShortcutsController shortcuts{clock, *defaults, std::make_unique<zarn::ShortcutsBridge>()};
    FocusTimer focus{defaults.get(), clock};
    SignalLamp lamp{nullptr, clock};
    PanelLayout layout{*defaults};
    // Takes the notes, the shortcuts and the layout, so it must stay below all three.
    test::AccountParts accountParts{clock, *defaults, notes, shortcuts, layout};

    void fill(ModuleRegistry& registry, bool companionInstalled)
    {
        // The lambda copies the flag instead of referring to the parameter, so it still gives the
        // right answer if it is called after fill has returned.
        fillRegistry(registry, {.music = music, .messages = messages, .calendar = calendar, .mail = mail,
                                .clipboard = clipboard, .shelf = shelf, .reminders = reminders, .notes = notes,
                                .shortcuts = shortcuts, .account = accountParts.account, .focus = focus, .lamp = lamp,
                                .settingsSync = accountParts.sync, .clock = clock, .todoFile = std::nullopt,
                                .companionInstalled = [companionInstalled] { return companionInstalled; }});
    }
};

// One entry of the registry as the application must have it; a null subtitle is free wording.
struct Entry {
    // Looks the module up in the registry, and also names the data row and the failure message of
    // the entry.
    const char* id;
    // Tells which registry list holds the entry, pages() or modules(). It is separate from the
    // placement: "focus" is a page and still has the Dock placement.
    bool isPage;
    ModulePlacement placement;
    TileSize tile;
    // Compared with ==, which is exact here because whole numbers such as 154 or 168 have an exact
    // form in a double.
    double height;
    bool onHome;
    const char* title;
    const char* subtitle;
    const char* symbol;
};

constexpr auto Card = ModulePlacement::Card;
constexpr auto Dock = ModulePlacement::Dock;
constexpr auto Large = TileSize::Large;
constexpr auto Small = TileSize::Small;

// Every entry in registration order, with the companion application installed.
constexpr Entry kEntries[] = {
    {"spotify", false, Card, Large, 168, true, "Spotify", "Lecture en cours", "waveform"},
    {"messages", false, Card, Large, 168, true, "Messages", "Conversations", "message.fill"},
    {"calendar", false, Card, Small, 168, true, "Agenda", "Aujourd'hui", "calendar"},
    {"mail", false, Card, Small, 168, true, "Mail", "Boîte de réception", "envelope"},
    {"clipboard", false, Card, Small, 168, true, "Presse-papiers", "Tout ce que vous avez copié", "doc.on.clipboard"},
    {"shelf", false, Card, Small, 168, true, "Dépôt", "Fichiers de passage", "tray.full"},
    {"clocks", false, Card, Small, 168, false, "Horloges", "L'heure dans d'autres villes", "globe.europe.africa"},
    {"countdown", false, Card, Small, 168, false, "Compte à rebours", "Les jours jusqu'à une date", "hourglass"},
    {"month", false, Card, Small, 168, false, "Mois", "Le mois et ses jours pris", "calendar"},
    {"googlecalendar", false, Card, Small, 168, false, "Google Agenda", "Cette semaine", "calendar"},
    {"github", false, Card, Small, 168, false, "GitHub", "Pull requests, activité, projets",
     "chevron.left.forwardslash.chevron.right"},
    {"weather", false, Card, Small, 168, false, "Météo", "Votre ville", "cloud.sun"},
    {"monitor", false, Card, Small, 168, false, "Moniteur", "Processeur et mémoire", "cpu"},
    {"todo", false, Card, Small, 168, false, "À faire", "Vos listes de tâches", "checklist.checked"},
    {"notes", false, Card, Small, 168, true, "Notes", "Pipette, capture, focus et bloc-notes", "note.text"},
    {"focus", true, Dock, Small, 154, true, "Focus", "Sessions de concentration et pauses", "timer"},
    {"nimboplus", false, Dock, Small, 158, true, "Nimbo+", "Scènes et palettes du bureau", "sparkles.rectangle.stack"},
    {"safari", false, Dock, Small, 168, true, "Safari", "Onglets ouverts", "safari"},
    {"reminders", false, Dock, Small, 168, true, "Rappels", "À faire aujourd'hui", "checklist"},
    {"recents", false, Dock, Small, 168, true, "Récents", "Fichiers ouverts récemment", "clock.arrow.circlepath"},
    {"system", false, Dock, Small, 164, true, "Système", "Réglages rapides", "switch.2"},
    {"contacts", false, Dock, Small, 168, true, "Contacts", "Appeler, écrire, FaceTime", "person.crop.circle"},
    {"shortcuts", false, Dock, Small, 168, true, "Raccourcis", "Lancer un raccourci", "square.2.layers.3d"},
    {"applenotes", false, Dock, Small, 168, true, "Notes", "Vos notes Apple", "note.text"},
    {"dictionary", false, Dock, Small, 168, true, "Dictionnaire", "Définir un mot, convertir, calculer",
     "character.book.closed"},
    {"phare", true, Dock, Small, 168, true, "Zavuz", "La LED du clavier", "light.beacon.max"},
    {"account", false, Dock, Small, 164, true, "Compte", nullptr, "person.crop.circle.badge.checkmark"},
};

// Keeps the order of the list, so comparing the result with expectedIDs checks the order as well
// as the content.
QStringList ids(const QList<ZarnModule*>& list)
{
    QStringList result;
    for (ZarnModule* module : list)
        result.append(module->descriptor().id);
    return result;
}

// Filters kEntries without reordering it. Modules with the companion give 25 IDs and without it
// 24; pages give "focus" and "phare" whatever the flag, since "nimboplus" is not a page.
QStringList expectedIDs(bool pages, bool withCompanion)
{
    QStringList result;
    for (const Entry& entry : kEntries) {
        if (entry.isPage == pages && (withCompanion || QLatin1String(entry.id) != QLatin1String("nimboplus")))
            result.append(QString::fromUtf8(entry.id));
    }
    return result;
}

} // namespace

// Qt Test runs initTestCase before the other slots, and pairs everyViewLoads with
// everyViewLoads_data by name. The tests share no objects, as each builds its own stores and
// registry.
class TestRegistryContent : public QObject {
    Q_OBJECT
private slots:
    // The session's secret service, which the shared objects' keychain reads reach, is up before
    // any view loads: QtDBus warns when a service it watches finishes starting under it, and the
    // views' tripwire fails on any warning.
    void initTestCase()
    {
        const QString secrets = QStringLiteral("org.freedesktop.secrets");
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // The interface is null when there is no session bus. A failure in this slot makes Qt Test
        // skip the tests that follow.
        QVERIFY(bus);
        bus->startService(secrets);
        // Polls while running the event loop, for five seconds by default, since the name may not
        // be registered at once.
        QTRY_VERIFY(bus->isServiceRegistered(secrets));
    }

    void entriesMatchTheirDescriptors()
    {
        SharedObjects shared;
        ModuleRegistry registry;
        shared.fill(registry, true);
        QCOMPARE(ids(registry.modules()), expectedIDs(false, true));
        QCOMPARE(ids(registry.pages()), expectedIDs(true, true));

        for (const Entry& entry : kEntries) {
            // The lookup by ID covers pages as well as modules, so one loop serves both lists. The
            // null check must come before the descriptor is read.
            ZarnModule* module = registry.moduleWithID(entry.id);
            QVERIFY2(module, entry.id);
            const ModuleDescriptor d = module->descriptor();
            // Names the entry in the failure message; the line number alone would not tell which
            // turn of the loop failed.
            const QByteArray where = QByteArray("entry ") + entry.id;
            QVERIFY2(d.placement == entry.placement && d.tile == entry.tile, where);
            QVERIFY2(d.preferredHeight == entry.height && d.isDefaultOnHome == entry.onHome, where);
            // These two values are the same for all entries, so they have no column in the table.
            QVERIFY2(d.shade == ModuleShade::Light && d.isExpandable, where);
            QCOMPARE(d.title, QString::fromUtf8(entry.title));
            // "account" is the row without a fixed subtitle; for it any text will do, as long as
            // there is some.
            if (entry.subtitle)
                QCOMPARE(d.subtitle, QString::fromUtf8(entry.subtitle));
            else
                QVERIFY2(!d.subtitle.isEmpty(), where);
            QCOMPARE(d.symbolName, QString::fromUtf8(entry.symbol));
        }
    }

    void companionComesAndGoesBeforeSafari()
    {
        SharedObjects shared;
        ModuleRegistry registry;
        shared.fill(registry, false);
        const QStringList without = expectedIDs(false, false);
        // The 27 rows of the table less the two pages and the companion. The literal sizes catch a
        // row lost from both the table and the registry, which comparing the two lists would not.
        QCOMPARE(registry.modules().size(), 24);
        QCOMPARE(registry.pages().size(), 2);
        QCOMPARE(ids(registry.modules()), without);
        QCOMPARE(registry.moduleWithID("focus"), registry.pages().at(0));
        QCOMPARE(registry.moduleWithID("phare"), registry.pages().at(1));

        // Created after fill, so the counts below hold only the changes made by
        // syncCompanionModule.
        QSignalSpy changed(&registry, &ModuleRegistry::modulesChanged);
        syncCompanionModule(registry, true, shared.clock);
        QCOMPARE(ids(registry.modules()), expectedIDs(false, true));
        // Asking for the state the registry is already in must not signal: the count stays at 1
        // here, and at 2 after the repeated removal below.
        syncCompanionModule(registry, true, shared.clock);
        QCOMPARE(changed.count(), 1);
        QPointer<ZarnModule> first = registry.moduleWithID("nimboplus");
        // A QPointer turns null when its object is deleted, so a new bridge that happens to reuse
        // the old address is not mistaken for the first one.
        QPointer<NimboPlusBridge> firstBridge = qobject_cast<NimboPlusModule*>(first.data())->bridge();

        syncCompanionModule(registry, false, shared.clock);
        QCOMPARE(ids(registry.modules()), without);
        syncCompanionModule(registry, false, shared.clock);
        QCOMPARE(changed.count(), 2);

        // Installed again: a new module on a new bridge, which read the suite when it was made.
        syncCompanionModule(registry, true, shared.clock);
        auto* again = qobject_cast<NimboPlusModule*>(registry.moduleWithID("nimboplus"));
        QVERIFY(again);
        QVERIFY(again->bridge() != firstBridge.data() || firstBridge.isNull());
        // Putting the module in the registry must not start its bridge.
        QVERIFY(!again->bridge()->isStarted());
    }

    void musicTitleFollowsThePlayerInPlace()
    {
        SharedObjects shared;
        ModuleRegistry registry;
        shared.fill(registry, false);
        ZarnModule* music = registry.moduleWithID("spotify");
        QSignalSpy changed(music, &ZarnModule::descriptorChanged);
        // The source changes after the registry was filled. The module must keep its ID and its
        // address and change its descriptor only, so whoever holds the pointer sees the new title
        // after one signal.
        shared.music.selectSource(MusicSource::AppleMusic);
        QCOMPARE(registry.moduleWithID("spotify"), music);
        // The other player is called by its own name, "Musique" while none is found.
        QCOMPARE(music->descriptor().title, "Musique");
        QCOMPARE(changed.count(), 1);
        // Selecting the source already in use must not signal a second time.
        shared.music.selectSource(MusicSource::AppleMusic);
        QCOMPARE(changed.count(), 1);
    }

    // The tripwire: every module's card, page and header accessory loads offscreen without a single
    // warning, and draws a symbol the table has. A module that is not wired up fails here.
    void everyViewLoads_data()
    {
        QTest::addColumn<QString>("id");
        for (const Entry& entry : kEntries)
            QTest::newRow(entry.id) << QString::fromUtf8(entry.id);
    }

    void everyViewLoads()
    {
        QFETCH(QString, id);
        // Set before the stores are built, so a warning while they or the registry are being made
        // fails the row too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        SharedObjects shared;
        ModuleRegistry registry;
        shared.fill(registry, true);
        ZarnModule* module = registry.moduleWithID(id);
        QVERIFY(module);
        QVERIFY2(SymbolTable::contains(module->descriptor().symbolName), qPrintable(module->descriptor().symbolName));

        // Passed as a plain QObject pointer, under the property name "module" that the views
        // receive it by.
        const QVariantMap properties{{QStringLiteral("module"), QVariant::fromValue<QObject*>(module)}};
        // A card and a page are expected of every entry, pages included; only the header accessory
        // may be missing, shown by an empty URL.
        QList<QUrl> views{module->cardView(), module->pageView()};
        if (!module->headerAccessory().isEmpty())
            views.append(module->headerAccessory());
        for (const QUrl& url : views) {
            // Lives for one turn of the loop, so each view is gone before the next one loads and
            // before the module it shows is destroyed.
            test::QmlFixture view(url, properties);
            QVERIFY2(view.isReady(), view.errors());
            // A view can load without errors and still take up no room, so its root must ask for
            // some height.
            QVERIFY2(view.root()->implicitHeight() > 0, qPrintable(url.toString()));
        }
    }
};

// The views need a GUI application, which this macro creates when Qt Gui is in use. The moc file
// is included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRegistryContent)
#include "tst_registrycontent.moc"
