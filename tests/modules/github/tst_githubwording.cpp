// What the GitHub views write and choose, as plain tables on a fixed clock in French: badges,
// symbols, titles and subtitles of lines, ages and day headers, the notes about what a token
// reaches, the card's counters, the tab bars, each tab's frame and rows, and the token set-up's
// paste and verify.
#include "GitHubStoreWorld.h"
#include "modules/github/GitHubModule.h"
#include "modules/github/GitHubSections.h"
#include "modules/github/GitHubWording.h"
#include "support/FakePasteboard.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

using Row = GitHubActivityRow;
using Status = GitHubPullStatus;

// The clock, zone and locale are handed to the functions as arguments, so the expected texts do
// not depend on when or where the tests run. kNow is a Saturday at 10:00 UTC, and the ages and day
// names below are worked out from it.
const QLocale kFrench(QStringLiteral("fr_FR"));
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 0), QTimeZone::utc());
const QTimeZone kUtc = QTimeZone::utc();

// Writes each badge as id:text, then "!" if it is strong, then its accessibility text in brackets.
// A strong failing check reads "checks:CI!(Vérifications en échec)". A badge with no text and one
// with an empty text come out the same.
QString describe(const QList<GitHubBadge>& badges)
{
    QStringList parts;
    for (const GitHubBadge& badge : badges)
        parts << badge.id + u':' + badge.text.value_or(QString()) + (badge.isStrong ? u"!"_qs : u""_qs)
                     + (badge.accessibility ? u"("_qs + *badge.accessibility + u")"_qs : QString());
    return parts.join(u' ');
}

// The default date is five minutes before kNow, which is where the "il y a 5 min" in the expected
// subtitles comes from. The id is the same for each row made here, so a test that puts several
// rows together must give them ids of its own.
Row activityRow(Row::Kind kind, QString repository = QStringLiteral("owner/tools"),
                std::optional<QString> title = std::nullopt, QDateTime date = kNow.addSecs(-300))
{
    Row row;
    row.id = QStringLiteral("row");
    row.kind = std::move(kind);
    row.repository = std::move(repository);
    row.title = std::move(title);
    row.url = QUrl(QStringLiteral("https://github.com/owner/tools"));
    row.date = std::move(date);
    return row;
}

// An item last updated an hour before kNow. The status is kept for pull requests only: for another
// kind it is dropped, even when the caller passes one.
GitHubItem item(QString id, GitHubItem::Kind kind = GitHubItem::Kind::pullRequest,
                std::optional<Status> status = Status{})
{
    GitHubItem value;
    value.id = id;
    value.title = QStringLiteral("Titre ") + id;
    value.repository = QStringLiteral("owner/tools");
    value.number = 42;
    value.url = QUrl(QStringLiteral("https://github.com/owner/tools/pull/42"));
    value.updated = kNow.addSecs(-3600);
    value.kind = kind;
    value.pull = kind == GitHubItem::Kind::pullRequest ? status : std::nullopt;
    value.author = QStringLiteral("mona");
    return value;
}

// The total is independent of the number of items made, as when a service reports more than it
// returns: list(12, 10) leaves two that are not listed. Ids start at "0" in each list, so two
// lists share ids, which the test of the pulls tab relies on.
GitHubList list(qint64 total, qsizetype kept, bool truncated = false)
{
    GitHubList value{total, {}, truncated};
    for (qsizetype i = 0; i < kept; ++i)
        value.items << item(QString::number(i));
    return value;
}

// Flattens a tab to one string per row so that a whole tab can be compared at once: "# " for a
// header with its count, "! " for a notice with its button in square brackets, "- " for a line.
// Subtitles, symbols and keys are left out, and tests that need them read the rows directly.
QStringList rowsOf(const GitHubTabView& view)
{
    QStringList rows;
    for (const GitHubRow& row : view.rows) {
        switch (row.kind) {
        case GitHubRow::Kind::header: rows << u"# "_qs + row.title + (row.count ? u" "_qs + *row.count : QString()); break;
        case GitHubRow::Kind::notice:
            rows << u"! "_qs + row.title + (row.actionTitle ? u" ["_qs + *row.actionTitle + u"]"_qs : QString());
            break;
        case GitHubRow::Kind::line: rows << u"- "_qs + row.title; break;
        }
    }
    return rows;
}

// No scopes and an empty set of scopes are different things here: the first means they are not
// known, the second that the token has none. The notes about reach depend on that difference.
GitHubAccess access(GitHubTokenKind kind, std::optional<QSet<QString>> scopes = std::nullopt)
{
    return GitHubAccess{kind, std::move(scopes)};
}

} // namespace

// The tests call the wording and tab functions directly, without loading a view. Those that need a
// store make one in a World and set its state through the setters; those that need the module or
// the set-up draft build a module on the same world's clock, client, keychain and defaults.
class TestGitHubWording : public QObject {
    Q_OBJECT
private slots:
    // Sets as default the locale that is also passed by argument, so that a text formatted with a
    // default QLocale comes out in French too.
    void initTestCase() { QLocale::setDefault(kFrench); }

