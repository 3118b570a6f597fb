/*
 * Turns what a GitHubStore holds into plain data for drawing: buildTab makes the view of one tab,
 * and tabBars makes the labels of the tab strip. buildTab first finds out whether the tab has
 * data, is loading or has failed, and only with data calls the builder of that tab, which fills
 * either the rows or an empty state. The builders dereference the store's optionals without
 * testing the one they cannot do without, so they must not be called before that check. All rows
 * come from header, notice and line, whose key prefixes keep the three kinds apart. The store is
 * only read.
 */
#include "modules/github/GitHubSections.h"

#include <QCoreApplication>

namespace zarn {

namespace {

using Tab = GitHubStore::Tab;

const GitHubAction kClassicToken{GitHubAction::Kind::classicToken, {}};

GitHubRow header(const QString& title, std::optional<QString> count = std::nullopt, const QString& key = {})
{
    GitHubRow row;
    row.kind = GitHubRow::Kind::header;
    // The title is translated, so a key made from it changes with the language. Callers that pass
    // a key of their own avoid this.
    row.key = QStringLiteral("header:") + (key.isEmpty() ? title : key);
    row.title = title;
    row.count = std::move(count);
    return row;
}

GitHubRow notice(const QString& key, const QString& symbol, const QString& text,
                 std::optional<QString> actionTitle = std::nullopt, GitHubAction action = {})
{
    // Without a button the row goes out as plain text. buildProjects relies on that: it passes
    // kClassicToken in every case and leaves out only the title when the button should not appear.
    GitHubRow row;
    row.kind = GitHubRow::Kind::notice;
    row.key = QStringLiteral("notice:") + key;
    row.symbol = symbol;
    row.title = text;
    // A button needs both a title and something to do.
    if (actionTitle && action.kind != GitHubAction::Kind::none) {
        row.actionTitle = std::move(actionTitle);
        row.action = std::move(action);
    }
    return row;
}

GitHubRow line(const QString& key, const QString& symbol, const QString& title, const QString& subtitle,
               QList<GitHubBadge> badges, bool dim, const QUrl& url)
{
    GitHubRow row;
    row.kind = GitHubRow::Kind::line;
    // The key must be unique among the lines of a tab. Callers whose tab mixes several sources put
    // the group or the kind in front of the id.
    row.key = QStringLiteral("line:") + key;
    row.symbol = symbol;
    row.title = title;
    row.subtitle = subtitle;
    row.badges = std::move(badges);
    row.isDim = dim;
    row.action = GitHubAction::open(url);
    return row;
}

GitHubRow ssoNote(const GitHubLinks& links, const QString& key)
{
    // The button leads to the token settings, where GitHub lets a classic token be authorized for
    // an organization.
    return notice(key, QStringLiteral("building.2"),
                  gitHubText(QT_TRANSLATE_NOOP("GitHub", "Des organisations masquent une partie des résultats tant que ce jeton n'est pas autorisé pour "
                     "leur SSO.")),
                  gitHubText(QT_TRANSLATE_NOOP("GitHub", "Autoriser le jeton")), GitHubAction::open(links.tokenSettings));
}

void appendReachNote(QList<GitHubRow>& rows, const std::optional<GitHubAccess>& access)
{
    // No text means there is nothing to say about the token's reach, and no row is added. Callers
    // do this last, so the note stands below all groups.
    if (const std::optional<QString> text = reachNoteText(access)) {
        GitHubRow row = notice(QStringLiteral("reach"), QStringLiteral("info.circle"), *text);
        row.isSpaced = true;
        rows << row;
    }
}

std::optional<GitHubProblem> problemOf(const GitHubStore& store, GitHubSection section)
{
    const auto found = store.problems().constFind(section);
    // The problem is copied into the result, so callers may keep it without holding on to the
    // store's container.
    return found == store.problems().cend() ? std::nullopt : std::optional(*found);
}

GitHubRow problemNotice(const GitHubProblem& problem, const QString& key)
{
    return notice(key, GitHubStore::problemSymbol(problem), GitHubStore::problemMessage(problem));
}

GitHubEmptyContent narrowEmptyState(const GitHubStore& store)
{
    // With a shortfall only the title and the message remain; the glyph and the button for a
    // classic token are left out. buildPulls and buildActivity come here only after reachNoteText
    // has given a text, so the message is filled in both cases.
    const bool calm = !store.shortfall();
    GitHubEmptyContent empty{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Rien de visible avec ce jeton")), reachNoteText(store.access()).value_or(QString()),
                             std::nullopt, {}};
    if (calm) {
        empty.glyph = QStringLiteral("eye.slash");
        empty.actions << GitHubButton{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Jeton classique")), QStringLiteral("key"), kClassicToken};
    }
    return empty;
}

void buildPulls(GitHubTabView& view, const GitHubStore& store, const QDateTime& now, const QLocale& locale)
{
    const GitHubPulls& pulls = *store.pulls();
    // list refers to the store's own data, so a Group must not outlive this call. title is the
    // untranslated source text, marked for extraction here and translated when the header is made.
    // key goes into the row keys and must stay distinct for each group.
    struct Group {
        const GitHubList& list;
        const char* title;
        bool showsAuthor;
        QUrl link;
        const char* key;
    };
    const GitHubLinks& links = store.links();
    // The order of this array is the order on screen.
    const Group groups[] = {
        {pulls.reviews, QT_TRANSLATE_NOOP("GitHub", "À relire"), true, links.reviewRequests, "reviews"},
        {pulls.mine, QT_TRANSLATE_NOOP("GitHub", "Vos pull requests"), false, links.myPulls, "mine"},
        {pulls.assigned, QT_TRANSLATE_NOOP("GitHub", "Tickets assignés"), false, links.assignedIssues, "assigned"},
        {pulls.recent, QT_TRANSLATE_NOOP("GitHub", "Fusionnées ou fermées, 14 jours"), false, links.closedPulls,
         "recent"},
    };
    // Goes by the items at hand and not by total: a search that reports matches but gave no usable
    // node counts as empty too.
    if (std::all_of(std::begin(groups), std::end(groups), [](const Group& g) { return g.list.items.isEmpty(); })) {
        // With a token of limited reach, no results may mean that they are not visible, so the
        // text must not claim that there is nothing to do.
        if (reachNoteText(store.access()))
            view.empty = narrowEmptyState(store);
        else
            view.empty = GitHubEmptyContent{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Rien en cours")),
                                            gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aucune pull request ouverte, rien à relire, aucun ticket assigné.")),
                                            QStringLiteral("checkmark.circle"), {}};
        return;
    }
    for (const Group& group : groups) {
        if (group.list.items.isEmpty())
            continue;
        const QString key = QString::fromLatin1(group.key);
        view.rows << header(gitHubText(group.title), countText(group.list.total, group.list.isTruncated), key);
        for (const GitHubItem& item : group.list.items) {
            // Only a pull request closed without merging is dimmed; merged is a state of its own.
            // Issues carry no pull status and stay undimmed.
            const bool closed = item.pull && item.pull->state == GitHubPullStatus::State::closed;
            // An item can sit in two groups (to review and assigned): the group keeps keys apart.
            view.rows << line(key + u'/' + item.id, itemSymbol(item), item.title,
                              itemSubtitle(item, group.showsAuthor, now, locale),
                              item.pull ? pullBadges(*item.pull) : QList<GitHubBadge>{}, closed, item.url);
        }
        // With a total of 37 and 20 items the row speaks of 17 others, and its button opens the
        // link of this group. The row is missing when all matches are already listed.
        if (group.list.items.size() < group.list.total)
            view.rows << notice(key + QStringLiteral("/more"), QStringLiteral("ellipsis"),
                                gitHubCountText(QT_TRANSLATE_N_NOOP("GitHub", "Autres sur GitHub : %n"), group.list.total - group.list.items.size()),
                                gitHubText(QT_TRANSLATE_NOOP("GitHub", "Tout voir")), GitHubAction::open(group.link));
    }
    appendReachNote(view.rows, store.access());
}

void buildActivity(GitHubTabView& view, const GitHubStore& store, const QDateTime& now, const QTimeZone& zone,
                   const QLocale& locale)
{
    const GitHubActivity& activity = *store.activity();
    // As with the pull requests, a limited token gets the cautious empty state, because activity
    // may exist that it cannot see.
    if (activity.rows.isEmpty()) {
        if (reachNoteText(store.access()))
            view.empty = narrowEmptyState(store);
        else
            view.empty = GitHubEmptyContent{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aucune activité récente")), gitHubText(QT_TRANSLATE_NOOP("GitHub", "GitHub garde trente jours d'activité.")),
                                            QStringLiteral("clock"), {}};
        return;
    }
    // The zone decides where one day ends and the next begins, so the same rows can fall into
    // other groups elsewhere. The labels below use the same zone to agree with the grouping.
    const QList<GitHubActivityDay> days = groupActivityByDay(activity.rows, zone);
    // The header takes its date from the first row of the day, so a day without rows must not
    // occur in this list. A key is the ISO day and the place, such as the day followed by /0 for
    // the first group.
    for (qsizetype i = 0; i < days.size(); ++i) {
        const GitHubActivityDay& day = days[i];
        // A day can come back after another: its place keeps the two headers apart.
        view.rows << header(gitHubDayLabel(day.rows.first().date, now, zone, locale), std::nullopt,
                            day.day.toString(Qt::ISODate) + u'/' + QString::number(i));
        for (const GitHubActivityRow& row : day.rows) {
            GitHubRow drawn = line(row.id, activitySymbol(row), activityTitle(row), activitySubtitle(row, now, locale),
                                   activityBadges(row), false, row.url);
            // line does not set this field, because only activity rows need the way back to the
            // entry they were drawn from.
            drawn.activityRow = row.id;
            view.rows << drawn;
        }
    }
    appendReachNote(view.rows, store.access());
}

void buildProjects(GitHubTabView& view, const GitHubStore& store, const QDateTime& now, const QLocale& locale)
{
    // The tab opens as soon as one of its two sections has data, so projects and repositories each
    // handle waiting, failure and content on their own. One can still be loading while the other
    // is listed.
    const std::optional<GitHubProblem> projectsProblem = problemOf(store, GitHubSection::projects);
    const std::optional<GitHubProblem> repositoriesProblem = problemOf(store, GitHubSection::repositories);
    const QString projectsTitle = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Projets"));
    const QString reading = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Lecture…"));
    const QString readingSymbol = QStringLiteral("arrow.triangle.2.circlepath");

    if (!store.projects()) {
        view.rows << header(projectsTitle, std::nullopt, QStringLiteral("projects"));
        // With nothing to show, the problem takes the place of the reading notice; a group never
        // has both.
        view.rows << (projectsProblem ? problemNotice(*projectsProblem, QStringLiteral("projects/problem"))
                                      : notice(QStringLiteral("projects/reading"), readingSymbol, reading));
    } else if (const auto* available = std::get_if<GitHubProjects::Available>(&store.projects()->value)) {
        // The count covers the listed projects only. Hidden ones are mentioned in a notice below
        // the list.
        view.rows << header(projectsTitle, QString::number(available->projects.size()), QStringLiteral("projects"));
        // A problem can stand beside data. It then goes above the projects, and the projects stay.
        if (projectsProblem)
            view.rows << problemNotice(*projectsProblem, QStringLiteral("projects/problem"));
        if (available->projects.isEmpty())
            view.rows << notice(QStringLiteral("projects/none"), QStringLiteral("tablecells"), gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aucun projet.")));
        for (const GitHubProject& project : available->projects) {
            QList<GitHubBadge> badges;
            if (project.isClosed)
                badges << GitHubBadge{QStringLiteral("closed"), QStringLiteral("archivebox"), gitHubText(QT_TRANSLATE_NOOP("GitHub", "Fermé")), false, {}};
            view.rows << line(QStringLiteral("project/") + project.id, QStringLiteral("tablecells"), project.title,
                              projectSubtitle(project, now, locale), badges, project.isClosed, project.url);
        }
        // A fine-grained token gets the notice even when nothing was counted as hidden, so
        // hiddenProjectsText must have a wording for 0.
        const bool fineGrained = store.access() && store.access()->kind == GitHubTokenKind::fineGrained;
        if (available->hidden >= 1 || fineGrained)
            view.rows << notice(QStringLiteral("projects/hidden"), QStringLiteral("eye.slash"),
                                hiddenProjectsText(available->hidden));
    } else {
        // get_if has already ruled out Available, so only the gap is left. If the variant gained a
        // third alternative, std::get would throw here.
        const auto& gap = std::get<GitHubAccessGap>(store.projects()->value);
        view.rows << header(projectsTitle, std::nullopt, QStringLiteral("projects"));
        const std::optional<QString> scope =
            gap.kind == GitHubAccessGap::Kind::missingScope ? std::optional(gap.scope) : std::nullopt;
        // Only a missing scope has a name to show, so projectsGapText gets no scope for other
        // gaps. With a shortfall the title is empty and notice drops the action along with it.
        view.rows << notice(QStringLiteral("projects/gap"), QStringLiteral("key.slash"), projectsGapText(scope),
                            store.shortfall() ? std::nullopt : std::optional(gitHubText(QT_TRANSLATE_NOOP("GitHub", "Jeton classique"))), kClassicToken);
    }

    const QString repositoriesTitle = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Dépôts"));
    // Repositories are the last group, so returning from here skips nothing else.
    if (!store.repositories()) {
        view.rows << header(repositoriesTitle, std::nullopt, QStringLiteral("repositories"));
        view.rows << (repositoriesProblem ? problemNotice(*repositoriesProblem, QStringLiteral("repositories/problem"))
                                          : notice(QStringLiteral("repositories/reading"), readingSymbol, reading));
        return;
    }
    const GitHubRepositories& repositories = *store.repositories();
    // A floor of 80 goes to countText with the flag that elsewhere carries isTruncated, because it
    // is a lower bound and not an exact count. Without a floor the listed items are counted, so 12
    // repositories show as 12.
    const QString count = repositories.totalFloor ? countText(*repositories.totalFloor, true)
                                                  : QString::number(repositories.items.size());
    view.rows << header(repositoriesTitle, count, QStringLiteral("repositories"));
    if (repositoriesProblem)
        view.rows << problemNotice(*repositoriesProblem, QStringLiteral("repositories/problem"));
    // buildTab leaves its own SSO note off for this tab, so the note is placed here, with the
    // group it concerns.
    if (store.partial().contains(GitHubSection::repositories))
        view.rows << ssoNote(store.links(), QStringLiteral("repositories/sso"));
    if (repositories.items.isEmpty())
        view.rows << notice(QStringLiteral("repositories/none"), QStringLiteral("book.closed"), gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aucun dépôt.")));
    // The key uses the numeric id and not the name, so a renamed repository keeps its key.
    // Archived repositories are dimmed, as closed projects are above.
    for (const GitHubRepository& repository : repositories.items)
        view.rows << line(QStringLiteral("repository/") + QString::number(repository.id),
                          repository.isPrivate ? QStringLiteral("lock") : QStringLiteral("book.closed"),
                          repository.name(), repositorySubtitle(repository, now, locale), repositoryBadges(repository),
                          repository.isArchived, repository.url);
}

void buildNotifications(GitHubTabView& view, const GitHubStore& store, const QDateTime& now, const QLocale& locale)
{
    const GitHubNotifications& notifications = *store.notifications();
    // The value holds either a gap or a list. A gap fills the empty state and ends the function,
    // so std::get below meets only the list.
    if (const auto* gap = std::get_if<GitHubAccessGap>(&notifications.value)) {
        const bool calm = !store.shortfall();
        GitHubEmptyContent empty;
        // Each kind of gap other than missingScope takes the second text, the one about
        // fine-grained tokens.
        if (gap->kind == GitHubAccessGap::Kind::missingScope) {
            empty.title = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Il manque une portée à ce jeton"));
            empty.message = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Les notifications demandent la portée « notifications » ou « repo »."));
        } else {
            empty.title = gitHubText(QT_TRANSLATE_NOOP("GitHub", "GitHub garde les notifications pour les jetons classiques"));
            empty.message = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Un jeton à accès précis n'y a pas droit. Un jeton classique avec la portée "
                               "« notifications » (ou « repo ») les ouvre."));
        }
        if (calm)
            empty.glyph = QStringLiteral("bell.slash");
        // This button is offered with or without a shortfall, since the page on GitHub does not
        // depend on the token. The one for a classic token follows only when there is no
        // shortfall.
        empty.actions << GitHubButton{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Voir sur GitHub")), QStringLiteral("arrow.up.right"),
                                      GitHubAction::open(store.links().notifications)};
        if (calm)
            empty.actions << GitHubButton{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Jeton classique")), QStringLiteral("key"), kClassicToken};
        view.empty = empty;
        return;
    }
    const GitHubList& list = std::get<GitHubList>(notifications.value);
    // Reached only when access is given, so an empty list really means that nothing is unread.
    if (list.items.isEmpty()) {
        view.empty = GitHubEmptyContent{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Aucune notification non lue")), gitHubText(QT_TRANSLATE_NOOP("GitHub", "Tout est lu. Profitez-en.")),
                                        QStringLiteral("checkmark.circle"), {}};
        return;
    }
    view.rows << header(gitHubText(QT_TRANSLATE_NOOP("GitHub", "Non lues")), countText(list.total, list.isTruncated), QStringLiteral("unread"));
    // The ids go in without a group prefix, because this tab has a single group. The author is
    // left out: decodeNotifications does not fill it.
    for (const GitHubItem& item : list.items)
        view.rows << line(item.id, itemSymbol(item), item.title, itemSubtitle(item, false, now, locale), {}, false,
                          item.url);
}

} // namespace

std::optional<GitHubButton> problemButton(const GitHubProblem& problem, const GitHubLinks& links)
{
    using Kind = GitHubProblem::Kind;
    switch (problem.kind) {
    case Kind::ssoRequired:
        // The problem's own address is preferred when it brings one; the general token settings
        // are the fallback.
        return GitHubButton{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Autoriser le jeton")), QStringLiteral("arrow.up.right"),
                            GitHubAction::open(problem.url.value_or(links.tokenSettings))};
    // Another token is the remedy in both cases, so they share one button. Its address stays
    // empty, as the kind alone tells what to do.
    case Kind::badToken:
    case Kind::forbidden:
        return GitHubButton{gitHubText(QT_TRANSLATE_NOOP("GitHub", "Changer de jeton")), QStringLiteral("key"), {GitHubAction::Kind::changeToken, {}}};
    // The other kinds have no remedy that a button could start, so the function ends with nullopt.
    default: break;
    }
    return std::nullopt;
}

GitHubTabView buildTab(const GitHubStore& store, Tab tab, const QDateTime& now, const QTimeZone& zone,
                       const QLocale& locale)
{
    GitHubTabView view;
    // Starts as the section of the first tab, which is why the pulls case does not set it. The
    // other cases must, because the test for the SSO note further down uses it.
    GitHubSection section = GitHubSection::pulls;
    bool hasData = false;
    bool showsBanner = true;
    std::optional<GitHubProblem> problem;
    switch (tab) {
    case Tab::pulls:
        hasData = store.pulls().has_value();
        problem = problemOf(store, section);
        break;
    case Tab::activity:
        section = GitHubSection::activity;
        hasData = store.activity().has_value();
        problem = problemOf(store, section);
        break;
    case Tab::projects:
        // Each group shows its own problems once either section has data; until then the
        // repositories' problem outranks the projects'.
        section = GitHubSection::repositories;
        hasData = store.projects() || store.repositories();
        // This switches off both the banner and the SSO note of the whole tab; buildProjects puts
        // such notices into its rows.
        showsBanner = false;
        if (!hasData) {
            problem = problemOf(store, GitHubSection::repositories);
            if (!problem)
                problem = problemOf(store, GitHubSection::projects);
        }
        break;
    case Tab::notifications:
        section = GitHubSection::notifications;
        hasData = store.notifications().has_value();
        problem = problemOf(store, section);
        break;
    }
    // Set before the test for data, so that the early return below hands the problem to the view
    // as well.
    view.problem = problem;
    if (!hasData) {
        // No data with a problem is a failure, no data without one means the answer is still
        // awaited. Once there is data, a problem no longer changes the state and can only raise
        // the banner.
        view.state = problem ? GitHubTabView::State::problem : GitHubTabView::State::loading;
        return view;
    }
    view.state = GitHubTabView::State::data;
    view.showsBanner = showsBanner && problem.has_value();
    view.showsSSONote = showsBanner && store.partial().contains(section);
    if (!showsBanner)
        view.problem.reset();
    // The second switch is reached only with hasData set, which is what the builders need before
    // they dereference the store. A new tab needs a case in both switches.
    switch (tab) {
    case Tab::pulls: buildPulls(view, store, now, locale); break;
    case Tab::activity: buildActivity(view, store, now, zone, locale); break;
    case Tab::projects: buildProjects(view, store, now, locale); break;
    case Tab::notifications: buildNotifications(view, store, now, locale); break;
    }
    return view;
}

QList<QList<GitHubTabItem>> tabBars(const GitHubStore& store)
{
    // Holds source texts and not translated ones; gitHubText is applied on each call, so the
    // labels follow the current language.
    struct Titles {
        Tab tab;
        const char* longTitle;
        const char* shortTitle;
    };
    // Each bar lists the tabs in this order. A tab whose long title is already short repeats it.
    static constexpr Titles titles[] = {
        {Tab::pulls, QT_TRANSLATE_NOOP("GitHub", "Pull requests"), QT_TRANSLATE_NOOP("GitHub", "PR")},
        {Tab::activity, QT_TRANSLATE_NOOP("GitHub", "Activité"), QT_TRANSLATE_NOOP("GitHub", "Activité")},
        {Tab::projects, QT_TRANSLATE_NOOP("GitHub", "Projets"), QT_TRANSLATE_NOOP("GitHub", "Projets")},
        {Tab::notifications, QT_TRANSLATE_NOOP("GitHub", "Notifications"), QT_TRANSLATE_NOOP("GitHub", "Notif.")},
    };
    QList<QList<GitHubTabItem>> bars;
    // Gives four bars: long titles with counts, long without, short with counts, short without. A
    // caller that takes the first one that fits thus gives up the counts before the long titles,
    // so the order of both loops matters.
    for (const bool isShort : {false, true}) {
        for (const bool withCounts : {true, false}) {
            QList<GitHubTabItem> bar;
            for (const Titles& t : titles)
                bar << GitHubTabItem{t.tab, gitHubText(isShort ? t.shortTitle : t.longTitle),
                                     withCounts ? store.tabCountText(t.tab) : std::nullopt};
            bars << bar;
        }
    }
    return bars;
}

} // namespace zarn
