/*
 * Tests PermissionCenter against a fake platform whose answers each test sets, then checks the
 * rows the centre builds from them and the log of what it asked or opened. A test fills in the
 * answers first and calls make(), which builds the centre and lets its first silent check run;
 * answers changed later reach the rows at the next snapshot. Blocking work runs in place and time
 * moves by hand, so polling is checked to the millisecond without waiting. The later tests leave
 * the fake behind: they probe real SQLite files in a temporary home and build a centre on the
 * desktop's standard environment.
 */
#include "services/CompanionProbe.h"
#include "services/PermissionCenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <unistd.h>

using namespace zarn;
using Route = PermissionItem::Route;

namespace {

// A system whose answers the test sets, and which writes down what it is asked to do.
class FakeProbe final : public PermissionProbe {
public:
    QString unavailableReason(PermissionFacility facility) const override
    {
        return facility == PermissionFacility::Contacts ? QStringLiteral("no contacts here") : QString();
    }
    // A store the test didn't set reads as NotDetermined, so a fresh fixture has three personal
    // rows that are pending and can prompt.
    AccessStatus status(PersonalStore store) const override { return statuses.value(int(store), AccessStatus::NotDetermined); }
    QCoro::Task<bool> requestAccess(PersonalStore store) override
    {
        // The store is logged by its enum number, which the expected logs repeat: Contacts is 0
        // and Reminders is 2. The answer is true, but `statuses` stays as the test left it, so
        // asking alone grants nothing.
        log << QStringLiteral("ask store %1").arg(int(store));
        co_return true;
    }
    InputAccess inputAccess() const override
    {
        // Counted even though the method is const, hence the mutable field:
        // watchingPollsOnFakeTime tells one polling loop from two by how far this number moves.
        ++snapshots;
        return input;
    }
    void requestInputAccess() override { log << QStringLiteral("ask input"); }
    AutomationAnswer determineAutomation(const QByteArray& id, bool ask) override
    {
        // Silent checks stay out of the log, so a test can read it as the list of prompts the user
        // would have seen.
        if (ask)
            log << QStringLiteral("ask automation ") + QString::fromUtf8(id);
        // A target the test didn't name is Permitted, so the automation row is granted unless a
        // test sets a refusal.
        return automation.value(QString::fromUtf8(id), AutomationAnswer::Permitted);
    }
    std::optional<int> observeChanges(std::function<void()> handler) override
    {
        ++registrations;
        // Kept so that a test can call it as the platform would on a change. stopObserving()
        // clears it, which is how a test sees that the centre let go of its registration.
        notice = std::move(handler);
        return 7;
    }
    void stopObserving(int) override { notice = nullptr; }
    bool openSettings(const QUrl& url) override
    {
        // Just the query is logged, since it carries the pane's name: "open Privacy_Contacts"
        // stands for the whole settings address.
        log << QStringLiteral("open ") + url.query();
        return true;
    }
    void revealApplication() override { log << QStringLiteral("reveal"); }

    QHash<int, AccessStatus> statuses;
    QHash<QString, AutomationAnswer> automation;
    InputAccess input = InputAccess::Unknown;
    mutable int snapshots = 0;
    int registrations = 0;
    std::function<void()> notice;
    // Compared as a whole list, so both the order of the calls and the absence of extra ones are
    // checked.
    QStringList log;
};

// A QCoro task starts running when it is called, so the work is done before the caller gets the
// task back and awaiting it doesn't suspend.
QCoro::Task<> inline_(std::function<void()> work)
{
    work();
    co_return;
}

// A centre on fake time, its blocking work done in place, the child probe answering `childAnswer`.
struct Fixture {
    ManualClock clock;
    std::shared_ptr<FakeProbe> probe = std::make_shared<FakeProbe>();
    std::optional<InputAccess> childAnswer;
    int childProbes = 0;
    bool companion = false;
    bool fullDisk = false;
    // Declared last so that it is destroyed first: the clock it runs on, and the fields its
    // environment's lambdas read through `this`, must outlive it.
    std::unique_ptr<PermissionCenter> center;

