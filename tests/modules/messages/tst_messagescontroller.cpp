// The messages controller over counting fake readers, in fake time: its cadences, sources and
// load passes, the seen marks, opening and sending, and the labels of a conversation row.
#include "modules/messages/MessagesController.h"
#include "platform/LocaleFormats.h"
#include "support/FakeAddressBook.h"
#include "support/FakeScriptEngine.h"
#include "support/TestDefaults.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <map>
#include <mutex>

using namespace zarn;
using namespace zarn::test;
using messages::Conversation;
using messages::StoredMessage;
using Cadence = MessagesController::Cadence;

Q_DECLARE_METATYPE(zarn::MessagesAvailability)

namespace {

Conversation conversation(qint64 id, const QString& guid, double date, int unread = 0, const QString& handle = {})
{
    Conversation c;
    c.id = id;
    c.guid = guid;
    c.handle = handle.isEmpty() ? guid : handle;
    c.date = date;
    c.unread = unread;
    return c;
}

// What the controller reads and sends, counting every call. The reads run on workers; a held
// fake makes them wait until the test lets them go.
struct FakeData {
    std::mutex mutex;
    std::map<MessageSource, QList<Conversation>> lists;
    std::map<MessageSource, MessagesAvailability> availability{{MessageSource::IMessage, MessagesAvailability::Ready},
                                                           {MessageSource::WhatsApp, MessagesAvailability::Ready}};
    QHash<qint64, QList<StoredMessage>> threads;
    std::atomic<bool> whatsAppInstalled = false;
    std::atomic<int> passes = 0; // availability reads: one per load pass
    std::atomic<int> threadReads = 0;
    std::atomic<bool> held = false;
    QSemaphore gate;
    std::optional<QString> whatsAppProblem;
    // The database's stamp; none: no stamp can be taken.
    std::optional<messages::DatabaseStamp> stamp;
    // Set: the conversations and thread reads fail with it.
    std::optional<MessagesAvailability> readFailure;
    QList<std::pair<QString, QString>> whatsAppSends;

    void waitIfHeld()
    {
        if (held)
            gate.acquire();
    }
    void hold() { held = true; }
    // Lets every waiting and later read through.
    void release()
    {
        held = false;
        gate.release(100);
    }
    void setList(MessageSource source, QList<Conversation> list)
    {
        const std::lock_guard lock(mutex);
        lists[source] = std::move(list);
    }
};

struct World {
    TestDefaults defaults;
    ManualClock clock;
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    MessagesBridge bridge{engine};
    std::shared_ptr<FakeData> data = std::make_shared<FakeData>();
    std::shared_ptr<FakeAddressBook> addressBook = std::make_shared<FakeAddressBook>();
    std::unique_ptr<MessagesController> controller;
    QList<int> unreadReports;

    explicit World(bool whatsAppInstalled = false, std::function<void(Defaults&)> prepare = {})
    {
        data->whatsAppInstalled = whatsAppInstalled;
        if (prepare)
            prepare(*defaults);
        make();
    }

    // One conversation with one message, its thread opened while reading the database fails so.
    void openThreadWhileFailing(MessagesAvailability failure)
    {
        data->setList(MessageSource::IMessage, {conversation(1, "a", 10, 0)});
        data->threads[1] = {StoredMessage{.id = 10, .text = "bonjour"}};
        data->stamp = messages::DatabaseStamp{.inode = 7, .size = 4096, .dataVersion = 1};
        controller->start(Cadence::Foreground);
        settle();
        data->readFailure = failure;
        controller->open(data->lists[MessageSource::IMessage][0]);
        settle();
    }

    void make()
    {
        auto d = data;
        MessagesController::DataFunctions functions{
            .isWhatsAppInstalled = [d] { return d->whatsAppInstalled.load(); },
            .readAvailability =
                [d](MessageSource source) {
                    d->waitIfHeld();
                    ++d->passes;
                    const std::lock_guard lock(d->mutex);
                    return d->availability.at(source);
                },
            .readConversations =
                [d](MessageSource source) -> messages::ConversationsRead {
                    const std::lock_guard lock(d->mutex);
                    if (d->readFailure)
                        return std::unexpected(*d->readFailure);
                    const auto found = d->lists.find(source);
                    return found == d->lists.end() ? QList<Conversation>() : found->second;
                },
            .readMessages =
                [d](MessageSource, qint64 id) -> messages::ThreadRead {
                    d->waitIfHeld();
                    ++d->threadReads;
                    const std::lock_guard lock(d->mutex);
                    if (d->readFailure)
                        return std::unexpected(*d->readFailure);
                    return d->threads.value(id);
                },
            .readStamp =
                [d](MessageSource) {
                    const std::lock_guard lock(d->mutex);
                    return d->stamp;
                },
            .messagesSendUnavailability = [this] { return bridge.sendUnavailability(); },
            .sendText = [this](QString text, QString handle) { return bridge.sendText(text, handle); },
            .sendWhatsApp =
                [d](QString text, QString handle) {
                    const std::lock_guard lock(d->mutex);
                    d->whatsAppSends.append({text, handle});
                    return d->whatsAppProblem;
                },
        };
        controller = std::make_unique<MessagesController>(MessagesController::Dependencies{
            .clock = clock,
            .defaults = *defaults,
            .data = std::move(functions),
            .addressBook = addressBook,
            .locale = QLocale(QLocale::French)});
        controller->onUnreadChanged = [this](int total) { unreadReports << total; };
    }

