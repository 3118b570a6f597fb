// The GitHub values and the rules that belong to them: token kinds, the scope header and the
// scopes a token lacks, repository names, the last push, equality of problems and raw values.
#include "modules/github/GitHubModel.h"

#include <QTest>

using namespace zarn;

using Scopes = std::optional<QSet<QString>>;
Q_DECLARE_METATYPE(Scopes)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(GitHubTokenKind)

namespace {

Scopes scopes(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

GitHubActivityRow row(const char* id, GitHubActivityRow::Kind kind)
{
    GitHubActivityRow row;
    row.id = QString::fromLatin1(id);
    row.kind = std::move(kind);
    return row;
}

} // namespace

class TestGitHubModel : public QObject {
    Q_OBJECT

private slots:
    void tokenKinds_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<GitHubTokenKind>("kind");
        const QString body(36, u'a');
        QTest::newRow("classic, padded") << "  ghp_" + body + " \n" << GitHubTokenKind::classic;
        QTest::newRow("fine-grained") << "github_pat_" + body << GitHubTokenKind::fineGrained;
        QTest::newRow("OAuth") << "gho_" + body << GitHubTokenKind::oauth;
        QTest::newRow("user-to-server") << "ghu_" + body << GitHubTokenKind::app;
        QTest::newRow("server-to-server") << "ghs_" + body << GitHubTokenKind::unknown;
        QTest::newRow("refresh") << "ghr_" + body << GitHubTokenKind::unknown;
        QTest::newRow("capital prefix") << "GHP_" + body << GitHubTokenKind::unknown;
        QTest::newRow("empty") << QString() << GitHubTokenKind::unknown;
        // Only the prefix counts: what follows is not checked.
        QTest::newRow("prefix alone") << "ghp_" << GitHubTokenKind::classic;
    }
    void tokenKinds()
    {
        QFETCH(QString, token);
        QFETCH(GitHubTokenKind, kind);
        QCOMPARE(githubTokenKind(token), kind);
    }

    void rawValuesRoundTrip()
    {
        QCOMPARE(rawValue(GitHubTokenKind::fineGrained), u"fineGrained"_qs);
        QCOMPARE(fromRawValue<GitHubTokenKind>(u"fineGrained"), GitHubTokenKind::fineGrained);
        QVERIFY(!fromRawValue<GitHubTokenKind>(u"FineGrained"));
        QCOMPARE(rawValue(GitHubPullStatus::Review::changesRequested), u"changesRequested"_qs);
        for (GitHubSection section : kGitHubSections)
            QCOMPARE(fromRawValue<GitHubSection>(rawValue(section)), section);
    }

    void missingScopes_data()
    {
        QTest::addColumn<GitHubTokenKind>("kind");
        QTest::addColumn<Scopes>("held");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("fine-grained reports none") << GitHubTokenKind::fineGrained << scopes({}) << QStringList();
        QTest::newRow("unknown scopes") << GitHubTokenKind::classic << Scopes() << QStringList();
        QTest::newRow("no scope at all") << GitHubTokenKind::classic << scopes({})
                                         << QStringList{"repo", "read:org", "read:project", "notifications"};
        QTest::newRow("wider scopes satisfy") << GitHubTokenKind::classic << scopes({"repo", "admin:org", "project"})
                                              << QStringList();
        QTest::newRow("notifications alone") << GitHubTokenKind::oauth << scopes({"notifications"})
                                             << QStringList{"repo", "read:org", "read:project"};
        QTest::newRow("repo covers notifications") << GitHubTokenKind::classic << scopes({"repo"})
                                                   << QStringList{"read:org", "read:project"};
        QTest::newRow("names are case-sensitive") << GitHubTokenKind::classic
                                                  << scopes({"Repo", "read:org", "read:project", "notifications"})
                                                  << QStringList{"repo"};
    }
    void missingScopes()
    {
        QFETCH(GitHubTokenKind, kind);
        QFETCH(Scopes, held);
        QFETCH(QStringList, missing);
        QCOMPARE((GitHubAccess{kind, held}.missingScopes()), missing);
    }

