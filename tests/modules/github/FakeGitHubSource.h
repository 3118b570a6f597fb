#pragma once

// A scripted GitHub service for the store's tests: reads wait until the test answers them (or are
// answered at once by a rule), and every call is recorded.
#include "modules/github/GitHubSource.h"
#include "support/LaterTurns.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <functional>
#include <memory>

namespace zarn::test {

class FakeGitHubSource final : public GitHubSource {
public:
    struct FetchCall {
        GitHubSections sections;
        std::optional<QString> login;
        bool includeDetails = false;
        std::shared_ptr<QPromise<GitHubFetch>> promise;
        bool isAnswered() const { return promise->future().isFinished(); }
    };

    // --- token -------------------------------------------------------------------------------
    std::optional<QString> token;
    std::optional<QSet<QString>> scopes;
    int setTokenCalls = 0;

    void setToken(const std::optional<QString>& newToken, const std::optional<QSet<QString>>& newScopes) override
    {
        ++setTokenCalls;
        token = newToken;
        scopes = newScopes;
    }

    // --- identity ----------------------------------------------------------------------------
    // The answer for each token; a token not listed is refused as badToken.
    QHash<QString, std::expected<GitHubIdentity, GitHubProblemError>> identities;
    // While true, identity questions wait in `heldIdentities` until `answerIdentity`.
    bool holdsIdentity = false;
    QStringList identityQuestions;
    QList<std::shared_ptr<QPromise<std::expected<GitHubIdentity, GitHubProblemError>>>> heldIdentities;

    QCoro::Task<std::expected<GitHubIdentity, GitHubProblemError>> fetchIdentity(QString asked) override
    {
        identityQuestions << asked;
        auto answer = identities.value(asked, std::unexpected(GitHubProblemError{GitHubProblem::badToken()}));
        if (!holdsIdentity)
            co_return answer;
        auto promise = std::make_shared<QPromise<std::expected<GitHubIdentity, GitHubProblemError>>>();
        QFuture<std::expected<GitHubIdentity, GitHubProblemError>> future = promise->future();
        promise->start();
        heldIdentities << promise;
        co_return co_await future;
    }
    void answerIdentity(qsizetype index = 0)
    {
        auto promise = heldIdentities.takeAt(index);
        const QString asked = identityQuestions.at(index);
        promise->addResult(identities.value(asked, std::unexpected(GitHubProblemError{GitHubProblem::badToken()})));
        promise->finish();
    }

    // --- current login -----------------------------------------------------------------------
    std::optional<QString> currentLogin;
    int currentLoginCalls = 0;

    QCoro::Task<std::optional<QString>> fetchCurrentLogin() override
    {
        ++currentLoginCalls;
        co_return currentLogin;
    }

    // --- fetch -------------------------------------------------------------------------------
    // Every fetch, oldest first; answered ones stay listed.
    QList<FetchCall> fetches;
    // When set, fetches are answered at once with what it gives.
    std::function<GitHubFetch(const FetchCall&)> answersAtOnce;

    QCoro::Task<GitHubFetch> fetch(GitHubSections sections, std::optional<QString> login, bool includeDetails) override
    {
        auto promise = std::make_shared<QPromise<GitHubFetch>>();
        QFuture<GitHubFetch> future = promise->future();
        promise->start();
        fetches << FetchCall{sections, login, includeDetails, promise};
        if (answersAtOnce) {
            promise->addResult(answersAtOnce(fetches.last()));
            promise->finish();
        }
        co_return co_await future;
    }

    qsizetype pendingFetches() const
    {
        return std::count_if(fetches.cbegin(), fetches.cend(), [](const FetchCall& call) { return !call.isAnswered(); });
    }
    // Answers the oldest fetch still waiting.
    void answerFetch(const GitHubFetch& answer)
    {
        for (FetchCall& call : fetches)
            if (!call.isAnswered()) {
                call.promise->addResult(answer);
                call.promise->finish();
                return;
            }
        qFatal("no fetch is waiting");
    }
    // Answers the oldest waiting fetch with `make(call)`.
    void answerFetch(const std::function<GitHubFetch(const FetchCall&)>& make)
    {
        for (FetchCall& call : fetches)
            if (!call.isAnswered())
                return answerFetch(make(call));
        qFatal("no fetch is waiting");
    }

    // Ends every call still waiting, as the real client's transfers end when the test's world goes:
    // identity questions find GitHub unreachable, fetches bring nothing. Their callers resume later.
    void endUnanswered()
    {
        for (const auto& promise : std::as_const(heldIdentities))
            test::endUnanswered(promise, std::unexpected(GitHubProblemError{GitHubProblem::unreachable()}));
        for (const FetchCall& call : std::as_const(fetches))
            test::endUnanswered(call.promise, GitHubFetch{});
    }

    // --- comparisons -------------------------------------------------------------------------
    QList<QList<GitHubActivityRow>> comparedRows;
    GitHubActivityDetails comparisonAnswer;

    QCoro::Task<GitHubActivityDetails> compareRows(QList<GitHubActivityRow> rows) override
    {
        comparedRows << rows;
        co_return comparisonAnswer;
    }
};

} // namespace zarn::test
