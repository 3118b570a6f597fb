/*
 * Reads the inbox into a MailReading and passes the module's actions on to the mail application.
 * Where there is a choice of route, a client in the dependencies comes first; without one, the
 * work goes to Mail as AppleScript source run by the engine. A read posts a job to the read queue
 * and awaits the promise that the job settles, while queued actions report nothing back. Both
 * routes end in readingOf, which keeps a known state (0 unread, an empty list) apart from a failed
 * read (neither value present).
 */
#include "modules/mail/MailReader.h"

#include "platform/DesktopEntryLauncher.h"
#include "platform/SerialQueue.h"
#include "services/CachedAppleScript.h"
#include "services/ScriptOutcome.h"
#include "services/ScriptedApplications.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <limits>

namespace zarn {

namespace {

// The inbox script before and after its limit. Subjects and senders go through `flat`, which
// makes their tabs and line breaks spaces: the reply separates fields with tabs and messages with
// line feeds, so one of those inside a subject would shift the fields or split the message.
const char kInboxHead[] = R"(with timeout of 15 seconds
    tell application "Mail"
        set out to (unread count of inbox as text) & linefeed
        set total to count of messages of inbox
        if total > )";

// The first half fetches whole lists, one request per property instead of several per message. The
// inbox may change between two requests, so the lists must have equal lengths and the ids, fetched
// again last, must be the same; otherwise error 1 drops the lists and the second half reads
// message by message. In both loops a message that fails is left out, and a date that fails leaves
// its field empty. Padding takes the last two characters after a "0": 7 gives "07", and 12 gives
// "12" out of "012".
const char kInboxTail[] = R"(
        if total < 1 then return out
        set theIDs to missing value
        try
            set theIDs to id of messages 1 thru total of inbox
            set theFlags to read status of messages 1 thru total of inbox
            set theSubjects to subject of messages 1 thru total of inbox
            set theSenders to sender of messages 1 thru total of inbox
            set theDates to date received of messages 1 thru total of inbox
            set n to count of theIDs
            if n is not total then error number 1
            if (count of theFlags) is not n or (count of theSubjects) is not n then error number 1
            if (count of theSenders) is not n or (count of theDates) is not n then error number 1
            if (id of messages 1 thru total of inbox) is not theIDs then error number 1
        on error
            set theIDs to missing value
        end try
        if theIDs is not missing value then
            repeat with i from 1 to n
                try
                    set flag to "read"
                    if item i of theFlags is false then set flag to "unread"
                    set s to my flat(item i of theSubjects)
                    set f to my flat(item i of theSenders)
                    set d to ""
                    try
                        set dr to item i of theDates
                        set mo to text -2 thru -1 of ("0" & ((month of dr as integer) as text))
                        set dy to text -2 thru -1 of ("0" & ((day of dr) as text))
                        set hh to text -2 thru -1 of ("0" & ((hours of dr) as text))
                        set mm to text -2 thru -1 of ("0" & ((minutes of dr) as text))
                        set d to ((year of dr) as text) & "-" & mo & "-" & dy & " " & hh & ":" & mm
                    end try
                    set out to out & (item i of theIDs) & tab & flag & tab & s & tab & f & tab & d & linefeed
                end try
            end repeat
            return out
        end if
        set box to messages of inbox
        repeat with i from 1 to total
            try
                set m to item i of box
                set flag to "read"
                if read status of m is false then set flag to "unread"
                set d to ""
                try
                    set dr to date received of m
                    set mo to text -2 thru -1 of ("0" & ((month of dr as integer) as text))
                    set dy to text -2 thru -1 of ("0" & ((day of dr) as text))
                    set hh to text -2 thru -1 of ("0" & ((hours of dr) as text))
                    set mm to text -2 thru -1 of ("0" & ((minutes of dr) as text))
                    set d to ((year of dr) as text) & "-" & mo & "-" & dy & " " & hh & ":" & mm
                end try
                set out to out & (id of m) & tab & flag & tab & my flat(subject of m) & tab & my flat(sender of m) & tab & d & linefeed
            end try
        end repeat
        return out
    end tell
end timeout
on flat(t)
    if t is missing value then return ""
    set t to t as text
    set saved to AppleScript's text item delimiters
    repeat with c in {tab, return, linefeed}
        set AppleScript's text item delimiters to (contents of c)
        set parts to text items of t
        set AppleScript's text item delimiters to " "
        set t to parts as text
    end repeat
    set AppleScript's text item delimiters to saved
    return t
end flat)";

} // namespace

// The inbox script takes its engine from m_d, because `dependencies` has been moved from by then;
// m_d must therefore stay declared before m_inbox.
MailReader::MailReader(Dependencies dependencies)
    : m_d(std::move(dependencies))
    , m_inbox(std::make_shared<CachedAppleScript>(inboxScript(), m_d.engine))
{
}

MailReader::~MailReader() = default;

