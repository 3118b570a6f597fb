// The messages controller's load pass (the probe and the 20 latest conversations) and one thread
// read (40 messages with their attachments) on a generated "chat.db" of 200 chats and 200,000
// messages. The pass runs every 2 s while the panel is open: target under 30 ms.
#include "BenchFigures.h"
#include "modules/messages/MessagesController.h"
#include "modules/messages/WhatsAppReader.h"
#include "support/ChatDatabases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

#include <sqlite3.h>

using namespace zarn;
using namespace zarn::messages;
using namespace zarn::test;

namespace {

constexpr int kChats = 200;
constexpr int kMessages = 200'000;
constexpr int kRounds = 30;

// Spread over a year, a few unread, one in 50 with a photo; the busiest chat first.
void fill(IMessageDatabase& db)
{
    QRandomGenerator random(7);
    db.begin();
    QList<qint64> chats;
    for (int i = 0; i < kChats; ++i)
        chats << db.addChat(QStringLiteral("iMessage;-;+3361%1").arg(i, 7, 10, QChar(u'0')),
                            QStringLiteral("+3361%1").arg(i, 7, 10, QChar(u'0')),
                            i % 10 == 0 ? std::optional(QStringLiteral("Groupe %1").arg(i)) : std::nullopt);
    const qint64 handle = db.addHandle(QStringLiteral("+33611000000"));
    const qint64 year = 365LL * 86400 * 1'000'000'000LL;
    const qint64 start = 780'000'000LL * 1'000'000'000LL;
    for (int i = 0; i < kMessages; ++i) {
        const qint64 chat = chats[int(std::min<quint32>(random.bounded(kChats), random.bounded(kChats)))];
        IMessageDatabase::Message message{
            .text = QStringLiteral("Message numéro %1, assez long pour ressembler à une vraie phrase.").arg(i),
            .date = start + qint64(double(i) / kMessages * double(year)),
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ChatHome home;
    {
        QElapsedTimer made;
        made.start();
        IMessageDatabase db(home.iMessagePath());
        // The indexes Messages keeps on these tables.
        db.exec("CREATE INDEX message_idx_is_read ON message (is_read, is_from_me)");
        fill(db);
        std::printf("generated %d chats, %d messages in %.1f s\n", kChats, kMessages, made.elapsed() / 1000.0);
    }

    // Without planner statistics first, as a database that was never analysed; then with them.
    for (const bool analysed : {false, true}) {
    if (analysed) {
        sqlite3* db = nullptr;
        sqlite3_open(home.iMessagePath().toUtf8().constData(), &db);
        sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::vector<double> passes;
    std::vector<double> threads;
    qint64 busiest = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const MessagesAvailability availability = probeSource(MessageSource::IMessage, home.path());
        const QList<Conversation> list
            = loadConversations(MessagesController::kConversationLimit, MessageSource::IMessage, home.path());
        passes.push_back(timer.nsecsElapsed() / 1e6);
        if (availability != MessagesAvailability::Ready || list.size() != MessagesController::kConversationLimit) {
            std::fprintf(stderr, "the pass read %lld conversations\n", qlonglong(list.size()));
            return 1;
        }
        busiest = list.first().id;
        timer.restart();
        const QList<StoredMessage> thread
            = loadThread(busiest, MessagesController::kThreadLimit, MessageSource::IMessage, home.path());
        threads.push_back(timer.nsecsElapsed() / 1e6);
        if (thread.size() != MessagesController::kThreadLimit) {
            std::fprintf(stderr, "the thread read %lld messages\n", qlonglong(thread.size()));
            return 1;
        }
    }
    const char* statistics = analysed ? "with statistics" : "without statistics";
    std::printf("%s: load pass (probe + %d conversations): median %.2f ms, p90 %.2f ms (target 30 ms)\n", statistics,
                MessagesController::kConversationLimit, bench::median(passes), bench::percentile(passes, 0.9));
    std::printf("%s: thread read (%d messages): median %.2f ms, p90 %.2f ms\n", statistics,
                MessagesController::kThreadLimit, bench::median(threads), bench::percentile(threads, 0.9));
    }
    return 0;
}
