// The account server's own parts: the access tokens it signs and refuses, and the REST requests it
// accepts, with the statements it builds from them (names from its lists, values bound apart).
#include "AccessTokens.h"
#include "RestRequest.h"

#include <QTest>
#include <QUrlQuery>

using namespace accounts;

Q_DECLARE_METATYPE(std::optional<TokenRefusal>)

namespace {

const QDateTime kNow(QDate(2026, 4, 2), QTime(10, 0), Qt::UTC);

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

class TestAccountServer : public QObject {
    Q_OBJECT

    const AccessTokens m_tokens{QByteArray("a-secret-of-at-least-thirty-two-bytes!")};

    QByteArray signedFor(const QString& role, const QDateTime& expiresAt) const
    {
        return m_tokens.sign({QStringLiteral("5d0c0d9e-0000-4000-8000-000000000001"),
                                 QStringLiteral("zoe@exemple.fr"), role, expiresAt},
            kNow);
    }

private slots:
    void signedTokens_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<std::optional<TokenRefusal>>("refusal");
        const QByteArray good = signedFor(QStringLiteral("authenticated"), kNow.addSecs(3600));
        const QList<QByteArray> pieces = good.split('.');
        QTest::newRow("good") << good << std::optional<TokenRefusal>();
        QTest::newRow("expired") << signedFor(QStringLiteral("authenticated"), kNow.addSecs(-1))
                                 << std::optional(TokenRefusal::Expired);
        QTest::newRow("expiring now") << signedFor(QStringLiteral("authenticated"), kNow)
                                      << std::optional(TokenRefusal::Expired);
        QTest::newRow("another role") << signedFor(QStringLiteral("service_role"),
            kNow.addSecs(3600)) << std::optional(TokenRefusal::WrongRole);
        QTest::newRow("other secret")
            << AccessTokens("another-secret-of-thirty-two-bytes-or-more")
                   .sign(
                       {QStringLiteral("u"), {}, QStringLiteral("authenticated"), kNow.addSecs(60)},
                       kNow)
            << std::optional(TokenRefusal::BadSignature);
        QByteArray payload = QByteArray::fromBase64(pieces[1], QByteArray::Base64UrlEncoding);
        payload.replace("zoe@", "eve@");
        QTest::newRow("payload changed") << pieces[0] + '.' + base64Url(payload) + '.' + pieces[2]
                                         << std::optional(TokenRefusal::BadSignature);
        QTest::newRow("alg none") << base64Url(R"({"alg":"none"})") + '.' + pieces[1] + '.'
                                  << std::optional(TokenRefusal::Malformed);
        QTest::newRow("two pieces")
            << pieces[0] + '.' + pieces[1] << std::optional(TokenRefusal::Malformed);
        QTest::newRow("garbage") << QByteArray("not a token")
                                 << std::optional(TokenRefusal::Malformed);
    }
    void signedTokens()
    {
        QFETCH(QByteArray, token);
        QFETCH(std::optional<TokenRefusal>, refusal);
        TokenRefusal why = TokenRefusal::Malformed;
        const std::optional<TokenClaims> claims = m_tokens.verify(token, kNow, &why);
        QCOMPARE(claims.has_value(), !refusal);
        if (claims) {
            QCOMPARE(claims->email, QStringLiteral("zoe@exemple.fr"));
            QCOMPARE(claims->expiresAt, kNow.addSecs(3600));
        } else {
            QCOMPARE(why, *refusal);
        }
    }

    void refreshTokensAreRandomAndKeptAsDigests()
    {
        const QByteArray first = AccessTokens::newRefreshToken();
        QVERIFY(first != AccessTokens::newRefreshToken());
        QCOMPARE(first.size(), 43);
        QCOMPARE(AccessTokens::digest(first).size(), 64);
        QVERIFY(!AccessTokens::digest(first).contains(first));
    }

