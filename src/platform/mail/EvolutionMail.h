#pragma once

#include "platform/mail/MailClient.h"

#include <expected>

namespace zarn {

// Evolution: the Inbox of each of its mail stores, read from the store's summary database
// (folders.db, SQLite) read-only; its command line for the rest. Evolution offers no way for
// another program to change its mail, so nothing is marked read from here.
class EvolutionMail final : public MailClient {
public:
    struct Dependencies {
        QString dataHome;
        QString cacheHome;
        CommandLauncher launcher = launchDetached;
        std::function<bool(const QString&)> isInstalled;
        std::function<bool(const QString&)> isRunning;
    };
    static inline const QString kProgram = QStringLiteral("evolution");
    // How long a read waits for Evolution to finish writing its summary.
    static constexpr int kBusyTimeoutMs = 2000;

    struct Store {
        // "local", or the account's uid.
        QString key;
        QString database;
        // Where the store keeps its messages' files (headers are read to find a Message-ID).
        QString folder;
    };

    explicit EvolutionMail(Dependencies dependencies);

    QString name() const override;
    MailInbox read(int limit) override;
    QStringList watchedPaths() const override;
    std::optional<QString> markAllReadProblem() const override;
    bool launch() override;
    bool openMessage(const QString& id) override;
    bool compose(const QString& address) override;

    // The local store and every account's cached store that has a summary.
    QList<Store> stores() const;
    // One store's Inbox: its unread count and `limit` newest messages, ids "store:folder:uid";
    // an error says why it could not be read.
    static std::expected<std::pair<int, QList<MailSummaryMessage>>, QString> readStore(const Store& store, int limit);
    // The Message-ID in the header block of a message file (never past the headers); none when
    // it has none or can't be read.
    static std::optional<QString> messageIdOf(const QString& messageFile);

private:
    Dependencies m_d;
};

} // namespace zarn
