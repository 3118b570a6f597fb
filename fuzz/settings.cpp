// The settings file, as a crash, a full disk, an editor or another program may have left it. Read
// through the settings' own loading: besides never crashing, a file that is read must be written
// back holding the same settings, and one that can't be read must be set aside whole, never
// written over, so that nothing of the user's is lost either way.
#include "FuzzSupport.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

using namespace zarn;

namespace {

// What the settings hold for each key of the file, through every typed reading a caller may use.
QVariantMap heldValues(const Defaults& defaults, const QStringList& keys)
{
    QVariantMap held;
    for (const QString& key : keys) {
        if (!defaults.contains(key))
            continue;
        (void)defaults.string(key), (void)defaults.boolean(key), (void)defaults.integer(key);
        (void)defaults.number(key), (void)defaults.stringList(key), (void)defaults.list(key);
        (void)defaults.dictionary(key), (void)defaults.data(key), (void)defaults.date(key);
        held.insert(key, defaults.value(key));
    }
    return held;
}

} // namespace

ZARN_FUZZ_TARGET(data, size)
{
    fuzz::ensureApplication();
    // Each damaged file is said as it is set aside: thousands of lines a run.
    static const bool quiet = (QLoggingCategory::setFilterRules(QStringLiteral("zarn.platform.warning=false")), true);
    (void)quiet;
    static QTemporaryDir folder;
    QDir scratch(folder.path());
    for (const QString& name : scratch.entryList(QDir::Files | QDir::Hidden | QDir::System))
        scratch.remove(name);

    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = scratch.filePath(QStringLiteral("Zarn+.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
    }
    const QStringList keys = QJsonDocument::fromJson(bytes).object().keys();

    QVariantMap held;
    {
        Defaults defaults(path);
        held = heldValues(defaults, keys);
        // A change, so that leaving writes the file.
        defaults.set(QStringLiteral("fuzz.touched"), true);
    }
    if (held != heldValues(Defaults(path), keys))
        fuzz::broken("settings read came back changed once written");

    // What could not be read lies beside the new file as it was.
    const QStringList aside = scratch.entryList({QStringLiteral("Zarn+.json.damaged-*")}, QDir::Files);
    if (!aside.isEmpty()) {
        QFile kept(scratch.filePath(aside.first()));
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != bytes)
            fuzz::broken("a settings file that could not be read was not kept whole");
    }
    return 0;
}