    // Lets every worker's answer come back to the main thread.
    void settle()
    {
        for (int i = 0; i < 20; ++i) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            clock.runDue();
        }
    }
};

} // namespace

class TestMessagesController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void initialisation_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("source");
        QTest::addColumn<QVariant>("storedAfter");
        QTest::addColumn<int>("sources");
        QTest::newRow("nothing stored") << QVariant() << false << int(MessageSource::IMessage) << QVariant() << 1;
        QTest::newRow("whatsapp, installed") << QVariant("whatsapp") << true << int(MessageSource::WhatsApp)
                                             << QVariant("whatsapp") << 2;
        QTest::newRow("whatsapp gone: falls back and stores it") << QVariant("whatsapp") << false
                                                                 << int(MessageSource::IMessage) << QVariant("imessage") << 1;
        QTest::newRow("another value is left alone") << QVariant("telegram") << false << int(MessageSource::IMessage)
                                                     << QVariant("telegram") << 1;
    }
    void initialisation()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, installed);
        QFETCH(int, source);
        QFETCH(QVariant, storedAfter);
        QFETCH(int, sources);
        World w(installed, [&](Defaults& d) { d.set("messages.source", stored); });
        QCOMPARE(int(w.controller->source()), source);
        QCOMPARE(w.defaults->value("messages.source"), storedAfter);
        QCOMPARE(w.controller->availableSources().size(), sources);
        QVERIFY(w.controller->isLoading());
        // Nothing is read before a start.
        w.settle();
        QCOMPARE(w.data->passes.load(), 0);
    }

    // The address book (a library and its connections on the desktop) is read only once there is a
    // conversation to name, and once per start, not at every poll.
    void contactsReadWithTheFirstConversations()
    {
        World w;
        w.addressBook->setContacts({person("1", "Alice", "Martin", {}, {"alice@example.com"})});
        w.controller->start(Cadence::Ambient);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        QCOMPARE(w.addressBook->reads(), 0);

        const Conversation alice = conversation(1, "a", 10, 0, "alice@example.com");
        w.data->setList(MessageSource::IMessage, {alice});
        w.controller->start(Cadence::Foreground);
        w.settle();
        QCOMPARE(w.addressBook->reads(), 1);
        QCOMPARE(w.controller->displayName(alice), QStringLiteral("Alice Martin"));
        w.clock.advance(MessagesController::kPollInterval);
        w.settle();
        QCOMPARE(w.data->passes.load(), 3);
        QCOMPARE(w.addressBook->reads(), 1);
    }

    void cadences()
    {
        World w;
        w.data->setList(MessageSource::IMessage, {conversation(1, "a", 10, 2)});
        // Foreground twice: one poll, one load.
        w.controller->start(Cadence::Foreground);
        w.controller->start(Cadence::Foreground);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        QVERIFY(w.controller->isPolling());
        QVERIFY(!w.controller->isLoading());
        QCOMPARE(w.controller->conversations().size(), 1);
        QCOMPARE(w.unreadReports, QList<int>{2});
        // Polls every 2 s on the continuous clock.
        w.clock.advance(1999ms);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        w.clock.advance(1ms);
        w.settle();
        QCOMPARE(w.data->passes.load(), 2);
        // Ambient while polling: the poll ends and one load runs.
        w.controller->start(Cadence::Ambient);
        w.settle();
        QVERIFY(!w.controller->isPolling());
        QCOMPARE(w.controller->cadence(), Cadence::Ambient);
        QCOMPARE(w.data->passes.load(), 3);
        // Ambient twice: two loads, never a poll.
        w.controller->start(Cadence::Ambient);
        w.settle();
        QCOMPARE(w.data->passes.load(), 4);
        w.clock.advance(10s);
        w.settle();
        QCOMPARE(w.data->passes.load(), 4);
        // Resuming while ambient does nothing.
        w.controller->setPollingSuspended(false);
        w.settle();
        QCOMPARE(w.data->passes.load(), 4);
        QVERIFY(!w.controller->isPolling());
    }

    void suspendingAndStopping()
    {
        World w;
        w.controller->start(Cadence::Foreground);
        w.settle();
        w.controller->setPollingSuspended(true);
        QVERIFY(!w.controller->isPolling());
        QCOMPARE(w.controller->cadence(), Cadence::Foreground);
        w.clock.advance(10s);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        // Resuming loads at once, then polls again.
        w.controller->setPollingSuspended(false);
        w.settle();
        QCOMPARE(w.data->passes.load(), 2);
        w.clock.advance(2s);
        w.settle();
        QCOMPARE(w.data->passes.load(), 3);

        const Conversation open = conversation(4, "o", 5);
        w.controller->open(open);
        w.controller->setDraft("brouillon");
        w.controller->stop();
        QVERIFY(!w.controller->isPolling());
        QCOMPARE(w.controller->cadence(), Cadence::Ambient);
        QVERIFY(!w.controller->openConversation());
        QCOMPARE(w.controller->draft(), QString());
        w.clock.advance(10s);
        w.settle();
        QCOMPARE(w.data->passes.load(), 3);
    }

    void injected()
    {
        World w(true);
        w.controller->setInjected(true);
        w.controller->start(Cadence::Foreground);
        w.controller->selectSource(MessageSource::WhatsApp);
        w.settle();
        QCOMPARE(w.data->passes.load(), 0);
        QCOMPARE(w.controller->source(), MessageSource::IMessage);
    }

    void selectingSources()
    {
        World w(false);
        w.controller->start(Cadence::Foreground);
        w.settle();
        // The current source, or one that is not installed: nothing at all.
        w.controller->selectSource(MessageSource::IMessage);
        w.controller->selectSource(MessageSource::WhatsApp);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        QCOMPARE(w.controller->source(), MessageSource::IMessage);
        QVERIFY(!w.defaults->contains("messages.source"));

        // WhatsApp appears: selecting it clears everything and loads it at once, keeping the poll.
        w.data->whatsAppInstalled = true;
        w.data->setList(MessageSource::WhatsApp, {conversation(9, "w@s", 3)});
        w.controller->open(conversation(1, "a", 1));
        w.controller->setDraft("x");
        w.controller->selectSource(MessageSource::WhatsApp);
        QCOMPARE(w.controller->source(), MessageSource::WhatsApp);
        QCOMPARE(w.defaults->string("messages.source"), std::optional<QString>("whatsapp"));
        QVERIFY(w.controller->isLoading());
        QVERIFY(!w.controller->openConversation());
        QCOMPARE(w.controller->draft(), QString());
        QVERIFY(w.controller->isPolling());
        w.settle();
        QCOMPARE(w.controller->conversations().first().guid, QStringLiteral("w@s"));
        QVERIFY(!w.controller->isLoading());

        // WhatsApp removed while shown: the next poll falls back to Messages and clears the state.
        w.data->whatsAppInstalled = false;
        w.data->setList(MessageSource::IMessage, {conversation(1, "a", 1)});
        w.clock.advance(2s);
        QCOMPARE(w.controller->source(), MessageSource::IMessage);
        QCOMPARE(w.defaults->string("messages.source"), std::optional<QString>("imessage"));
        QCOMPARE(w.controller->availableSources(), QList{MessageSource::IMessage});
        QVERIFY(w.controller->conversations().isEmpty());
        QVERIFY(w.controller->isLoading());
        w.settle();
        QCOMPARE(w.controller->conversations().first().guid, QStringLiteral("a"));
        QVERIFY(!w.controller->isLoading());
    }

    void requestsDuringAPassGiveOneMore()
    {
        World w;
        w.data->hold();
        w.controller->start(Cadence::Ambient);
        QTRY_VERIFY(w.controller->isReloading());
        for (int i = 0; i < 3; ++i)
            w.controller->start(Cadence::Ambient);
        QVERIFY(w.controller->reloadPending());
        w.data->release();
        w.settle();
        QCOMPARE(w.data->passes.load(), 2);
        QVERIFY(!w.controller->isReloading());
        QVERIFY(!w.controller->reloadPending());
    }

    // A database that has not changed since the list shown was read is not read again.
    void anUnchangedDatabaseIsNotReadAgain()
    {
        World w;
        w.data->stamp = messages::DatabaseStamp{.inode = 7, .size = 4096, .dataVersion = 1};
        w.data->setList(MessageSource::IMessage, {conversation(1, "a", 10, 2)});
        w.controller->start(Cadence::Foreground);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        QSignalSpy polled(w.controller.get(), &MessagesController::polled);
        for (int i = 0; i < 3; ++i) {
            w.clock.advance(2s);
            w.settle();
        }
        QCOMPARE(w.data->passes.load(), 1);
        QCOMPARE(polled.size(), 3);
        QCOMPARE(w.unreadReports, QList<int>{2});
        // A commit moves the stamp: the next poll reads.
        w.data->stamp->dataVersion = 2;
        w.data->setList(MessageSource::IMessage, {conversation(1, "a", 11, 3)});
        w.clock.advance(2s);
        w.settle();
        QCOMPARE(w.data->passes.load(), 2);
        QCOMPARE(w.controller->conversations().first().unread, 3);
        // Another source reads whatever its stamp.
        w.data->whatsAppInstalled = true;
        w.controller->selectSource(MessageSource::WhatsApp);
        w.settle();
        QCOMPARE(w.data->passes.load(), 3);
    }

    // A damaged database was read whole at every 2 s poll: its stamp is kept as a good one's is, and
    // it is read again only once it changes.
    void anUnchangedDamagedDatabaseIsNotReadAgain()
    {
        World w;
        w.data->stamp = messages::DatabaseStamp{.inode = 7, .size = 4096, .dataVersion = -1};
        w.data->availability[MessageSource::IMessage] = MessagesAvailability::Damaged;
        w.controller->start(Cadence::Foreground);
        w.settle();
        QCOMPARE(w.controller->availability(), MessagesAvailability::Damaged);
        QCOMPARE(w.data->passes.load(), 1);
        for (int i = 0; i < 5; ++i) {
            w.clock.advance(2s);
            w.settle();
        }
        QCOMPARE(w.data->passes.load(), 1);
        // Replaced by a sound copy: read.
        w.data->stamp = messages::DatabaseStamp{.inode = 8, .size = 8192, .dataVersion = 1};
        w.data->availability[MessageSource::IMessage] = MessagesAvailability::Ready;
        w.clock.advance(2s);
        w.settle();
        QCOMPARE(w.data->passes.load(), 2);
        QCOMPARE(w.controller->availability(), MessagesAvailability::Ready);
    }

    // A pass slower than the interval used to be followed at once by the one the poll asked for
    // meanwhile, so passes ran back to back; the poll now waits an interval after a pass ends.
    void aSlowPassPutsThePollOff()
    {
        World w;
        w.data->hold();
        w.controller->start(Cadence::Foreground);
        QTRY_VERIFY(w.controller->isReloading());
        w.clock.advance(2s); // the poll comes round while the start's pass still runs
        QCoreApplication::processEvents();
        w.clock.advance(1s);
        w.data->release();
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        QVERIFY(!w.controller->reloadPending());
        w.clock.advance(1999ms);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        w.clock.advance(1ms);
        w.settle();
        QCOMPARE(w.data->passes.load(), 2);
    }

    // A database its application holds (busy past the wait) used to read as refused access, which
    // emptied the list and dropped the unread count to 0; it keeps the last list and says nothing.
    // A damaged one says so.
    void lockedAndDamagedDatabases_data()
    {
        QTest::addColumn<bool>("atProbe"); // else the reads fail
        QTest::addColumn<MessagesAvailability>("failure");
        QTest::newRow("locked at the probe") << true << MessagesAvailability::Locked;
        QTest::newRow("locked while reading") << false << MessagesAvailability::Locked;
        QTest::newRow("damaged at the probe") << true << MessagesAvailability::Damaged;
        QTest::newRow("damaged while reading") << false << MessagesAvailability::Damaged;
    }
    void lockedAndDamagedDatabases()
    {
        QFETCH(bool, atProbe);
        QFETCH(MessagesAvailability, failure);
        World w;
        const Conversation a = conversation(1, "a", 10, 2);
        w.data->setList(MessageSource::IMessage, {a, conversation(2, "b", 9, 1)});
        w.data->threads[2] = {StoredMessage{.id = 20, .text = "pour b"}};
        w.controller->start(Cadence::Foreground);
        w.controller->open(w.data->lists[MessageSource::IMessage][1]);
        w.settle();
        QCOMPARE(w.controller->thread().size(), 1);
        const QList<int> reports = w.unreadReports;
        if (atProbe)
            w.data->availability[MessageSource::IMessage] = failure;
        else
            w.data->readFailure = failure;
        w.clock.advance(2s);
        w.settle();
        if (failure == MessagesAvailability::Locked) {
            QCOMPARE(w.controller->availability(), MessagesAvailability::Ready);
            QCOMPARE(w.controller->conversations().size(), 2);
            QCOMPARE(w.unreadReports, reports);
            QCOMPARE(w.controller->thread().size(), 1);
        } else {
            QCOMPARE(w.controller->availability(), MessagesAvailability::Damaged);
            QVERIFY(w.controller->conversations().isEmpty());
        }
        // Free again: the next poll reads.
        w.data->availability[MessageSource::IMessage] = MessagesAvailability::Ready;
        w.data->readFailure.reset();
        w.data->setList(MessageSource::IMessage, {a});
        w.clock.advance(2s);
        w.settle();
        QCOMPARE(w.controller->availability(), MessagesAvailability::Ready);
        QCOMPARE(w.controller->conversations().size(), 1);
    }

    // A conversation opened while its database was held stayed empty once the lock ended: the next
    // pass found the stamp unchanged and returned before reading the thread. A read that failed is
    // read again at the next pass, whatever the stamp; a good one is not read again for nothing.
    void aThreadWhoseReadFailedIsReadAgain()
    {
        World w;
        w.openThreadWhileFailing(MessagesAvailability::Locked);
        QVERIFY(w.controller->thread().isEmpty());
        // Still held at the next pass: nothing changes.
        w.clock.advance(2s);
        w.settle();
        QVERIFY(w.controller->thread().isEmpty());
        // Free again, with nothing committed.
        w.data->readFailure.reset();
        w.clock.advance(2s);
        w.settle();
        QCOMPARE(w.controller->thread().size(), 1);
        const int reads = w.data->threadReads.load();
        w.clock.advance(2s);
        w.settle();
        QCOMPARE(w.data->threadReads.load(), reads);
    }

    // A damaged database with a thread open: its thread was read whole again at every poll, every
    // two seconds. The reads back off; a mended database is read at the next due read.
    void aDamagedThreadIsReadLessAndLess()
    {
        World w;
        w.openThreadWhileFailing(MessagesAvailability::Damaged);
        QCOMPARE(w.data->threadReads.load(), 1);
        for (int pass = 0; pass < 30; ++pass) { // a minute of polls, each read through
            w.clock.advance(MessagesController::kPollInterval);
            w.settle();
        }
        // Again after 2, 4, 8 and 16 s, then every 32 s: not thirty times.
        QVERIFY2(w.data->threadReads.load() <= 6, qPrintable(QString::number(w.data->threadReads.load())));
        QVERIFY(w.data->threadReads.load() >= 4);
        QVERIFY(w.controller->thread().isEmpty());
        w.data->readFailure.reset();
        for (int pass = 0; pass < 32 && w.controller->thread().isEmpty(); ++pass) {
            w.clock.advance(MessagesController::kPollInterval);
            w.settle();
        }
        QCOMPARE(w.controller->thread().size(), 1);
    }

    // The address book's service was not there: conversations showed bare numbers until the next
    // start. It is asked again while it can't be read, and the names come when it answers.
    void namesComeBackWithTheAddressBook()
    {
        World w;
        w.addressBook->setContacts({person("1", "Alice", "Martin", {}, {"alice@example.com"})});
        w.addressBook->setAccess(AccessStatus::Unavailable);
        const Conversation alice = conversation(1, "a", 10, 0, "alice@example.com");
        w.data->setList(MessageSource::IMessage, {alice});
        w.controller->start(Cadence::Foreground);
        w.settle();
        QCOMPARE(w.controller->displayName(alice), QStringLiteral("alice@example.com"));
        w.addressBook->setAccess(AccessStatus::Authorized);
        for (int pass = 0; pass < 20; ++pass) {
            w.clock.advance(MessagesController::kPollInterval);
            w.settle();
        }
        QCOMPARE(w.controller->displayName(alice), QStringLiteral("Alice Martin"));
        const int reads = w.addressBook->reads();
        for (int pass = 0; pass < 20; ++pass) {
            w.clock.advance(MessagesController::kPollInterval);
            w.settle();
        }
        QCOMPARE(w.addressBook->reads(), reads);
    }

    // Where nothing can drive Messages, the controller says so before any typing and sends nothing;
    // WhatsApp's link still opens.
    void messagesCannotSendFromHere()
    {
        World w(true);
        w.engine->setUnavailable(UnavailableScriptEngine::error());
        QCOMPARE(w.controller->sendUnavailability(),
                 std::optional<QString>("Messages ne peut pas envoyer de message depuis cet ordinateur."));
        w.controller->open(conversation(1, "a", 1, 0, "+33611"));
        w.controller->setDraft("Bonjour");
        w.controller->send();
        QVERIFY(!w.controller->isSending());
        QCOMPARE(w.controller->draft(), QStringLiteral("Bonjour"));
        QVERIFY(w.engine->ran().isEmpty());
        // What the quick actions get when they send anyway.
        QCoro::Task<MessagesBridge::SendResult> sending = w.bridge.sendText("x", "+33611");
        const MessagesBridge::SendResult result = QCoro::waitFor(sending);
        QCOMPARE(result, MessagesBridge::SendResult::failed("Messages ne peut pas envoyer de message depuis cet ordinateur."));

        w.controller->selectSource(MessageSource::WhatsApp);
        QCOMPARE(w.controller->sendUnavailability(), std::nullopt);
        w.controller->open(conversation(9, "3361@s.whatsapp.net", 1, 0, "3361"));
        w.controller->setDraft("Salut");
        w.controller->send();
        QTRY_VERIFY(!w.controller->isSending());
        QCOMPARE(w.data->whatsAppSends.size(), 1);
    }

    void unreadableDatabase()
    {
        World w;
        w.data->availability[MessageSource::IMessage] = MessagesAvailability::PermissionDenied;
        w.data->setList(MessageSource::IMessage, {conversation(1, "a", 1, 4)});
        w.controller->start(Cadence::Ambient);
        w.settle();
        QCOMPARE(w.controller->availability(), MessagesAvailability::PermissionDenied);
        QVERIFY(w.controller->conversations().isEmpty());
        QVERIFY(!w.controller->isLoading());
        QCOMPARE(w.unreadReports, QList<int>{0});
    }

    // A pass begun for Messages that ends after WhatsApp was chosen used to write Messages' list
    // under WhatsApp.
    void aPassForTheOldSourceIsDropped()
    {
        World w(true);
        w.data->setList(MessageSource::IMessage, {conversation(1, "imessage-chat", 1)});
        w.data->setList(MessageSource::WhatsApp, {conversation(2, "whatsapp-chat", 2)});
        QList<std::pair<MessageSource, QList<Conversation>>> shown;
        connect(w.controller.get(), &MessagesController::conversationsChanged, this,
                [&] { shown.append({w.controller->source(), w.controller->conversations()}); });
        w.data->hold();
        w.controller->start(Cadence::Ambient);
        QTRY_VERIFY(w.controller->isReloading());
        w.controller->selectSource(MessageSource::WhatsApp);
        w.data->release();
        w.settle();
        QCOMPARE(w.controller->conversations().first().guid, QStringLiteral("whatsapp-chat"));
        for (const auto& [source, list] : shown) {
            if (source == MessageSource::WhatsApp && !list.isEmpty())
                QCOMPARE(list.first().guid, QStringLiteral("whatsapp-chat"));
        }
        QCOMPARE(w.data->passes.load(), 2);
    }

    // A start while a poll pass runs cancels the poll; the cancelled pass used to use up the start's
    // request, so nothing was loaded.
    void aStartDuringAPollPassStillLoads()
    {
        World w;
        w.data->setList(MessageSource::IMessage, {conversation(1, "old", 1)});
        w.controller->start(Cadence::Foreground);
        w.settle();
        QCOMPARE(w.data->passes.load(), 1);
        w.data->hold();
        w.clock.advance(2s);
        QTRY_VERIFY(w.controller->isReloading());
        w.controller->start(Cadence::Ambient);
        QVERIFY(!w.controller->isPolling());
        w.data->setList(MessageSource::IMessage, {conversation(1, "new", 2)});
        w.data->release();
        w.settle();
        // The poll's pass (dropped) and the start's.
        QCOMPARE(w.data->passes.load(), 3);
        QCOMPARE(w.controller->conversations().first().guid, QStringLiteral("new"));
        QVERIFY(!w.controller->isReloading());
    }

    void threads()
    {
        World w;
        const Conversation a = conversation(1, "a", 1);
        const Conversation b = conversation(2, "b", 1);
        w.data->threads[1] = {StoredMessage{.id = 10, .text = "pour a"}};
        w.data->threads[2] = {StoredMessage{.id = 20, .text = "pour b"}};
        // A read for a that ends after b was opened keeps b's messages.
        w.data->hold();
        w.controller->open(a);
        QVERIFY(w.controller->thread().isEmpty());
        w.controller->open(b);
        w.data->release();
        w.settle();
        QCOMPARE(w.controller->thread().size(), 1);
        QCOMPARE(w.controller->thread().first().id, 20);
        // Every pass reads the open conversation's thread again.
        w.data->setList(MessageSource::IMessage, {b});
        const int reads = w.data->threadReads;
        w.controller->start(Cadence::Ambient);
        w.settle();
        QCOMPARE(w.data->threadReads.load(), reads + 1);
        w.controller->close();
        QVERIFY(w.controller->thread().isEmpty());
    }

    void seenMarks()
    {
        World w;
        Conversation a = conversation(1, "a", 100, 3);
        const Conversation b = conversation(2, "b", 50, 2);
        w.data->setList(MessageSource::IMessage, {a, b});
        w.controller->start(Cadence::Ambient);
        w.settle();
        QCOMPARE(w.controller->totalUnread(), 5);
        QCOMPARE(w.controller->unreadCount(a), 3);
        w.controller->open(a);
        QCOMPARE(w.controller->unreadCount(a), 0);
        QCOMPARE(w.controller->totalUnread(), 2);
        QCOMPARE(w.defaults->dictionary("messages.seen")->value("a").toDouble(), 100.0);
        QCOMPARE(w.unreadReports.last(), 2);
        w.controller->close();
        // A new message moves the date past the mark: the whole count is back, not the difference.
        a.date = 101;
        a.unread = 4;
        QCOMPARE(w.controller->unreadCount(a), 4);
        // A mark equal to the date: nothing unread.
        a.date = 100;
        QCOMPARE(w.controller->unreadCount(a), 0);
        // Opening a seen conversation with nothing unread writes nothing.
        QSignalSpy written(&*w.defaults, &Defaults::changed);
        w.controller->open(conversation(1, "a", 90, 0));
        QCOMPARE(written.count(), 0);
        w.controller->close();

        w.controller->markAllRead();
        QCOMPARE(w.controller->totalUnread(), 0);
        QCOMPARE(w.defaults->dictionary("messages.seen")->value("b").toDouble(), 50.0);
        const int reports = w.unreadReports.size();
        written.clear();
        // Nothing unread: nothing written, nobody told.
        w.controller->markAllRead();
        QCOMPARE(written.count(), 0);
        QCOMPARE(w.unreadReports.size(), reports);
    }

    void marksAreKeptToTheLatest200()
    {
        World w(false, [](Defaults& d) {
            QVariantMap marks;
            for (int i = 0; i < 200; ++i)
                marks.insert(QStringLiteral("g%1").arg(i), 1000.0 + i);
            d.set("messages.seen", marks);
        });
        QCOMPARE(w.controller->seenDates().size(), 200);
        // One more: the earliest (g0) goes.
        w.controller->markSeen(conversation(7, "new", 5000, 1));
        const QVariantMap stored = *w.defaults->dictionary("messages.seen");
        QCOMPARE(stored.size(), 200);
        QVERIFY(!stored.contains("g0"));
        QVERIFY(stored.contains("g1"));
        QCOMPARE(stored.value("new").toDouble(), 5000.0);
        QCOMPARE(w.controller->seenDates().size(), 200);
    }

    void aValueThatIsNoDateDropsEveryMark()
    {
        World w(false, [](Defaults& d) {
            d.set("messages.seen", QVariantMap{{"a", 10.0}, {"b", QStringLiteral("hier")}, {"c", 12}});
        });
        QVERIFY(w.controller->seenDates().isEmpty());
        // Nothing written back.
        QCOMPARE(w.defaults->dictionary("messages.seen")->value("b").toString(), QStringLiteral("hier"));
        QCOMPARE(w.controller->unreadCount(conversation(1, "a", 5, 2)), 2);
        // Whole numbers are numbers.
        World whole(false, [](Defaults& d) { d.set("messages.seen", QVariantMap{{"a", 10}}); });
        QCOMPARE(whole.controller->seenDates().value("a"), 10.0);
    }

    void sendOutcomes_data()
    {
        QTest::addColumn<std::optional<ScriptError>>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << std::optional(ScriptError{-1743, "no"})
                                 << "Le système empêche Zarn+ de piloter Messages.";
        QTest::newRow("failed with a message") << std::optional(ScriptError{-1728, "Can't get participant"})
                                               << "Can't get participant";
        QTest::newRow("failed without one") << std::optional(ScriptError{-2700, {}}) << "L'envoi a échoué.";
        QTest::newRow("unavailable here") << std::optional(UnavailableScriptEngine::error())
                                          << UnavailableScriptEngine::error().message;
    }
    void sendOutcomes()
    {
        QFETCH(std::optional<ScriptError>, error);
        QFETCH(QString, shown);
        World w;
        w.engine->answer(error);
        w.controller->open(conversation(1, "a", 1, 0, "+33611"));
        w.controller->setDraft("  Bonjour \"toi\"\n");
        w.controller->send();
        QCOMPARE(w.controller->draft(), QString());
        QVERIFY(w.controller->isSending());
        w.controller->send(); // one at a time
        QTRY_VERIFY(!w.controller->isSending());
        QCOMPARE(w.engine->ran().size(), 1);
        QVERIFY(w.engine->ran().first().contains("participant \"+33611\" of targetService\n    send \"Bonjour \\\"toi\\\"\""));
        QCOMPARE(w.controller->sendError(), std::optional(shown));
        QCOMPARE(w.controller->draft(), QStringLiteral("Bonjour \"toi\""));
    }

    void aSentMessageReadsTheThread()
    {
        World w;
        w.data->threads[1] = {StoredMessage{.id = 5, .text = "Bonjour"}};
        w.controller->open(conversation(1, "a", 1));
        w.settle();
        const int reads = w.data->threadReads;
        // Blanks alone are never sent.
        w.controller->setDraft(" \n ");
        w.controller->send();
        QCOMPARE(w.controller->draft(), QStringLiteral(" \n "));
        QVERIFY(!w.controller->isSending());
        w.controller->setDraft("Bonjour");
        w.controller->send();
        QTRY_VERIFY(!w.controller->isSending());
        QCOMPARE(w.controller->sendError(), std::nullopt);
        w.clock.advance(699ms);
        w.settle();
        QCOMPARE(w.data->threadReads.load(), reads);
        w.clock.advance(1ms);
        w.settle();
        QCOMPARE(w.data->threadReads.load(), reads + 1);
    }

    // A failed send's text used to go back into whatever conversation was open by then, and over
    // what the composer held.
    void aFailedSendGivesItsTextBackOnlyWhereItBelongs()
    {
        World w;
        w.engine->answer(ScriptError{-2700, "refusé"});
        w.controller->open(conversation(1, "a", 1));
        w.controller->setDraft("pour a");
        w.controller->send();
        w.controller->open(conversation(2, "b", 1));
        w.controller->setDraft("pour b");
        QTRY_VERIFY(!w.controller->isSending());
        QCOMPARE(w.controller->draft(), QStringLiteral("pour b"));
        QCOMPARE(w.controller->sendError(), std::nullopt);

        // The same conversation, with a new draft typed meanwhile: the error shows, the draft stays.
        w.controller->send();
        w.controller->setDraft("la suite");
        QTRY_VERIFY(!w.controller->isSending());
        QCOMPARE(w.controller->draft(), QStringLiteral("la suite"));
        QCOMPARE(w.controller->sendError(), std::optional<QString>("refusé"));
    }

    void whatsAppSends()
    {
        World w(true, [](Defaults& d) { d.set("messages.source", "whatsapp"); });
        w.controller->open(conversation(1, "33611@s.whatsapp.net", 1, 0, "33611"));
        w.controller->setDraft(" Salut ");
        w.controller->send();
        QTRY_VERIFY(!w.controller->isSending());
        QCOMPARE(w.data->whatsAppSends, (QList<std::pair<QString, QString>>{{"Salut", "33611"}}));
        QVERIFY(w.engine->ran().isEmpty());
        QCOMPARE(w.controller->sendError(), std::nullopt);

        w.data->whatsAppProblem = QStringLiteral("WhatsApp n'a pas répondu.");
        w.controller->setDraft("Encore");
        w.controller->send();
        QTRY_VERIFY(!w.controller->isSending());
        QCOMPARE(w.controller->sendError(), std::optional<QString>("WhatsApp n'a pas répondu."));
        QCOMPARE(w.controller->draft(), QStringLiteral("Encore"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("group") << "les voisins" << "chat9" << "les voisins" << "L";
        QTest::newRow("phone number") << "" << "+33 6 11" << "+33 6 11" << "#";
        QTest::newRow("emoji, then a name") << "🎉 fête" << "x" << "🎉 fête" << "F";
        QTest::newRow("decomposed accent stays") << QString::fromUtf8("e\u0301mile") << "x"
                                                 << QString::fromUtf8("e\u0301mile") << QString::fromUtf8("E\u0301");
        QTest::newRow("address") << "" << "zoe@x.fr" << "zoe@x.fr" << "Z";
    }
    void names()
    {
        QFETCH(QString, groupName);
        QFETCH(QString, handle);
        QFETCH(QString, name);
        QFETCH(QString, initial);
        World w;
        Conversation c = conversation(1, "g", 1, 0, handle);
        c.groupName = groupName;
        QCOMPARE(w.controller->displayName(c), name);
        QCOMPARE(w.controller->initials(c), initial);
    }

    void dateLabels_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("label");
        // Now: Saturday 12 December 2026, 10:00 local time.
        const QDate today(2026, 12, 12);
        QTest::newRow("today") << QDateTime(today, QTime(8, 5)) << "08:05";
        QTest::newRow("yesterday 23:59") << QDateTime(today.addDays(-1), QTime(23, 59)) << "Hier";
        QTest::newRow("yesterday 00:00") << QDateTime(today.addDays(-1), QTime(0, 0)) << "Hier";
        QTest::newRow("six days ago") << QDateTime(today.addDays(-6), QTime(23, 0)) << "dim.";
        QTest::newRow("seven calendar days, under seven times 24 hours") << QDateTime(today.addDays(-7), QTime(23, 0))
                                                                          << "5 déc.";
        QTest::newRow("tomorrow") << QDateTime(today.addDays(1), QTime(9, 0)) << "dim.";
    }
    void dateLabels()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, label);
        World w;
        w.clock.setWallTime(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        QCOMPARE(w.controller->dateLabel(messages::referenceSeconds(date)), label);
    }
};

QTEST_GUILESS_MAIN(TestMessagesController)
#include "tst_messagescontroller.moc"
