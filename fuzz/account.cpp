// The account server's answers: token answers made into sessions, error bodies, the rows of the
// profile and synced-settings tables, and the sign-in callback address the browser hands back.
// Every input goes to every reader.
#include "FuzzSupport.h"
#include "account/AccountStore.h"
#include "account/RestCoding.h"
#include "account/SettingsSync.h"
#include "account/SupabaseClient.h"
#include "account/SupabaseError.h"

#include <QTimeZone>
#include <QUrl>

using namespace zarn;

ZARN_FUZZ_TARGET(data, size)
{
    fuzz::ensureApplication();
    const QByteArray body = fuzz::bytesOf(data, size);
    const QString text = QString::fromUtf8(body);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

    if (const auto session = SupabaseClient::makeSession(body, now)) {
        if (session->accessToken.isEmpty() || session->refreshToken.isEmpty())
            fuzz::broken("a session without both tokens was made");
    }
    for (int status : {400, 401, 403, 422, 429, 500})
        SupabaseError::fromErrorResponse(body, status).message();
    rest::decodeArray<Profile>(body);
    rest::decodeArray<SettingsPayload>(body);
    SupabaseClient::sessionFromCallback(QUrl(QStringLiteral("zarnplus://auth-callback#") + text), now);
    SupabaseClient::sessionFromCallback(QUrl(text), now);
    SupabaseClient::tokenClaims(text);
    return 0;
}
