#include "modules/messages/MessagesController.h"

#include "modules/contacts/ContactsDirectory.h"
#include "modules/messages/IMessageReader.h"
#include "modules/messages/KdeConnectSource.h"
#include "modules/messages/WhatsAppReader.h"
#include "panel/SearchSources.h"
#include "platform/Defaults.h"
#include "platform/LocaleFormats.h"
#include "platform/Logging.h"
#include "services/DebugTrace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <limits>

namespace zarn {

using messages::StoredMessage;

namespace {

// What one load pass read off the main thread.
struct Reading {
    MessagesAvailability availability = MessagesAvailability::NoDatabase;
    QList<messages::Conversation> conversations;
    std::optional<messages::DatabaseStamp> stamp;
    // Nothing was committed since the list shown was read: nothing was read.
    bool unchanged = false;
};

// A stored mark: any JSON number. Anything else (text, a flag) is not a mark.
std::optional<double> markValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace

MessagesController::DataFunctions MessagesController::standardData(MessagesBridge& bridge, const QString& home,
                                                                  std::shared_ptr<KdeConnectMessages> phone)
{
    // Kept between passes: the databases' kept connections and Messages' last list.
    struct Kept {
        messages::DatabaseStamps stamps;
        messages::IMessageConversations iMessage;
    };
    auto kept = std::make_shared<Kept>();
    if (!phone)
        phone = std::make_shared<KdeConnectMessages>(QDBusConnection::sessionBus());
    // A Messages database where one is (a copy of another computer's, say) is what the user put
    // there to read; otherwise Messages are the phone's. Asked at every read, so that either
    // coming or going is followed.
    const QString iMessagePath = messages::databasePath(MessageSource::IMessage, home);
    const auto fromPhone = [iMessagePath](MessageSource source) {
        return source == MessageSource::IMessage && !QFileInfo::exists(iMessagePath);
    };
    return DataFunctions{
        .isWhatsAppInstalled = [] { return messages::applicationURL(MessageSource::WhatsApp).has_value(); },
        .readAvailability = [home, phone, fromPhone](MessageSource source) {
            if (fromPhone(source))
                return messages::phoneAvailability(*phone);
            return messages::probeSource(source, home);
        },
        .readConversations = [home, kept, phone, fromPhone](MessageSource source) {
            if (fromPhone(source))
                return messages::readPhoneConversations(*phone, kConversationLimit);
            if (source == MessageSource::IMessage)
                return kept->iMessage.read(kConversationLimit, messages::databasePath(source, home), home);
            return messages::loadConversations(kConversationLimit, source, home);
        },
        .readMessages = [home, phone, fromPhone](MessageSource source, qint64 id) {
            if (fromPhone(source))
                return messages::readPhoneThread(*phone, id, kThreadLimit);
            return messages::loadThread(id, kThreadLimit, source, home);
        },
        // None for the phone (no file): every pass reads.
        .readStamp = [home, kept](MessageSource source) { return kept->stamps.stamp(messages::databasePath(source, home)); },
        .messagesSendUnavailability = [&bridge] { return bridge.sendUnavailability(); },
        .sendText = [&bridge](QString text, QString handle) { return bridge.sendText(std::move(text), std::move(handle)); },
        .sendWhatsApp = [](QString text, QString handle) { return messages::sendWhatsApp(text, handle); },
        .sendToPhone = [phone](qint64 threadId, QString text) { return messages::replyOnPhone(*phone, threadId, text); },
    };
}

MessagesController::MessagesController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_clock(dependencies.clock)
    , m_defaults(dependencies.defaults)
    , m_data(std::move(dependencies.data))
    , m_locale(dependencies.locale)
    , m_contacts(std::make_unique<ContactsDirectory>(dependencies.addressBook
                                                         ? std::move(dependencies.addressBook)
                                                         : std::make_shared<UnavailableAddressBook>()))
{
    const bool installed = m_data.isWhatsAppInstalled && m_data.isWhatsAppInstalled();
    m_availableSources = installed ? QList{MessageSource::IMessage, MessageSource::WhatsApp}
                                   : QList{MessageSource::IMessage};
    m_source = messages::savedSourceIsWhatsApp(m_defaults, installed) ? MessageSource::WhatsApp
                                                                      : MessageSource::IMessage;
    // A WhatsApp that has gone since the choice was made: the choice becomes Messages.
    if (!installed && m_defaults.string(kSourceKey) == QStringLiteral("whatsapp"))
        m_defaults.set(kSourceKey, messages::toRaw(MessageSource::IMessage));
    readSeen();
}

MessagesController::~MessagesController() = default;

// MARK: - Setters

void MessagesController::setInjected(bool injected)
{
    if (std::exchange(m_isInjected, injected) != injected)
        emit isInjectedChanged();
}

void MessagesController::setDraft(const QString& draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    emit draftChanged();
}

void MessagesController::setAvailability(MessagesAvailability availability)
{
    if (std::exchange(m_availability, availability) != availability)
        emit availabilityChanged();
}

void MessagesController::setConversations(QList<messages::Conversation> conversations)
{
    if (m_conversations == conversations)
        return;
    m_conversations = std::move(conversations);
    emit conversationsChanged();
}

void MessagesController::setAvailableSources(QList<MessageSource> sources)
{
    if (m_availableSources == sources)
        return;
    m_availableSources = std::move(sources);
    emit availableSourcesChanged();
}

void MessagesController::setSource(MessageSource source)
{
    if (m_source != source) {
        ++m_sourceGeneration;
        m_lastStamp.reset();
    }
    if (std::exchange(m_source, source) != source)
        emit sourceChanged();
}

void MessagesController::setLoading(bool loading)
{
    if (std::exchange(m_isLoading, loading) != loading)
        emit isLoadingChanged();
}

void MessagesController::setOpenConversation(std::optional<messages::Conversation> conversation)
{
    if (m_openConversation == conversation)
        return;
    m_openConversation = std::move(conversation);
    emit openConversationChanged();
}

void MessagesController::setThread(QList<StoredMessage> thread)
{
    if (m_thread == thread)
        return;
    m_thread = std::move(thread);
    emit threadChanged();
}

void MessagesController::setSending(bool sending)
{
    if (std::exchange(m_isSending, sending) != sending)
        emit isSendingChanged();
}

void MessagesController::setSendError(std::optional<QString> error)
{
    if (m_sendError == error)
        return;
    m_sendError = std::move(error);
    emit sendErrorChanged();
}

void MessagesController::setCadence(Cadence cadence)
{
    if (std::exchange(m_cadence, cadence) != cadence)
        emit cadenceChanged();
}

// MARK: - Sources and loading

void MessagesController::cancelPoll()
{
    if (!m_poll)
        return;
    m_poll->cancel();
    m_poll.reset();
    emit pollingChanged();
}

void MessagesController::clearOpen()
{
    m_threadReadFailed = false;
    m_threadFailures = 0;
    m_threadRetryAt.reset();
    setOpenConversation(std::nullopt);
    setThread({});
    setDraft({});
    setSendError(std::nullopt);
}

void MessagesController::start(Cadence cadence)
{
    if (m_isInjected)
        return;
    if (m_poll && cadence == m_cadence)
        return;
    cancelPoll();
    setCadence(cadence);
    refreshSources();
    // The address book is read once there is a conversation to name (see fetchConversations): on a
    // desktop without conversations its library and its connections are never loaded.
    m_contactsWanted = true;
    reload();
    if (cadence == Cadence::Foreground) {
        m_poll = std::make_unique<CancelSource>();
        emit pollingChanged();
        poll(kPollInterval, m_poll->token());
    }
}

void MessagesController::stop()
{
    cancelPoll();
    setCadence(Cadence::Ambient);
    clearOpen();
}

void MessagesController::setPollingSuspended(bool suspended)
{
    if (suspended) {
        cancelPoll();
        return;
    }
    if (!m_poll && m_cadence == Cadence::Foreground)
        start(Cadence::Foreground);
}

bool MessagesController::refreshSources()
{
    const bool installed = m_data.isWhatsAppInstalled && m_data.isWhatsAppInstalled();
    const QList<MessageSource> sources = installed ? QList{MessageSource::IMessage, MessageSource::WhatsApp}
                                                   : QList{MessageSource::IMessage};
    if (sources == m_availableSources)
        return false;
    setAvailableSources(sources);
    if (installed || m_source != MessageSource::WhatsApp)
        return false;
    setSource(MessageSource::IMessage);
    m_defaults.set(kSourceKey, messages::toRaw(MessageSource::IMessage));
    clearOpen();
    setConversations({});
    setLoading(true);
    return true;
}

void MessagesController::selectSource(MessageSource source)
{
    if (source == m_source || m_isInjected)
        return;
    if (refreshSources())
        reload();
    if (source == m_source || !m_availableSources.contains(source))
        return;
    setSource(source);
    m_defaults.set(kSourceKey, messages::toRaw(source));
    clearOpen();
    setConversations({});
    setLoading(true);
    cancelPoll();
    start(m_cadence);
}

QCoro::Task<> MessagesController::reload(CancelToken token)
{
    if (m_isReloading) {
        m_reloadPending = true;
        co_return;
    }
    QPointer<MessagesController> self(this);
    m_isReloading = true;
    m_reloadPending = false;
    QCoro::Task<bool> first = fetchConversations(token);
    bool completed = co_await first;
    if (!self)
        co_return;
    while (completed && m_reloadPending) {
        m_reloadPending = false;
        QCoro::Task<bool> again = fetchConversations(token);
        completed = co_await again;
        if (!self)
            co_return;
        // This pass answered a request; cancelled, the request is still owed.
        if (!completed)
            m_reloadPending = true;
    }
    m_isReloading = false;
    m_lastPassEnded = m_clock.now();
    // The poll that ran these passes was cancelled: what was asked meanwhile (a start, a change of
    // source) still gets its pass, outside the poll.
    if (!completed && m_reloadPending)
        reload();
}

QCoro::Task<bool> MessagesController::fetchConversations(CancelToken token)
{
    QPointer<MessagesController> self(this);
    const MessageSource source = m_source;
    const quint64 generation = m_sourceGeneration;
    auto readAvailability = m_data.readAvailability;
    auto readConversations = m_data.readConversations;
    auto readStamp = m_data.readStamp;
    const std::optional<messages::DatabaseStamp> lastStamp = m_lastStamp;
    QFuture<Reading> reading = QtConcurrent::run([source, readAvailability, readConversations, readStamp, lastStamp] {
        Reading read;
        // Taken before reading, so that a commit made during the read brings another pass.
        read.stamp = readStamp ? readStamp(source) : std::nullopt;
        if (read.stamp && read.stamp == lastStamp) {
            read.unchanged = true;
            return read;
        }
        read.availability = readAvailability ? readAvailability(source) : MessagesAvailability::NoDatabase;
        if (read.availability == MessagesAvailability::Ready && readConversations) {
            messages::ConversationsRead list = readConversations(source);
            if (list)
                read.conversations = std::move(*list);
            else
                read.availability = list.error();
        }
        return read;
    });
    Reading read = co_await reading;
    if (!self || token.isCancelled())
        co_return false;
    // Read for a source that is no longer shown: dropped; the change of source asked for a pass.
    if (generation != m_sourceGeneration)
        co_return true;
    // Its application is writing: the last list stays, with no notice, and the next poll reads
    // again. It used to read as refused access and dropped the unread count to 0.
    if (read.availability == MessagesAvailability::Locked)
        qCInfo(lcModules) << "messages: the database is busy, the last list stays";
    if (read.unchanged || read.availability == MessagesAvailability::Locked) {
        // A thread whose read failed was left empty by its opening: it is read again now, or it
        // would stay empty until the next commit.
        // A database that stays damaged is not read again at every poll: the waits double.
        if (read.unchanged && m_openConversation && m_threadReadFailed
            && (!m_threadRetryAt || m_clock.now() >= *m_threadRetryAt)) {
            QCoro::Task<> threadRead = fetchThread(*m_openConversation, token);
            co_await threadRead;
        }
        co_return true;
    }
    // A damaged database keeps its stamp too: it is read again once it changes, not whole at every
    // poll.
    m_lastStamp = read.availability == MessagesAvailability::Ready || read.availability == MessagesAvailability::Damaged
                      ? read.stamp
                      : std::nullopt;
    setLoading(false);
    setAvailability(read.availability);
    setConversations(std::move(read.conversations));
    if (m_contactsWanted && !m_conversations.isEmpty()) {
        m_contactsWanted = false;
        m_contacts->load();
    }
    if (m_openConversation) {
        const QString guid = m_openConversation->guid;
        const auto found = std::find_if(m_conversations.cbegin(), m_conversations.cend(),
                                        [&](const messages::Conversation& c) { return c.guid == guid; });
        if (found != m_conversations.cend())
            markSeen(*found);
    }
    reportUnread();
    if (m_openConversation) {
        QCoro::Task<> threadRead = fetchThread(*m_openConversation, token);
        co_await threadRead;
    }
    co_return true;
}

QCoro::Task<> MessagesController::fetchThread(messages::Conversation conversation, CancelToken token)
{
    QPointer<MessagesController> self(this);
    const MessageSource source = m_source;
    const quint64 generation = m_sourceGeneration;
    const qint64 id = conversation.id;
    auto readMessages = m_data.readMessages;
    QFuture<messages::ThreadRead> reading = QtConcurrent::run([source, id, readMessages] {
        return readMessages ? readMessages(source, id) : messages::ThreadRead();
    });
    messages::ThreadRead thread = co_await reading;
    if (!self || token.isCancelled() || generation != m_sourceGeneration)
        co_return;
    if (!m_openConversation || m_openConversation->id != id)
        co_return;
    // A thread that couldn't be read to its end keeps what it showed, and is read again at the
    // next pass.
    m_threadReadFailed = !thread;
    if (!thread) {
        qCInfo(lcModules) << "messages: the thread could not be read, it stays as it was";
        // A lock ends soon: read again at the next pass. A damaged database stays so until it is
        // mended: it was read whole again at every poll.
        if (thread.error() == MessagesAvailability::Damaged) {
            const Duration wait = std::min<Duration>(kPollInterval * (qint64(1) << std::min(m_threadFailures, 5)),
                                                     kThreadRetryLongest);
            ++m_threadFailures;
            m_threadRetryAt = m_clock.now() + wait;
        }
        co_return;
    }
    m_threadFailures = 0;
    m_threadRetryAt.reset();
    setThread(std::move(*thread));
}

QCoro::Task<> MessagesController::poll(Duration interval, CancelToken token)
{
    QPointer<MessagesController> self(this);
    Clock& clock = m_clock;
    while (!token.isCancelled()) {
        const bool slept = co_await clock.sleep(interval, token);
        if (!self || !slept || token.isCancelled())
            co_return;
        // A pass still running (begun by a start or a change of source), or one that ended less
        // than an interval ago, puts this one off: passes slower than the interval used to run
        // back to back.
        while (m_isReloading || (m_lastPassEnded && clock.now() < *m_lastPassEnded + interval)) {
            const Duration rest = m_isReloading ? interval : *m_lastPassEnded + interval - clock.now();
            const bool waited = co_await clock.sleep(rest, token);
            if (!self || !waited || token.isCancelled())
                co_return;
        }
        refreshSources();
        askNamesAgain();
        QCoro::Task<> passes = reload(token);
        co_await passes;
        if (!self)
            co_return;
        emit polled();
    }
}

void MessagesController::askNamesAgain()
{
    // The address book could not be read (its service stopped, or not yet started): the names
    // came back only with the next start. It is asked again, at most every kNamesRetry, while
    // there are conversations to name.
    if (m_conversations.isEmpty() || m_contactsWanted || m_contacts->isLoading()
        || (m_contacts->hasLoaded() && !m_contacts->readFailed()))
        return;
    if (m_contacts->isAuthorized() && !m_contacts->readFailed())
        return;
    const Instant now = m_clock.now();
    if (m_nextNamesAsk && now < *m_nextNamesAsk)
        return;
    m_nextNamesAsk = now + kNamesRetry;
    m_contacts->load();
}

// MARK: - Seen marks

void MessagesController::readSeen()
{
    m_seenDates.clear();
    const std::optional<QVariantMap> stored = m_defaults.dictionary(kSeenKey);
    if (!stored)
        return;
    QHash<QString, double> marks;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        const std::optional<double> mark = markValue(it.value());
        // One value that is not a date spoils them all; nothing is written back.
        if (!mark)
            return;
        marks.insert(it.key(), *mark);
    }
    m_seenDates = std::move(marks);
}

void MessagesController::saveSeen()
{
    if (m_seenDates.size() > kSeenLimit) {
        QList<std::pair<QString, double>> marks;
        marks.reserve(m_seenDates.size());
        for (auto it = m_seenDates.cbegin(); it != m_seenDates.cend(); ++it)
            marks.append({it.key(), it.value()});
        std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        marks.resize(kSeenLimit);
        m_seenDates.clear();
        for (const auto& [guid, date] : marks)
            m_seenDates.insert(guid, date);
    }
    QVariantMap stored;
    for (auto it = m_seenDates.cbegin(); it != m_seenDates.cend(); ++it)
        stored.insert(it.key(), it.value());
    m_defaults.set(kSeenKey, stored);
}

void MessagesController::reportUnread()
{
    if (onUnreadChanged)
        onUnreadChanged(totalUnread());
}

int MessagesController::unreadCount(const messages::Conversation& conversation) const
{
    const auto mark = m_seenDates.constFind(conversation.guid);
    if (mark == m_seenDates.cend())
        return conversation.unread;
    return conversation.date > *mark ? conversation.unread : 0;
}

int MessagesController::totalUnread() const
{
    int total = 0;
    for (const messages::Conversation& conversation : m_conversations)
        total += unreadCount(conversation);
    return total;
}

void MessagesController::markSeen(const messages::Conversation& conversation)
{
    const auto existing = m_seenDates.constFind(conversation.guid);
    const bool hasMark = existing != m_seenDates.cend();
    if (unreadCount(conversation) <= 0 && hasMark)
        return;
    const double mark = hasMark ? std::max(*existing, conversation.date) : conversation.date;
    m_seenDates.insert(conversation.guid, mark);
    saveSeen();
    emit seenDatesChanged();
    reportUnread();
}

void MessagesController::markAllRead()
{
    if (totalUnread() <= 0)
        return;
    for (const messages::Conversation& conversation : std::as_const(m_conversations)) {
        const auto existing = m_seenDates.constFind(conversation.guid);
        const bool hasMark = existing != m_seenDates.cend();
        if (hasMark && conversation.date <= *existing)
            continue;
        if (conversation.unread <= 0)
            continue;
        m_seenDates.insert(conversation.guid, hasMark ? std::max(*existing, conversation.date) : conversation.date);
    }
    saveSeen();
    emit seenDatesChanged();
    reportUnread();
}

// MARK: - Opening and sending

void MessagesController::open(const messages::Conversation& conversation)
{
    setOpenConversation(conversation);
    setThread({});
    m_threadReadFailed = false;
    m_threadFailures = 0;
    m_threadRetryAt.reset();
    setSendError(std::nullopt);
    markSeen(conversation);
    fetchThread(conversation);
}

void MessagesController::close() { clearOpen(); }

std::optional<QString> MessagesController::sendUnavailability() const
{
    // The phone's threads are answered through the phone.
    if (m_openConversation && messages::isPhoneConversation(*m_openConversation))
        return std::nullopt;
    if (m_source != MessageSource::IMessage || !m_data.messagesSendUnavailability)
        return std::nullopt;
    return m_data.messagesSendUnavailability();
}

void MessagesController::send()
{
    const QString text = m_draft.trimmed();
    if (text.isEmpty() || m_isSending || !m_openConversation)
        return;
    // Nothing here can send it: the draft stays where the user wrote it.
    if (sendUnavailability())
        return;
    setDraft({});
    setSending(true);
    setSendError(std::nullopt);
    sendTask(m_source, text, *m_openConversation);
}

QCoro::Task<> MessagesController::sendTask(MessageSource source, QString text, messages::Conversation conversation)
{
    QPointer<MessagesController> self(this);
    MessagesBridge::SendResult result = MessagesBridge::SendResult::failed({});
    if (source == MessageSource::WhatsApp) {
        auto sendWhatsApp = m_data.sendWhatsApp;
        QFuture<std::optional<QString>> opening = QtConcurrent::run([sendWhatsApp, text, handle = conversation.handle] {
            return sendWhatsApp ? sendWhatsApp(text, handle) : std::optional<QString>(QString());
        });
        const std::optional<QString> problem = co_await opening;
        result = problem ? MessagesBridge::SendResult::failed(*problem) : MessagesBridge::SendResult::sent();
    } else if (messages::isPhoneConversation(conversation)) {
        auto sendToPhone = m_data.sendToPhone;
        QFuture<std::optional<QString>> sending = QtConcurrent::run([sendToPhone, text, threadId = conversation.id] {
            return sendToPhone ? sendToPhone(threadId, text) : std::optional<QString>(QString());
        });
        const std::optional<QString> problem = co_await sending;
        result = problem ? MessagesBridge::SendResult::failed(*problem) : MessagesBridge::SendResult::sent();
    } else if (m_data.sendText) {
        QCoro::Task<MessagesBridge::SendResult> sending = m_data.sendText(text, conversation.handle);
        result = co_await sending;
    }
    if (!self)
        co_return;
    setSending(false);
    if (result.outcome == MessagesBridge::SendResult::Outcome::Sent) {
        Clock& clock = m_clock;
        QCoro::Task<bool> settling = clock.sleep(kSentSettle, m_lifetime.token());
        co_await settling;
        if (!self)
            co_return;
        QCoro::Task<> threadRead = fetchThread(conversation);
        co_await threadRead;
        co_return;
    }
    const QString error = result.outcome == MessagesBridge::SendResult::Outcome::Denied
                              ? QCoreApplication::translate("Messages", "Le système empêche Zarn+ de piloter Messages.")
                          : result.message.isEmpty() ? QCoreApplication::translate("Messages", "L'envoi a échoué.")
                                                     : result.message;
    // The text and its error go back only to the conversation they were for, and the text only
    // into an empty composer: never into another conversation, never over what is being typed.
    if (!m_openConversation || m_openConversation->guid != conversation.guid) {
        qCInfo(lcModules) << "messages: a failed send's text is dropped, its conversation is no longer open:" << error;
        debugLog(QStringLiteral("messages: failed send dropped, conversation closed: ") + error);
        co_return;
    }
    setSendError(error);
    if (m_draft.isEmpty()) {
        setDraft(text);
    } else {
        qCInfo(lcModules) << "messages: a failed send's text is dropped, the composer holds a new draft";
        debugLog(QStringLiteral("messages: failed send's text dropped, the composer is not empty"));
    }
}

// MARK: - Labels

QString MessagesController::displayName(const messages::Conversation& conversation) const
{
    if (!conversation.groupName.isEmpty())
        return conversation.groupName;
    if (const auto name = m_contacts->nameForHandle(conversation.handle))
        return *name;
    return conversation.handle;
}

QString MessagesController::initials(const messages::Conversation& conversation) const
{
    return ConversationSource::initial(displayName(conversation));
}

QString MessagesController::dateLabel(double referenceSeconds) const
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime instant = messages::dateTime(referenceSeconds).toTimeZone(zone);
    const QDate today = m_clock.wallNow().toTimeZone(zone).date();
    const QDate day = instant.date();
    if (day == today)
        return formatSkeleton(instant, m_locale, "jm", zone);
    if (day == today.addDays(-1))
        return QCoreApplication::translate("Messages", "Hier");
    // Whole calendar days from the date to now; a future day is fewer than seven.
    if (day.daysTo(today) < 7)
        return formatSkeleton(instant, m_locale, "EEE", zone);
    return formatSkeleton(instant, m_locale, "dMMM", zone);
}

} // namespace zarn
