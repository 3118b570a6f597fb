#include "modules/github/GitHubLinks.h"

namespace zarn {

namespace {

// The root's text without its trailing slash, then the path and query exactly as written: parsed
// from their encoded form, so "%2B", "%3A" and the em dash's escapes stay as they are.
QUrl link(const QByteArray& root, const char* pathAndQuery)
{
    return QUrl::fromEncoded(root + pathAndQuery, QUrl::StrictMode);
}

} // namespace

GitHubLinks GitHubLinks::on(const QUrl& web)
{
    QByteArray root = web.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded();
    while (root.endsWith('/'))
        root.chop(1);
    return GitHubLinks{
        .classicToken = link(root, "/settings/tokens/new?scopes=repo,read:org,read:project,notifications"
                                   "&description=Zarn%2B"),
        .fineGrainedToken = link(root, "/settings/personal-access-tokens/new?name=Zarn%2B"
                                       "&description=Zarn%2B%20%E2%80%94%20lecture%20seule&contents=read"
                                       "&issues=read&pull_requests=read&statuses=read&metadata=read"
                                       "&user_events=read"),
        .notifications = link(root, "/notifications"),
        .reviewRequests = link(root, "/pulls/review-requested"),
        .myPulls = link(root, "/pulls"),
        .assignedIssues = link(root, "/issues/assigned"),
        .closedPulls = link(root, "/pulls?q=is%3Apr+author%3A%40me+is%3Aclosed+sort%3Aupdated-desc"),
        .tokenSettings = link(root, "/settings/tokens"),
    };
}

} // namespace zarn
