// The GitHub page offscreen with the software renderer, on a store holding full tabs (four lists
// of 20 pull requests, 50 activity rows, projects and repositories, 50 notifications): the first
// frame of the page on the pulls tab, and the frame after a switch to the activity tab. Prints
// medians.
#include "BenchFigures.h"
#include "modules/github/GitHubModule.h"
#include "platform/Keychain.h"
#include "platform/SerialQueue.h"
#include "support/QmlFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// A service that is never asked: the store holds fixed data.
class IdleSource final : public GitHubSource {
public:
    void setToken(const std::optional<QString>&, const std::optional<QSet<QString>>&) override {}
    QCoro::Task<std::expected<GitHubIdentity, GitHubProblemError>> fetchIdentity(QString) override
    {
        // Answers at once with an error, without waiting on anything, so a caller gets neither an
        // identity nor a delay from the network.
        co_return std::unexpected(GitHubProblemError{GitHubProblem::offline()});
    }
    QCoro::Task<std::optional<QString>> fetchCurrentLogin() override { co_return std::nullopt; }
    QCoro::Task<GitHubFetch> fetch(GitHubSections, std::optional<QString>, bool) override { co_return GitHubFetch{}; }
    QCoro::Task<GitHubActivityDetails> compareRows(QList<GitHubActivityRow>) override { co_return GitHubActivityDetails{}; }
};

// Twenty pull requests, newest first and ten minutes apart, the last one 3 h 10 min before `now`.
// `group` starts each id, so that lists built with different prefixes share none: r0 and m0 are
// separate items.
GitHubList pullList(const QString& group, const QDateTime& now)
{
    GitHubList list{40, {}, false};
    for (int i = 0; i < 20; ++i) {
        GitHubItem item;
        item.id = group + QString::number(i);
        item.title = QStringLiteral("Une pull request au titre assez long numéro %1").arg(i);
        item.repository = QStringLiteral("octo/zarn");
        item.number = 100 + i;
        item.url = QUrl(QStringLiteral("https://github.com/octo/zarn/pull/%1").arg(100 + i));
        item.updated = now.addSecs(-600 * i);
        item.kind = GitHubItem::Kind::pullRequest;
        item.pull = GitHubPullStatus{GitHubPullStatus::State::open, GitHubPullStatus::Review::required,
                                     GitHubPullStatus::Checks::passing, GitHubPullStatus::Merge::clean};
        item.author = QStringLiteral("mona");
        list.items << item;
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Both variables must be set before the application object, whose constructor picks the
    // platform plugin. They replace any values from the environment, so the bench needs neither a
    // display nor a GPU.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    ManualClock clock;
    // One instant sets the clock and dates the rows, so the ages the page may show agree with the
    // data.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    clock.setWallTime(now);
    GitHubModule module(std::make_unique<GitHubStore>(GitHubStore::Dependencies{
        .clock = clock,
        .client = std::make_shared<IdleSource>(),
        .keychain = KeychainStore(QStringLiteral("bench"), std::make_shared<MemoryKeychain>(),
                                  std::make_shared<SerialQueue>(QStringLiteral("bench.keychain"))),
    }));
    // A reference into the module, which holds the store and must outlive the pages created below.
    GitHubStore& store = module.store();
    store.setInjected(true);
    store.setLogin(QStringLiteral("octo"));
    store.setAccess(GitHubAccess{GitHubTokenKind::classic,
                                 QSet<QString>{"repo", "read:org", "read:project", "notifications"}});
    // Four prefixes, so the 80 pull requests have 80 different ids.
    store.setPulls(GitHubPulls{pullList("r", now), pullList("m", now), pullList("c", now), pullList("a", now)});
    QList<GitHubActivityRow> rows;
    for (int i = 0; i < 50; ++i) {
        GitHubActivityRow row;
        row.id = QString::number(i);
        row.kind = GitHubActivityRow::Push{QStringLiteral("main"), 1 + i % 3, 2, false};
        row.repository = QStringLiteral("octo/zarn");
        row.url = QUrl(QStringLiteral("https://github.com/octo/zarn"));
        // Fifty minutes between rows puts the last one 40 h 50 min back, so the list covers two or
        // three calendar dates, depending on the time of day.
        row.date = now.addSecs(-3000 * i);
        rows << row;
    }
    store.setActivity(GitHubActivity{rows});
    store.setNotifications(GitHubNotifications::available(pullList("n", now)));

    test::QmlFixture host(QByteArray("import QtQuick\nItem { width: 560; height: 300 }"));
    // Loaded once, outside the timed part: the runs measure creating and drawing the page, not
    // compiling its QML.
    QQmlComponent component(&host.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Zarn/GitHub/GitHubPage.qml")));
    std::vector<double> firsts;
    std::vector<double> switches;
    double sink = 0;
    for (int run = 0; run < 30; ++run) {
        // The run before left the store on the activity tab, so it goes back to pulls before the
        // timer starts; otherwise the first frame would show the wrong tab.
        store.setTab(GitHubStore::Tab::pulls);
        QElapsedTimer timer;
        timer.start();
        // The module is given at creation so that the page's bindings find it when they are first
        // evaluated. The new object belongs to this loop, which deletes it at the end of the run.
        QObject* object = component.createWithInitialProperties({{"module", QVariant::fromValue(&module)}});
        // Null both when the creation failed and when the root object is not an item, so one check
        // covers the two.
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            std::printf("the page did not load: %s\n", qPrintable(component.errorString()));
            return 1;
        }
        // Puts the page in the window's scene, without which it would not be drawn. This sets the
        // visual parent and leaves the ownership as it is.
        item->setParentItem(host.root());
        item->setSize({560, 300});
        // Grabbing renders the frame before it returns, so the time covers creation, layout,
        // drawing and the copy into an image.
        QImage frame = host.window().grabWindow();
        firsts.push_back(timer.nsecsElapsed() / 1e6);
        sink += frame.width();

        // The same page stays up, so this measures what the tab change sets off and the next
        // frame, without creating the page again.
        timer.restart();
        store.setTab(GitHubStore::Tab::activity);
        frame = host.window().grabWindow();
        switches.push_back(timer.nsecsElapsed() / 1e6);
        sink += frame.width();
        // Removes the page from the scene before the next run, which would otherwise draw it along
        // with the new one.
        delete item;
    }
    // The first run is also shown alone, since it can bear one-time costs, such as filling font
    // caches, that the median hides.
    std::printf("GitHub page, first frame on 4 × 20 pull lines: %.1f ms (median of %zu; the first run %.1f ms)\n",
                median(firsts), firsts.size(), firsts.front());
    std::printf("GitHub page, switch to 50 activity rows: %.1f ms (median of %zu; the first run %.1f ms)\n",
                median(switches), switches.size(), switches.front());
    // A failed grab gives a null image of width 0, so the exit code is 1 when no run produced a
    // frame. The timings do not affect it.
    return sink > 0 ? 0 : 1;
}
