// The GitHub client's decoding: a page of 100 events decoded, mapped, ordered and folded into
// activity rows, and a pulls answer of four searches of 20 pull requests each decoded into lists.
// Prints the medians of 1,000 runs.
#include "BenchFigures.h"
#include "modules/github/GitHubClient.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// Lowercase hexadecimal, padded with zeros to 40 characters, the length of a Git SHA-1: seed 31
// becomes 38 zeros followed by 1f.
QString hash(int seed) { return QStringLiteral("%1").arg(seed, 40, 16, QLatin1Char('0')); }

// A realistic page: pushes in bursts to a few refs, pull requests, reviews, comments, issues and
// stars over a few repositories and days, newest first.
QByteArray eventsPage()
{
    QJsonArray events;
    // A fixed start instead of the current time, so the same bytes are decoded whenever the bench
    // runs. Each event is 1,500 s older than the one before it: event 99 falls 148,500 s before
    // the start, at 00:45 UTC on 9 March, so the page touches two days.
    const QDateTime start(QDate(2026, 3, 10), QTime(18, 0), Qt::UTC);
    for (int i = 0; i < 100; ++i) {
        const QString repository = QStringLiteral("octo/repo%1").arg(i % 4);
        // The ids go down as the dates do, so both orders agree on newest first. They are beyond
        // the 32-bit range, hence the LL, and are sent as strings.
        QJsonObject event{{"id", QString::number(40'000'000'000LL - i)},
                          {"created_at", start.addSecs(-i * 1500).toString(Qt::ISODate)},
                          {"repo", QJsonObject{{"id", i}, {"name", repository}, {"url", "https://api.github.com/repos/" + repository}}},
                          {"actor", QJsonObject{{"id", 1}, {"login", "octo"}}},
                          {"public", true}};
        QJsonObject payload;
        // Sixteen full turns of six, then events 96 to 99, give 51 pushes, 17 pull request events,
        // 16 reviews and 16 events from the last branch. The repository turns by four instead, so
        // neighbouring events are in different repositories.
        switch (i % 6) {
        case 0:
        case 1:
        case 2: {
            QJsonArray commits;
            // The factor 10 leaves room for the three commits, so no two pushes share a hash here:
            // event 1 uses seeds 10 to 12, event 2 uses 20 to 22.
            for (int c = 0; c < 3; ++c)
                commits.append(QJsonObject{{"sha", hash(i * 10 + c)}, {"message", QStringLiteral("Fix the thing %1\n\nLonger body text.").arg(c)},
                                           {"author", QJsonObject{{"name", "Octo"}, {"email", "octo@example.com"}}}});
            event.insert("type", "PushEvent");
            // i % 4 settles i % 2, so a repository always gets the same branch: octo/repo0 and
            // octo/repo2 have branch0, the other two branch1. The folding thus meets four pairs of
            // repository and ref.
            payload = {{"ref", QStringLiteral("refs/heads/branch%1").arg(i % 2)}, {"head", hash(i + 1)}, {"before", hash(i + 2)},
                       {"size", 3}, {"distinct_size", 3}, {"commits", commits}};
            break;
        }
        case 3:
            event.insert("type", "PullRequestEvent");
            // i % 12 is either 3 or 9 in this case, so the two actions alternate: event 3 is
            // opened, event 9 is synchronize, event 15 is opened again.
            payload = {{"action", i % 12 == 3 ? "opened" : "synchronize"},
                       {"number", i},
                       {"pull_request", QJsonObject{{"number", i}, {"title", "Improve the widget"}, {"merged", false},
                                                    {"html_url", QStringLiteral("https://github.com/%1/pull/%2").arg(repository).arg(i)}}}};
            break;
        case 4:
            event.insert("type", "PullRequestReviewEvent");
            payload = {{"action", "created"},
                       {"review", QJsonObject{{"state", "approved"}, {"html_url", "https://github.com/" + repository + "/pull/1#r"}}},
                       {"pull_request", QJsonObject{{"number", 1}}}};
            break;
        default:
            event.insert("type", i % 2 ? "IssueCommentEvent" : "WatchEvent");
            payload = {{"action", "created"},
                       {"issue", QJsonObject{{"number", i}, {"title", "A bug"}, {"html_url", "https://github.com/" + repository + "/issues/1"}}},
                       {"comment", QJsonObject{{"html_url", "https://github.com/" + repository + "/issues/1#c"}}}};
            break;
        }
        // Qt's JSON containers store values, not references: the payload must be filled before it
        // goes into the event, and the event before it joins the array, or the changes would not
        // reach the page.
        event.insert("payload", payload);
        events.append(event);
    }
    return QJsonDocument(events).toJson(QJsonDocument::Compact);
}

QByteArray pullsAnswer()
{
    QJsonObject data;
    // The four lists carry the same twenty nodes, ids included, so a pull request comes up once
    // under each alias.
    for (const char* alias : {"reviews", "mine", "recent", "assigned"}) {
        QJsonArray nodes;
        for (int i = 0; i < 20; ++i)
            nodes.append(QJsonObject{
                {"id", QStringLiteral("PR_kwDOA%1").arg(i)},
                {"number", 100 + i},
                {"title", "Make the panel faster"},
                {"url", QStringLiteral("https://github.com/octo/app/pull/%1").arg(100 + i)},
                {"updatedAt", "2026-03-09T10:00:00Z"},
                {"state", "OPEN"},
                {"isDraft", false},
                {"reviewDecision", "REVIEW_REQUIRED"},
                {"mergeable", "MERGEABLE"},
                {"repository", QJsonObject{{"nameWithOwner", "octo/app"}}},
                {"author", QJsonObject{{"login", "mona"}}},
                {"commits", QJsonObject{{"nodes", QJsonArray{QJsonObject{{"commit", QJsonObject{{"statusCheckRollup", QJsonObject{{"state", "SUCCESS"}}}}}}}}}}});
        data.insert(alias, QJsonObject{{"issueCount", 20}, {"nodes", nodes}});
    }
    return QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact);
}

// Times each call of `work` by itself and takes the median, so a few slow calls barely move the
// figure. `work` returns nothing to this function; whatever it computes must leave through its
// captures.
template<typename Work>
double medianMilliseconds(int runs, Work work)
{
    std::vector<double> times;
    times.reserve(runs);
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ManualClock clock;
    // A named zone, so that nothing computed from it depends on the time zone of the machine
    // running the bench.
    GitHubClient client(std::make_shared<URLSessionTransport>(URLSessionTransport::makeSession(15s, &clock)), clock,
                        QTimeZone(QByteArrayLiteral("Europe/Paris")));
    // Both inputs are built once, before any timing, so the cost of writing the JSON stays out of
    // the medians.
    const QByteArray page = eventsPage();
    const QByteArray pulls = pullsAnswer();

    // Overwritten by each run and printed at the end: the counts show that the decoding gave
    // something, and they keep its results in use.
    qsizetype rows = 0, items = 0;
    const double events = medianMilliseconds(1000, [&] {
        const std::optional<QList<GitHubEvent>> decoded = client.decodeEvents(page);
        // A page that fails to decode counts as an empty list, so it would show in the report as
        // few or no rows instead of stopping the bench.
        rows = client.coalesceEvents(decoded.value_or(QList<GitHubEvent>()), 50).size();
    });
    const double searches = medianMilliseconds(1000, [&] {
        const GitHubDecoded<GitHubPulls> decoded = GitHubClient::decodePulls(pulls);
        // The sum over the four lists, 80 when all 4 x 20 nodes are kept; a failed decode gives 0.
        items = decoded ? decoded->reviews.items.size() + decoded->mine.items.size() + decoded->recent.items.size()
                              + decoded->assigned.items.size()
                        : 0;
    });
    // qsizetype differs in width between platforms, while %lld needs a long long, hence the casts.
    std::printf("events page (100 events, %lld bytes) decoded and folded into %lld rows: median %.3f ms (target < 2 ms)\n",
                qlonglong(page.size()), qlonglong(rows), events);
    std::printf("pulls answer (4 x 20 nodes, %lld bytes) decoded into %lld items: median %.3f ms (target < 2 ms)\n",
                qlonglong(pulls.size()), qlonglong(items), searches);
    return 0;
}
