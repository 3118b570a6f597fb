// The account server under load, on a throw-away cluster: password sign-ins per second and their
// latency (median, p99) with 1, 8 and 64 clients signing in over and over, each on its own
// kept-alive connection, first on one server, then on two servers over the same database with the
// clients shared between them; meanwhile the health check's latency (it asks the database) from one
// more client that asks every 20 ms. Last, a flood of sign-in attempts at accounts that do not exist
// (each a hash, as a guesser's is) from 40 clients, while a signed-in user reads their settings row
// every 20 ms: that read's latency, before and during the flood.
//     bench_accounts [seconds per round (5)] [password cost (the server's default, 12)]
#include "BenchFigures.h"
#include "support/AccountBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sched.h>
#include <cstdlib>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using zarn::test::AccountBackend;
using zarn::test::AccountServerProcess;

namespace {

// One kept-alive HTTP/1.1 connection, blocking.
class Connection {
public:
    explicit Connection(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Connection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // The answer's status, or none when the connection failed.
    std::optional<int> exchange(const QByteArray& request)
    {
        if (m_fd < 0 || ::send(m_fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
            return std::nullopt;
        QByteArray buffer;
        char chunk[16384];
        qsizetype end = -1;
        while ((end = buffer.indexOf("\r\n\r\n")) < 0) {
            const ssize_t read = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (read <= 0)
                return std::nullopt;
            buffer.append(chunk, read);
        }
        const QByteArray head = buffer.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qint64 length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        while (buffer.size() < end + 4 + length) {
            const ssize_t read = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (read <= 0)
                return std::nullopt;
            buffer.append(chunk, read);
        }
        m_body = buffer.mid(end + 4, length);
        // A session's answer makes the device known to the account: its next sign-ins carry it.
        const qsizetype cookie = head.indexOf("\r\nset-cookie: zarnplus-device=");
        if (cookie >= 0)
            m_cookie = buffer.mid(cookie + 14, buffer.indexOf(';', cookie) - cookie - 14);
        return buffer.mid(9, 3).toInt();
    }
    // The body of the last answer.
    const QByteArray& body() const { return m_body; }
    // The device cookie of the last session answered on this connection.
    const QByteArray& cookie() const { return m_cookie; }

private:
    QByteArray m_body;
    QByteArray m_cookie;
    int m_fd = -1;
};

QByteArray request(const QByteArray& method, const QByteArray& target, const QByteArray& body = {},
    const QByteArray& token = {}, const QByteArray& cookie = {})
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + AccountBackend::kAnonKey
        + (token.isEmpty() ? QByteArray() : "\r\nAuthorization: Bearer " + token)
        + (cookie.isEmpty() ? QByteArray() : "\r\nCookie: " + cookie)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
}

QByteArray credentials(int user)
{
    return QJsonDocument(QJsonObject{{"email", QStringLiteral("bench%1@zarnplus.test").arg(user)},
                             {"password", QStringLiteral("correct horse battery")}})
        .toJson(QJsonDocument::Compact);
}

// Runs `work` on `count` threads at once and waits for them.
template <typename Work> void together(int count, Work work)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back(work, i);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QStringList options{QStringLiteral("--max-connections-per-address"), QStringLiteral("1000"),
        QStringLiteral("--address-free-failures"), QStringLiteral("1000000"),
        QStringLiteral("--address-signups"), QStringLiteral("1000000")};
    if (argc > 2)
        options << QStringLiteral("--password-cost") << QString::fromLocal8Bit(argv[2]);
    AccountBackend backend;
    QString error;
    if (!backend.start(&error, options)) {
        std::fprintf(stderr, "accounts: %s\n", qPrintable(error));
        return 1;
    }
    const quint16 port = quint16(backend.openURL().port());
    // The password hashes run in the database's processes, on the cores this program may use (and
    // that the rest of the machine leaves free).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                                                                             : int(std::thread::hardware_concurrency());
    double load[1] = {0};
    ::getloadavg(load, 1);
    std::printf("accounts: server ready (%d of %d cores, load %.1f, password cost %s, %d s a round)\n", cores,
        int(std::thread::hardware_concurrency()), load[0], argc > 2 ? argv[2] : "12 (default)", seconds);

    constexpr int kMostClients = 64;
    std::atomic<int> failedSignUps = 0;
    together(8, [&](int worker) {
        Connection connection(port);
        for (int user = worker; user < kMostClients; user += 8)
            if (connection.exchange(request("POST", "/auth/v1/signup", credentials(user))) != 200)
                ++failedSignUps;
    });
    if (failedSignUps > 0) {
        std::fprintf(stderr, "accounts: %d sign-ups failed\n", failedSignUps.load());
        return 1;
    }

    // The second server: same database, same options, its own throttles and connections.
    AccountServerProcess second;
    if (!second.start(backend.connectionString(), options, &error)) {
        std::fprintf(stderr, "accounts: second server: %s\n", qPrintable(error));
        return 1;
    }

    struct Round {
        int clients;
        std::vector<quint16> ports;
    };
    const std::vector<Round> rounds{{1, {port}}, {8, {port}}, {kMostClients, {port}},
        {8, {port, second.port()}}, {kMostClients, {port, second.port()}}};
    std::vector<QByteArray> cookies(kMostClients);
    for (const Round& round : rounds) {
        std::atomic<bool> running = true;
        std::atomic<int> failures = 0;
        std::vector<std::vector<double>> latencies(size_t(round.clients));
        std::vector<double> health;
        int healthFailures = 0;
        std::thread prober([&] {
            Connection connection(port);
            while (running) {
                QElapsedTimer timer;
                timer.start();
                const std::optional<int> status = connection.exchange(request("GET", "/auth/v1/health"));
                if (status == 200)
                    health.push_back(double(timer.nsecsElapsed()) / 1e6);
                else
                    ++healthFailures;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        QElapsedTimer clock;
        clock.start();
        together(round.clients, [&](int client) {
            Connection connection(round.ports[size_t(client) % round.ports.size()]);
            while (clock.elapsed() < seconds * 1000) {
                // Each client is its account's own device, known once it has signed in: the
                // hashing queue refuses strangers past its length, never the owners.
                const QByteArray signIn = request("POST", "/auth/v1/token?grant_type=password",
                    credentials(client), {}, cookies[size_t(client)]);
                QElapsedTimer one;
                one.start();
                if (connection.exchange(signIn) == 200) {
                    latencies[size_t(client)].push_back(double(one.nsecsElapsed()) / 1e6);
                    cookies[size_t(client)] = connection.cookie();
                }
                else
                    ++failures;
            }
        });
        const double elapsed = double(clock.elapsed()) / 1000;
        running = false;
        prober.join();
        std::vector<double> all;
        for (const std::vector<double>& client : latencies)
            all.insert(all.end(), client.begin(), client.end());
        std::printf("accounts: %zu server%s, %2d clients: %6.1f sign-ins/s (%zu in %.1f s, %d failed), "
                    "sign-in median %.0f ms, p99 %.0f ms; health check meanwhile: median %.1f ms, "
                    "p99 %.1f ms, max %.1f ms over %zu (%d failed)\n",
            round.ports.size(), round.ports.size() > 1 ? "s" : " ", round.clients, double(all.size()) / elapsed,
            all.size(), elapsed, failures.load(), zarn::bench::median(all), zarn::bench::percentile(all, 0.99),
            zarn::bench::median(health), zarn::bench::percentile(health, 0.99),
            health.empty() ? 0.0 : *std::max_element(health.begin(), health.end()), health.size(),
            healthFailures);
    }

    // The hash flood: every attempt names an account of its own that does not exist, so that each
    // costs a hash and no account's budget refuses it.
    Connection reader(port);
    if (reader.exchange(request("POST", "/auth/v1/token?grant_type=password", credentials(0))) != 200) {
        std::fprintf(stderr, "accounts: the reader could not sign in\n");
        return 1;
    }
    const QJsonObject session = QJsonDocument::fromJson(reader.body()).object();
    const QByteArray token = session.value(u"access_token").toString().toLatin1();
    const QByteArray read = request("GET",
        "/rest/v1/user_settings?select=*&user_id=eq."
            + session.value(u"user").toObject().value(u"id").toString().toLatin1(),
        {}, token);
    const auto readFor = [&](std::atomic<bool>& running, int& failed) {
        std::vector<double> times;
        while (running) {
            QElapsedTimer timer;
            timer.start();
            if (reader.exchange(read) == 200)
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            else
                ++failed;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return times;
    };
    for (const bool flood : {false, true}) {
        std::atomic<bool> running = true;
        std::atomic<int> checked = 0;
        std::atomic<int> refused = 0;
        int failedReads = 0;
        std::vector<double> reads;
        std::thread prober([&] { reads = readFor(running, failedReads); });
        QElapsedTimer clock;
        clock.start();
        together(flood ? 40 : 0, [&](int client) {
            Connection connection(port);
            for (int i = 0; clock.elapsed() < seconds * 1000; ++i) {
                const QByteArray body = QJsonDocument(QJsonObject{
                    {"email", QStringLiteral("nobody%1-%2@zarnplus.test").arg(client).arg(i)},
                    {"password", QStringLiteral("a guess")}}).toJson(QJsonDocument::Compact);
                const std::optional<int> status
                    = connection.exchange(request("POST", "/auth/v1/token?grant_type=password", body));
                (status == 400 ? checked : refused)++;
            }
        });
        if (!flood)
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double elapsed = double(clock.elapsed()) / 1000;
        running = false;
        prober.join();
        std::printf("accounts: %s: a signed-in settings read: median %.1f ms, p99 %.1f ms, max %.1f ms "
                    "over %zu (%d failed); %.1f attempts checked/s, %.1f refused/s\n",
            flood ? "40 clients flooding sign-ins at unknown accounts" : "no other load",
            zarn::bench::median(reads), zarn::bench::percentile(reads, 0.99),
            reads.empty() ? 0.0 : *std::max_element(reads.begin(), reads.end()), reads.size(), failedReads,
            double(checked) / elapsed, double(refused) / elapsed);
    }
    return 0;
}
