#pragma once

#include "panel/SearchSources.h"
#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <variant>

namespace zarn {

class MessagesBridge;
class Pasteboard;

// A text or a file waiting to be shared. A text never equals a file.
struct Shareable {
    struct Text {
        QString text;
        bool operator==(const Text&) const = default;
    };
    struct File {
        QUrl url;
        bool operator==(const File&) const = default;
    };
    std::variant<Text, File> item;
    bool operator==(const Shareable&) const = default;

    static Shareable text(QString text) { return {Text{std::move(text)}}; }
    static Shareable file(QUrl url) { return {File{std::move(url)}}; }
};

// The panel-wide place where any view copies a text or a file, hands it to a conversation, and
// announces the outcome in one short line. One per panel. Main thread only.
class QuickActionCenter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel controller")
    // The announcement on show; null while none is.
    Q_PROPERTY(QVariant lastResult READ lastResultValue NOTIFY lastResultChanged)
    // Whether an item waits for the user to pick a conversation.
    Q_PROPERTY(bool hasPendingShare READ hasPendingShare NOTIFY pendingShareChanged)
    // The waiting item on one line: a file's name, or the text with its line breaks made spaces and
    // cut after 42 characters; empty while nothing waits.
    Q_PROPERTY(QString pendingPreview READ pendingPreview NOTIFY pendingShareChanged)
    // The conversations the waiting item can go to, most recent first: id, name and initial.
    Q_PROPERTY(QVariantList recipients READ recipients NOTIFY recipientsChanged)
    // Why nothing can be sent from this computer, said before a recipient is chosen; "" while a
    // send can go out.
    Q_PROPERTY(QString cannotSend READ cannotSend NOTIFY pendingShareChanged)
public:
    // How long an announcement stays.
    static constexpr Duration kAnnouncementTime = 2500ms;
    // The longest preview of a waiting text, in user-perceived characters.
    static constexpr qsizetype kPreviewLength = 42;

    // Without conversations or a bridge, nothing can be sent: the picker lists nobody.
    explicit QuickActionCenter(Clock& clock, ConversationSource* messages = nullptr,
        MessagesBridge* bridge = nullptr, QObject* parent = nullptr);

    // Called with the text of every announcement.
    std::function<void(const QString&)> onAnnounce;

    // Shows the text for 2.5 s, unless a newer announcement replaces it sooner.
    Q_INVOKABLE void announce(const QString& text);

    // Puts the item alone on the pasteboard and returns the text to announce: "Copié" for a text,
    // "« name » copié" for a file.
    QString copy(const Shareable& item, Pasteboard& pasteboard) const;
    // Stages the item for sending: the toast goes at once, the picker opens and the conversations
    // are loaded and kept fresh.
    void beginShare(const Shareable& item);
    // Sends the waiting item to the conversation and later announces the outcome. The picker
    // closes first. Only conversations of Messages can be sent to.
    void send(const Conversation& conversation);
    // The waiting item to the listed conversation with this id; nothing when it is not listed.
    Q_INVOKABLE void sendTo(qint64 conversationID);
    // Drops the waiting item; nothing is sent.
    Q_INVOKABLE void cancelShare() { setPendingShare(std::nullopt); }
    // The name a conversation is shown under.
    QString recipientName(const Conversation& conversation) const;

    const std::optional<QString>& lastResult() const { return m_lastResult; }
    QVariant lastResultValue() const { return m_lastResult ? QVariant(*m_lastResult) : QVariant(); }
    void setLastResult(std::optional<QString> result);

    const std::optional<Shareable>& pendingShare() const { return m_pendingShare; }
    bool hasPendingShare() const { return m_pendingShare.has_value(); }
    // Setting none cancels a share.
    void setPendingShare(std::optional<Shareable> share);
    QString pendingPreview() const;
    QVariantList recipients() const;
    QString cannotSend() const;

    bool isAnnouncing() const { return m_announcement.isPending(); }

    // The preview of a waiting item (see pendingPreview).
    static QString preview(const Shareable& item);

signals:
    void lastResultChanged();
    void pendingShareChanged();
    void recipientsChanged();

private:
    Clock& m_clock;
    QPointer<ConversationSource> m_messages;
    MessagesBridge* m_bridge = nullptr;
    std::optional<QString> m_lastResult;
    std::optional<Shareable> m_pendingShare;
    // Clears the announcement; replacing or destroying it cancels the clear.
    Scheduled m_announcement;
};

} // namespace zarn
