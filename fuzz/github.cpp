// GitHub's answers: the REST lists (events, notifications, repositories), the GraphQL documents
// (pull requests, projects) and the Link header that pages them. Every input goes to every reader,
// so the tests' recorded answers serve as seeds as they are.
#include "FuzzSupport.h"
#include "home/HTTPTransport.h"
#include "modules/github/GitHubClient.h"
#include "platform/Clock.h"

#include <QTimeZone>

using namespace zarn;
using namespace std::chrono_literals;

ZARN_FUZZ_TARGET(data, size)
{
    fuzz::ensureApplication();
    static ManualClock clock;
    static GitHubClient client(std::make_shared<URLSessionTransport>(URLSessionTransport::makeSession(15s, &clock)),
                               clock, QTimeZone("Europe/Paris"));
    const QByteArray body = fuzz::bytesOf(data, size);
    const std::optional<QString> link = QString::fromUtf8(body);

    if (const auto events = client.decodeEvents(body))
        client.coalesceEvents(*events);
    client.decodeNotifications(body, std::nullopt, 50);
    GitHubClient::decodeRepositories(body, std::nullopt, 100);
    GitHubClient::decodePulls(body);
    GitHubClient::collectProjects(body);
    GitHubClient::readDetailsAnswer(body, {});
    GitHubClient::parseLinks(link);
    GitHubClient::lastPage(link);
    return 0;
}