QString MailReader::inboxScript(int limit)
{
    // The number closes the head's open condition and is also the value assigned: for 12 the line
    // reads "if total > 12 then set total to 12". The tail has to follow directly, as it begins
    // with the line break.
    const QString count = QString::number(limit);
    return QString::fromUtf8(kInboxHead) + count + QStringLiteral(" then set total to ") + count
        + QString::fromUtf8(kInboxTail);
}

QString MailReader::markAllReadScript()
{
    return QStringLiteral("tell application \"Mail\" to set read status of (messages of inbox) to true");
}

QString MailReader::activateScript() { return QStringLiteral("tell application \"Mail\" to activate"); }

// Taking a number rather than text means that only digits and perhaps a sign enter the script's
// source. When the inbox no longer holds the message, the script just brings Mail to the front.
QString MailReader::openMessageScript(qint64 id)
{
    return QStringLiteral("tell application \"Mail\"\n"
                          "    set matches to (messages of inbox whose id is ")
        + QString::number(id)
        + QStringLiteral(")\n"
                         "    if matches is not {} then\n"
                         "        open (item 1 of matches)\n"
                         "        activate\n"
                         "    else\n"
                         "        activate\n"
                         "    end if\n"
                         "end tell");
}

// The zarn:: is needed: without it the name would find this member and call itself forever.
std::optional<qint64> MailReader::wholeNumber(const QString& text) { return zarn::wholeNumber(text); }

std::pair<int, QList<MailMessage>> MailReader::parseInbox(const QString& reply)
{
    // Keeping empty parts gives at least one piece even for an empty reply, so first() below is
    // valid; such a reply yields 0 unread and no messages.
    const QStringList pieces = reply.split(u'\n', Qt::KeepEmptyParts);
    const std::optional<qint64> count = wholeNumber(trimmedOfBlanks(pieces.first()));
    // A count that is missing or does not fit an int becomes 0 instead of being cut down by the
    // cast.
    const int unread = count && *count >= std::numeric_limits<int>::min() && *count <= std::numeric_limits<int>::max()
        ? int(*count)
        : 0;
    QList<MailMessage> messages;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& piece = pieces.at(i);
        // The script ends each message with a line feed, so the last piece is normally empty.
        if (trimmedOfBlanks(piece).isEmpty())
            continue;
        // Empty fields must be kept for the positions to hold: "42, unread, nothing, Ann,
        // nothing", separated by tabs, still gives five fields, and the empty third one becomes
        // "Sans objet".
        const QStringList fields = piece.split(u'\t', Qt::KeepEmptyParts);
        if (fields.size() < 5)
            continue;
        messages.append({
            .id = fields.at(0),
            .subject = fields.at(2).isEmpty() ? QCoreApplication::translate("Mail", "Sans objet") : fields.at(2),
            .sender = fields.at(3),
            .received = fields.at(4),
            .isUnread = fields.at(1) == u"unread",
        });
    }
    return {unread, messages};
}

// The error is looked at before the result. Only the two known numbers become a state of their own
// with 0 unread and an empty list; other errors return Ready with both values absent, which
// callers must tell apart from an empty inbox.
MailReading MailReader::readingOf(const std::optional<QVariant>& result, const ScriptErrorInfo& error)
{
    if (error) {
        if (error->number == kPermissionDenied)
            return {MailAvailability::PermissionDenied, 0, QList<MailMessage>()};
        if (error->number == kNotRunning)
            return {MailAvailability::NotRunning, 0, QList<MailMessage>()};
        return {MailAvailability::Ready, std::nullopt, std::nullopt};
    }
    // No result and no error: the engine could not even make the script. That is a failure, not an
    // empty inbox, so what is shown stays.
    if (!result)
        return {MailAvailability::Ready, std::nullopt, std::nullopt};
    const QString reply = result->canConvert<QString>() ? result->toString() : QString();
    auto [unread, messages] = parseInbox(reply);
    return {MailAvailability::Ready, unread, messages};
}

MailReading MailReader::readingOf(const MailInbox& inbox)
{
    switch (inbox.state) {
    case MailInbox::State::NotInstalled: return {MailAvailability::NotInstalled, 0, QList<MailMessage>()};
    case MailInbox::State::NotRunning: return {MailAvailability::NotRunning, 0, QList<MailMessage>()};
    case MailInbox::State::Ready: break;
    }
    // Both parts have to be there; a client that gives only one of them counts as a failed read.
    if (!inbox.unread || !inbox.messages)
        return {MailAvailability::Ready, std::nullopt, std::nullopt};
    QList<MailMessage> messages;
    for (const MailSummaryMessage& message : *inbox.messages) {
        // The time gets the same "yyyy-MM-dd HH:mm" form that the inbox script writes, and an
        // invalid time becomes an empty string as it does there, so both routes deliver the same
        // kind of text.
        messages.append({
            .id = message.id,
            .subject = message.subject.isEmpty() ? QCoreApplication::translate("Mail", "Sans objet") : message.subject,
            .sender = message.sender,
            .received = message.received.isValid()
                ? message.received.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                : QString(),
            .isUnread = message.isUnread,
        });
    }
    return {MailAvailability::Ready, inbox.unread, messages};
}