    void scopeHeaders_data()
    {
        QTest::addColumn<std::optional<QString>>("header");
        QTest::addColumn<Scopes>("parsed");
        QTest::newRow("absent") << std::optional<QString>() << Scopes();
        QTest::newRow("empty is no scope, not unknown") << std::optional<QString>(u""_qs) << scopes({});
        QTest::newRow("commas and blanks") << std::optional<QString>(u"repo, read:org,, notifications "_qs)
                                           << scopes({"repo", "read:org", "notifications"});
        QTest::newRow("tabs and no-break spaces trimmed") << std::optional<QString>(u"\trepo\u00a0,\u2003gist"_qs)
                                                          << scopes({"repo", "gist"});
        QTest::newRow("line breaks kept") << std::optional<QString>(u"repo\n"_qs) << Scopes(QSet<QString>{u"repo\n"_qs});
        QTest::newRow("the stored form reads back") << std::optional<QString>(u"notifications, read:org, repo"_qs)
                                                    << scopes({"repo", "read:org", "notifications"});
    }
    void scopeHeaders()
    {
        QFETCH(std::optional<QString>, header);
        QFETCH(Scopes, parsed);
        QCOMPARE(GitHubAccess::parseScopes(header), parsed);
    }

    void repositoryNames_data()
    {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("name");
        QTest::newRow("owner and name") << "octo/app" << "octo" << "app";
        QTest::newRow("slashes around one word") << "/solo/" << "solo" << "solo";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("no slash") << "solo" << "solo" << "solo";
        QTest::newRow("only slashes") << "//" << "" << "//";
    }
    void repositoryNames()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, owner);
        QFETCH(QString, name);
        GitHubRepository repository;
        repository.fullName = fullName;
        QCOMPARE(repository.owner(), owner);
        QCOMPARE(repository.name(), name);
    }

    void lastPushIsTheFirstPushRow()
    {
        GitHubActivity activity;
        activity.rows = {row("1", GitHubActivityRow::Star{}), row("2", GitHubActivityRow::Issue{}),
                         row("3", GitHubActivityRow::Push{u"main"_qs}), row("4", GitHubActivityRow::Push{u"dev"_qs})};
        QCOMPARE(activity.lastPush()->id, u"3"_qs);
        activity.rows.remove(2, 2);
        QVERIFY(!activity.lastPush());
    }

    void problemsCompareWhatTheyCarry()
    {
        const QDateTime soon = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
        QVERIFY(GitHubProblem::rateLimited(soon) != GitHubProblem::rateLimited(soon.addSecs(1)));
        QVERIFY(GitHubProblem::rateLimited() == GitHubProblem::rateLimited());
        QVERIFY(GitHubProblem::ssoRequired(QUrl(u"https://github.com/orgs/x/sso"_qs)) != GitHubProblem::ssoRequired());
        QVERIFY(GitHubProblem::badToken() != GitHubProblem::forbidden());
        QCOMPARE(GitHubOutcome<GitHubActivity>::failure(GitHubProblem::offline()),
                 GitHubOutcome<GitHubActivity>::failure(GitHubProblem::offline()));
    }

    void commitHashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isHash");
        QTest::newRow("40 lower-case digits") << QString(40, u'a') << true;
        QTest::newRow("upper case") << QString(40, u'A') << false;
        QTest::newRow("39") << QString(39, u'0') << false;
        QTest::newRow("41") << QString(41, u'0') << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("a g") << QString(39, u'0') + u'g' << false;
    }
    void commitHashes()
    {
        QFETCH(QString, text);
        QFETCH(bool, isHash);
        QCOMPARE(isCommitHash(text), isHash);
    }
};

QTEST_GUILESS_MAIN(TestGitHubModel)
#include "tst_githubmodel.moc"