    void reads_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QList<QByteArray>>("parameters");
        QTest::addColumn<QByteArray>("failure");
        QTest::newRow("profile")
            << "profiles"
            << "select=id,email,display_name&id=eq.5d0c"
            << QByteArray(
                   R"(SELECT coalesce(json_agg(json_build_object('id', t."id", 'email', t."email", 'display_name', t."display_name")), '[]'::json) FROM public."profiles" t WHERE t."id" = $1::uuid)")
            << QList<QByteArray>{"5d0c"} << QByteArray();
        QTest::newRow("all columns, dates as text")
            << "devices"
            << "select=*"
            << QByteArray(
                   R"(SELECT coalesce(json_agg(json_build_object('user_id', t."user_id", 'device_id', t."device_id", 'name', t."name", 'app_version', t."app_version", 'last_seen', to_char(t."last_seen" AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'))), '[]'::json) FROM public."devices" t)")
            << QList<QByteArray>() << QByteArray();
        QTest::newRow("value with quotes stays a value")
            << "devices"
            << "select=name&device_id=eq.x'%3B%20DROP%20TABLE%20devices--"
            << QByteArray(
                   R"(SELECT coalesce(json_agg(json_build_object('name', t."name")), '[]'::json) FROM public."devices" t WHERE t."device_id" = $1::text)")
            << QList<QByteArray>{"x'; DROP TABLE devices--"} << QByteArray();
        QTest::newRow("unknown selected column")
            << "profiles"
            << "select=id,password" << QByteArray() << QList<QByteArray>() << QByteArray("42703");
        QTest::newRow("quoted column name")
            << "profiles"
            << "select=%22id%22" << QByteArray() << QList<QByteArray>() << QByteArray("42703");
        QTest::newRow("unknown filter column")
            << "profiles"
            << "role=eq.admin" << QByteArray() << QList<QByteArray>() << QByteArray("42703");
        QTest::newRow("other operator")
            << "profiles"
            << "id=neq.x" << QByteArray() << QList<QByteArray>() << QByteArray("PGRST100");
    }
    void reads()
    {
        QFETCH(QString, table);
        QFETCH(QString, query);
        QFETCH(QByteArray, statement);
        QFETCH(QList<QByteArray>, parameters);
        QFETCH(QByteArray, failure);
        const auto read = parseRead(*restTable(table), QUrlQuery(query));
        QCOMPARE(read ? QByteArray() : read.error().code, failure);
        if (!read)
            return;
        QList<Parameter> bound;
        QCOMPARE(readStatement(*read, &bound), statement);
        QList<QByteArray> values;
        for (const Parameter& parameter : bound)
            values << parameter.value_or("NULL");
        QCOMPARE(values, parameters);
    }

    void writes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("prefer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("conflictClause");
        QTest::addColumn<QList<QByteArray>>("parameters");
        QTest::addColumn<QByteArray>("failure");
        const QByteArray upsert = "resolution=merge-duplicates,return=representation";
        QTest::newRow("device upsert")
            << "devices"
            << "on_conflict=user_id,device_id" << upsert
            << QByteArray(
                   R"({"user_id":"u","device_id":"d","name":null,"last_seen":"2026-01-05T08:09:10.007Z"})")
            << QByteArray(
                   R"(ON CONFLICT ("user_id", "device_id") DO UPDATE SET "last_seen" = EXCLUDED."last_seen", "name" = EXCLUDED."name")")
            << QList<QByteArray>{"d", "2026-01-05T08:09:10.007Z", "NULL", "u"} << QByteArray();
        QTest::newRow("settings on the key, lists as json")
            << "user_settings"
            << "" << upsert << QByteArray(R"({"user_id":"u","home_order":["music","focus"]})")
            << QByteArray(
                   R"(ON CONFLICT ("user_id") DO UPDATE SET "home_order" = EXCLUDED."home_order")")
            << QList<QByteArray>{"[\"music\",\"focus\"]", "u"} << QByteArray();
        QTest::newRow("plain insert")
            << "devices"
            << "" << QByteArray("return=representation")
            << QByteArray(R"({"user_id":"u","device_id":"d"})") << QByteArray()
            << QList<QByteArray>{"d", "u"} << QByteArray();
        QTest::newRow("unknown key")
            << "devices"
            << "" << upsert << QByteArray(R"({"user_id":"u","owner":"x"})") << QByteArray()
            << QList<QByteArray>() << QByteArray("PGRST204");
        QTest::newRow("keys that differ")
            << "devices"
            << "" << upsert << QByteArray(R"([{"user_id":"u","device_id":"a"},{"user_id":"u"}])")
            << QByteArray() << QList<QByteArray>() << QByteArray("PGRST102");
        QTest::newRow("number for text")
            << "devices"
            << "" << upsert << QByteArray(R"({"user_id":"u","device_id":7})") << QByteArray()
            << QList<QByteArray>() << QByteArray("22P02");
        QTest::newRow("nul in text")
            << "devices"
            << "" << upsert << QByteArray(R"({"user_id":"u","device_id":"a\u0000b"})")
            << QByteArray() << QList<QByteArray>() << QByteArray("22P05");
        QTest::newRow("unknown conflict column")
            << "devices"
            << "on_conflict=id" << upsert << QByteArray(R"({"user_id":"u"})") << QByteArray()
            << QList<QByteArray>() << QByteArray("42703");
        QTest::newRow("not json") << "devices"
                                  << "" << upsert << QByteArray("user_id=u") << QByteArray()
                                  << QList<QByteArray>() << QByteArray("PGRST102");
        QTest::newRow("other parameter")
            << "devices"
            << "select=*" << upsert << QByteArray(R"({"user_id":"u"})") << QByteArray()
            << QList<QByteArray>() << QByteArray("PGRST100");
    }
    void writes()
    {
        QFETCH(QString, table);
        QFETCH(QString, query);
        QFETCH(QByteArray, prefer);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, conflictClause);
        QFETCH(QList<QByteArray>, parameters);
        QFETCH(QByteArray, failure);
        const auto write = parseWrite(*restTable(table), QUrlQuery(query), prefer, body);
        QCOMPARE(write ? QByteArray() : write.error().code, failure);
        if (!write)
            return;
        QList<Parameter> bound;
        const QByteArray statement = writeStatement(*write, &bound);
        QVERIFY(
            statement.startsWith("WITH written AS (INSERT INTO public.\"" + table.toUtf8() + "\""));
        if (conflictClause.isEmpty())
            QVERIFY(!statement.contains("ON CONFLICT"));
        else
            QVERIFY2(statement.contains(conflictClause), statement.constData());
        QList<QByteArray> values;
        for (const Parameter& parameter : bound)
            values << parameter.value_or("NULL");
        QCOMPARE(values, parameters);
    }

    void onlyThreeTables()
    {
        QVERIFY(restTable(u"profiles") && restTable(u"devices") && restTable(u"user_settings"));
        for (const QStringView name :
            {u"users", u"refresh_tokens", u"pg_authid", u"Profiles", u"profiles;"})
            QVERIFY(!restTable(name));
    }
};

QTEST_GUILESS_MAIN(TestAccountServer)
#include "tst_server.moc"
