#pragma once

#include "platform/mail/MailClient.h"
#include "platform/mail/MorkReader.h"

#include <QDateTime>

#include <mutex>

namespace zarn {

// What Thunderbird lets only itself do: write its folders. Its companion extension does it on our
// behalf, reached through the project's native-messaging host (see MailCompanion.h).
class ThunderbirdCompanion {
public:
    virtual ~ThunderbirdCompanion();
    // Whether the extension answers now.
    virtual bool isConnected() const = 0;
    // Marks every inbox message read; false when the request could not be sent.
    virtual bool markInboxRead() = 0;
};

// Thunderbird: the Inbox summaries (Mork files) of its default profile, read-only; its command
// line for the rest ("mid:" opens a message, "mailto:" composes).
class ThunderbirdMail final : public MailClient {
public:
    struct Dependencies {
        QString home;
        QString configHome;
        CommandLauncher launcher = launchDetached;
        std::function<bool(const QString&)> isInstalled;
        // Null: no companion, so nothing can be marked read from here.
        std::shared_ptr<ThunderbirdCompanion> companion;
        // The companion extension's file, which the user adds to Thunderbird.
        QString extensionFile;
    };
    static inline const QString kProgram = QStringLiteral("thunderbird");
    // A summary larger than this is not read (a huge inbox's summary is a few tens of MB).
    static constexpr qint64 kSummaryCap = 256LL * 1024 * 1024;

    explicit ThunderbirdMail(Dependencies dependencies);

    QString name() const override;
    MailInbox read(int limit) override;
    QStringList watchedPaths() const override;
    std::optional<QString> markAllReadProblem() const override;
    bool markAllRead() override;
    bool launch() override;
    bool openMessage(const QString& id) override;
    bool compose(const QString& address) override;

    // The default profile's folder, from the first profiles.ini found; none without one.
    std::optional<QString> profile() const;
    // Whether a Thunderbird process holds the profile's lock.
    static bool isRunning(const QString& profile);
    // The profile's Inbox summaries: each POP or local account's, and each IMAP account's.
    static QStringList inboxSummaries(const QString& profile);
    // Every inbox message of a replayed summary, and its unread count (the folder's own when it
    // keeps one, else counted); expunged and deleted messages left out.
    static std::pair<int, QList<MailSummaryMessage>> inboxOf(const mork::Database& db);
    // The default profile of a profiles.ini's text, relative paths made from `base`.
    static std::optional<QString> defaultProfile(const QString& iniText, const QString& base);

private:
    Dependencies m_d;
    // The last summaries read and what they gave: an unchanged set is not read again.
    std::mutex m_mutex;
    QList<std::tuple<QString, qint64, QDateTime>> m_signature;
    std::optional<std::pair<int, QList<MailSummaryMessage>>> m_last;
};

} // namespace zarn
