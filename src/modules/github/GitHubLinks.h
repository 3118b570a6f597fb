#pragma once

#include <QUrl>

namespace zarn {

// The service's pages the widget sends the user to: creating a token, authorising it for single
// sign-on, and the full lists behind the widget's short ones. Fixed texts on the web site's root;
// none carries the login or anything else of the moment.
struct GitHubLinks {
    // The classic-token form with the four scopes the widget wants and the note "Zarn+".
    QUrl classicToken;
    // The fine-grained-token form, read-only on contents, issues, pulls, statuses, metadata and
    // the user's events.
    QUrl fineGrainedToken;
    QUrl notifications;
    QUrl reviewRequests;
    QUrl myPulls;
    QUrl assignedIssues;
    // The user's closed pull requests, most recently updated first.
    QUrl closedPulls;
    // The token list, where a token is authorised for an organisation's single sign-on.
    QUrl tokenSettings;

    // The eight links on the web site whose root is `web` ("https://github.com/").
    static GitHubLinks on(const QUrl& web);
};

} // namespace zarn
