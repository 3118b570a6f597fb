#pragma once

#include "modules/messages/DatabaseStamps.h"
#include "modules/messages/MessageModel.h"
#include "modules/messages/MessageSource.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "services/MessagesBridge.h"
#include "services/MessagesDatabaseProbe.h"

#include <QHash>
#include <QLocale>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class AddressBook;
class ContactsDirectory;
class KdeConnectMessages;
class Defaults;

// The conversations of Messages or WhatsApp behind the messages card and page, the notch's unread
// count and the quick actions: which source is shown, its recent conversations, the open
// conversation with its thread and draft, and the seen marks that lower the databases' unread
// counts. The databases are read on a worker; everything observable changes on the main thread.
// While the module is in use it polls every 2 s; otherwise it loads only when asked.
class MessagesController final : public QObject {
    Q_OBJECT
public:
    enum class Cadence { Foreground, Ambient };

    // Conversations listed and messages read per thread.
    static constexpr int kConversationLimit = 20;
    static constexpr int kThreadLimit = 40;
    static constexpr Duration kPollInterval = 2s;
    // How often an address book that could not be read is asked again for the names.
    static constexpr Duration kNamesRetry = 30s;
    // The longest wait before a thread that could not be read is read again.
    static constexpr Duration kThreadRetryLongest = 60s;
    // After a sent message, the thread is read again this much later.
    static constexpr Duration kSentSettle = 700ms;
    // Seen marks kept at most.
    static constexpr qsizetype kSeenLimit = 200;
    static inline const QString kSourceKey = QStringLiteral("messages.source");
    static inline const QString kSeenKey = QStringLiteral("messages.seen");

    // How the controller reads and sends. The readers run on a worker thread and must not touch
    // the controller.
    struct DataFunctions {
        std::function<bool()> isWhatsAppInstalled;
        std::function<MessagesAvailability(MessageSource)> readAvailability;
        std::function<messages::ConversationsRead(MessageSource)> readConversations;
        std::function<messages::ThreadRead(MessageSource, qint64)> readMessages;
        // The source's database stamp, taken before a pass reads: a pass whose stamp equals the
        // last applied one is skipped. None (or no function): the pass reads.
        std::function<std::optional<messages::DatabaseStamp>(MessageSource)> readStamp;
        // Why nothing can be sent through Messages here, in this desktop's words; none when it
        // can. Main thread.
        std::function<std::optional<QString>()> messagesSendUnavailability;
        // Sends a text to a Messages handle; resumes on the main thread.
        std::function<QCoro::Task<MessagesBridge::SendResult>(QString text, QString handle)> sendText;
        // Opens WhatsApp's send link; none when WhatsApp opened, else the message. Runs on a worker.
        std::function<std::optional<QString>(QString text, QString handle)> sendWhatsApp;
        // Sends a text to one of the phone's threads (a conversation read from the phone); none
        // when it went, else the message. Runs on a worker.
        std::function<std::optional<QString>(qint64 threadId, QString text)> sendToPhone;
    };
    // The desktop's: the databases under `home` (Messages' conversations read again only where they
    // changed), WhatsApp's desktop entry, Messages through the bridge (which needs to outlive the
    // controller) and WhatsApp's link through its handler. Where there is no Messages database
    // under `home`, as on every desktop of this system, Messages are the text messages of the phone
    // paired with KDE Connect (`phone`; none: KDE Connect on the session bus), read and answered
    // through its daemon.
    static DataFunctions standardData(MessagesBridge& bridge, const QString& home = QDir::homePath(),
                                      std::shared_ptr<KdeConnectMessages> phone = {});

    struct Dependencies {
        Clock& clock;
        Defaults& defaults;
        DataFunctions data;
        // The address books the contacts directory reads; none: no address book can be reached.
        std::shared_ptr<AddressBook> addressBook = {};
        // Dates are written in it.
        QLocale locale = QLocale();
    };

    explicit MessagesController(Dependencies dependencies, QObject* parent = nullptr);
    ~MessagesController() override;

    // MARK: State (observable through the signals below)
    MessagesAvailability availability() const { return m_availability; }
    const QList<messages::Conversation>& conversations() const { return m_conversations; }
    const QList<MessageSource>& availableSources() const { return m_availableSources; }
    MessageSource source() const { return m_source; }
    bool isInjected() const { return m_isInjected; }
    void setInjected(bool injected);
    // No load of the current source has completed yet.
    bool isLoading() const { return m_isLoading; }
    const std::optional<messages::Conversation>& openConversation() const { return m_openConversation; }
    // The open conversation's messages, oldest first.
    const QList<messages::StoredMessage>& thread() const { return m_thread; }
    const QString& draft() const { return m_draft; }
    void setDraft(const QString& draft);
    bool isSending() const { return m_isSending; }
    // The last failed send's message; none otherwise.
    const std::optional<QString>& sendError() const { return m_sendError; }
    // Why the current source can't send from here (Messages without a way to drive it); none when
    // a send can be tried. WhatsApp always can: its link opens WhatsApp.
    std::optional<QString> sendUnavailability() const;
    Cadence cadence() const { return m_cadence; }
    // Whether the poll loop runs.
    bool isPolling() const { return m_poll != nullptr; }
    bool isReloading() const { return m_isReloading; }
    bool reloadPending() const { return m_reloadPending; }
    // guid → seconds since the reference date up to which the conversation has been seen.
    const QHash<QString, double>& seenDates() const { return m_seenDates; }
    ContactsDirectory& contacts() const { return *m_contacts; }

