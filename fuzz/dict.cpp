// A dictionary server's answer to a DEFINE, line by line as the client reads it off the socket (the
// first line its greeting), then cleaned as the page shows it.
#include "FuzzSupport.h"
#include "modules/dictionary/DictionaryAnswer.h"
#include "platform/DefinitionSource.h"

using zarn::DictDefineReply;

ZARN_FUZZ_TARGET(data, size)
{
    QByteArrayList lines = zarn::fuzz::bytesOf(data, size).split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    DictDefineReply reply(DictDefineReply::stuffingOf(lines.value(0)));
    for (qsizetype i = 1; i < lines.size() && reply.state() == DictDefineReply::State::Reading; ++i)
        reply.feed(lines.at(i));
    if (reply.state() != DictDefineReply::State::Done || reply.texts().isEmpty())
        return 0;
    const QString cleaned = zarn::DictionaryAnswer::cleanDefinition(reply.texts().join(QStringLiteral("\n\n")),
                                                                    zarn::DictionaryAnswer::kDefinitionLimit);
    // The limit counts user-perceived characters; no cut leaves more code units than the text had.
    if (cleaned.size() > reply.texts().join(QStringLiteral("\n\n")).size() + 1)
        zarn::fuzz::broken("the cleaned definition grew");
    return 0;
}