QCoro::Task<MailReading> MailReader::read()
{
    // A QPromise can't be copied, so a shared pointer lets the job hold it too. The future is
    // taken and the promise started before the job is posted, since the job may finish at once on
    // another thread.
    auto promise = std::make_shared<QPromise<MailReading>>();
    QFuture<MailReading> future = promise->future();
    promise->start();
    if (m_d.client) {
        m_queues.reads().post([client = m_d.client, promise] {
            promise->addResult(readingOf(client->read(kInboxLimit)));
            promise->finish();
        });
        const MailReading reading = co_await future;
        co_return reading;
    }
    // The job captures shares of what it uses and not the reader itself, so it does not depend on
    // the reader still being there when it runs.
    m_queues.reads().post([applications = m_d.applications, engine = m_d.engine, inbox = m_inbox, promise] {
        MailReading reading;
        if (!applications || !applications->isInstalled(kMailIdentifier)) {
            reading = {MailAvailability::NotInstalled, 0, QList<MailMessage>()};
        } else if (const std::optional<ScriptError> why = engine->unavailability()) {
            // Where nothing can run a script, Mail can never answer: its error is not an empty inbox.
            reading = {MailAvailability::Unavailable, 0, QList<MailMessage>(), why->message};
        } else if (!applications->isRunning(kMailIdentifier)) {
            // Sending the script anyway would start Mail, as a "tell" does with an application
            // that is not running.
            reading = {MailAvailability::NotRunning, 0, QList<MailMessage>()};
        } else {
            // Mail can still quit between the check above and this run; readingOf then turns
            // kNotRunning into the same state as that check.
            ScriptErrorInfo error;
            const std::optional<QVariant> result = inbox->execute(&error);
            reading = readingOf(result, error);
        }
        promise->addResult(reading);
        promise->finish();
    });
    const MailReading reading = co_await future;
    co_return reading;
}

// The job owns the source text and a share of the engine, so the caller's string need not outlive
// this call.
void MailReader::runAction(QString source)
{
    // Results and errors of the actions are not looked at: the next read shows what Mail did.
    m_queues.actions().post([engine = m_d.engine, source = std::move(source)] {
        ScriptErrorInfo error;
        CachedAppleScript::executeSource(*engine, source, &error);
    });
}

QString MailReader::applicationName() const { return m_d.client ? m_d.client->name() : QStringLiteral("Mail"); }

std::optional<QString> MailReader::markAllReadProblem() const
{
    return m_d.client ? m_d.client->markAllReadProblem() : std::nullopt;
}

QStringList MailReader::watchedPaths() const { return m_d.client ? m_d.client->watchedPaths() : QStringList(); }

void MailReader::markAllReadInMail()
{
    if (m_d.client) {
        m_queues.actions().post([client = m_d.client] { client->markAllRead(); });
        return;
    }
    // Tested before posting because the script itself would start Mail.
    if (!m_d.applications || !m_d.applications->isRunning(kMailIdentifier))
        return;
    runAction(markAllReadScript());
}

// A client's start is queued behind earlier actions, whereas Mail is opened directly on the
// calling thread.
void MailReader::launchMail()
{
    if (m_d.client) {
        m_queues.actions().post([client = m_d.client] { client->launch(); });
        return;
    }
    if (m_d.applications && m_d.applications->isInstalled(kMailIdentifier))
        m_d.applications->open(kMailIdentifier);
}

void MailReader::openMail()
{
    // The client's command line brings its window up as it starts it.
    if (m_d.client) {
        launchMail();
        return;
    }
    // The opening is asked for first, and the activation is then queued to bring Mail forward.
    launchMail();
    runAction(activateScript());
}

void MailReader::openMessage(const QString& id)
{
    if (m_d.client) {
        m_queues.actions().post([client = m_d.client, id] { client->openMessage(id); });
        return;
    }
    // A client gets its identifier unchanged, but Mail's are numbers: "42" is looked up in the
    // inbox, while "42a" only opens Mail.
    const std::optional<qint64> number = wholeNumber(id);
    if (!number) {
        openMail();
        return;
    }
    launchMail();
    runAction(openMessageScript(*number));
}

bool MailReader::standardHasMailClient()
{
    return desktopEntries::handlerFor(QStringLiteral("x-scheme-handler/mailto")).has_value();
}

// True from the client route means that the message was queued, not that a window has opened.
bool MailReader::compose(const QString& address)
{
    // The client we read writes the message; without one, whatever the desktop opens links with.
    if (m_d.client && !m_d.client->name().isEmpty()) {
        m_queues.actions().post([client = m_d.client, address] { client->compose(address); });
        return true;
    }
    // An empty hasMailClient skips this question and goes on to the link.
    if (m_d.hasMailClient && !m_d.hasMailClient())
        return false;
    // Strict parsing makes a malformed address an invalid URL instead of correcting it, and an
    // invalid URL is not handed on.
    const QUrl url(QStringLiteral("mailto:") + address, QUrl::StrictMode);
    if (url.isValid() && m_d.openUrl)
        m_d.openUrl(url);
    return true;
}

} // namespace zarn
