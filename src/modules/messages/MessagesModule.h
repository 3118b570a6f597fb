#pragma once

#include "modules/messages/MessageModel.h"
#include "modules/messages/MessageSource.h"
#include "modules/messages/MessagesTrouble.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"
#include "ui/KeyedListModel.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zarn {

class MessagesController;

// The conversations module: the home card with the two latest conversations and the unread count,
// and the page that lists them, opens a thread and answers it. Its views read `face` and the three
// row lists, all made from the controller's state; the panel's showing and hiding switch the
// controller between its foreground poll and its ambient cadence.
class MessagesModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // See describe().
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // The composer's text, the controller's draft.
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    // The card's recent conversations, every listed conversation, and the open thread's messages,
    // by id. A conversation: id, name, preview, date, initials, isUnread, isGroup. A message: id,
    // text, isFromMe, senderLabel (empty when none shows), attachments (url, mimeType, name).
    Q_PROPERTY(zarn::KeyedListModel* recent READ recent CONSTANT)
    Q_PROPERTY(zarn::KeyedListModel* conversations READ conversations CONSTANT)
    Q_PROPERTY(zarn::KeyedListModel* thread READ thread CONSTANT)
    // Counts the polls while the module is in use: the attachments ask the disk again at each, so
    // a file deleted while its row shows turns into the unavailable notice.
    Q_PROPERTY(int fileCheck READ fileCheck NOTIFY fileCheckChanged)
public:
    explicit MessagesModule(MessagesController& controller, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    // The source picker, only while the controller offers two sources.
    QUrl headerAccessory() const override;
    void activate() override;
    void deactivate() override;

    MessagesController& controller() const { return m_controller; }
    QVariantMap face() const { return m_face; }
    QString draft() const;
    void setDraft(const QString& draft);
    KeyedListModel* recent() { return &m_recent; }
    KeyedListModel* conversations() { return &m_conversations; }
    KeyedListModel* thread() { return &m_thread; }
    int fileCheck() const { return m_fileCheck; }

    // Opens a file the user clicked; none opens nothing.
    std::function<void(const QUrl&)> openUrl;
    // Tells the panel that the composer gained or lost the keyboard focus.
    PanelEditingAction panelEditing;

    // Opens the conversation with this id; from a card row the page follows.
    Q_INVOKABLE void open(const QString& id, bool showPage = false);
    Q_INVOKABLE void close();
    Q_INVOKABLE void send();
    Q_INVOKABLE void markAllRead();
    Q_INVOKABLE void selectSource(const QString& raw);
    // Brings up the source's application ("Ouvrir"), not the conversation.
    Q_INVOKABLE void openApp() const;
    Q_INVOKABLE void openFile(const QUrl& url) const;
    Q_INVOKABLE void setEditing(bool editing);
    // A source logo of the switch: app (the catalog's application or null), symbol, name.
    Q_INVOKABLE QVariantMap sourceFace(const QString& raw, QObject* catalog) const;
    // "picture", "file" or "unavailable", from the file as it is on disk now; `check` is
    // fileCheck, passed so that a binding asks again at every poll.
    Q_INVOKABLE QString attachmentKind(const QUrl& url, const QString& mimeType, int check = 0) const;
    // Makes the face and the rows again from the controller.
    Q_INVOKABLE void refresh();

    // MARK: Rules of the views
    // "WhatsApp" or "Messages", never translated.
    static QString sourceName(MessageSource source);
    // The preview, "Pièce jointe" when empty, after "Vous : " when the user sent it.
    static QString previewLine(const messages::Conversation& conversation);
    static QString sendSymbol(bool isSending, MessageSource source);
    static QString composerPlaceholder(MessageSource source);
    static QString sendHelp(MessageSource source);
    static QString sendLabel(MessageSource source);
    enum class AttachmentKind { Picture, File, Unavailable };
    // A file that exists is a picture when its type starts with "image/" exactly (case counts).
    static AttachmentKind attachmentKind(bool exists, const QString& mimeType);
    // The transfer name, else the file's name.
    static QString attachmentName(const messages::MessageAttachment& attachment);
    // The name above a message: only on others' messages in a group.
    static QString senderLabel(bool isGroup, bool isFromMe, const QString& senderName);
    // What the home card shows for its tile size (none: the large tile), the number of sources,
    // the trouble and the number of conversations.
    struct CardFace {
        bool isLarge = true;
        bool showsSwitch = false;
        // The header's title; empty: none.
        QString title;
        // "rows" (large) or "line" (small), "empty", "notice", "settings" (the refused-access
        // way out, large tile only).
        QString body;
        bool operator==(const CardFace&) const = default;
    };
    static CardFace cardFace(std::optional<TileSize> tile, int sourceCount, MessageSource source,
                             std::optional<MessagesTrouble> trouble, int conversationCount);
    // "trouble", "thread" or "list".
    static QString pageFace(std::optional<MessagesTrouble> trouble, bool hasOpenConversation);

    // What the views show:
    //   trouble (-1 none, else the MessagesTrouble), noticeText, troubleSymbol, appName;
    //   sources (raw values), source (raw), hasTwoSources, largeCard and smallCard (CardFace:
    //   showsSwitch, title, body), totalUnread, recentIDs (the card animates when they change);
    //   page, openID ("" none), openName, isGroup; isSending, sendError (""), sendSymbol,
    //   placeholder, sendHelp, sendLabel; cannotSend (why the composer can't send from here, "" when
    //   it can); settingsReason.
    static QVariantMap describe(const MessagesController& controller);

signals:
    void faceChanged();
    void draftChanged();
    void fileCheckChanged();

private:
    void refreshRows();

    MessagesController& m_controller;
    QVariantMap m_face;
    KeyedListModel m_recent;
    KeyedListModel m_conversations;
    KeyedListModel m_thread;
    bool m_offersPicker = false;
    int m_fileCheck = 0;
};

} // namespace zarn
