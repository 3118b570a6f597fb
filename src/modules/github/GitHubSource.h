#pragma once

#include "modules/github/GitHubActivity.h"
#include "modules/github/GitHubModel.h"

#include <qcoro/qcorotask.h>

#include <expected>

namespace zarn {

// What the GitHub store asks of the service: the client in the application, a scripted fake in the
// store's tests. Every call is made and resumed on the main thread; none fails as a whole.
class GitHubSource {
public:
    virtual ~GitHubSource() = default;

    // Installs the token (none to forget it) with the scopes stored for it.
    virtual void setToken(const std::optional<QString>& token, const std::optional<QSet<QString>>& scopes) = 0;
    // Whose token the text is.
    virtual QCoro::Task<std::expected<GitHubIdentity, GitHubProblemError>> fetchIdentity(QString token) = 0;
    // The installed token's login; none on any failure or when the token changed meanwhile.
    virtual QCoro::Task<std::optional<QString>> fetchCurrentLogin() = 0;
    // Reads the given sections with the installed token; a section not asked for stays absent.
    virtual QCoro::Task<GitHubFetch> fetch(GitHubSections sections, std::optional<QString> login,
                                           bool includeDetails) = 0;
    // The branch comparisons of the rows, with every detail learnt so far.
    virtual QCoro::Task<GitHubActivityDetails> compareRows(QList<GitHubActivityRow> rows) = 0;
};

} // namespace zarn
