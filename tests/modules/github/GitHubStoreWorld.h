#pragma once

// A GitHub store in its world for the store's tests: fake time, settings on a temporary file, a
// keychain in memory on a queue of its own (or the desktop's), the scripted service, and sample
// section values.
#include "FakeGitHubSource.h"
#include "GitHubFixture.h"
#include "modules/github/GitHubStore.h"
#include "support/TestDefaults.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>

namespace zarn::test {


// The token of the last session, and the one the user pastes.
inline const QString& kOldToken = kClassicToken;
inline const QString& kNewToken = kOtherToken;
inline const QDateTime kStart(QDate(2026, 12, 12), QTime(10, 0), Qt::UTC);

// "activity+notifications+pulls": the sections' names, sorted.
inline QString describe(const GitHubSections& sections)
{
    QStringList list;
    for (GitHubSection section : sections)
        list << rawValue(section);
    list.sort();
    return list.join(u'+');
}

inline GitHubActivityRow pushRow(const QString& id, std::optional<qint64> commits = std::nullopt)
{
    GitHubActivityRow row;
    row.id = id;
    row.kind = GitHubActivityRow::Push{QStringLiteral("main"), 1, commits, false};
    row.repository = QStringLiteral("octo/zarn");
    row.url = QUrl(QStringLiteral("https://github.com/octo/zarn"));
    row.date = kStart;
    row.before = QString(40, u'1');
    row.head = QString(40, u'2');
    return row;
}

inline GitHubPulls pulls(qint64 reviews)
{
    GitHubPulls value;
    value.reviews.total = reviews;
    value.mine.total = 2;
    return value;
}

inline GitHubActivity activity()
{
    return GitHubActivity{{pushRow("r1"), pushRow("r2"), pushRow("r3", 4), pushRow("r4")}};
}

inline GitHubNotifications notifications(qint64 total, bool truncated = false)
{
    return GitHubNotifications::available(GitHubList{total, {}, truncated});
}

// A successful answer for every section the call asked for.
inline GitHubFetch everything(const FakeGitHubSource::FetchCall& call)
{
    GitHubFetch fetch;
    if (call.sections.contains(GitHubSection::pulls))
        fetch.pulls = GitHubOutcome<GitHubPulls>::success(pulls(1));
    if (call.sections.contains(GitHubSection::activity))
        fetch.activity = GitHubOutcome<GitHubActivity>::success(activity());
    if (call.sections.contains(GitHubSection::repositories))
        fetch.repositories = GitHubOutcome<GitHubRepositories>::success({});
    if (call.sections.contains(GitHubSection::projects))
        fetch.projects = GitHubOutcome<GitHubProjects>::success(GitHubProjects::available({}, 0));
    if (call.sections.contains(GitHubSection::notifications))
        fetch.notifications = GitHubOutcome<GitHubNotifications>::success(notifications(3));
    return fetch;
}

// A store with its world: fake time, settings on a temporary file, a keychain in memory on a queue
// of its own, and the scripted service.
struct World {
    ManualClock clock;
    TestDefaults defaults;
    std::shared_ptr<MemoryKeychain> keychainBackend = std::make_shared<MemoryKeychain>();
    std::shared_ptr<SerialQueue> queue = std::make_shared<SerialQueue>(QStringLiteral("test.keychain"));
    // The keychain of the desktop in place of the one in memory.
    std::optional<KeychainStore> desktopKeychain;
    // A real client in place of the scripted one.
    std::shared_ptr<GitHubSource> realClient;
    std::shared_ptr<FakeGitHubSource> client = std::make_shared<FakeGitHubSource>();
    bool conserving = false;
    // Says when the keychain is unlocked; none by default.
    std::shared_ptr<KeychainUnlockWatch> unlockWatch;
    QList<QUrl> opened;
    QStringList traced;
    std::unique_ptr<GitHubStore> store;

    World() { clock.setWallTime(kStart); }
    ~World()
    {
        store.reset();
        client->endUnanswered();
    }

    KeychainStore keychain() const
    {
        if (desktopKeychain)
            return *desktopKeychain;
        return KeychainStore(QString::fromLatin1(KeychainStore::kApplicationService), keychainBackend, queue);
    }
    // What the last session left: a login and its access in the settings, the token in the keychain.
    void signedInBefore(std::optional<QString> token = kOldToken)
    {
        defaults->set(GitHubStore::kLoginKey, QStringLiteral("octo"));
        defaults->set(GitHubStore::kTokenKindKey, QStringLiteral("classic"));
        defaults->set(GitHubStore::kScopesKey, QStringLiteral("notifications, repo"));
        if (token)
            QVERIFY(keychain().writePassword(*token, GitHubStore::kTokenAccount));
    }
    std::optional<QString> storedToken() const
    {
        const KeychainRead read = keychain().readPassword(GitHubStore::kTokenAccount);
        return read ? *read : std::optional<QString>(QStringLiteral("<error>"));
    }
    GitHubStore& make()
    {
        store = std::make_unique<GitHubStore>(GitHubStore::Dependencies{
            .clock = clock,
            .client = realClient ? realClient : client,
            .keychain = keychain(),
            .defaults = defaults.get(),
            .isConserving = [this] { return conserving; },
            .now = {},
            .openURL = [this](const QUrl& url) { opened << url; },
            .web = QUrl(QStringLiteral("https://github.com/")),
            .trace = [this](const QString& line) { traced << line; },
            .unlockWatch = unlockWatch,
        });
        return *store;
    }
    // Opens the panel with the viewer on screen, and lets the first pass begin.
    void show(WidgetViewer viewer)
    {
        store->setPanelOpen(true);
        store->viewerAppeared(viewer);
        settle();
    }
    // Every read waiting succeeds.
    void answer()
    {
        while (client->pendingFetches() > 0)
            client->answerFetch(everything);
        settle();
    }
    // Lets every answer already given reach the store: the keychain queue's, the fakes' and the
    // clock's zero-delay turns.
    void settle()
    {
        for (int turn = 0; turn < 8; ++turn) {
            keychain().queue().drain();
            QCoreApplication::processEvents();
            clock.runDue();
        }
    }
    void advance(Duration d)
    {
        clock.advance(d);
        settle();
    }
    QStringList reads() const
    {
        QStringList list;
        for (const auto& call : client->fetches)
            list << describe(call.sections);
        return list;
    }
    QString state() const
    {
        if (!store->hasLoop())
            return QStringLiteral("none");
        return store->isSleeping() ? QStringLiteral("sleeping") : QStringLiteral("reading");
    }
    // Holds the keychain queue until the returned semaphore is released.
    std::shared_ptr<QSemaphore> holdKeychain()
    {
        auto gate = std::make_shared<QSemaphore>();
        keychain().queue().post([gate] { gate->acquire(); });
        return gate;
    }
};


} // namespace zarn::test