    // Kept apart from construction because the first check reads the answers: whatever that check
    // should see must be set before this call. The lambdas read the fixture at each call, so
    // fields such as `fullDisk` can still be changed afterwards.
    void make()
    {
        center = std::make_unique<PermissionCenter>(clock, PermissionCenter::Environment{
            .probe = probe,
            .freshInputAccess = [this]() -> QCoro::Task<std::optional<InputAccess>> {
                ++childProbes;
                co_return childAnswer;
            },
            .messagesDatabase = [this] { return fullDisk ? MessagesAvailability::Ready : MessagesAvailability::NoDatabase; },
            .companionInstalled = [this] { return companion; },
            .offload = inline_,
        });
        // Lets the first silent check run.
        QCoreApplication::processEvents();
    }
    // The reference points into the centre's own list, which a later check may change, so the
    // tests look a row up again after each step instead of keeping it.
    const PermissionItem& row(const QString& id) const
    {
        for (const PermissionItem& item : center->items())
            if (item.id == id)
                return item;
        // qFatal ends the whole run, so a misspelt id can't pass for a failed expectation, and no
        // return value is needed here.
        qFatal("no row %s", qPrintable(id));
    }
    // Waits until the request has finished, so the log and the rows are final when this returns.
    void request(const QString& id)
    {
        auto task = center->request(row(id));
        QCoro::waitFor(task);
    }
};

void createDatabase(const QString& path, const char* sql)
{
    // SQLite creates a missing database file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

// Each test builds its own centre and its own fake or fixture, so nothing carries over between
// them. The two things that belong to the whole process, the DISPLAY variable and the onboarding
// flag, are put back by the tests that change them.
class TestPermissionCenter : public QObject {
    Q_OBJECT
private slots:
    void rowsInOrder()
    {
        Fixture f;
        f.make();
        QStringList ids;
        for (const PermissionItem& item : f.center->items())
            ids << item.id;
        QCOMPARE(ids, (QStringList{"automation", "contacts", "calendar", "reminders", "inputMonitoring", "fullDisk"}));
        QCOMPARE(f.row("fullDisk").route, Route::Manual);
        QCOMPARE(f.row("automation").route, Route::Prompt);
        // Of six rows, the three stores are not yet asked, input access is unknown and the
        // messages database is missing: five pending.
        QCOMPARE(f.center->pendingItems().size(), 5); // automation granted: nothing refused
    }

    void automationDetail_data()
    {
        QTest::addColumn<bool>("companion");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("granted");
        QTest::newRow("nothing refused")
            << false << QStringList{}
            << "Pour piloter Messages, Spotify, Musique, Mail, Safari et Notes sans quitter des yeux ce que vous faites."
            << true;
        QTest::newRow("with the companion")
            << true << QStringList{}
            << "Pour piloter Messages, Spotify, Musique, Mail, Safari, Notes et Nimbo+ sans quitter des yeux ce que "
               "vous faites."
            << true;
        QTest::newRow("Spotify refused") << false << QStringList{"com.spotify.client"} << "Refusé pour Spotify." << false;
        // The companion has to be installed for this case: without it Nimbo+ is not among the
        // targets, and its refusal would not be looked up.
        QTest::newRow("two refused") << true << QStringList{"com.apple.mail", "com.skyloom.app"}
                                     << "Refusé pour Mail et Nimbo+." << false;
    }
    void automationDetail()
    {
        QFETCH(bool, companion);
        QFETCH(QStringList, refused);
        Fixture f;
        f.companion = companion;
        for (const QString& id : refused)
            f.probe->automation[id] = AutomationAnswer::NotPermitted;
        // The refusals are in place before this call because the automation row's text comes from
        // the first check.
        f.make();
        QTEST(f.row("automation").detail, "detail");
        QTEST(f.row("automation").state == PermissionState::Granted, "granted");
    }

    void automationIsPendingUntilTheFirstCheck()
    {
        Fixture f;
        // Built without the fixture, whose make() would already have run the first check. Until
        // events are processed, that check is still waiting and the row shows as pending.
        PermissionCenter center(f.clock, {.probe = f.probe, .offload = inline_});
        QCOMPARE(center.items().front().state, PermissionState::Pending);
        QSignalSpy changed(&center, &PermissionCenter::itemsChanged);
        QCoreApplication::processEvents();
        QCOMPARE(center.items().front().state, PermissionState::Granted);
        // The first check announces its result once, not once per target or per row.
        QCOMPARE(changed.count(), 1);
    }

    void rowsFollowTheGrants_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("prompts");
        QTest::addColumn<bool>("granted");
        // The one status that still prompts: the system has not been asked yet. Any other answer
        // is final as far as prompting goes.
        QTest::newRow("not asked yet") << int(AccessStatus::NotDetermined) << true << false;
        QTest::newRow("denied") << int(AccessStatus::Denied) << false << false;
        QTest::newRow("full access") << int(AccessStatus::Authorized) << false << true;
        // Partial access doesn't count as granted: write-only and limited leave the row pending,
        // with no prompt to offer.
        QTest::newRow("write-only") << int(AccessStatus::WriteOnly) << false << false;
        QTest::newRow("limited") << int(AccessStatus::Limited) << false << false;
        QTest::newRow("unavailable here") << int(AccessStatus::Unavailable) << false << false;
    }
    void rowsFollowTheGrants()
    {
        QFETCH(int, status);
        Fixture f;
        for (PersonalStore store : {PersonalStore::Contacts, PersonalStore::Events, PersonalStore::Reminders})
            f.probe->statuses[int(store)] = AccessStatus(status);
        f.make();
        for (const char* id : {"contacts", "calendar", "reminders"}) {
            QTEST(f.row(id).prompts(), "prompts");
            QTEST(f.row(id).granted(), "granted");
        }
    }

    void inputMonitoringRow()
    {
        Fixture f;
        f.probe->input = InputAccess::Denied;
        f.make();
        QCOMPARE(f.row("inputMonitoring").route, Route::Manual);
        // Without the child's word, the row follows the running process's own answer, here Denied.
        QCOMPARE(f.row("inputMonitoring").state, PermissionState::Pending);

        // The child sees a grant the running process can't.
        f.childAnswer = InputAccess::Granted;
        // Watching asks the child at once, and since the fake child answers without suspending,
        // the result is in the rows when this returns.
        f.center->startWatching();
        // The child's Granted outweighs the Denied that the running process still reads.
        QCOMPARE(f.center->effectiveInputAccess(), InputAccess::Granted);
        QCOMPARE(f.row("inputMonitoring").state, PermissionState::Granted);

        // A probe with no answer keeps the last one.
        f.childAnswer.reset();
        f.probe->notice();
        // One from startWatching() and one from the notice; the first silent check in make() asked
        // no child.
        QCOMPARE(f.childProbes, 2);
        QCOMPARE(f.row("inputMonitoring").state, PermissionState::Granted);
    }

    void requestsByRow_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("contacts not asked") << "contacts" << int(AccessStatus::NotDetermined) << QStringList{"ask store 0"};
        // A store that was already refused is not asked again: its settings pane is opened
        // instead.
        QTest::newRow("contacts denied") << "contacts" << int(AccessStatus::Denied) << QStringList{"open Privacy_Contacts"};
        QTest::newRow("calendar denied") << "calendar" << int(AccessStatus::Denied) << QStringList{"open Privacy_Calendars"};
        QTest::newRow("reminders not asked") << "reminders" << int(AccessStatus::NotDetermined) << QStringList{"ask store 2"};
        QTest::newRow("reminders unavailable")
            << "reminders" << int(AccessStatus::Unavailable) << QStringList{"open Privacy_Reminders"};
        // The status has no bearing on this row. The application is revealed before the pane
        // opens, and the log comparison holds that order.
        QTest::newRow("full disk") << "fullDisk" << 0 << QStringList{"reveal", "open Privacy_AllFiles"};
    }
    void requestsByRow()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        Fixture f;
        for (PersonalStore store : {PersonalStore::Contacts, PersonalStore::Events, PersonalStore::Reminders})
            f.probe->statuses[int(store)] = AccessStatus(status);
        f.make();
        f.request(id);
        QTEST(f.probe->log, "log");
    }

    void inputMonitoringAsksOnceThenOpensSettings()
    {
        Fixture f;
        f.make();
        QCOMPARE(f.row("inputMonitoring").route, Route::Prompt);
        f.request("inputMonitoring");
        QCOMPARE(f.probe->log, QStringList{"ask input"});
        // The fake still answers Unknown, so the change of route comes from the centre having
        // asked once, not from a new answer.
        QCOMPARE(f.row("inputMonitoring").route, Route::Manual);
        f.request("inputMonitoring");
        QCOMPARE(f.probe->log, (QStringList{"ask input", "open Privacy_ListenEvent"}));
    }

    void automationRequest()
    {
        Fixture f;
        f.probe->automation["com.apple.mail"] = AutomationAnswer::ProcessNotFound;
        f.probe->automation["com.apple.Safari"] = AutomationAnswer::NotPermitted;
        f.make();
        // Six targets without the companion, then the pane, make the seven log entries checked
        // below.
        f.request("automation");
        // Every target is asked, the refusal keeps the answer true, the target that isn't running
        // turns it false, so the Automation pane opens.
        QCOMPARE(f.probe->log.size(), 7);
        QCOMPARE(f.probe->log.last(), "open Privacy_Automation");
        // Mail, which isn't running, is missing from the refusals: having no answer is not a
        // refusal, though it does open the pane.
        QCOMPARE(f.center->refusedTargets(), (QList<Permissions::AutomationTarget>{{"com.apple.Safari", "Safari"}}));
    }

    void requestAllAsksOnlyPromptablePendingRows()
    {
        Fixture f;
        f.probe->statuses[int(PersonalStore::Contacts)] = AccessStatus::Denied;
        f.probe->statuses[int(PersonalStore::Events)] = AccessStatus::Authorized;
        f.probe->statuses[int(PersonalStore::Reminders)] = AccessStatus::Authorized;
        f.probe->input = InputAccess::Granted;
        f.make();
        auto all = f.center->requestAll();
        QCoro::waitFor(all);
        // Contacts and full disk are both pending here, but their route is manual. Asking for
        // everything must not open a settings pane for each of them, so nothing is logged.
        QCOMPARE(f.probe->log, QStringList{});

        f.probe->statuses[int(PersonalStore::Reminders)] = AccessStatus::NotDetermined;
        f.probe->input = InputAccess::Unknown;
        // The rows still show the old grants until a snapshot is taken; without this call
        // requestAll() would find nothing to ask.
        f.center->startWatching(); // takes a snapshot
        auto again = f.center->requestAll();
        QCoro::waitFor(again);
        // Asked in row order, reminders before input monitoring, while contacts and full disk are
        // passed over as before.
        QCOMPARE(f.probe->log, (QStringList{"ask store 2", "ask input"}));
    }

    void watchingPollsOnFakeTime()
    {
        Fixture f;
        f.make();
        QSignalSpy grants(f.center.get(), &PermissionCenter::grantsChanged);
        f.center->startWatching();
        // A second start while watching changes nothing: one registration and one child probe, as
        // checked next.
        f.center->startWatching();
        QCOMPARE(f.probe->registrations, 1);
        QCOMPARE(f.childProbes, 1);
        // A baseline, because building the centre and starting to watch may take snapshots of
        // their own.
        const int start = f.probe->snapshots;

        f.clock.advance(899ms);
        // The polling period is 900 ms: nothing at 899, one snapshot at 900.
        QCOMPARE(f.probe->snapshots, start);
        f.clock.advance(1ms);
        QCOMPARE(f.probe->snapshots, start + 1); // one loop, not two
        QCOMPARE(grants.count(), 0);

        f.fullDisk = true;
        // The second period picks up the change and signals it once; the period before, with
        // nothing new, signalled nothing.
        f.clock.advance(900ms);
        QCOMPARE(grants.count(), 1);
        QCOMPARE(f.row("fullDisk").state, PermissionState::Granted);

        f.center->stopWatching();
        QVERIFY(!f.probe->notice);
        f.clock.advance(10s);
        // The two polls above and no more, although ten seconds would have held eleven further
        // periods.
        QCOMPARE(f.probe->snapshots, start + 2);
        // Stopping also withdraws the wait already scheduled, instead of leaving it to wake up and
        // find nothing to do.
        QCOMPARE(f.clock.pendingCount(), 0);
        f.center->stopWatching(); // idle: nothing happens

        // Watching again registers again.
        f.center->startWatching();
        QCOMPARE(f.probe->registrations, 2);
        f.center.reset(); // destroyed while watching: the loop ends with it
        // Moves time past the next poll, so a wait that had outlived the centre would run here and
        // touch a destroyed object.
        f.clock.advance(10s);
    }

    // For each answer, `refused` is what the silent check reports and `promptResult` what the
    // prompting one returns. The two are independent: a refusal is still an answer, so prompting
    // returns true, while a target that isn't running gives false without counting as refused.
    void silentAndPromptingChecks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("promptResult");
        QTest::newRow("permitted") << int(AutomationAnswer::Permitted) << false << true;
        QTest::newRow("never asked") << int(AutomationAnswer::WouldRequireConsent) << false << true;
        QTest::newRow("refused") << int(AutomationAnswer::NotPermitted) << true << true;
        QTest::newRow("not running") << int(AutomationAnswer::ProcessNotFound) << false << false;
        // The one answer that fails both ways: listed as refused, and false when prompted.
        QTest::newRow("unavailable here") << int(AutomationAnswer::Unavailable) << true << false;
    }
    void silentAndPromptingChecks()
    {
        QFETCH(int, answer);
        FakeProbe probe;
        probe.automation["com.apple.Notes"] = AutomationAnswer(answer);
        const auto targets = Permissions::automationTargets(false);
        const auto refused = Permissions::refusedTargets(probe, targets);
        // Notes is the last target when the companion is absent, so the list must hold exactly
        // that one when its answer counts as a refusal.
        QTEST(refused == QList<Permissions::AutomationTarget>{targets.last()}, "refused");
        QTEST(Permissions::requestAutomation(probe, {"com.apple.Notes", "com.apple.mail"}), "promptResult");
        // The silent check logs nothing, so both entries come from the prompting one.
        QCOMPARE(probe.log.size(), 2); // both asked whatever the first answered
    }

    void unaddressableTargets()
    {
        FakeProbe probe;
        // The fake would answer Permitted for an empty id, so the refusal comes from the check
        // itself.
        QCOMPARE(Permissions::refusedTargets(probe, {{"", "Nobody"}}).size(), 1);
        // The empty id turns the result false but doesn't stop the round: Mail is still asked, and
        // the log shows that no prompt was made for the empty one.
        QVERIFY(!Permissions::requestAutomation(probe, {"", "com.apple.mail"}));
        QCOMPARE(probe.log, QStringList{"ask automation com.apple.mail"});
    }

    void companionProbe()
    {
        QStringList asked;
        QVERIFY(probeCompanionInstalled([&](const QString& id) { asked << id; return true; }));
        QCOMPARE(asked, QStringList{"com.skyloom.app"});
        QVERIFY(!probeCompanionInstalled([](const QString&) { return false; }));
        // With no lookup to ask, the companion counts as not installed.
        QVERIFY(!probeCompanionInstalled({}));
        QVERIFY(!hasDesktopEntry("../evil"));
    }

    void privacySettingsAddress()
    {
        // The pane's name becomes the address's query, the part the fake's openSettings() logs.
        QCOMPARE(PermissionCenter::privacySettingsURL("Privacy_Contacts")->toString(),
                 "x-apple.systempreferences:com.apple.preference.security?Privacy_Contacts");
        // A name that can't stand in an address, here with a blank and a broken percent escape,
        // gives no address at all rather than a mangled one.
        QVERIFY(!PermissionCenter::privacySettingsURL("Privacy Contacts%zz"));
    }

    void messagesDatabase()
    {
        // The folder's name holds a blank and the characters ?, # and %, which have a meaning in
        // SQLite's file URIs: a path put into one unescaped would lead to another file.
        QTemporaryDir home(QDir::tempPath() + "/home ?#%-XXXXXX");
        const QString path = messagesDatabasePath(home.path());
        QCOMPARE(probeIMessageDatabase(home.path()), MessagesAvailability::NoDatabase);

        // Another layout is a database that can't be read, not refused access.
        createDatabase(path, "CREATE TABLE handle(id TEXT)");
        QCOMPARE(probeIMessageDatabase(home.path()), MessagesAvailability::Damaged);

        // Starts from a new file; otherwise the message table would be added beside the handle
        // table of the previous case.
        QFile::remove(path);
        createDatabase(path, "CREATE TABLE message(text TEXT)");
        QCOMPARE(probeIMessageDatabase(home.path()), MessagesAvailability::Ready);
        // Probing never writes: no journal, no change to the file.
        const QByteArray before = [&] { QFile file(path); file.open(QIODevice::ReadOnly); return file.readAll(); }();
        probeIMessageDatabase(home.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        // Root reads files whatever their permission bits say, so the refusal can't be staged for
        // that user.
        if (::geteuid() != 0) {
            QFile::setPermissions(path, QFileDevice::Permissions{});
            QCOMPARE(probeIMessageDatabase(home.path()), MessagesAvailability::PermissionDenied);
            // Given back because the next step opens the same file for writing.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Without SQLite's own header the file reads as Damaged, the same answer as for a database
        // with another layout.
        file.write("not a database at all, just some text long enough to look like a header");
        file.close();
        QCOMPARE(probeIMessageDatabase(home.path()), MessagesAvailability::Damaged);
        // Opened all the same: access is there.
        QVERIFY(PermissionCenter::fullDiskAccessOf(MessagesAvailability::Damaged));
        QVERIFY(PermissionCenter::fullDiskAccessOf(MessagesAvailability::Locked));
        QVERIFY(!PermissionCenter::fullDiskAccessOf(MessagesAvailability::PermissionDenied));
        // A missing database proves nothing about access, so it doesn't count as a grant.
        QVERIFY(!PermissionCenter::fullDiskAccessOf(MessagesAvailability::NoDatabase));
    }

    void thisDesktop()
    {
        ManualClock clock;
        auto environment = PermissionCenter::Environment::standard();
        // Leaves out the child probe, so the test starts no other process and the answers come
        // from this one.
        environment.freshInputAccess = nullptr;
        environment.offload = inline_;
        PermissionCenter center(clock, environment);
        QCoreApplication::processEvents();
        // No store, no scripting: never shown as granted, and each says why.
        for (const char* id : {"automation", "contacts", "calendar", "reminders"}) {
            const auto& items = center.items();
            const auto row = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.id == id; });
            QCOMPARE(row->state, PermissionState::Pending);
            QVERIFY2(!center.unavailableReason(id).isEmpty(), id);
        }
        // The second row is contacts. With no store behind it there is nobody to prompt, so its
        // route is manual.
        QCOMPARE(center.items()[1].route, Route::Manual);
        // The X server shows the keys: nothing to ask. A session that doesn't show them has nobody
        // to ask either, and says so in place of the "Autoriser" that did nothing.
        QVERIFY(center.unavailableReason("inputMonitoring").isEmpty());
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":4711");
        // The same centre now gives another answer, so the reason is worked out at each call from
        // the display named at that moment.
        const QString noKeys = center.unavailableReason("inputMonitoring");
        // Put back before the comparison: a failed QCOMPARE leaves the function at once, and the
        // tests after it would run with the wrong display.
        qputenv("DISPLAY", display);
        QCOMPARE(noKeys, QStringLiteral("Cette session ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre."));
    }

    void onboardingFlag()
    {
        QVERIFY(!onboardingInProgress());
        setOnboardingInProgress(true);
        QVERIFY(onboardingInProgress());
        // The flag outlives this test, so it is cleared again for whatever runs next in the
        // process.
        setOnboardingInProgress(false);
    }
};

// A core application is enough: these tests need an event loop for the posted first check, but no
// windows.
QTEST_GUILESS_MAIN(TestPermissionCenter)
#include "tst_permissioncenter.moc"