    // The enums travel through the table as ints and are cast back in the test. The rows fix the
    // order and the limit: state first, then conflict, failing checks, review, and checks that are
    // not failing, with two badges at most.
    void pullBadges_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("review");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("merge");
        QTest::addColumn<QString>("badges");
        using S = Status::State;
        using R = Status::Review;
        using C = Status::Checks;
        using M = Status::Merge;
        QTest::newRow("approved, passing") << int(S::open) << int(R::approved) << int(C::passing) << int(M::clean)
                                           << "review:Approuvée checks:CI(Vérifications réussies)";
        // Four badges apply here: draft, conflict, failing checks and requested changes. The first
        // two fill the line, so the checks and the review are dropped.
        QTest::newRow("draft: problems before the review, two at most")
            << int(S::draft) << int(R::changesRequested) << int(C::failing) << int(M::conflicting)
            << "state:Brouillon merge:Conflit!";
        // A failing check goes ahead of the review, while a passing or pending one comes after it,
        // as the first and last rows show.
        QTest::newRow("failing before changes requested")
            << int(S::open) << int(R::changesRequested) << int(C::failing) << int(M::clean)
            << "checks:CI!(Vérifications en échec) review:À corriger!";
        // Merged stands alone even though the review, the checks and the merge state would each
        // have given a badge on an open pull request.
        QTest::newRow("merged ends the list") << int(S::merged) << int(R::changesRequested) << int(C::failing)
                                              << int(M::conflicting) << "state:Fusionnée";
        QTest::newRow("closed ends the list") << int(S::closed) << int(R::approved) << int(C::passing) << int(M::clean)
                                              << "state:Fermée";
        QTest::newRow("nothing to say") << int(S::open) << int(R::none) << int(C::none) << int(M::unknown) << "";
        QTest::newRow("in review, pending") << int(S::open) << int(R::required) << int(C::pending) << int(M::unknown)
                                            << "review:En revue checks:CI(Vérifications en cours)";
    }
    void pullBadges()
    {
        QFETCH(int, state);
        QFETCH(int, review);
        QFETCH(int, checks);
        QFETCH(int, merge);
        QFETCH(QString, badges);
        // Qualified because the test slot has the same name: inside the class the bare name would
        // find the member function and not the one under test.
        QCOMPARE(describe(zarn::pullBadges(Status{Status::State(state), Status::Review(review), Status::Checks(checks),
                                                  Status::Merge(merge)})),
                 badges);
    }

    void agesAndDayHeaders()
    {
        // The number and its unit are joined by a no-break space, so an ordinary space in the
        // expected text would not match.
        QCOMPARE(gitHubRelativeTime(kNow.addSecs(-300), kNow, kFrench), u"il y a 5\u00A0min"_qs);
        // A date ahead of the clock reads as now.
        QCOMPARE(gitHubRelativeTime(kNow.addSecs(20), kNow, kFrench), gitHubRelativeTime(kNow, kNow, kFrench));
        QCOMPARE(gitHubRelativeTime(kNow.addDays(-1), kNow, kFrench), u"hier"_qs);

        // Nine hours before 10:00 is 01:00 on the same date, so still today.
        QCOMPARE(gitHubDayLabel(kNow.addSecs(-9 * 3600), kNow, kUtc, kFrench), u"Aujourd'hui"_qs);
        // Eleven hours before is 23:00 on the 11th. The calendar date decides, not the time
        // elapsed: less than a day has passed and it is already yesterday.
        QCOMPARE(gitHubDayLabel(kNow.addSecs(-11 * 3600), kNow, kUtc, kFrench), u"Hier"_qs);
        // From two days back the header gives the weekday and the date; the 10th is two days
        // before the Saturday of kNow.
        QCOMPARE(gitHubDayLabel(kNow.addDays(-2), kNow, kUtc, kFrench), u"jeudi 10 décembre"_qs);
        // The day is the zone's: 23:30 UTC yesterday is already today in Paris.
        const QTimeZone paris("Europe/Paris");
        // Paris is an hour ahead of UTC in December, so 23:30 on the 11th is 00:30 on the 12th
        // there, the same date as kNow. In UTC this same moment would be labelled yesterday.
        QCOMPARE(gitHubDayLabel(QDateTime(QDate(2026, 12, 11), QTime(23, 30), kUtc), kNow, paris, kFrench),
                 u"Aujourd'hui"_qs);
    }

    // Each row gives one event with the three things written about it. The age closes every
    // subtitle and comes from the default date of activityRow.
    void activityRows_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        const QString age = u" · il y a 5\u00A0min"_qs;
        // The event's own title is used when there is one; the number then appears in the subtitle
        // alone. The next row has no title, and the number serves in both places.
        QTest::newRow("merged pull with its title")
            << activityRow(Row::PullRequest{Row::PullAction::merged, 42}, "owner/tools", QStringLiteral("Ajoute X"))
            << "arrow.triangle.merge" << "Ajoute X" << "PR fusionnée #42 · owner/tools" + age;
        QTest::newRow("pull without a title") << activityRow(Row::PullRequest{Row::PullAction::opened, 7})
                                              << "arrow.triangle.pull" << "Pull request #7"
                                              << "PR ouverte #7 · owner/tools" + age;
        QTest::newRow("push of one commit") << activityRow(Row::Push{QStringLiteral("main"), 1, 1, false})
                                            << "arrow.up.circle" << "Push sur main"
                                            << "1 commit sur main · owner/tools" + age;
        // In a push, the second number counts the pushes gathered in the row and the third the
        // commits. The "3 commits" here come from the third, and the last value adds "forcé".
        QTest::newRow("forced push of three") << activityRow(Row::Push{QStringLiteral("main"), 1, 3, true})
                                              << "arrow.up.circle" << "Push sur main"
                                              << "3 commits sur main · forcé · owner/tools" + age;
        // Zero commits stands for an unknown count: the branch is written alone and not as "0
        // commit".
        QTest::newRow("push without a count") << activityRow(Row::Push{QStringLiteral("dev"), 1, 0, false})
                                              << "arrow.up.circle" << "Push sur dev" << "dev · owner/tools" + age;
        QTest::newRow("comment on an issue") << activityRow(Row::Comment{9, false}) << "text.bubble" << "Ticket #9"
                                             << "Commentaire #9 · owner/tools" + age;
        QTest::newRow("release without a tag") << activityRow(Row::Release{}) << "tag" << "Nouvelle version"
                                               << "Version publiée · owner/tools" + age;
        // When the title already names the repository, the subtitle leaves it out, so only the
        // action and the age remain. The fork and the created repository below follow the same
        // rule.
        QTest::newRow("star: the title is the repository") << activityRow(Row::Star{}) << "star" << "tools"
                                                           << "Étoile ajoutée" + age;
        QTest::newRow("fork without its new name") << activityRow(Row::Fork{}) << "tuningfork" << "owner/tools"
                                                   << "Fork créé" + age;
        // The given title "tools" equals the short name of "owner/tools", which is enough for the
        // repository to be dropped from the subtitle although their full texts differ.
        QTest::newRow("own title equal to the short name")
            << activityRow(Row::Create{Row::RefKind::repository, std::nullopt}, "owner/tools", QStringLiteral("tools"))
            << "plus.square" << "tools" << "Dépôt créé" + age;
        // A deleted tag has a name of its own for the title, so here the repository stays in the
        // subtitle.
        QTest::newRow("tag deleted") << activityRow(Row::Delete{Row::RefKind::tag, QStringLiteral("v1")}) << "trash"
                                     << "v1" << "Étiquette supprimée · owner/tools" + age;
        // An event of a kind with no wording falls back to a general label; its raw name is not
        // shown to the user.
        QTest::newRow("other event") << activityRow(Row::Other{QStringLiteral("SponsorshipEvent")}) << "circle.dotted"
                                     << "tools" << "Activité" + age;
        QTest::newRow("closed issue") << activityRow(Row::Issue{Row::IssueAction::closed, 3}) << "checkmark.circle"
                                      << "Ticket #3" << "Ticket fermé #3 · owner/tools" + age;
    }
    // The three functions are run on the same row, so a table line checks that symbol, title and
    // subtitle agree on what the event is.
    void activityRows()
    {
        QFETCH(Row, row);
        QFETCH(QString, symbol);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QCOMPARE(activitySymbol(row), symbol);
        QCOMPARE(activityTitle(row), title);
        QCOMPARE(activitySubtitle(row, kNow, kFrench), subtitle);
    }

    void gatheredPushesCarryABadge()
    {
        // The badge depends on the number of gathered pushes, not on the commits: one push with
        // two commits has none, and five pushes with two commits read "×5".
        QCOMPARE(describe(activityBadges(activityRow(Row::Push{QStringLiteral("main"), 1, 2, false}))), QString());
        QCOMPARE(describe(activityBadges(activityRow(Row::Push{QStringLiteral("main"), 5, 2, false}))),
                 u"pushes:×5(Pushs réunis : 5)"_qs);
        QCOMPARE(describe(activityBadges(activityRow(Row::Star{}))), QString());
    }

    // The name is the last part between slashes that is not empty, which is why a trailing slash
    // changes nothing. With no such part, as in "//" or an empty text, the input comes back as it
    // was.
    void shortRepositoryNames_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("name");
        QTest::newRow("owner and name") << "owner/tools" << "tools";
        QTest::newRow("no slash") << "tools" << "tools";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("trailing slash") << "owner/tools/" << "tools";
        QTest::newRow("slashes only") << "//" << "//";
    }
    void shortRepositoryNames()
    {
        QFETCH(QString, full);
        QFETCH(QString, name);
        QCOMPARE(shortRepositoryName(full), name);
    }

    void lineSubtitles()
    {
        GitHubItem pull = item("1");
        // The second argument says whether the author is written; the next line passes false with
        // the same item and loses just "@mona".
        QCOMPARE(itemSubtitle(pull, true, kNow, kFrench), u"owner/tools #42 · @mona · il y a 1\u00A0h"_qs);
        QCOMPARE(itemSubtitle(pull, false, kNow, kFrench), u"owner/tools #42 · il y a 1\u00A0h"_qs);
        // Without a number or an author the pieces disappear together with their separators,
        // leaving no stray dot or "#".
        pull.number.reset();
        pull.author.reset();
        QCOMPARE(itemSubtitle(pull, true, kNow, kFrench), u"owner/tools · il y a 1\u00A0h"_qs);

        GitHubProject project;
        project.updated = kNow.addSecs(-3600);
        // A project with no owner and no count set gives only its age. An unset count is left out,
        // while a count of 0 is written, as the loop below shows.
        QCOMPARE(projectSubtitle(project, kNow, kFrench), u"modifié il y a 1\u00A0h"_qs);
        project.owner = QStringLiteral("octo");
        // The singular is for 1 alone. French plural rules group 0 with 1, so a text that leaves
        // the choice to them would give "0 élément" and fail here.
        for (const auto& [count, text] : {std::pair{0, u"0 éléments"_qs}, {1, u"1 élément"_qs}, {12, u"12 éléments"_qs}}) {
            project.itemCount = count;
            QCOMPARE(projectSubtitle(project, kNow, kFrench), u"octo · "_qs + text + u" · modifié il y a 1\u00A0h"_qs);
        }

        GitHubRepository repository;
        repository.fullName = QStringLiteral("octo/zarn");
        // The subtitle takes the part of the full name before the slash. The language and the last
        // push are absent at first and are added in that order once set.
        QCOMPARE(repositorySubtitle(repository, kNow, kFrench), u"octo"_qs);
        repository.language = QStringLiteral("C++");
        repository.pushed = kNow.addDays(-1);
        QCOMPARE(repositorySubtitle(repository, kNow, kFrench), u"octo · C++ · poussé hier"_qs);
    }

    // Two badges at most, in the order archived, open, stars. With all three to show, the stars
    // give way; a count of 0 makes no badge.
    void repositoryBadges_data()
    {
        QTest::addColumn<bool>("archived");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("stars");
        QTest::addColumn<QString>("badges");
        QTest::newRow("all three: the stars go") << true << 3 << 12
                                                 << "archived:Archivé open:3(Tickets et pull requests ouverts : 3)";
        QTest::newRow("stars alone") << false << 0 << 12 << "stars:12(Étoiles : 12)";
        QTest::newRow("nothing") << false << 0 << 0 << "";
    }
    void repositoryBadges()
    {
        QFETCH(bool, archived);
        QFETCH(int, open);
        QFETCH(int, stars);
        QFETCH(QString, badges);
        GitHubRepository repository;
        repository.isArchived = archived;
        repository.openIssuesAndPulls = open;
        repository.stars = stars;
        // Qualified for the same reason as in the pull request test: the slot's own name hides the
        // free function.
        QCOMPARE(describe(zarn::repositoryBadges(repository)), badges);
    }

    // Rows are grouped as they follow one another and are not sorted. The dates here are the 12th,
    // the 12th, the 11th and the 12th again, so there are three groups, and the 12th appears
    // twice.
    void activityGroupsFollowTheRows()
    {
        const QDateTime dayA(QDate(2026, 12, 12), QTime(9, 0), kUtc);
        const QDateTime dayB = dayA.addDays(-1);
        QList<Row> rows;
        for (const QDateTime& date : {dayA, dayA.addSecs(-60), dayB, dayA.addSecs(-120)}) {
            rows << activityRow(Row::Star{}, "owner/tools", std::nullopt, date);
            // Numbered from 1 after the append, so the last of the four has id "4", which is the
            // one expected alone in the third group.
            rows.last().id = QString::number(rows.size());
        }
        const QList<GitHubActivityDay> days = groupActivityByDay(rows, kUtc);
        QCOMPARE(days.size(), 3);
        QCOMPARE(days[0].day, dayA.date());
        QCOMPARE(days[0].rows.size(), 2);
        QCOMPARE(days[1].day, dayB.date());
        QCOMPARE(days[2].rows.first().id, u"4"_qs);
        QVERIFY(groupActivityByDay({}, kUtc).isEmpty());
    }

    void reachAndProjectTexts()
    {
        const QString fine = QStringLiteral("Jeton à accès précis : seuls les dépôts de son propriétaire sont lus — pas "
                                            "ceux d'un autre compte où vous collaborez.");
        const QString noRepo = QStringLiteral("Sans la portée « repo », seuls les dépôts publics sont lus.");
        QCOMPARE(reachNoteText(std::nullopt), std::nullopt);
        // A classic token whose scopes are not known gets no note; with a known but empty set, on
        // the next line, it is told that private repositories are not read.
        QCOMPARE(reachNoteText(access(GitHubTokenKind::classic)), std::nullopt);
        QCOMPARE(reachNoteText(access(GitHubTokenKind::classic, QSet<QString>{})), noRepo);
        QCOMPARE(reachNoteText(access(GitHubTokenKind::oauth, QSet<QString>{u"repo"_qs})), std::nullopt);
        // "repo" is matched exactly.
        QCOMPARE(reachNoteText(access(GitHubTokenKind::classic, QSet<QString>{u"public_repo"_qs})), noRepo);
        // For a fine-grained token the kind decides: holding "repo" among its scopes does not
        // remove the note.
        QCOMPARE(reachNoteText(access(GitHubTokenKind::fineGrained, QSet<QString>{u"repo"_qs})), fine);
        QCOMPARE(reachNoteText(access(GitHubTokenKind::app)), fine);
        // A token of unknown kind gets no note even with an empty set of scopes, unlike a classic
        // one.
        QCOMPARE(reachNoteText(access(GitHubTokenKind::unknown, QSet<QString>{})), std::nullopt);

        using Shortfall = GitHubAccess::Shortfall;
        // The scopes are listed in the order they were given, not sorted: "read:org" would come
        // before "repo" otherwise.
        QCOMPARE(shortfallText(Shortfall{Shortfall::Kind::scopes, {u"repo"_qs, u"read:org"_qs}}),
                 u"Portées manquantes : repo, read:org."_qs);
        QCOMPARE(shortfallText(Shortfall{Shortfall::Kind::scopes, {u"notifications"_qs}}),
                 u"Portées manquantes : notifications."_qs);
        QCOMPARE(shortfallText(Shortfall{Shortfall::Kind::singleOwner, {}}),
                 u"Jeton à accès précis : un seul propriétaire est lu."_qs);

        const QString personal = QStringLiteral("Les projets d'un compte personnel ne s'ouvrent qu'à un jeton classique.");
        QCOMPARE(hiddenProjectsText(0), personal);
        // A negative count is treated like 0: the general sentence is given without a number.
        QCOMPARE(hiddenProjectsText(-1), personal);
        QCOMPARE(hiddenProjectsText(3), u"Cachés à ce jeton : 3. "_qs + personal);
        QCOMPARE(projectsGapText(u"read:project"_qs), u"Il manque la portée « read:project » à ce jeton pour lire vos projets."_qs);
        QVERIFY(projectsGapText(std::nullopt).startsWith(u"Un jeton à accès précis"_qs));
    }

    // The notifications column carries three cases in one int: a number from 0 up is a list with
    // that total, -1 is not read yet and -2 is unavailable.
    void counters_data()
    {
        QTest::addColumn<bool>("hasPulls");
        QTest::addColumn<int>("notifications"); // -1 none, -2 unavailable
        QTest::addColumn<QString>("counters");
        // The pull requests decide whether there are counters at all: without them, 50 known
        // notifications are not shown on their own.
        QTest::newRow("before the first read") << false << 50 << "";
        // There are three counters at most in these rows. Readable notifications take the third
        // place; the assigned items stand in when they are not read yet or cannot be read.
        QTest::newRow("notifications cut at 50") << true << 50 << "reviews 7 À relire, mine 2 Vos PR, notifications 50+ Notifications";
        QTest::newRow("notifications not read yet") << true << -1 << "reviews 7 À relire, mine 2 Vos PR, assigned 4 Assignés";
        QTest::newRow("notifications unavailable") << true << -2 << "reviews 7 À relire, mine 2 Vos PR, assigned 4 Assignés";
    }
    void counters()
    {
        QFETCH(bool, hasPulls);
        QFETCH(int, notifications);
        QFETCH(QString, counters);
        GitHubPulls pulls;
        pulls.reviews.total = 7;
        pulls.mine.total = 2;
        pulls.assigned.total = 4;
        std::optional<GitHubNotifications> unread;
        // The list is always marked as cut, so a total of 50 reads "50+". The value -1 matches
        // neither branch and leaves the optional empty.
        if (notifications >= 0)
            unread = GitHubNotifications::available(GitHubList{notifications, {}, true});
        else if (notifications == -2)
            unread = GitHubNotifications::unavailable(GitHubAccessGap::fineGrainedToken());
        QStringList shown;
        for (const GitHubCounter& counter : counterModels(hasPulls ? std::optional(pulls) : std::nullopt, unread))
            shown << counter.id + u' ' + counter.valueText() + u' ' + counter.label;
        QCOMPARE(shown.join(u", "_qs), counters);
    }

    // Long titles with counts, long without, short with, short without; counts only where known.
    void tabBars()
    {
        World world;
        GitHubStore& store = world.make();
        // Writes each bar as titles joined by "|", each followed by its count if it has one. The
        // store is read anew at each call, so the same function serves before and after the data
        // is set.
        auto describeBars = [&] {
            QStringList bars;
            for (const QList<GitHubTabItem>& bar : zarn::tabBars(store)) {
                QStringList items;
                for (const GitHubTabItem& item : bar)
                    items << item.title + (item.count ? u" "_qs + *item.count : QString());
                bars << items.join(u'|');
            }
            return bars;
        };
        // With nothing read there are no counts, so the bars with counts and those without them
        // come out equal in pairs. There are still four, in the same order.
        QCOMPARE(describeBars(), (QStringList{"Pull requests|Activité|Projets|Notifications",
                                              "Pull requests|Activité|Projets|Notifications",
                                              "PR|Activité|Projets|Notif.", "PR|Activité|Projets|Notif."}));
        GitHubPulls pulls;
        pulls.reviews = list(3, 3);
        pulls.mine = list(2, 2);
        store.setPulls(pulls);
        store.setNotifications(GitHubNotifications::available(list(50, 50, true)));
        // The count on the pull requests adds the groups' totals, 3 to review and 2 of one's own,
        // which gives 5. The activity and projects tabs have no count.
        QCOMPARE(describeBars(), (QStringList{"Pull requests 5|Activité|Projets|Notifications 50+",
                                              "Pull requests|Activité|Projets|Notifications",
                                              "PR 5|Activité|Projets|Notif. 50+", "PR|Activité|Projets|Notif."}));
    }

    // Loading, problem or data, with the problem banner and the single-sign-on note only where
    // the tab asks for them; the projects tab weighs two sections.
    void framePrecedence_data()
    {
        // The expected text has four fields: the state, the problem's kind, the banner and the
        // single sign-on note, with "-" for what is absent. Section names in the data and problems
        // columns are joined by "+".
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("data");     // sections that hold data
        QTest::addColumn<QString>("problems"); // sections with a problem
        QTest::addColumn<bool>("partial");     // the tab's section is cut by single sign-on
        QTest::addColumn<QString>("expected"); // state, problem kind, banner, sso
        using Tab = GitHubStore::Tab;
        QTest::newRow("pulls loading") << int(Tab::pulls) << "" << "" << false << "loading - - -";
        QTest::newRow("pulls failed") << int(Tab::pulls) << "" << "pulls" << false << "problem rateLimited - -";
        // Data wins over a problem: the tab keeps its rows, and the problem goes to the banner
        // above them.
        QTest::newRow("pulls data with a problem") << int(Tab::pulls) << "pulls" << "pulls" << true
                                                   << "data rateLimited banner sso";
        QTest::newRow("another section's problem") << int(Tab::pulls) << "" << "activity" << false << "loading - - -";
        // Two sections fail here. The one for the repositories is reported although the projects
        // are named first, so the order in the tab decides and not the order of arrival.
        QTest::newRow("projects: repositories' problem first")
            << int(Tab::projects) << "" << "projects+repositories" << false << "problem badToken - -";
        QTest::newRow("projects: projects' problem alone") << int(Tab::projects) << "" << "projects" << false
                                                           << "problem rateLimited - -";
        // With data in the projects tab neither the problem nor the note reaches the frame,
        // although both are set in the store.
        QTest::newRow("projects with data: no banner, no note")
            << int(Tab::projects) << "projects" << "projects+repositories" << true << "data - - -";
        // "Unavailable" is an answer, not a failure: the tab is shown as holding data and explains
        // the gap in its own content.
        QTest::newRow("notifications unavailable count as data")
            << int(Tab::notifications) << "notifications" << "" << false << "data - - -";
    }
    void framePrecedence()
    {
        QFETCH(int, tab);
        QFETCH(QString, data);
        QFETCH(QString, problems);
        QFETCH(bool, partial);
        QFETCH(QString, expected);
        World world;
        GitHubStore& store = world.make();
        store.setLogin(u"octo"_qs);
        if (data.contains("pulls"))
            store.setPulls(GitHubPulls{});
        if (data.contains("projects"))
            store.setProjects(GitHubProjects::available({}, 0));
        if (data.contains("notifications"))
            store.setNotifications(GitHubNotifications::unavailable(GitHubAccessGap::fineGrainedToken()));
        QHash<GitHubSection, GitHubProblem> found;
        for (const QString& name : problems.split(u'+', Qt::SkipEmptyParts)) {
            // The optional is dereferenced without a check, so each name in the problems column
            // must be the exact raw value of a section.
            const GitHubSection section = *fromRawValue<GitHubSection>(name);
            // Repositories get a different kind of problem from the other sections, which is how
            // the expected text can tell whose problem was chosen.
            found[section] = section == GitHubSection::repositories ? GitHubProblem::badToken() : GitHubProblem::rateLimited();
        }
        store.setProblems(found);
        if (partial)
            store.setPartial({GitHubSection::pulls, GitHubSection::repositories});
        const GitHubTabView view = buildTab(store, GitHubStore::Tab(tab), kNow, kUtc, kFrench);
        // These names are indexed by the enums' numeric values, so their order must follow the
        // declarations. A value inserted in the middle of either enum would shift the names after
        // it and needs the same change here.
        const char* states[] = {"data", "problem", "loading"};
        const char* kinds[] = {"ssoRequired", "rateLimited", "badToken", "forbidden", "notFound", "offline", "unreachable"};
        const QString shown = QStringList{QString::fromLatin1(states[int(view.state)]),
                                          view.problem ? QString::fromLatin1(kinds[int(view.problem->kind)]) : u"-"_qs,
                                          view.showsBanner ? u"banner"_qs : u"-"_qs,
                                          view.showsSSONote ? u"sso"_qs : u"-"_qs}
                                  .join(u' ');
        QCOMPARE(shown, expected);
    }

    void problemButtons()
    {
        const GitHubLinks links = GitHubLinks::on(QUrl(u"https://github.com/"_qs));
        const QUrl sso(u"https://github.com/orgs/acme/sso"_qs);
        // A problem that carries its own authorization page opens that page. Without one, on the
        // next line, the button falls back to the general token settings.
        QCOMPARE(problemButton(GitHubProblem::ssoRequired(sso), links)->action, GitHubAction::open(sso));
        QCOMPARE(problemButton(GitHubProblem::ssoRequired(), links)->action, GitHubAction::open(links.tokenSettings));
        QCOMPARE(problemButton(GitHubProblem::forbidden(), links)->title, u"Changer de jeton"_qs);
        QCOMPARE(problemButton(GitHubProblem::badToken(), links)->action.kind, GitHubAction::Kind::changeToken);
        // These four are not cured by another token or an authorization, so the user is offered no
        // button.
        for (const GitHubProblem& quiet : {GitHubProblem::rateLimited(), GitHubProblem::notFound(),
                                           GitHubProblem::offline(), GitHubProblem::unreachable()})
            QVERIFY(!problemButton(quiet, links));
    }

    void pullsTab()
    {
        World world;
        GitHubStore& store = world.make();
        store.setLogin(u"octo"_qs);
        // The "repo" scope keeps the note about reach away. With it missing, a further notice
        // would shift the row numbers used below.
        store.setAccess(access(GitHubTokenKind::classic, QSet<QString>{u"repo"_qs}));
        GitHubPulls pulls;
        // The first group takes rows 0 to 11: a header, ten lines and a notice for the two not
        // listed. The second, with a total of 3, one line kept and the list cut, takes rows 12 to
        // 14.
        pulls.reviews = list(12, 10);
        pulls.mine = list(3, 1, true);
        Status closed;
        closed.state = Status::State::closed;
        pulls.mine.items[0].pull = closed;
        store.setPulls(pulls);
        const GitHubTabView view = buildTab(store, GitHubStore::Tab::pulls, kNow, kUtc, kFrench);
        const QStringList rows = rowsOf(view);
        QCOMPARE(rows.first(), u"# À relire 12"_qs);
        // Both lists start at id "0", so this title appears once in each group. That shared item
        // is what the check on keys at the end is about.
        QCOMPARE(rows.count(u"- Titre 0"_qs), 2);
        QCOMPARE(rows.at(11), u"! Autres sur GitHub : 2 [Tout voir]"_qs);
        QCOMPARE(rows.at(12), u"# Vos pull requests 3+"_qs);
        // The notice subtracts what is listed from the total, 3 - 1 = 2. The header above it
        // writes "3+" because the list was cut.
        QCOMPARE(rows.at(14), u"! Autres sur GitHub : 2 [Tout voir]"_qs);
        // 12 rows for the reviews and 3 for one's own pull requests make 15; the assigned items
        // are empty and add no header.
        QCOMPARE(rows.size(), 15); // no empty group, no reach note with "repo"
        QCOMPARE(view.rows.at(11).action, GitHubAction::open(store.links().reviewRequests));
        // Only the reviews show their authors; a closed pull is dim, with its symbol.
        QVERIFY(view.rows.at(1).subtitle.contains(u"@mona"_qs));
        QVERIFY(!view.rows.at(13).subtitle.contains(u"@mona"_qs));
        QVERIFY(view.rows.at(13).isDim);
        QCOMPARE(view.rows.at(13).symbol, u"xmark.circle"_qs);
        // The same item in two groups keeps two rows apart.
        QSet<QString> keys;
        // If keys came from the item's id alone, the two rows of item "0" would fall together and
        // the set would hold fewer entries than there are rows.
        for (const GitHubRow& row : view.rows)
            keys << row.key;
        QCOMPARE(keys.size(), view.rows.size());
    }

    // Expected is the title, the glyph and the buttons, divided by "|", with an empty part for
    // what is absent and "+" between buttons.
    void emptyTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shortfall");
        QTest::addColumn<QString>("expected"); // title | glyph | buttons
        using Tab = GitHubStore::Tab;
        using K = GitHubTokenKind;
        QTest::newRow("pulls, classic with repo") << int(Tab::pulls) << int(K::classic) << false
                                                  << "Rien en cours|checkmark.circle|";
        QTest::newRow("pulls, fine-grained") << int(Tab::pulls) << int(K::fineGrained) << false
                                             << "Rien de visible avec ce jeton|eye.slash|Jeton classique";
        // While a shortfall stands, the empty state gives up its glyph and its offer of a classic
        // token, and keeps its title. In the notifications tab the button that opens GitHub stays,
        // since it does not concern the token.
        QTest::newRow("pulls, fine-grained with a shortfall")
            << int(Tab::pulls) << int(K::fineGrained) << true << "Rien de visible avec ce jeton||";
        QTest::newRow("activity, classic with repo") << int(Tab::activity) << int(K::classic) << false
                                                     << "Aucune activité récente|clock|";
        QTest::newRow("notifications, fine-grained")
            << int(Tab::notifications) << int(K::fineGrained) << false
            << "GitHub garde les notifications pour les jetons classiques|bell.slash|Voir sur GitHub+Jeton classique";
        QTest::newRow("notifications, fine-grained with a shortfall")
            << int(Tab::notifications) << int(K::fineGrained) << true
            << "GitHub garde les notifications pour les jetons classiques||Voir sur GitHub";
        QTest::newRow("notifications, classic: none unread")
            << int(Tab::notifications) << int(K::classic) << false << "Aucune notification non lue|checkmark.circle|";
    }
    void emptyTabs()
    {
        QFETCH(int, tab);
        QFETCH(int, kind);
        QFETCH(bool, shortfall);
        QFETCH(QString, expected);
        World world;
        GitHubStore& store = world.make();
        store.setLogin(u"octo"_qs);
        // A fine-grained token always falls short; a classic one with every scope never does.
        const QSet<QString> all{u"repo"_qs, u"read:org"_qs, u"read:project"_qs, u"notifications"_qs};
        store.setAccess(access(GitHubTokenKind(kind), all));
        // The fine-grained token falls short even with these four scopes, so the rows without a
        // shortfall must accept it first. The classic token has none and skips the call.
        if (!shortfall && store.shortfall())
            store.acceptShortfall();
        // Checks the ground the row stands on before the tab is built: a wrong shortfall would
        // otherwise show up as a puzzling difference in the glyph or the buttons.
        QCOMPARE(store.shortfall().has_value(), shortfall);
        store.setPulls(GitHubPulls{});
        store.setActivity(GitHubActivity{});
        // The notifications follow the token's kind: a classic one gets an empty list, another
        // kind gets the gap, which is what gives the two different titles in the table.
        store.setNotifications(GitHubTokenKind(kind) == GitHubTokenKind::classic
                                   ? GitHubNotifications::available({})
                                   : GitHubNotifications::unavailable(GitHubAccessGap::fineGrainedToken()));
        const GitHubTabView view = buildTab(store, GitHubStore::Tab(tab), kNow, kUtc, kFrench);
        QVERIFY(view.empty);
        QStringList buttons;
        for (const GitHubButton& button : view.empty->actions)
            buttons << button.title;
        QCOMPARE(view.empty->title + u'|' + view.empty->glyph.value_or(QString()) + u'|' + buttons.join(u'+'), expected);
    }

    // Two pushes a minute apart today and one from yesterday make two day headers and three lines.
    // The pushes stay three separate lines here: the tab groups by day and does not merge them.
    void activityTab()
    {
        World world;
        GitHubStore& store = world.make();
        store.setLogin(u"octo"_qs);
        QList<Row> rows;
        for (const QDateTime& date : {kNow.addSecs(-60), kNow.addSecs(-120), kNow.addDays(-1)}) {
            rows << activityRow(Row::Push{QStringLiteral("main"), 1, 1, false}, "owner/tools", std::nullopt, date);
            rows.last().id = QString::number(rows.size());
        }
        store.setActivity(GitHubActivity{rows});
        const GitHubTabView view = buildTab(store, GitHubStore::Tab::activity, kNow, kUtc, kFrench);
        QCOMPARE(rowsOf(view), (QStringList{"# Aujourd'hui", "- Push sur main", "- Push sur main", "# Hier",
                                            "- Push sur main"}));
        // Row 4 is the line under the second header, so it carries the id of the third event. A
        // line needs this id to be matched with its event; a header has none, as the next check
        // shows.
        QCOMPARE(view.rows.at(4).activityRow, u"3"_qs);
        QVERIFY(view.rows.at(0).activityRow.isEmpty());
    }

    void projectsTab_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<bool>("withRepositories");
        QTest::addColumn<QStringList>("rows");
        const QString hidden3 = QStringLiteral(
            "! Cachés à ce jeton : 3. Les projets d'un compte personnel ne s'ouvrent qu'à un jeton classique.");
        const QString hidden0 =
            QStringLiteral("! Les projets d'un compte personnel ne s'ouvrent qu'à un jeton classique.");
        // A classic token is told about hidden projects only when there are some. The repositories
        // have not been read, so their header has no count and a reading notice stands in for the
        // lines, unlike the projects, which were read and count 0.
        QTest::newRow("none kept, 3 hidden, repositories not read")
            << int(GitHubTokenKind::classic) << 3 << false
            << QStringList{"# Projets 0", "! Aucun projet.", hidden3, "# Dépôts", "! Lecture…"};
        // The single sign-on note stands right under the header of the section it concerns and
        // carries its button. "40+" comes from the total and the cut mark given with the
        // repositories, not from the one line listed.
        QTest::newRow("classic, nothing hidden") << int(GitHubTokenKind::classic) << 0 << true
                                                 << QStringList{"# Projets 0", "! Aucun projet.", "# Dépôts 40+",
                                                                "! Des organisations masquent une partie des résultats "
                                                                "tant que ce jeton n'est pas autorisé pour leur SSO. "
                                                                "[Autoriser le jeton]",
                                                                "- zarn"};
        // A fine-grained token gets the notice even with 0 hidden, then without the number.
        QTest::newRow("fine-grained, nothing hidden")
            << int(GitHubTokenKind::fineGrained) << 0 << false
            << QStringList{"# Projets 0", "! Aucun projet.", hidden0, "# Dépôts", "! Lecture…"};
    }
    void projectsTab()
    {
        QFETCH(int, kind);
        QFETCH(int, hidden);
        QFETCH(bool, withRepositories);
        QFETCH(QStringList, rows);
        World world;
        GitHubStore& store = world.make();
        store.setLogin(u"octo"_qs);
        store.setAccess(access(GitHubTokenKind(kind)));
        store.setProjects(GitHubProjects::available({}, hidden));
        if (withRepositories) {
            GitHubRepository repository;
            repository.id = 1;
            repository.fullName = QStringLiteral("octo/zarn");
            // One repository is kept out of a total of 40, and the list is marked as cut. Marking
            // the section as partial on the next line is what brings the single sign-on note.
            store.setRepositories(GitHubRepositories{{repository}, 40, true});
            store.setPartial({GitHubSection::repositories});
        }
        QCOMPARE(rowsOf(buildTab(store, GitHubStore::Tab::projects, kNow, kUtc, kFrench)), rows);
    }

    void projectsGapOffersAClassicTokenOnlyWithoutAShortfall()
    {
        World world;
        GitHubStore& store = world.make();
        store.setLogin(u"octo"_qs);
        store.setAccess(access(GitHubTokenKind::fineGrained));
        store.setProjects(GitHubProjects::unavailable(GitHubAccessGap::fineGrainedToken()));
        // The first half rests on this: a fine-grained token starts with a shortfall that has not
        // been accepted.
        QVERIFY(store.shortfall());
        // Row 0 is the projects header and row 1 the notice about the gap. The row is copied
        // because the tab it comes from is a temporary.
        GitHubRow gap = buildTab(store, GitHubStore::Tab::projects, kNow, kUtc, kFrench).rows.at(1);
        QVERIFY(!gap.actionTitle);
        // Accepting the shortfall is what lets the tab make the offer: with the shortfall still
        // standing the same notice had no button.
        store.acceptShortfall();
        gap = buildTab(store, GitHubStore::Tab::projects, kNow, kUtc, kFrench).rows.at(1);
        QCOMPARE(gap.actionTitle, u"Jeton classique"_qs);
        QCOMPARE(gap.action.kind, GitHubAction::Kind::classicToken);
    }

    // "Coller": a text that is wholly a token goes in trimmed and is verified at once; anything
    // else is refused, and the refusal holds until the field's text changes.
    void pasting_data()
    {
        // An empty optional means a pasteboard that holds something other than text, which the
        // test sets up as an image. The draft column is the field's text after the paste.
        QTest::addColumn<std::optional<QString>>("clipboard");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("verified");
        const QString token = kNewToken;
        QTest::newRow("token among spaces and line feeds")
            << std::optional(u"  \n"_qs + token + u"\n "_qs) << token << false << QStringList{token};
        // The token is not searched for inside a longer text. The label makes the whole text
        // unfit, so the draft keeps "typed" and nothing is sent.
        QTest::newRow("a label before the token") << std::optional(u"token: "_qs + token) << u"typed"_qs << true
                                                  << QStringList{};
        QTest::newRow("nothing on the pasteboard") << std::optional<QString>() << u"typed"_qs << true << QStringList{};
    }
    void pasting()
    {
        QFETCH(std::optional<QString>, clipboard);
        QFETCH(QString, draft);
        QFETCH(bool, refused);
        QFETCH(QStringList, verified);
        World world;
        // Answers are held back so that an accepted paste is still being verified when the last
        // check looks at it.
        world.client->holdsIdentity = true;
        // The module must own its store, so one is built here from the world's parts. It shares
        // the world's clock and client, which is why settling the world moves it on and its
        // questions can be read from the client.
        GitHubModule module(std::make_unique<GitHubStore>(GitHubStore::Dependencies{
            .clock = world.clock, .client = world.client, .keychain = world.keychain(), .defaults = world.defaults.get()}));
        FakePasteboard pasteboard;
        if (clipboard)
            pasteboard.copy(*clipboard);
        else
            pasteboard.copyWithoutText({u"image/png"_qs});
        module.pasteboard = &pasteboard;
        GitHubTokenDraft setup;
        setup.setModule(&module);
        setup.setDraft(u"typed"_qs);
        setup.paste();
        world.settle();
        QCOMPARE(setup.draft(), draft);
        QCOMPARE(setup.isPasteRefused(), refused);
        // On a refusal the expected list is empty: a text that is not a token must never be sent
        // to the service.
        QCOMPARE(world.client->identityQuestions, verified);
        QCOMPARE(setup.statusIsStrong(), refused);
        if (refused) {
            QCOMPARE(setup.statusText(), u"Le presse-papiers ne contient pas de jeton GitHub."_qs);
            // One more character is enough to lift the refusal, and the status goes back to the
            // usual line about where the token is kept.
            setup.setDraft(u"typed!"_qs);
            QVERIFY(!setup.isPasteRefused());
            QCOMPARE(setup.statusText(),
                     u"Rangé dans le trousseau de cet ordinateur. Envoyé à GitHub, et à personne d'autre."_qs);
        } else {
            QVERIFY(setup.isVerifying());
        }
    }

    // A refused token stays in the field for correction; during a replacement the field empties.
    void verifyingKeepsOrEmptiesTheField_data()
    {
        // The first two rows differ in the answer alone, and the first and third in whether a
        // token was already in place: a refused token stays to be corrected at a first set-up and
        // is cleared during a replacement.
        QTest::addColumn<bool>("replacing");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("draft");
        QTest::newRow("refused") << false << false << kNewToken;
        QTest::newRow("accepted") << false << true << "";
        QTest::newRow("refused during a replacement") << true << false << "";
    }
    void verifyingKeepsOrEmptiesTheField()
    {
        QFETCH(bool, replacing);
        QFETCH(bool, accepted);
        QFETCH(QString, draft);
        World world;
        // A replacement presupposes an earlier sign-in, which is put in place before the store is
        // built, as elsewhere.
        if (replacing)
            world.signedInBefore();
        world.client->holdsIdentity = true;
        GitHubModule module(std::make_unique<GitHubStore>(GitHubStore::Dependencies{
            .clock = world.clock, .client = world.client, .keychain = world.keychain(), .defaults = world.defaults.get()}));
        if (replacing)
            module.store().setReplacingToken(true);
        GitHubTokenDraft setup;
        setup.setModule(&module);
        setup.setDraft(kNewToken);
        setup.verify();
        world.settle();
        // The answer is still held, so the state during the verification can be checked before it
        // is released.
        QVERIFY(setup.isVerifying());
        // The client knows this token only if an identity is entered for it. In the other rows
        // none is entered, and the answer released below turns into a refusal.
        if (accepted)
            world.client->identities[kNewToken] = GitHubIdentity{u"octo"_qs, access(GitHubTokenKind::classic, QSet<QString>{})};
        // The index is that of the held question; there has been just one, so it is 0.
        world.client->answerIdentity(0);
        world.settle();
        QTRY_VERIFY(!setup.isVerifying());
        QCOMPARE(setup.draft(), draft);
        // The status is strong for a failure and plain otherwise. Its text is compared with the
        // store's own message, so the draft has to pass on the failure that the store recorded.
        QCOMPARE(setup.statusIsStrong(), !accepted);
        if (!accepted)
            QCOMPARE(setup.statusText(), GitHubStore::setupFailureMessage(*module.store().setupFailure()));
    }

    void cancellingAReplacementClearsTheFailure()
    {
        World world;
        world.signedInBefore();
        GitHubModule module(std::make_unique<GitHubStore>(GitHubStore::Dependencies{
            .clock = world.clock, .client = world.client, .keychain = world.keychain(), .defaults = world.defaults.get()}));
        // The user is signed in, so it is the replacement that puts the set-up on show. Cancelling
        // must therefore both hide it and clear the failure, or the old message would be there at
        // the next replacement.
        module.store().setReplacingToken(true);
        module.store().setSetupFailure(GitHubStore::SetupFailure::keychain());
        QVERIFY(module.showsSetup());
        GitHubTokenDraft setup;
        setup.setModule(&module);
        setup.cancelReplacement();
        QVERIFY(!module.showsSetup());
        QVERIFY(!module.store().setupFailure());
    }

    // The field's focus reaches the panel on each change, and leaving with the focus ends the hold.
    void focusHoldsThePanel()
    {
        World world;
        GitHubModule module(std::make_unique<GitHubStore>(GitHubStore::Dependencies{
            .clock = world.clock, .client = world.client, .keychain = world.keychain(), .defaults = world.defaults.get()}));
        QList<bool> editing;
        module.panelEditing.handler = [&](bool on, PanelEditingHold hold) {
            // QCOMPARE returns from this lambda when it fails, not from the test. The test is
            // marked as failed all the same, and the call is then missing from the list.
            QCOMPARE(hold, PanelEditingHold::WhileFocused);
            editing << on;
        };
        {
            // The inner block destroys the draft while the module and the list are still alive, so
            // the release on leaving can be recorded.
            GitHubTokenDraft setup;
            setup.setModule(&module);
            // Without the focus to begin with, this changes nothing and must not be reported.
            setup.setFocused(false);
            setup.setFocused(true);
            setup.setFocused(false);
            setup.setFocused(true);
        }
        // The first true, the false and the second true come from the setter. The last false has
        // no call behind it: it is the draft's destruction while focused.
        QCOMPARE(editing, (QList<bool>{true, false, true, false}));
    }

    void forgettingLeavesNoFailure()
    {
        World world;
        world.signedInBefore();
        GitHubModule module(std::make_unique<GitHubStore>(GitHubStore::Dependencies{
            .clock = world.clock, .client = world.client, .keychain = world.keychain(), .defaults = world.defaults.get()}));
        module.store().setSetupFailure(GitHubStore::SetupFailure::lostToken());
        // A failure alone does not bring up the set-up while there is a login. The set-up seen
        // after the next call is thus due to the token being forgotten.
        QVERIFY(!module.showsSetup());
        module.forgetToken();
        QVERIFY(module.showsSetup());
        // The failure planted above must go as well, or the user would see an error after an
        // action of their own that succeeded.
        QVERIFY(!module.store().setupFailure());
    }
};

// No window is opened in these tests, so an application object without a GUI is enough. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGitHubWording)
#include "tst_githubwording.moc"
