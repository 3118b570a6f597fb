/*
 * Runs a real GitHubClient against a LoopbackServer on the same machine, with a ManualClock that
 * moves only when told. GitHubWorld joins the three: a test scripts replies on the server, passes
 * a client task to wait(), which spins the event loop until it ends, then looks at the result and
 * the requests received. The free helpers make the tokens, UTC dates, scope sets, JSON bodies and
 * bare responses for that.
 */
#pragma once

// A GitHub client on a server of 127.0.0.1, in fake time, with the calendar of Paris.
#include "modules/github/GitHubClient.h"
#include "platform/Clock.h"
#include "support/LoopbackServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <qcoro/qcorotask.h>

namespace zarn::test {

inline const QString kClassicToken = QStringLiteral("ghp_") + QString(36, u'c');
inline const QString kOtherToken = QStringLiteral("ghp_") + QString(36, u'o');
inline const QString kFineToken = QStringLiteral("github_pat_") + QString(40, u'f');

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

inline QSet<QString> scopeSet(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

// Only arrays and objects keep their content; a scalar or null comes out as {}.
inline QByteArray json(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// A response with the headers given, for the pure readers of the request layer.
inline HTTPURLResponse response(int status, QList<QNetworkReply::RawHeaderPair> headers = {})
{
    return HTTPURLResponse{QUrl(QStringLiteral("https://api.github.com/user")), status, std::move(headers)};
}

struct GitHubWorld {
    LoopbackServer server;
    ManualClock clock;
    std::unique_ptr<GitHubClient> client;

    // Port 0 selects the world's own server; another number points the client elsewhere.
    GitHubWorld(quint16 port = 0)
    {
        clock.setWallTime(utc(2026, 3, 10, 14, 5));
        client = std::make_unique<GitHubClient>(
            std::make_shared<URLSessionTransport>(URLSessionTransport::makeSession(15s, &clock)), clock,
            QTimeZone(QByteArrayLiteral("Europe/Paris")),
            GitHubEndpoints{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port ? port : server.port())),
                            QUrl(QStringLiteral("https://github.com/"))});
    }

    template<typename T>
    T wait(QCoro::Task<T>&& task)
    {
        return QCoro::waitFor(std::move(task));
    }
};

} // namespace zarn::test
