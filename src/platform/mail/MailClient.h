#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

// One inbox message as a mail client's summary holds it.
struct MailSummaryMessage {
    // What opens the message again in its client: the Message-ID, or the store's own uid.
    QString id;
    // Decoded; empty when the message has none.
    QString subject;
    // Decoded, as the From header gives it ("Name <address>").
    QString sender;
    // Invalid when the summary has no date.
    QDateTime received;
    bool isUnread = false;
    bool operator==(const MailSummaryMessage&) const = default;
};

// The inbox as one read found it.
struct MailInbox {
    enum class State { NotInstalled, NotRunning, Ready };
    State state = State::Ready;
    // Absent when the summary could not be read: the caller keeps what it shows.
    std::optional<int> unread;
    // Newest first, at most the limit asked; absent with `unread`.
    std::optional<QList<MailSummaryMessage>> messages;
    bool operator==(const MailInbox&) const = default;
};

// Starts a program detached with its arguments; false when it could not start.
using CommandLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;
// Starts the program found on PATH.
bool launchDetached(const QString& program, const QStringList& arguments);

// The desktop's mail client as the Mail module needs it: the Inbox's summary, read-only, and the
// client's own command line for everything that changes or shows something. Reads may run on any
// thread, one at a time; the actions return at once.
class MailClient {
public:
    virtual ~MailClient();

    // The client's name as its users know it ("Thunderbird").
    virtual QString name() const = 0;
    // The Inbox's unread count and its `limit` newest messages. Blocks: file reads only.
    virtual MailInbox read(int limit) = 0;
    // The files whose change means the inbox may have changed (the summaries, and the folders
    // they sit in, where a client replaces them), for a watch.
    virtual QStringList watchedPaths() const = 0;

    // Why marking every message read can't be done here; none when it can.
    virtual std::optional<QString> markAllReadProblem() const = 0;
    // Asks the client to mark every inbox message read; false when nothing was asked.
    virtual bool markAllRead() { return false; }

    // Starts the client, or brings it up, on its mail.
    virtual bool launch() = 0;
    // Shows the message with that id in the client.
    virtual bool openMessage(const QString& id) = 0;
    // A new message to `address` ("" for a blank one) in the client's composer.
    virtual bool compose(const QString& address) = 0;
};

// The client the desktop names for "mailto:" links when it is one we can read, else the first
// installed one that has its mail set up (a profile, a store), else the first installed one;
// null when neither is installed. Chosen again at each call: installing or choosing another
// client while the panel runs is seen at the next read.
class DesktopMailClient final : public MailClient {
public:
    struct Dependencies {
        // The user's home, under which each client keeps its mail; empty: $HOME.
        QString home;
        // The XDG folders; empty: the environment's.
        QString configHome;
        QString dataHome;
        QString cacheHome;
        CommandLauncher launcher = launchDetached;
        // The desktop entry that opens "mailto:" links; none when none does.
        std::function<std::optional<QString>()> mailtoHandler = standardMailtoHandler;
        // Whether a program is on PATH.
        std::function<bool(const QString&)> isInstalled = standardIsInstalled;
        // Whether a process of that name runs (Evolution); the profile's lock tells Thunderbird's.
        std::function<bool(const QString&)> isRunning = standardIsRunning;
        // Where the companion host Thunderbird starts for our extension listens; empty: the
        // desktop's (companion::socketFolder()).
        QString companionFolder;
        // Thunderbird's companion extension; empty: the installed copy's, beside the program.
        QString thunderbirdExtension;
    };

    explicit DesktopMailClient(Dependencies dependencies);
    ~DesktopMailClient() override;

    QString name() const override;
    MailInbox read(int limit) override;
    QStringList watchedPaths() const override;
    std::optional<QString> markAllReadProblem() const override;
    bool markAllRead() override;
    bool launch() override;
    bool openMessage(const QString& id) override;
    bool compose(const QString& address) override;

    // The client now chosen; null when none is installed.
    std::shared_ptr<MailClient> chosen() const;

    static std::optional<QString> standardMailtoHandler();
    static bool standardIsInstalled(const QString& program);
    static bool standardIsRunning(const QString& processName);

private:
    Dependencies m_d;
    std::shared_ptr<MailClient> m_thunderbird;
    std::shared_ptr<MailClient> m_evolution;
};

} // namespace zarn
