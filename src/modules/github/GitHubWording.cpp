/*
 * Turns pull requests, activity rows, list items, projects, repositories and token access into
 * what a list shows: symbol names, translated titles and subtitles, badges and counters. The
 * functions keep no state, and the clock, zone and locale they need for dates come in as
 * arguments. For an activity row the subtitle is built from the summary and then looks at the
 * title, so that it doesn't repeat the repository's name. French source texts are marked for
 * extraction with `QT_TRANSLATE_NOOP` or its counting form and go through `gitHubText` or
 * `gitHubCountText` when used. Badges are added by importance, because the lists for pull requests
 * and repositories are cut to two.
 */
#include "modules/github/GitHubWording.h"

#include "platform/LocaleFormats.h"
#include "platform/RelativeTime.h"

#include <QCoreApplication>

namespace zarn {

namespace {


const QString kSeparator = QStringLiteral(" · ");

QString numbered(qint64 number) { return QStringLiteral("#") + QString::number(number); }

// Inherits from each lambda given and merges their call operators into one overload set, so
// `std::visit` picks the lambda by the type held. Without a generic lambda in the set, an
// alternative that has none of its own fails to compile.
template<class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets `Overloaded{...}` deduce its base types from the lambdas, whose types can't be written out.
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// `text` must already be translated, while `id` and `symbol` are fixed Latin-1 names.
// `accessibility` carries full wording where the visible text is only a mark, such as "CI" or
// "×3".
GitHubBadge badge(const char* id, const char* symbol, QString text, bool strong = false,
                  std::optional<QString> accessibility = std::nullopt)
{
    return {QString::fromLatin1(id), QString::fromLatin1(symbol), std::move(text), strong, std::move(accessibility)};
}

} // namespace

// The order of the steps is the order of priority, since only the first two badges survive. A
// draft with a conflict and failing checks shows "Brouillon" and "Conflit", and the "CI" badge is
// dropped.
QList<GitHubBadge> pullBadges(const GitHubPullStatus& status)
{
    using State = GitHubPullStatus::State;
    QList<GitHubBadge> badges;
    switch (status.state) {
    case State::open: break;
    case State::draft: badges << badge("state", "pencil", gitHubText(QT_TRANSLATE_NOOP("GitHub", "Brouillon"))); break;
    // Merged and closed return at once: conflicts, checks and reviews are not shown for a pull
    // request that is over.
    case State::merged: return {badge("state", "arrow.triangle.merge", gitHubText(QT_TRANSLATE_NOOP("GitHub", "Fusionnée")))};
    case State::closed: return {badge("state", "xmark.circle", gitHubText(QT_TRANSLATE_NOOP("GitHub", "Fermée")))};
    }
    // "CI" and its checks are the service's own word: never translated.
    const QString ci = QStringLiteral("CI");
    // What blocks the pull request, a conflict or failing checks, comes before the review so that
    // the cut at the end doesn't remove it in favour of the review.
    if (status.merge == GitHubPullStatus::Merge::conflicting)
        badges << badge("merge", "exclamationmark.triangle", gitHubText(QT_TRANSLATE_NOOP("GitHub", "Conflit")), true);
    if (status.checks == GitHubPullStatus::Checks::failing)
        badges << badge("checks", "xmark", ci, true, gitHubText(QT_TRANSLATE_NOOP("GitHub", "Vérifications en échec")));
    switch (status.review) {
    case GitHubPullStatus::Review::approved: badges << badge("review", "checkmark", gitHubText(QT_TRANSLATE_NOOP("GitHub", "Approuvée"))); break;
    case GitHubPullStatus::Review::changesRequested:
        badges << badge("review", "exclamationmark.bubble", gitHubText(QT_TRANSLATE_NOOP("GitHub", "À corriger")), true);
        break;
    case GitHubPullStatus::Review::required: badges << badge("review", "eye", gitHubText(QT_TRANSLATE_NOOP("GitHub", "En revue"))); break;
    case GitHubPullStatus::Review::none: break;
    }
    // Checks that pass or still run come last and show only if there is room. Failing checks were
    // added above, so there is at most one "checks" badge.
    if (status.checks == GitHubPullStatus::Checks::passing)
        badges << badge("checks", "checkmark", ci, false, gitHubText(QT_TRANSLATE_NOOP("GitHub", "Vérifications réussies")));
    else if (status.checks == GitHubPullStatus::Checks::pending)
        badges << badge("checks", "clock", ci, false, gitHubText(QT_TRANSLATE_NOOP("GitHub", "Vérifications en cours")));
    // `first` requires a count no larger than the list, hence the minimum: with one badge it asks
    // for 1, with four it asks for 2.
    return badges.first(std::min<qsizetype>(badges.size(), 2));
}

// Replaces a date later than `now` by `now` itself, however far ahead it is, so a service clock
// that runs fast doesn't give a wording in the future.
QString gitHubRelativeTime(const QDateTime& date, const QDateTime& now, const QLocale& locale)
{
    // A date a little ahead of the clock reads as now.
    const QDateTime earlier = std::min(date, now);
    return relativeTime(earlier, now, locale, RelativeUnits::Short, RelativePresentation::Named);
}

QString gitHubDayLabel(const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    // Both instants are moved to the same zone before their dates are compared. 23:30 UTC on 10
    // March is already 11 March in a zone one hour ahead.
    const QDate day = date.toTimeZone(zone).date();
    const QDate today = now.toTimeZone(zone).date();
    if (day == today)
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aujourd'hui"));
    // Steps back one calendar day, not 24 hours, so days made shorter or longer by a clock change
    // still compare correctly.
    if (day == today.addDays(-1))
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Hier"));
    // The zone is passed on so that the day written is the day compared above. A date after today
    // also ends here.
    return formatSkeleton(date, locale, "EEEEdMMMM", zone);
}

QString shortRepositoryName(const QString& fullName)
{
    // "octo/app" gives "app", and a trailing slash doesn't produce an empty name. A text with no
    // pieces, such as "" or "/", is returned unchanged, because `last` must not be called on an
    // empty list.
    const QStringList pieces = fullName.split(u'/', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? fullName : pieces.last();
}

// Each kind has its own lambda and there is no generic one, so a kind added to the row won't
// compile here until it is given a symbol.
QString activitySymbol(const GitHubActivityRow& row)
{
    using Row = GitHubActivityRow;
    return std::visit(
        Overloaded{
            [](const Row::Push&) { return QStringLiteral("arrow.up.circle"); },
            [](const Row::PullRequest& pull) {
                switch (pull.action) {
                case Row::PullAction::merged: return QStringLiteral("arrow.triangle.merge");
                case Row::PullAction::closed: return QStringLiteral("xmark.circle");
                // Every action other than merged or closed shares the plain pull request symbol.
                default: return QStringLiteral("arrow.triangle.pull");
                }
            },
            [](const Row::Review& review) {
                switch (review.state) {
                case Row::ReviewState::approved: return QStringLiteral("checkmark.circle");
                case Row::ReviewState::changesRequested: return QStringLiteral("exclamationmark.bubble");
                // Leaves the switch for the bubble below, the symbol that comments use as well.
                case Row::ReviewState::commented: break;
                }
                return QStringLiteral("text.bubble");
            },
            [](const Row::ReviewComment&) { return QStringLiteral("text.bubble"); },
            [](const Row::Comment&) { return QStringLiteral("text.bubble"); },
            [](const Row::CommitComment&) { return QStringLiteral("text.bubble"); },
            [](const Row::Issue& issue) {
                // Only a closed issue gets the check mark; the other actions keep the open circle.
                return issue.action == Row::IssueAction::closed ? QStringLiteral("checkmark.circle")
                                                                : QStringLiteral("smallcircle.filled.circle");
            },
            [](const Row::Release&) { return QStringLiteral("tag"); },
            [](const Row::Fork&) { return QStringLiteral("tuningfork"); },
            [](const Row::Create& create) {
                // Branches and tags share the branch symbol.
                return create.refKind == Row::RefKind::repository ? QStringLiteral("plus.square")
                                                                  : QStringLiteral("arrow.triangle.branch");
            },
            [](const Row::Delete&) { return QStringLiteral("trash"); },
            [](const Row::Other&) { return QStringLiteral("circle.dotted"); },
            [](const Row::Star&) { return QStringLiteral("star"); },
            [](const Row::MadePublic&) { return QStringLiteral("globe"); },
            [](const Row::Member&) { return QStringLiteral("person.badge.plus"); },
            [](const Row::Wiki&) { return QStringLiteral("book"); },
            [](const Row::Discussion&) { return QStringLiteral("bubble.left.and.bubble.right"); },
        },
        row.kind);
}

// Prefers the title the row carries and otherwise builds one from its kind. The result matters to
// `activitySubtitle`, which compares it with the repository's name to decide whether to show that
// name.
QString activityTitle(const GitHubActivityRow& row)
{
    using Row = GitHubActivityRow;
    if (row.title && !row.title->isEmpty())
        return *row.title;
    const QString shortName = shortRepositoryName(row.repository);
    // The pull request and issue patterns are translated once and shared by the lambdas below.
    // `arg` returns a new string, so the patterns themselves stay unchanged.
    const QString pull = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Pull request %1"));
    const QString issue = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Ticket %1"));
    return std::visit(
        Overloaded{
            [](const Row::Push& push) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Push sur %1")).arg(push.branch); },
            [&](const Row::PullRequest& value) { return pull.arg(numbered(value.number)); },
            [&](const Row::Review& value) { return pull.arg(numbered(value.number)); },
            [&](const Row::ReviewComment& value) { return pull.arg(numbered(value.number)); },
            [&](const Row::Issue& value) { return issue.arg(numbered(value.number)); },
            [&](const Row::Comment& value) { return (value.onPullRequest ? pull : issue).arg(numbered(value.number)); },
            [](const Row::Release& release) { return release.tag.isEmpty() ? gitHubText(QT_TRANSLATE_NOOP("GitHub", "Nouvelle version")) : release.tag; },
            [&](const Row::Fork& fork) { return fork.into.value_or(row.repository); },
            [&](const Row::Create& create) {
                // `&&` binds tighter than `?:`, so the name is read only for a branch or tag that
                // has one. A new repository, or a branch or tag without a name, falls back to the
                // short repository name.
                return create.refKind != Row::RefKind::repository && create.name ? *create.name : shortName;
            },
            [&](const Row::Delete& del) { return del.name.isEmpty() ? shortName : del.name; },
            [](const Row::CommitComment&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Commentaire sur un commit")); },
            [&](const auto&) { return shortName; },
        },
        row.kind);
}

// Says what happened, where `activityTitle` says to what. As with the symbols there is no generic
// lambda, so each kind must have its own wording.
QString activitySummary(const GitHubActivityRow& row)
{
    using Row = GitHubActivityRow;
    return std::visit(
        Overloaded{
            [](const Row::Push& push) {
                // The bare branch name stays when the number of commits is unknown or zero.
                QString text = push.branch;
                // One commit has a sentence of its own and larger counts go through the plural
                // form. Three commits forced onto main read "3 commits sur main · forcé" in the
                // source language.
                if (push.commits && *push.commits == 1)
                    text = gitHubText(QT_TRANSLATE_NOOP("GitHub", "1 commit sur %1")).arg(push.branch);
                else if (push.commits && *push.commits >= 2)
                    text = gitHubCountText(QT_TRANSLATE_N_NOOP("GitHub", "%n commits sur %1"), *push.commits).arg(push.branch);
                // Added whatever the number of commits, so a forced push with an unknown count
                // still reads "main · forcé".
                if (push.forced)
                    text += kSeparator + gitHubText(QT_TRANSLATE_NOOP("GitHub", "forcé"));
                return text;
            },
            [](const Row::PullRequest& pull) {
                // Indexed by the numeric value of the action with no range check. The texts must
                // stand in the order of the enumerators of `PullAction` and cover all of them;
                // otherwise a row gets the wrong wording or the read goes past the end.
                const char* texts[] = {QT_TRANSLATE_NOOP("GitHub", "PR ouverte %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "PR fusionnée %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "PR fermée %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "PR rouverte %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "PR mise à jour %1")};
                return gitHubText(texts[int(pull.action)]).arg(numbered(pull.number));
            },
            [](const Row::Review& review) {
                // The same rule ties these texts to the order of `ReviewState`.
                const char* texts[] = {QT_TRANSLATE_NOOP("GitHub", "Relecture approuvée %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "Modifications demandées %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "Relecture commentée %1")};
                return gitHubText(texts[int(review.state)]).arg(numbered(review.number));
            },
            [](const Row::ReviewComment& comment) {
                return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Commentaire de relecture %1")).arg(numbered(comment.number));
            },
            [](const Row::Issue& issue) {
                // The same rule ties these texts to the order of `IssueAction`.
                const char* texts[] = {QT_TRANSLATE_NOOP("GitHub", "Ticket ouvert %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "Ticket fermé %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "Ticket rouvert %1"),
                                       QT_TRANSLATE_NOOP("GitHub", "Ticket mis à jour %1")};
                return gitHubText(texts[int(issue.action)]).arg(numbered(issue.number));
            },
            [](const Row::Comment& comment) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Commentaire %1")).arg(numbered(comment.number)); },
            [](const Row::Release&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Version publiée")); },
            [](const Row::Fork&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Fork créé")); },
            [](const Row::Create& create) {
                switch (create.refKind) {
                case Row::RefKind::repository: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Dépôt créé"));
                case Row::RefKind::branch: return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Branche créée"));
                // Leaves the switch for the tag wording below, which also gives the lambda a
                // return on every path.
                case Row::RefKind::tag: break;
                }
                return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Étiquette créée"));
            },
            [](const Row::Delete& del) {
                // Anything that isn't a tag is worded as a deleted branch.
                return del.refKind == Row::RefKind::tag ? gitHubText(QT_TRANSLATE_NOOP("GitHub", "Étiquette supprimée")) : gitHubText(QT_TRANSLATE_NOOP("GitHub", "Branche supprimée"));
            },
            [](const Row::Other&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Activité")); },
            [](const Row::CommitComment&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Commentaire")); },
            [](const Row::Star&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Étoile ajoutée")); },
            [](const Row::MadePublic&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Rendu public")); },
            [](const Row::Member&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Collaborateur ajouté")); },
            [](const Row::Wiki&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Wiki modifié")); },
            [](const Row::Discussion&) { return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Discussion")); },
        },
        row.kind);
}

// Joins the summary, the repository if the title doesn't already name it, and the age of the row.
QString activitySubtitle(const GitHubActivityRow& row, const QDateTime& now, const QLocale& locale)
{
    QStringList parts{activitySummary(row)};
    const QString title = activityTitle(row);
    // For "octo/app", a star without a title of its own is titled "app", so the repository is left
    // out; a push titled "Push sur main" keeps it. The second comparison covers a fork with no
    // known target, whose title is the full name.
    if (title != shortRepositoryName(row.repository) && title != row.repository)
        parts << row.repository;
    parts << gitHubRelativeTime(row.date, now, locale);
    return parts.join(kSeparator);
}

QList<GitHubBadge> activityBadges(const GitHubActivityRow& row)
{
    // `push` gives null for a row of another kind, so only pushes can have a badge, and only when
    // the row stands for at least two of them. Three pushes give "×3", with a full wording for
    // accessibility.
    const GitHubActivityRow::Push* push = row.push();
    if (!push || push->pushes < 2)
        return {};
    // "×" is a sign, never translated.
    return {badge("pushes", "arrow.up", QStringLiteral("×") + QString::number(push->pushes), false,
                  gitHubCountText(QT_TRANSLATE_N_NOOP("GitHub", "Pushs réunis : %n"), push->pushes))};
}

QString itemSymbol(const GitHubItem& item)
{
    switch (item.kind) {
    case GitHubItem::Kind::pullRequest:
        // The pull request status is optional. Without one, or when it is open or draft, the item
        // keeps the plain pull request symbol.
        if (item.pull && item.pull->state == GitHubPullStatus::State::merged)
            return QStringLiteral("arrow.triangle.merge");
        if (item.pull && item.pull->state == GitHubPullStatus::State::closed)
            return QStringLiteral("xmark.circle");
        return QStringLiteral("arrow.triangle.pull");
    case GitHubItem::Kind::issue: return QStringLiteral("smallcircle.filled.circle");
    case GitHubItem::Kind::release: return QStringLiteral("tag");
    case GitHubItem::Kind::discussion: return QStringLiteral("bubble.left.and.bubble.right");
    // Leaves the switch for the bell, the symbol for whatever has no better one.
    case GitHubItem::Kind::other: break;
    }
    return QStringLiteral("bell");
}

QString itemSubtitle(const GitHubItem& item, bool showsAuthor, const QDateTime& now, const QLocale& locale)
{
    // The number belongs to the place and is joined by a blank, not the separator: "octo/app #12".
    // Without a number the repository stands alone.
    QString place = item.repository;
    if (item.number)
        place += QStringLiteral(" ") + numbered(*item.number);
    QStringList parts{place};
    // The author appears only if the caller asks for it and the item has one.
    if (showsAuthor && item.author)
        parts << QStringLiteral("@") + *item.author;
    parts << gitHubRelativeTime(item.updated, now, locale);
    return parts.join(kSeparator);
}

QString projectSubtitle(const GitHubProject& project, const QDateTime& now, const QLocale& locale)
{
    QStringList parts;
    // An empty owner is skipped so that the line doesn't start with a separator.
    if (!project.owner.isEmpty())
        parts << project.owner;
    // An unknown count is left out, but a count of zero is shown through the plural form. One has
    // its own text.
    if (project.itemCount)
        parts << (*project.itemCount == 1 ? gitHubText(QT_TRANSLATE_NOOP("GitHub", "1 élément")) : gitHubCountText(QT_TRANSLATE_N_NOOP("GitHub", "%n éléments"), *project.itemCount));
    // The age is placed into a translated pattern rather than appended, so a translation can put
    // it where its grammar needs it.
    parts << gitHubText(QT_TRANSLATE_NOOP("GitHub", "modifié %1")).arg(gitHubRelativeTime(project.updated, now, locale));
    return parts.join(kSeparator);
}

QString repositorySubtitle(const GitHubRepository& repository, const QDateTime& now, const QLocale& locale)
{
    QStringList parts{repository.owner()};
    if (repository.language)
        parts << *repository.language;
    // A repository without a push date shows just its owner and, if known, its language.
    if (repository.pushed)
        parts << gitHubText(QT_TRANSLATE_NOOP("GitHub", "poussé %1")).arg(gitHubRelativeTime(*repository.pushed, now, locale));
    return parts.join(kSeparator);
}

// Archived comes first, then open items, then stars, and two at most are kept. An archived
// repository with 4 open items and 12 stars shows "Archivé" and "4". Zero counts give no badge,
// and a lone number gets a full wording for accessibility.
QList<GitHubBadge> repositoryBadges(const GitHubRepository& repository)
{
    QList<GitHubBadge> badges;
    if (repository.isArchived)
        badges << badge("archived", "archivebox", gitHubText(QT_TRANSLATE_NOOP("GitHub", "Archivé")));
    if (repository.openIssuesAndPulls > 0)
        badges << badge("open", "smallcircle.filled.circle", QString::number(repository.openIssuesAndPulls), false,
                        gitHubCountText(QT_TRANSLATE_N_NOOP("GitHub", "Tickets et pull requests ouverts : %n"), repository.openIssuesAndPulls));
    if (repository.stars > 0)
        badges << badge("stars", "star", QString::number(repository.stars), false,
                        gitHubCountText(QT_TRANSLATE_N_NOOP("GitHub", "Étoiles : %n"), repository.stars));
    return badges.first(std::min<qsizetype>(badges.size(), 2));
}

// Compares each row only with the last group, so the rows must arrive sorted by date. Unsorted
// rows would open a second group for a day already seen. The order of the rows is kept, and no
// rows give no days. Use the same zone as for `gitHubDayLabel`, or a heading may name another day
// than its rows.
QList<GitHubActivityDay> groupActivityByDay(const QList<GitHubActivityRow>& rows, const QTimeZone& zone)
{
    QList<GitHubActivityDay> days;
    for (const GitHubActivityRow& row : rows) {
        const QDate day = row.date.toTimeZone(zone).date();
        // `isEmpty` must be tested first, because `last` needs at least one group.
        if (!days.isEmpty() && days.last().day == day)
            days.last().rows << row;
        else
            days << GitHubActivityDay{day, {row}};
    }
    return days;
}

// None means there is nothing to tell: access isn't known, the kind of token is unknown, or a
// classic or OAuth token shows no lack of scope.
std::optional<QString> reachNoteText(const std::optional<GitHubAccess>& access)
{
    if (!access)
        return std::nullopt;
    switch (access->kind) {
    case GitHubTokenKind::fineGrained:
    case GitHubTokenKind::app:
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Jeton à accès précis : seuls les dépôts de son propriétaire sont lus — pas ceux d'un autre compte "
                  "où vous collaborez."));
    case GitHubTokenKind::classic:
    case GitHubTokenKind::oauth:
        // The note needs a known list of scopes without "repo". An unknown list gives no note,
        // while a known but empty one does.
        if (access->scopes && !access->scopes->contains(QStringLiteral("repo")))
            return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Sans la portée « repo », seuls les dépôts publics sont lus."));
        return std::nullopt;
    case GitHubTokenKind::unknown: break;
    }
    return std::nullopt;
}

QString shortfallText(const GitHubAccess::Shortfall& shortfall)
{
    // Any other kind is worded as missing scopes, joined by commas as in "repo, read:project".
    if (shortfall.kind == GitHubAccess::Shortfall::Kind::singleOwner)
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Jeton à accès précis : un seul propriétaire est lu."));
    return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Portées manquantes : %1.")).arg(shortfall.scopes.join(QStringLiteral(", ")));
}

QString hiddenProjectsText(qint64 hidden)
{
    // Without a positive count, only the reason is given, not "0" hidden projects.
    if (hidden <= 0)
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Les projets d'un compte personnel ne s'ouvrent qu'à un jeton classique."));
    return gitHubCountText(QT_TRANSLATE_N_NOOP("GitHub", "Cachés à ce jeton : %n. Les projets d'un compte personnel ne s'ouvrent qu'à un jeton classique."),
                   hidden);
}

QString projectsGapText(const std::optional<QString>& scope)
{
    // A scope given means the token could read projects if it had that scope. None means that the
    // kind of token is the obstacle, so the text points to a classic token.
    if (scope)
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Il manque la portée « %1 » à ce jeton pour lire vos projets.")).arg(*scope);
    return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Un jeton à accès précis ne lit pas les projets d'un compte personnel. Un jeton classique avec "
              "« read:project » les lit."));
}

// With `isFloor` the total is only a lower bound: 50 is written "50+".
QString countText(qint64 total, bool isFloor)
{
    return QString::number(total) + (isFloor ? QStringLiteral("+") : QString());
}

// Without pull requests there are no counters, even if notifications were read. Otherwise there
// are three: reviews, own pull requests, and either notifications or assigned items.
QList<GitHubCounter> counterModels(const std::optional<GitHubPulls>& pulls,
                                   const std::optional<GitHubNotifications>& notifications)
{
    if (!pulls)
        return {};
    QList<GitHubCounter> counters{
        {QStringLiteral("reviews"), QStringLiteral("eye"), pulls->reviews.total, pulls->reviews.isTruncated,
         gitHubText(QT_TRANSLATE_NOOP("GitHub", "À relire"))},
        {QStringLiteral("mine"), QStringLiteral("arrow.triangle.pull"), pulls->mine.total, pulls->mine.isTruncated,
         gitHubText(QT_TRANSLATE_NOOP("GitHub", "Vos PR"))},
    };
    // `get_if` gives null when the value holds something other than a list, so that case and
    // absent notifications are handled alike. The pointer refers into the caller's argument and is
    // used only within this call.
    const GitHubList* unread = notifications ? std::get_if<GitHubList>(&notifications->value) : nullptr;
    // An empty notification list still counts as read and shows zero; assigned items take the
    // third place only when there is no list at all.
    if (unread)
        counters << GitHubCounter{QStringLiteral("notifications"), QStringLiteral("bell"), unread->total,
                                  unread->isTruncated, gitHubText(QT_TRANSLATE_NOOP("GitHub", "Notifications"))};
    else
        counters << GitHubCounter{QStringLiteral("assigned"), QStringLiteral("smallcircle.filled.circle"),
                                  pulls->assigned.total, pulls->assigned.isTruncated, gitHubText(QT_TRANSLATE_NOOP("GitHub", "Assignés"))};
    return counters;
}

} // namespace zarn
