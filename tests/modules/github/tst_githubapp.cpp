// GitHub in the real application on the private X server, the service on a server of the test's
// own and the token in a keychain in memory: the card put on the home by the saved layout invites
// a token; on the page, a token on the clipboard and "Coller" verify it; the dashboard shows the
// fixtures' pulls, "Activité" today's push, and "Oublier le jeton" brings the set-up back.
#include "GitHubFixture.h"
#include "modules/github/GitHubModule.h"
#include "platform/Keychain.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/LoopbackServer.h"
#include "support/RunningApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

QJsonObject pullNode(const QString& id)
{
    return {{"id", id},
            {"number", 7},
            {"title", QStringLiteral("Pull %1").arg(id)},
            {"url", QStringLiteral("https://github.com/octo/app/pull/%1").arg(id)},
            {"updatedAt", QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODate)},
            {"repository", QJsonObject{{"nameWithOwner", "octo/app"}}},
            {"author", QJsonObject{{"login", "mona"}}}};
}

QJsonObject search(int count, const QStringList& ids)
{
    QJsonArray nodes;
    for (const QString& id : ids)
        nodes << pullNode(id);
    return {{"issueCount", count}, {"nodes", nodes}};
}

} // namespace

class TestGitHubApp : public QObject {
    Q_OBJECT

    LoopbackServer m_server;
    RunningApp m_app;
    std::shared_ptr<MemoryKeychain> m_keychain = std::make_shared<MemoryKeychain>();

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("github-") + name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        m_server.script(QStringLiteral("/user"),
                        LoopbackServer::reply(200, R"({"login": "octo", "id": 1})",
                                              {{"X-OAuth-Scopes", "repo, read:org, read:project, notifications"}}));
        m_server.scriptOperation(QStringLiteral("/graphql"), QStringLiteral("ZarnPlusPulls"),
                                 LoopbackServer::reply(200, json(QJsonObject{{"data", QJsonObject{
                                     {"reviews", search(3, {"r1", "r2", "r3"})},
                                     {"mine", search(2, {"m1", "m2"})},
                                     {"recent", search(0, {})},
                                     {"assigned", search(0, {})}}}})));
        const QJsonObject push{
            {"id", "100"}, {"type", "PushEvent"},
            {"created_at", QDateTime::currentDateTimeUtc().addSecs(-600).toString(Qt::ISODate)},
            {"repo", QJsonObject{{"name", "octo/app"}}},
            {"payload", QJsonObject{{"ref", "refs/heads/main"}, {"head", QString(40, u'2')},
                                    {"before", QString(40, u'1')}, {"size", 1},
                                    {"commits", QJsonArray{QJsonObject{{"message", "Fix the card"}}}}}}};
        m_server.answer(QStringLiteral("/users/octo/events"), 200, json(QJsonArray{push}));
        m_server.answer(QStringLiteral("/notifications"), 200, "[]");
        m_app.adjust = [this](AppFacilities& facilities) {
            facilities.githubEndpoints = GitHubEndpoints{m_server.url(), m_server.url()};
            facilities.githubKeychain = KeychainStore(QString::fromLatin1(KeychainStore::kApplicationService), m_keychain,
                                                      std::make_shared<SerialQueue>(QStringLiteral("test.keychain")));
        };
        // The GitHub card first on the home, in its large slot.
        const QJsonArray order{"github", "spotify", "messages", "calendar", "mail", "clipboard", "shelf"};
        QVERIFY(m_app.launch(QJsonObject{{"panel.layout.order", order}}));
    }

    void aPastedTokenOpensTheDashboard()
    {
        auto* github = qobject_cast<GitHubModule*>(m_app.delegate().registry().moduleWithID(QStringLiteral("github")));
        QVERIFY(github);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), "github")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("largeSetup"), card), 5000);
        keepPicture(QStringLiteral("card"));

        clickAt(centreOf(card));
        QQuickItem* paste = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paste = named(panel(), QStringLiteral("pasteButton"))), 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("setup"));
        QGuiApplication::clipboard()->setText(QStringLiteral("  ") + kClassicToken + QStringLiteral("\n"));
        clickAt(centreOf(paste));

        QTRY_COMPARE_WITH_TIMEOUT(github->store().login(), std::optional<QString>(u"octo"_qs), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("dashboard")), 5000);
        QCOMPARE(m_keychain->itemCount(), 1);
        // The fixtures' pulls: three to review, two of the user's own.
        QTRY_VERIFY_WITH_TIMEOUT(github->store().pulls(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("groupCount"),
                                            [](QQuickItem* item) { return item->property("text") == u"3"_qs; }),
                                 5000);
        // The list makes rows beyond its viewport a little later than the ones inside it.
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("groupCount"),
                                            [](QQuickItem* item) { return item->property("text") == u"2"_qs; }),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("line")).size(), 5, 5000);
        QCOMPARE(named(panel(), QStringLiteral("footerLogin"))->property("text").toString(), u"@octo"_qs);
        // The data fades in over the loading state.
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("dataColumn"))->opacity(), 1.0, 3000);
        keepPicture(QStringLiteral("pulls"));

        // "Activité": today's push.
        QQuickItem* activityPill = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((activityPill = namedWhere(panel(), QString(), [](QQuickItem* item) {
                                      return item->property("label") == u"Activité"_qs && item->isVisible();
                                  })),
                                 5000);
        clickAt(centreOf(activityPill));
        QTRY_COMPARE_WITH_TIMEOUT(github->store().tab(), GitHubStore::Tab::activity, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(github->store().activity(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("groupTitle"),
                                            [](QQuickItem* item) { return item->property("text") == u"AUJOURD'HUI"_qs; }),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("line")).size(), 1, 3000);
        keepPicture(QStringLiteral("activity"));

        // "Oublier le jeton": back to the set-up.
        clickAt(centreOf(named(panel(), QStringLiteral("forgetButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("tokenSetup")), 5000);
        QVERIFY(!github->store().login());
    }
};

QTEST_MAIN(TestGitHubApp)
#include "tst_githubapp.moc"