    // Told the total unread count after every change of it.
    std::function<void(int)> onUnreadChanged;

    // MARK: Sources and loading
    void start(Cadence cadence);
    // Stops polling and closes the open conversation; the list and counts stay.
    void stop();
    void setPollingSuspended(bool suspended);
    // Recomputes the available sources; true when it fell back from WhatsApp to Messages. Loads
    // nothing.
    bool refreshSources();
    void selectSource(MessageSource source);

    // MARK: Seen marks, opening, sending
    int unreadCount(const messages::Conversation& conversation) const;
    int totalUnread() const;
    void markSeen(const messages::Conversation& conversation);
    void markAllRead();
    void open(const messages::Conversation& conversation);
    void close();
    // Sends the trimmed draft to the open conversation; one send at a time.
    void send();

    QString displayName(const messages::Conversation& conversation) const;
    // The first letter of the display name, upper-cased; "#" when it has none.
    QString initials(const messages::Conversation& conversation) const;
    // The time today, "Hier", the weekday within a week, else day and month.
    QString dateLabel(double referenceSeconds) const;

signals:
    void availabilityChanged();
    void conversationsChanged();
    void availableSourcesChanged();
    void sourceChanged();
    void isInjectedChanged();
    void isLoadingChanged();
    void openConversationChanged();
    void threadChanged();
    void draftChanged();
    void isSendingChanged();
    void sendErrorChanged();
    void cadenceChanged();
    void pollingChanged();
    void seenDatesChanged();
    // A poll came round, whether or not its pass found anything new.
    void polled();

private:
    QCoro::Task<> reload(CancelToken token = {});
    // One load pass; false when its task was cancelled before the result was applied.
    QCoro::Task<bool> fetchConversations(CancelToken token);
    QCoro::Task<> fetchThread(messages::Conversation conversation, CancelToken token = {});
    // Asks an address book that could not be read for the names again (see kNamesRetry).
    void askNamesAgain();
    QCoro::Task<> poll(Duration interval, CancelToken token);
    QCoro::Task<> sendTask(MessageSource source, QString text, messages::Conversation conversation);

    void cancelPoll();
    void clearOpen();
    void readSeen();
    void saveSeen();
    void reportUnread();
    void setAvailability(MessagesAvailability availability);
    void setConversations(QList<messages::Conversation> conversations);
    void setAvailableSources(QList<MessageSource> sources);
    void setSource(MessageSource source);
    void setLoading(bool loading);
    void setOpenConversation(std::optional<messages::Conversation> conversation);
    void setThread(QList<messages::StoredMessage> thread);
    void setSending(bool sending);
    void setSendError(std::optional<QString> error);
    void setCadence(Cadence cadence);

    Clock& m_clock;
    Defaults& m_defaults;
    DataFunctions m_data;
    QLocale m_locale;
    std::unique_ptr<ContactsDirectory> m_contacts;
    // A start asked for the contacts' names; they are read with the first conversations.
    bool m_contactsWanted = false;
    std::optional<Instant> m_nextNamesAsk;

    MessagesAvailability m_availability = MessagesAvailability::Ready;
    QList<messages::Conversation> m_conversations;
    QList<MessageSource> m_availableSources;
    MessageSource m_source = MessageSource::IMessage;
    bool m_isInjected = false;
    bool m_isLoading = true;
    std::optional<messages::Conversation> m_openConversation;
    QList<messages::StoredMessage> m_thread;
    QString m_draft;
    bool m_isSending = false;
    std::optional<QString> m_sendError;
    std::unique_ptr<CancelSource> m_poll;
    // Cancelled as the controller goes: ends the waits nothing else ends (a sent message's settling).
    CancelSource m_lifetime;
    QHash<QString, double> m_seenDates;
    Cadence m_cadence = Cadence::Ambient;
    bool m_isReloading = false;
    bool m_reloadPending = false;
    // When the last load pass ended: the poll starts none sooner than an interval after it.
    std::optional<Instant> m_lastPassEnded;
    // The stamp of the database the shown list was read from; none: the next pass reads.
    std::optional<messages::DatabaseStamp> m_lastStamp;
    // The open conversation's last thread read failed (its database was held, say): the next pass
    // reads it again, whatever the stamp, since a lock that ends commits nothing.
    bool m_threadReadFailed = false;
    // Failed reads of the open thread in a row, and when it may be read again.
    int m_threadFailures = 0;
    std::optional<Instant> m_threadRetryAt;
    // Counts the changes of source, so that a pass begun for one source never writes its list
    // under another.
    quint64 m_sourceGeneration = 0;
};

} // namespace zarn
