#pragma once

#include "modules/mail/MailMessage.h"
#include "platform/ScriptEngine.h"
#include "platform/mail/MailClient.h"
#include "services/ScriptOutcome.h"
#include "services/ScriptedApplications.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <utility>

namespace zarn {

class CachedAppleScript;

// The only code that talks to the mail application: it reads the inbox's unread count and first
// messages on its read queue, and carries out the module's actions (mark all read, open the
// application, open one message, write a new one) on its action queue, so an action never waits
// behind a read. With a mail client (the desktop's Thunderbird or Evolution) it reads the client's
// summary and hands the actions to the client's command line; without one, Mail through the
// script engine. Made and used on the main thread; the work runs on the queues.
class MailReader {
public:
    // The largest number of messages one read returns.
    static constexpr int kInboxLimit = 12;
    static inline const QString kMailIdentifier = QStringLiteral("com.apple.mail");
    static inline const QString kScriptQueueLabel = QStringLiteral("com.zarnplus.mail.applescript");
    static inline const QString kActionQueueLabel = QStringLiteral("com.zarnplus.mail.actions");
    // The error numbers of a refused automation and of an application that does not run.
    static constexpr int kPermissionDenied = -1743;
    static constexpr int kNotRunning = -600;

    struct Dependencies {
        std::shared_ptr<ScriptEngine> engine = ScriptEngine::standard();
        std::shared_ptr<ScriptedApplications> applications = ScriptedApplications::standard();
        // Hands a URL to the desktop ("mailto:" to the user's mail client); empty: nothing opens.
        std::function<void(const QUrl&)> openUrl;
        // Whether the desktop names an application for "mailto:" links. Asked first: the desktop's
        // opener takes any link and reports nothing when no application handles it.
        std::function<bool()> hasMailClient = standardHasMailClient;
        // The desktop's mail client; null: Mail through the script engine.
        std::shared_ptr<MailClient> client;
    };

    explicit MailReader(Dependencies dependencies);
    virtual ~MailReader();
    MailReader(const MailReader&) = delete;
    MailReader& operator=(const MailReader&) = delete;

    // Mail's inbox now. Without Mail installed or running, or where the engine can run no script,
    // no script is sent. Resumes on the thread
    // that awaits it.
    virtual QCoro::Task<MailReading> read();
    // Marks every inbox message read in Mail, only while Mail runs. Returns at once.
    virtual void markAllReadInMail();
    // Starts Mail, or brings it up.
    void launchMail();
    // Starts Mail and brings it to the front.
    void openMail();
    // Opens the message in Mail; an identifier that is not a whole decimal number opens Mail.
    void openMessage(const QString& id);
    // A new message to `address` in the user's mail application ("" for a blank one); false when
    // the desktop has no application for "mailto:" links (nothing is opened).
    bool compose(const QString& address);
    // Whether the desktop's default applications name one for "mailto:" links.
    static bool standardHasMailClient();
    // The mail application as its users know it: "Mail", or the desktop's client ("Thunderbird");
    // empty when none of the desktop's clients is installed.
    QString applicationName() const;
    // Why "Tout lire" can't reach the mail application here; none when it can.
    std::optional<QString> markAllReadProblem() const;
    // The files whose change means the inbox may have changed; empty when nothing can be watched.
    QStringList watchedPaths() const;
    // A client's read as the module shows it: received times in local time, "Sans objet" for a
    // message without subject.
    static MailReading readingOf(const MailInbox& inbox);

    // The inbox script for a limit of `limit` messages.
    static QString inboxScript(int limit = kInboxLimit);
    // The scripts of the actions.
    static QString markAllReadScript();
    static QString activateScript();
    static QString openMessageScript(qint64 id);
    // A whole decimal number with an optional sign and nothing else (no white space); none otherwise.
    static std::optional<qint64> wholeNumber(const QString& text);
    // The unread count and the messages of a reply of the inbox script. Malformed lines are skipped.
    static std::pair<int, QList<MailMessage>> parseInbox(const QString& reply);
    // What one run of the inbox script means: its result (none when it gave none) and error.
    static MailReading readingOf(const std::optional<QVariant>& result, const ScriptErrorInfo& error);

private:
    void runAction(QString source);

    Dependencies m_d;
    std::shared_ptr<CachedAppleScript> m_inbox;
    // The inbox is read at every reveal, and a read keeps nothing on its thread (the client's file or
    // database is opened and closed within it): on the shared workers, no thread of the mail card
    // waits in the process for the next reveal.
    ScriptQueues m_queues{kScriptQueueLabel, kActionQueueLabel, SerialQueue::Workers::Shared};
};

} // namespace zarn
