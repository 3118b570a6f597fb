// The messages controller's load pass on a generated "chat.db" of 200 chats and 200,000 messages:
// - the conversations statement alone, as every pass used to run it;
// - a cold pass (the stamp, the probe and the first read, which runs the statement);
// - an unchanged pass (the stamp only: the pass is skipped; target at most 1 ms);
// - a pass after one new message (the stamp, the probe and the read of what changed; target at
//   most 50 ms), and the open conversation's thread read;
// - the processor time per minute of the real controller polling with the panel open, over the
//   unchanged database and with a new message every 5 s (target at most 1 s).
// All of it twice: with the read-status index Messages keeps, and on a copy without it.
#include "BenchFigures.h"
#include "modules/messages/DatabaseStamps.h"
#include "modules/messages/IMessageReader.h"
#include "modules/messages/MessagesController.h"
#include "modules/messages/WhatsAppReader.h"
#include "services/MessagesBridge.h"
#include "services/MessagesDatabaseProbe.h"
#include "support/ChatDatabases.h"
#include "support/TestDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

#include <sqlite3.h>

#include <sys/resource.h>

using namespace zarn;
using namespace zarn::messages;
using namespace zarn::test;

namespace {

constexpr int kChats = 200;
constexpr int kMessages = 200'000;
constexpr int kRounds = 15;
constexpr qint64 kYear = 365LL * 86400 * 1'000'000'000LL;
constexpr qint64 kStart = 780'000'000LL * 1'000'000'000LL;
constexpr int kWindowSeconds = 15;

// Spread over a year, a few unread, one in 50 with a photo; the busiest chat first.
void fill(IMessageDatabase& db, qint64 handle)
{
    QRandomGenerator random(7);
    db.begin();
    QList<qint64> chats;
    for (int i = 0; i < kChats; ++i)
        chats << db.addChat(QStringLiteral("iMessage;-;+3361%1").arg(i, 7, 10, QChar(u'0')),
                            QStringLiteral("+3361%1").arg(i, 7, 10, QChar(u'0')),
                            i % 10 == 0 ? std::optional(QStringLiteral("Groupe %1").arg(i)) : std::nullopt);
    for (int i = 0; i < kMessages; ++i) {
        const qint64 chat = chats[int(std::min<quint32>(random.bounded(kChats), random.bounded(kChats)))];
        IMessageDatabase::Message message{
            .text = QStringLiteral("Message numéro %1, assez long pour ressembler à une vraie phrase.").arg(i),
            .date = kStart + qint64(double(i) / kMessages * double(kYear)),
            .fromMe = random.bounded(2) == 0,
            .isRead = random.bounded(100) != 0,
            .hasAttachments = i % 50 == 0 ? 1 : 0,
            .handle = handle};
        const qint64 id = db.addMessage(chat, message);
        if (i % 50 == 0)
            db.addAttachment(id, QStringLiteral("~/Library/Messages/Attachments/%1.heic").arg(i),
                             QStringLiteral("image/heic"), QStringLiteral("IMG_%1.HEIC").arg(i));
    }
    db.commit();
}

// A date past every message written so far, one second later at each call.
qint64 laterDate()
{
    static qint64 last = kStart + kYear;
    return last += 1'000'000'000LL;
}

// Every chat's unread count over the whole message table, as each pass after a change counted it
// before the counts were kept: the cost that pass carried, in milliseconds.
double wholeUnreadCount(const QString& path)
{
    auto db = openForReading(path);
    if (!db)
        return -1;
    const SqliteStatement statement = prepareStatement(db->get(), "SELECT j2.chat_id, COUNT(*) FROM message m2\n"
                                                                  "JOIN chat_message_join j2 ON j2.message_id = m2.ROWID\n"
                                                                  "WHERE m2.is_read = 0 AND m2.is_from_me = 0\n"
                                                                  "GROUP BY j2.chat_id");
    if (!statement)
        return -1;
    QElapsedTimer timer;
    timer.start();
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

double milliseconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Processor time of the process so far, user and system, in seconds.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void print(const char* what, const std::vector<double>& values, const char* target = nullptr)
{
    std::printf("%-58s median %8.2f ms, p90 %8.2f ms%s%s\n", what, bench::median(values), bench::percentile(values, 0.9),
                target ? "  " : "", target ? target : "");
}

// Runs the event loop for a while.
void runFor(int milliseconds)
{
    QTimer::singleShot(milliseconds, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// The real controller, foreground, over `data`, for the window: its processor time scaled to a
// minute. With `writes`, a message is added every 5 s.
double processorPerMinute(MessagesController::DataFunctions data, IMessageDatabase* writes, qint64 chat, qint64 handle)
{
    SystemClock clock;
    TestDefaults defaults;
    MessagesController controller({.clock = clock, .defaults = *defaults, .data = std::move(data)});
    controller.start(MessagesController::Cadence::Foreground);
    while (controller.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    controller.open(controller.conversations().first());
    QTimer writer;
    int written = 0;
    if (writes) {
        QObject::connect(&writer, &QTimer::timeout, [&] {
            writes->addMessage(chat, {.text = QStringLiteral("Encore un %1").arg(++written),
                                      .date = laterDate(), .isRead = false,
                                      .handle = handle});
        });
        writer.start(5000);
    }
    const double before = processorSeconds();
    runFor(kWindowSeconds * 1000);
    const double used = processorSeconds() - before;
    controller.stop();
    return used * 60.0 / kWindowSeconds;
}

// The rounds and the processor times over the database as it stands; 1 when a read went wrong.
int measure(IMessageDatabase& db, const ChatHome& home, qint64 handle)
{
    const QString path = home.iMessagePath();
    std::vector<double> unreadCounts;
    std::vector<double> statement, cold, unchanged, changed, threads;
    int whole = 0;
    qint64 busiest = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const ConversationsRead alone = readIMessageConversations(MessagesController::kConversationLimit, path, home.path());
        statement.push_back(milliseconds(timer));
        unreadCounts.push_back(wholeUnreadCount(path));
        if (!alone || alone->size() != MessagesController::kConversationLimit) {
            std::fprintf(stderr, "the statement read %lld conversations\n", alone ? qlonglong(alone->size()) : -1LL);
            return 1;
        }
        busiest = alone->first().id;

        // A new session: nothing kept yet.
        DatabaseStamps stamps;
        IMessageConversations kept;
        timer.restart();
        std::optional<DatabaseStamp> stamp = stamps.stamp(path);
        MessagesAvailability availability = probeSource(MessageSource::IMessage, home.path());
        ConversationsRead list = kept.read(MessagesController::kConversationLimit, path, home.path());
        cold.push_back(milliseconds(timer));
        if (!stamp || availability != MessagesAvailability::Ready || !list) {
            std::fprintf(stderr, "the cold pass failed\n");
            return 1;
        }

        timer.restart();
        const std::optional<DatabaseStamp> again = stamps.stamp(path);
        const bool skipped = again == stamp;
        unchanged.push_back(milliseconds(timer));
        if (!skipped) {
            std::fprintf(stderr, "an unchanged database changed its stamp\n");
            return 1;
        }

        db.addMessage(busiest, {.text = QStringLiteral("Une de plus, tour %1").arg(round),
                                .date = laterDate(), .isRead = false, .handle = handle});
        timer.restart();
        stamp = stamps.stamp(path);
        availability = probeSource(MessageSource::IMessage, home.path());
        list = kept.read(MessagesController::kConversationLimit, path, home.path());
        changed.push_back(milliseconds(timer));
        whole += kept.lastReadWasWhole();
        if (!stamp || *stamp == *again || !list || list->first().preview != QStringLiteral("Une de plus, tour %1").arg(round)) {
            std::fprintf(stderr, "the pass after a new message missed it\n");
            return 1;
        }

        timer.restart();
        const ThreadRead thread = loadThread(busiest, MessagesController::kThreadLimit, MessageSource::IMessage, home.path());
        threads.push_back(milliseconds(timer));
        if (!thread || thread->size() != MessagesController::kThreadLimit) {
            std::fprintf(stderr, "the thread read failed\n");
            return 1;
        }
    }
    print("conversations statement alone (every pass, before):", statement);
    print("whole-table unread count (each changed pass, before):", unreadCounts);
    print("cold pass (stamp, probe, first read):", cold);
    print("unchanged pass (stamp only, skipped):", unchanged, "(target 1 ms)");
    print("pass after one new message (stamp, probe, changes):", changed, "(target 50 ms)");
    std::printf("  of which read whole: %d of %d\n", whole, kRounds);
    print("thread read (40 messages):", threads);

    MessagesBridge bridge;
    const qint64 chat = busiest;
    // Before: the statement on every pass, nothing skipped.
    MessagesController::DataFunctions before = MessagesController::standardData(bridge, home.path());
    before.readStamp = nullptr;
    before.readConversations = [home = home.path()](MessageSource source) {
        return loadConversations(MessagesController::kConversationLimit, source, home);
    };
    before.isWhatsAppInstalled = [] { return false; };
    MessagesController::DataFunctions after = MessagesController::standardData(bridge, home.path());
    after.isWhatsAppInstalled = [] { return false; };
    std::printf("processor time per minute, panel open, %d s windows (target 1 s):\n", kWindowSeconds);
    std::printf("  statement every pass, unchanged database:   %6.2f s\n", processorPerMinute(before, nullptr, chat, handle));
    std::printf("  kept stamps and reads, unchanged database:  %6.2f s\n", processorPerMinute(after, nullptr, chat, handle));
    std::printf("  kept stamps and reads, a message every 5 s: %6.2f s\n",
                processorPerMinute(MessagesController::standardData(bridge, home.path()), &db, chat, handle));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ChatHome home;
    const QString path = home.iMessagePath();
    IMessageDatabase db(path);
    // The indexes Messages keeps on these tables.
    db.exec("CREATE INDEX message_idx_is_read ON message (is_read, is_from_me)");
    const qint64 handle = db.addHandle(QStringLiteral("+33611000000"));
    {
        QElapsedTimer made;
        made.start();
        fill(db, handle);
        std::printf("generated %d chats, %d messages in %.1f s\n", kChats, kMessages, made.elapsed() / 1000.0);
    }

    std::printf("with the read-status index Messages keeps:\n");
    if (measure(db, home, handle) != 0)
        return 1;
    // A copy of the database without it: the unread counts can't be asked of an index.
    db.exec("DROP INDEX message_idx_is_read");
    std::printf("without the read-status index:\n");
    return measure(db, home, handle);
}
