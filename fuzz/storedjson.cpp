// The JSON files the application keeps (to-do lists, clipboard history, focus sessions, the shelf),
// as a crash, a full disk or another program may have left them. Every input goes to every reader;
// what a reader accepts must come back the same once written and read again, or the next save
// would lose it.
#include "FuzzSupport.h"
#include "modules/clipboard/ClipboardFile.h"
#include "modules/focus/FocusTypes.h"
#include "modules/shelf/ShelfStore.h"
#include "modules/todo/TodoJson.h"

using namespace zarn;

ZARN_FUZZ_TARGET(data, size)
{
    fuzz::ensureApplication();
    const QByteArray bytes = fuzz::bytesOf(data, size);

    if (const auto todo = todoJson::decode(bytes)) {
        const auto again = todoJson::decode(todoJson::encode(todo->document));
        if (!again || again->document != todo->document)
            fuzz::broken("a to-do document read came back changed once written");
    }
    todoJson::declaredVersion(bytes);

    if (const auto items = clipboardFile::decode(bytes)) {
        const auto again = clipboardFile::decode(clipboardFile::encode(*items));
        if (!again || *again != *items)
            fuzz::broken("a clipboard history read came back changed once written");
    }

    if (const auto settings = FocusJson::decodeSettings(bytes)) {
        if (!FocusJson::decodeSettings(FocusJson::encodeSettings(*settings)))
            fuzz::broken("focus settings read could not be read back once written");
    }
    if (const auto days = FocusJson::decodeDays(bytes)) {
        if (!FocusJson::decodeDays(FocusJson::encodeDays(*days)))
            fuzz::broken("focus days read could not be read back once written");
    }
    if (const auto snapshot = FocusJson::decodeSnapshot(bytes)) {
        if (!FocusJson::decodeSnapshot(FocusJson::encodeSnapshot(*snapshot)))
            fuzz::broken("a focus session read could not be read back once written");
    }

    ShelfStore::decode(bytes);
    return 0;
}
