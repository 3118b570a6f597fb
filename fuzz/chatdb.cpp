// The chat applications' databases, as they lie on disk: each input is written as the database file
// and read by both readers (the conversations, again for what changed, then one thread), and its
// bytes are also read as a message's archived attributed text.
#include "FuzzSupport.h"
#include "modules/messages/IMessageReader.h"
#include "modules/messages/MessageModel.h"
#include "modules/messages/WhatsAppReader.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zarn;

ZARN_FUZZ_TARGET(data, size)
{
    fuzz::ensureApplication();
    static QTemporaryDir scratch;
    static const QString path = scratch.filePath(QStringLiteral("chat.db"));
    const QByteArray bytes = fuzz::bytesOf(data, size);

    messages::attributedBodyText(bytes);

    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fuzz::broken("the harness could not write its scratch database");
    }
    const QString home = scratch.path();
    messages::IMessageConversations conversations;
    conversations.read(20, path, home);
    conversations.read(20, path, home);
    for (qint64 chat : {1, 2})
        messages::readIMessageThread(chat, 50, path, home);
    messages::readWhatsAppConversations(20, path);
    for (qint64 chat : {1, 2})
        messages::readWhatsAppThread(chat, 50, path);
    return 0;
}
