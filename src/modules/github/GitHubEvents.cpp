// The activity read: the user's events, their wire format and mapping, and the fold into rows.
#include "modules/github/GitHubClient.h"

#include "modules/github/GitHubWire.h"

#include <QJsonArray>

namespace zarn {

using namespace githubwire;
using Row = GitHubActivityRow;

namespace {

// True for an empty text as well. A push with an empty head is therefore dropped in makeEvent just
// like one with a zero head.
bool isAllZeros(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0'; });
}

// An absent or unknown type falls back to branch, so a Create or Delete event is not lost for lack
// of it.
Row::RefKind refKind(const std::optional<QString>& type)
{
    if (type == u"tag")
        return Row::RefKind::tag;
    if (type == u"repository")
        return Row::RefKind::repository;
    return Row::RefKind::branch;
}

// The payload's nested objects; every key optional, every present value of its type.
struct Payload {
    // The raw object stays at hand for the plain texts and numbers, which makeEvent reads by name.
    // The nested objects are unpacked once, here.
    QJsonObject object;
    std::optional<QJsonObject> pullRequest, review, issue, comment, release, forkee, discussion;
};

// Gives none when the payload is absent or null. A wrong type inside it throws instead, and since
// makeEvent does not catch that, decodeEvents gives up the whole answer.
std::optional<Payload> readPayload(const QJsonObject& raw)
{
    const std::optional<QJsonObject> object = optObject(raw, key("payload"));
    if (!object)
        return std::nullopt;
    // The members are filled by position, so the count of empty braces has to follow the members
    // of Payload.
    Payload payload{*object, {}, {}, {}, {}, {}, {}, {}};
    // Every listed key is checked for its type, whatever the event's kind reads of it.
    optText(*object, key("action"));
    optText(*object, key("ref"));
    optText(*object, key("ref_type"));
    optText(*object, key("head"));
    optText(*object, key("before"));
    optInteger(*object, key("number"));
    optInteger(*object, key("size"));
    // A null entry in the list is passed over, while an entry that is neither an object nor null
    // counts as a wrong type.
    if (const std::optional<QJsonArray> commits = optArray(*object, key("commits")))
        for (const QJsonValue& commit : *commits)
            if (const std::optional<QJsonObject> entry = optObject(commit))
                optText(*entry, key("message"));
    payload.pullRequest = optObject(*object, key("pull_request"));
    if (payload.pullRequest) {
        optInteger(*payload.pullRequest, key("number"));
        optText(*payload.pullRequest, key("title"));
        optURL(*payload.pullRequest, key("html_url"));
        optBool(*payload.pullRequest, key("merged"));
    }
    payload.review = optObject(*object, key("review"));
    if (payload.review) {
        optText(*payload.review, key("state"));
        optURL(*payload.review, key("html_url"));
    }
    payload.issue = optObject(*object, key("issue"));
    if (payload.issue) {
        optInteger(*payload.issue, key("number"));
        optText(*payload.issue, key("title"));
        optURL(*payload.issue, key("html_url"));
    }
    payload.comment = optObject(*object, key("comment"));
    if (payload.comment)
        optURL(*payload.comment, key("html_url"));
    payload.release = optObject(*object, key("release"));
    if (payload.release) {
        optText(*payload.release, key("tag_name"));
        optText(*payload.release, key("name"));
        optURL(*payload.release, key("html_url"));
    }
    payload.forkee = optObject(*object, key("forkee"));
    if (payload.forkee) {
        optText(*payload.forkee, key("full_name"));
        optURL(*payload.forkee, key("html_url"));
    }
    payload.discussion = optObject(*object, key("discussion"));
    if (payload.discussion) {
        optText(*payload.discussion, key("title"));
        optURL(*payload.discussion, key("html_url"));
    }
    return payload;
}

// Reads one value from an object that may be missing, so that a missing object and a missing key
// look the same to the caller. The callers name T themselves, which fixes the signature of the
// reader passed in.
template<typename T>
std::optional<T> inside(const std::optional<QJsonObject>& object, const char* name,
                        std::optional<T> (*read)(const QJsonObject&, QLatin1StringView))
{
    return object ? read(*object, key(name)) : std::nullopt;
}

std::optional<QString> textIn(const std::optional<QJsonObject>& object, const char* name)
{
    return inside<QString>(object, name, optText);
}
std::optional<qint64> integerIn(const std::optional<QJsonObject>& object, const char* name)
{
    return inside<qint64>(object, name, optInteger);
}
std::optional<QUrl> urlIn(const std::optional<QJsonObject>& object, const char* name)
{
    return inside<QUrl>(object, name, optURL);
}

// Characters a URL path may hold as they are: the unreserved ones, the sub-delimiters, ":", "@"
// and "/".
QString percentEncodedPath(const QString& text)
{
    // The text is encoded as UTF-8, leaving slashes alone so that a branch name keeps its levels:
    // "fix/a b#1" becomes "fix/a%20b%231". An unencoded "#" would start the fragment and cut the
    // name short.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!$&'()*+,;=:@/"));
}

} // namespace

bool GitHubClient::isValidLogin(const QString& login)
{
    // The same rule as for the owner and name of a repository. fetchActivity relies on it before
    // it puts the login into a request URL.
    return isNameText(login);
}

QUrl GitHubClient::repositoryPageURL(const QString& repository) const
{
    // The repository is appended to the web root without a separator, so the root has to end in a
    // slash. If the joined text is no URL, the site's root without its path is the last resort, so
    // callers get a link in either case.
    if (const std::optional<QUrl> url = parseURL(m_endpoints.web.toString() + repository))
        return *url;
    QUrl root = m_endpoints.web;
    root.setPath(QString());
    return root;
}

QUrl GitHubClient::pullPageURL(const QString& repository, qint64 number) const
{
    if (const std::optional<QUrl> url =
            parseURL(m_endpoints.web.toString() + repository + QStringLiteral("/pull/") + QString::number(number)))
        return *url;
    return repositoryPageURL(repository);
}

QUrl GitHubClient::pushPageURL(const QString& repository, const std::optional<QString>& before,
                               const std::optional<QString>& head) const
{
    // Without a full head hash neither a commit nor a comparison can be addressed, so the link
    // falls back to the repository.
    if (!head || !isCommitHash(*head))
        return repositoryPageURL(repository);
    QString page;
    // With both ends known, the page shows the whole push, with hashes cut to 12 digits, as in
    // "/compare/0123456789ab...ba9876543210". A new branch has a zero start and links to the head
    // commit with its full hash.
    if (before && isCommitHash(*before) && !isAllZeros(*before))
        page = m_endpoints.web.toString() + repository + QStringLiteral("/compare/") + before->left(12)
             + QStringLiteral("...") + head->left(12);
    else
        page = m_endpoints.web.toString() + repository + QStringLiteral("/commit/") + *head;
    if (const std::optional<QUrl> url = parseURL(page))
        return *url;
    return repositoryPageURL(repository);
}

// "refs/heads/fix/a" becomes "fix/a" and "refs/tags/v1" becomes "v1"; other texts, such as a bare
// "main", come back unchanged.
QString GitHubClient::shortRef(const QString& ref)
{
    for (const QLatin1StringView prefix : {QLatin1StringView("refs/heads/"), QLatin1StringView("refs/tags/")})
        if (ref.startsWith(prefix))
            return ref.sliced(prefix.size());
    return ref;
}

std::optional<QString> GitHubClient::commitHeadline(const QString& message)
{
    // The first non-empty line; a line of blanks there means no headline, whatever follows.
    const qsizetype start = [&] {
        // Leading line breaks are skipped, but blanks are not. "\n\n  Fix crash\t\nbody" gives
        // "Fix crash", while "\n  \nFix" gives none, since its first line with characters holds
        // just blanks.
        qsizetype i = 0;
        while (i < message.size() && message[i] == u'\n')
            ++i;
        return i;
    }();
    if (start == message.size())
        return std::nullopt;
    const qsizetype end = message.indexOf(u'\n', start);
    // A view into the message, trimmed without copying. The text is copied once on return, so the
    // result does not depend on the message's lifetime.
    QStringView line = QStringView(message).sliced(start, (end < 0 ? message.size() : end) - start);
    while (!line.isEmpty() && (line.front() == u' ' || line.front() == u'\t'))
        line = line.sliced(1);
    while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\t'))
        line.chop(1);
    if (line.isEmpty())
        return std::nullopt;
    return line.toString();
}

// Two kinds of failure leave this method. A return of none drops this one event, when its kind
// lacks something it needs. A thrown wire error is not caught here and makes decodeEvents give up
// the whole answer.
std::optional<GitHubEvent> GitHubClient::makeEvent(const QJsonObject& raw) const
{
    GitHubEvent event;
    event.id = text(raw, key("id"));
    event.type = optText(raw, key("type")).value_or(QString());
    event.date = date(raw, key("created_at"));
    event.repository = text(object(raw, key("repo")), key("name"));
    const std::optional<Payload> payload = readPayload(raw);
    const QString& repository = event.repository;
    // The repository's page stands in for any link the event lacks; it is made only then (at the end).
    const std::optional<QJsonObject> none;
    const std::optional<QJsonObject>& pullRequest = payload ? payload->pullRequest : none;
    const std::optional<QJsonObject>& issue = payload ? payload->issue : none;
    auto payloadText = [&](const char* name) { return payload ? optText(payload->object, key(name)) : std::nullopt; };
    auto payloadInteger = [&](const char* name) { return payload ? optInteger(payload->object, key(name)) : std::nullopt; };
    const QString& type = event.type;

    if (type == u"PushEvent") {
        const std::optional<QString> ref = payloadText("ref");
        const std::optional<QString> head = payloadText("head");
        // Git reports a zero head when a push deletes the ref, so there is no commit to show and
        // the event is dropped.
        if (!payload || !ref || !head || isAllZeros(*head))
            return std::nullopt;
        const std::optional<QJsonArray> commits = optArray(payload->object, key("commits"));
        // The stated size goes before the length of the list: size 25 with 20 listed commits
        // counts 25, and without a size it counts 20. With neither the count stays empty, which is
        // what makes comparisonCandidates consider the row.
        std::optional<qint64> count = payloadInteger("size");
        if (!count && commits)
            count = commits->size();
        event.kind = Row::Push{shortRef(*ref), 1, count, false};
        // The title comes from the last commit in the list. If that gives no headline, the title
        // stays empty and resolveActivityDetails can ask for the one of the head.
        if (commits && !commits->isEmpty())
            if (const std::optional<QJsonObject> last = optObject(commits->last()))
                if (const std::optional<QString> message = optText(*last, key("message")))
                    event.title = commitHeadline(*message);
        event.head = head;
        event.before = payloadText("before");
        event.url = pushPageURL(repository, event.before, event.head);
        // The key takes the full ref, not the short one: a branch and a tag both named "v1" show
        // the same short text but must not share a key.
        event.mergeKey = QStringLiteral("push|") + repository + u'|' + *ref;
    } else if (type == u"PullRequestEvent") {
        const std::optional<qint64> number = integerIn(pullRequest, "number");
        if (!payload || !pullRequest || !number)
            return std::nullopt;
        const std::optional<QString> action = payloadText("action");
        // An action not matched below, or none at all, stays an update. A "closed" one becomes
        // merged when the pull request's merged flag is true, and a missing flag counts as false.
        Row::PullAction pullAction = Row::PullAction::updated;
        if (action == u"opened")
            pullAction = Row::PullAction::opened;
        else if (action == u"merged")
            pullAction = Row::PullAction::merged;
        else if (action == u"closed")
            pullAction = optBool(*pullRequest, key("merged")).value_or(false) ? Row::PullAction::merged
                                                                              : Row::PullAction::closed;
        else if (action == u"reopened")
            pullAction = Row::PullAction::reopened;
        event.kind = Row::PullRequest{pullAction, *number};
        event.title = textIn(pullRequest, "title");
        if (std::optional<QUrl> page = urlIn(pullRequest, "html_url"))
            event.url = std::move(*page);
        else
            event.url = pullPageURL(repository, *number);
        // Plain updates of one pull request share a key so that they can be folded together.
        // Opening, merging, closing and reopening get no key.
        if (pullAction == Row::PullAction::updated)
            event.mergeKey = QStringLiteral("pull|") + repository + u'|' + QString::number(*number);
    } else if (type == u"PullRequestReviewEvent" || type == u"PullRequestReviewCommentEvent") {
        std::optional<qint64> number = integerIn(pullRequest, "number");
        // The number may stand in the payload itself when the pull request object lacks it.
        // Without either the event is dropped, as both the row and its link are built on it.
        if (!number)
            number = payloadInteger("number");
        if (!number)
            return std::nullopt;
        event.title = textIn(pullRequest, "title");
        if (type == u"PullRequestReviewEvent") {
            // Lower-cased first, so "APPROVED" and "approved" mean the same. States other than the
            // two tested, and a missing one, count as a comment.
            const QString state = textIn(payload ? payload->review : none, "state").value_or(QString()).toLower();
            const Row::ReviewState reviewState = state == u"approved"            ? Row::ReviewState::approved
                                               : state == u"changes_requested" ? Row::ReviewState::changesRequested
                                                                                 : Row::ReviewState::commented;
            event.kind = Row::Review{reviewState, *number};
            // The payload can be used without a check here: the number came either from its pull
            // request or from the payload itself, so it exists.
            if (std::optional<QUrl> page = urlIn(payload->review, "html_url"))
                event.url = std::move(*page);
            else
                event.url = pullPageURL(repository, *number);
        } else {
            event.kind = Row::ReviewComment{*number};
            if (std::optional<QUrl> page = urlIn(payload->comment, "html_url"))
                event.url = std::move(*page);
            else
                event.url = pullPageURL(repository, *number);
            // Review comments on one pull request share this key, whereas a review gets none.
            event.mergeKey = QStringLiteral("review-comment|") + repository + u'|' + QString::number(*number);
        }
    } else if (type == u"IssuesEvent") {
        const std::optional<qint64> number = integerIn(issue, "number");
        if (!payload || !issue || !number)
            return std::nullopt;
        const std::optional<QString> action = payloadText("action");
        // There is no merged case as with pull requests; an unknown or missing action again counts
        // as an update.
        const Row::IssueAction issueAction = action == u"opened"   ? Row::IssueAction::opened
                                           : action == u"closed"   ? Row::IssueAction::closed
                                           : action == u"reopened" ? Row::IssueAction::reopened
                                                                   : Row::IssueAction::updated;
        event.kind = Row::Issue{issueAction, *number};
        event.title = textIn(issue, "title");
        event.url = urlIn(issue, "html_url").value_or(QUrl());
        // As with pull requests, just the updates get a key, and the different prefix keeps an
        // issue's key apart from a pull request's.
        if (issueAction == Row::IssueAction::updated)
            event.mergeKey = QStringLiteral("issue|") + repository + u'|' + QString::number(*number);
    } else if (type == u"IssueCommentEvent") {
        const std::optional<qint64> number = integerIn(issue, "number");
        if (!payload || !issue || !number)
            return std::nullopt;
        // Any non-null value marks the issue as a pull request.
        event.kind = Row::Comment{*number, !isMissing(issue->value(key("pull_request")))};
        event.title = textIn(issue, "title");
        // The comment's own link comes first, then the issue's. If both are missing the URL stays
        // empty and the repository's page is filled in at the end.
        event.url = urlIn(payload->comment, "html_url").value_or(urlIn(issue, "html_url").value_or(QUrl()));
    } else if (type == u"CommitCommentEvent") {
        event.kind = Row::CommitComment{};
        // This kind needs nothing from the payload, so even an event without one is kept.
        event.url = urlIn(payload ? payload->comment : none, "html_url").value_or(QUrl());
    } else if (type == u"ReleaseEvent") {
        const std::optional<QJsonObject>& release = payload ? payload->release : none;
        const QString tag = textIn(release, "tag_name").value_or(QString());
        event.kind = Row::Release{tag};
        // A name of blanks counts as none. The title is then the tag, and with no tag either it
        // stays empty.
        const QString name = textIn(release, "name").value_or(QString()).trimmed();
        if (!name.isEmpty())
            event.title = name;
        else if (!tag.isEmpty())
            event.title = tag;
        event.url = urlIn(release, "html_url").value_or(QUrl());
    } else if (type == u"WatchEvent") {
        event.kind = Row::Star{};
    } else if (type == u"ForkEvent") {
        const std::optional<QJsonObject>& forkee = payload ? payload->forkee : none;
        event.kind = Row::Fork{textIn(forkee, "full_name")};
        event.url = urlIn(forkee, "html_url").value_or(QUrl());
    } else if (type == u"CreateEvent") {
        const Row::RefKind kind = refKind(payloadText("ref_type"));
        const std::optional<QString> ref = payloadText("ref");
        event.kind = Row::Create{kind, ref};
        // A new repository has no ref page of its own, so its link is left to the fallback at the
        // end.
        if (ref && kind != Row::RefKind::repository) {
            const QString encoded = percentEncodedPath(*ref);
            // A ref "fix/a b" of a branch leads to "/tree/fix/a%20b", one of a tag to
            // "/releases/tag/" with the same ending. An empty ref or an unusable URL leaves the
            // link empty for the fallback.
            if (!encoded.isEmpty()) {
                const QString page = m_endpoints.web.toString() + repository
                                   + (kind == Row::RefKind::branch ? QStringLiteral("/tree/") : QStringLiteral("/releases/tag/"))
                                   + encoded;
                if (const std::optional<QUrl> url = parseURL(page))
                    event.url = *url;
            }
        }
    } else if (type == u"DeleteEvent") {
        event.kind = Row::Delete{refKind(payloadText("ref_type")), payloadText("ref").value_or(QString())};
    } else if (type == u"PublicEvent") {
        event.kind = Row::MadePublic{};
    } else if (type == u"MemberEvent") {
        event.kind = Row::Member{};
    } else if (type == u"GollumEvent") {
        event.kind = Row::Wiki{};
        event.url = parseURL(m_endpoints.web.toString() + repository + QStringLiteral("/wiki")).value_or(QUrl());
    } else if (type == u"DiscussionEvent") {
        const std::optional<QJsonObject>& discussion = payload ? payload->discussion : none;
        event.kind = Row::Discussion{};
        event.title = textIn(discussion, "title");
        event.url = urlIn(discussion, "html_url").value_or(QUrl());
    } else {
        // An unknown type is kept under its own text rather than dropped, and so is a missing
        // type, with an empty text.
        event.kind = Row::Other{type};
    }
    // Must come after the branches: it serves both the kinds that set no link, such as a star, and
    // those whose link was missing.
    if (event.url.isEmpty())
        event.url = repositoryPageURL(repository);
    return event;
}

std::optional<QList<GitHubEvent>> GitHubClient::decodeEvents(const QByteArray& body) const
{
    QList<GitHubEvent> events;
    try {
        const QJsonArray list = rootArray(body);
        events.reserve(list.size());
        for (const QJsonValue& element : list) {
            // An element that is not an object makes the whole answer unreadable, unlike an object
            // makeEvent cannot use, which is just left out below.
            if (!element.isObject())
                return std::nullopt;
            if (std::optional<GitHubEvent> event = makeEvent(element.toObject()))
                events << std::move(*event);
        }
    } catch (const GitHubWireError&) {
        return std::nullopt;
    }
    // The stable sort keeps events that the comparison finds equal in the order of the answer, so
    // the same answer gives the same rows again.
    std::stable_sort(events.begin(), events.end(), githubEventPrecedes);
    return events;
}

QList<GitHubActivityRow> GitHubClient::coalesceEvents(const QList<GitHubEvent>& events, int limit) const
{
    // The zone is asked for on each call, so a change of the system's zone shows in the next fold.
    // The callback lets the fold build push links by the same rules as single events.
    return coalesceGitHubEvents(events, timeZone(), limit,
                                [this](const QString& repository, const std::optional<QString>& before,
                                       const std::optional<QString>& head) {
                                    return pushPageURL(repository, before, head);
                                });
}

QCoro::Task<GitHubOutcome<GitHubActivity>> GitHubClient::fetchActivity(std::optional<QString> login, bool includeDetails)
{
    using Outcome = GitHubOutcome<GitHubActivity>;
    // A missing or unusable login is answered as not found without sending a request.
    if (!login || !isValidLogin(*login))
        co_return Outcome::failure(GitHubProblem::notFound());
    const Read read = co_await conditionalGet(eventsURL(*login), false);
    if (!read)
        co_return Outcome::failure(read.error());
    const std::optional<QList<GitHubEvent>> events = decodeEvents(read->body);
    // An unreadable body is a failure, but a readable empty list is not: it goes on and ends as a
    // success without rows.
    if (!events)
        co_return Outcome::failure(GitHubProblem::unreachable());
    // Folding comes before the details, so they are asked for the finished rows and not for each
    // single event.
    QList<GitHubActivityRow> rows = coalesceEvents(*events, 50);
    // resolveActivityDetails reports no failure, so missing details leave rows without titles or
    // counts but do not fail the activity.
    if (includeDetails)
        co_await resolveActivityDetails(rows);
    co_return Outcome::success(GitHubActivity{std::move(rows)}, read->pollInterval, read->isPartial);
}

} // namespace zarn
