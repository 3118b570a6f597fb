/*
 * Checks the shelf's list from adding to pruning, and the request that shows a file in the
 * desktop's file manager. The list tests build a ShelfStore over throw-away settings and real
 * files in a temporary folder, then look at both the items in memory and the value left under the
 * settings key. Reading back means building a second store on the same settings. Pruning reports
 * through a callback and the reveal crosses a private D-Bus session, so those two tests wait with
 * the event loop running; the others read results right after each call.
 */
#include "modules/shelf/ShelfModule.h"
#include "modules/shelf/ShelfStore.h"
#include "platform/Defaults.h"
#include "platform/FileManager.h"
#include "support/PrivateSession.h"
#include "support/TestDefaults.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The sum is in seconds and the factor turns it into milliseconds, so this moment lies
// 700000000.25 s after kEpoch2001, the number storedForm() expects in the JSON. A quarter second
// has an exact binary form, so it survives the trip through a double and can be compared for
// equality.
const QDateTime kDrop = QDateTime::fromMSecsSinceEpoch((ShelfStore::kEpoch2001 + 700'000'000) * 1000 + 250, Qt::UTC);

QStringList names(const QList<ShelfItem>& items)
{
    QStringList out;
    for (const ShelfItem& item : items)
        out << item.name;
    return out;
}

// Files in a temporary folder.
struct Folder {
    QTemporaryDir dir;
    // A name may contain a folder, as in "other/A.txt", but that folder must exist first: when the
    // open fails, the URL still comes back and names no file. The five default bytes are the size
    // storedForm() reads back.
    QUrl make(const QString& name, const QByteArray& bytes = "12345")
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return QUrl::fromLocalFile(dir.filePath(name));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

// The file manager's interface as the reveal calls it, recording what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
public slots:
    // D-Bus finds the method by its name and argument types, so the unused second string has to
    // stay in the signature.
    void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
};

} // namespace

class ShelfStoreTest : public QObject {
    Q_OBJECT

private slots:
    void addOrderAndDuplicates()
    {
        TestDefaults defaults;
        Folder folder;
        ShelfStore store(*defaults);
        const QUrl a = folder.make("A.txt"), b = folder.make("B.txt"), c = folder.make("C.txt");
        // Each URL goes to the front in its turn, so the last one given is listed first.
        QCOMPARE(store.add({a, b, c}, kDrop), 3);
        QCOMPARE(names(store.items()), (QStringList{"C.txt", "B.txt", "A.txt"}));
        for (const ShelfItem& item : store.items())
            QCOMPARE(item.droppedAt, kDrop);
        // The same file through "." and "..": moved to the front with the new moment.
        QDir(folder.dir.path()).mkdir("sub");
        const QUrl roundabout = QUrl::fromLocalFile(folder.dir.path() + "/sub/../././A.txt");
        // The answer is 1 although the list does not grow: a moved entry counts too.
        QCOMPARE(store.add({roundabout}, kDrop.addSecs(60)), 1);
        QCOMPARE(names(store.items()), (QStringList{"A.txt", "C.txt", "B.txt"}));
        QCOMPARE(store.items().first().url, a);
        QCOMPARE(store.items().first().droppedAt, kDrop.addSecs(60));
        // Twice in one call: one entry, where the last occurrence put it.
        store.add({b, c, b}, kDrop);
        // From A, C, B the three steps give B A C, then C B A, then B C A.
        QCOMPARE(names(store.items()), (QStringList{"B.txt", "C.txt", "A.txt"}));
        // Removing goes by id, even with another entry of the same name elsewhere.
        QDir(folder.dir.path()).mkdir("other");
        store.add({QUrl::fromLocalFile(folder.make("other/A.txt").toLocalFile())}, kDrop);
        // The new entry has another path, so it did not replace the older A.txt and stands at the
        // front. Removal by name could have taken the wrong one.
        const QUuid first = store.items().first().id;
        store.remove(first);
        QCOMPARE(names(store.items()), (QStringList{"B.txt", "C.txt", "A.txt"}));
    }

    void limitKeepsTheLastGiven()
    {
        TestDefaults defaults;
        Folder folder;
        ShelfStore store(*defaults);
        store.add({folder.make("before")}, kDrop);
        QList<QUrl> urls;
        for (int i = 0; i < 30; ++i)
            urls << folder.make(QStringLiteral("f%1").arg(i));
        // The answer counts the URLs given, not the entries kept. With "before", 31 files went in
        // and 24 stay, f29 down to f6; "before" and f0 to f5 fall off the end.
        QCOMPARE(store.add(urls, kDrop), 30);
        QCOMPARE(store.items().size(), 24);
        QCOMPARE(store.items().first().name, QStringLiteral("f29"));
        QCOMPARE(store.items().last().name, QStringLiteral("f6"));
        // An empty call still writes and answers 0.
        defaults->remove(ShelfStore::kKey);
        QCOMPARE(store.add({}, kDrop), 0);
        QVERIFY(defaults->contains(ShelfStore::kKey));
    }

    void webAddressesAreNotShelved()
    {
        TestDefaults defaults;
        Folder folder;
        ShelfStore store(*defaults);
        // It used to come back at the next launch as the local /etc/hosts.
        QCOMPARE(store.add({QUrl("https://host/etc/hosts"), folder.make("kept")}, kDrop), 2);
        QCOMPARE(names(store.items()), QStringList{"kept"});
        // One local file among the URLs is enough for the offer to be taken; web addresses alone
        // are not.
        QVERIFY(!ShelfModule::offersFiles({QUrl("https://host/etc/hosts")}));
        QVERIFY(ShelfModule::offersFiles({QUrl("https://host/x"), QUrl::fromLocalFile("/tmp")}));
    }

    void storedForm()
    {
        TestDefaults defaults;
        Folder folder;
        ShelfStore store(*defaults);
        const QUrl odd = folder.make(QStringLiteral("résumé été 2026.pdf"));
        store.add({odd}, kDrop);
        // The comparison is byte for byte: path comes before droppedAt, slashes are escaped as
        // "\/", and accented letters stay plain UTF-8.
        const QByteArray expected = "[{\"path\":\"" + odd.toLocalFile().toUtf8().replace("/", "\\/")
                                    + "\",\"droppedAt\":700000000.25}]";
        QCOMPARE(*defaults->data(ShelfStore::kKey), expected);

        // Read back: same order and moments, new ids, sizes read again; a vanished file is not
        // shown but stays stored until the next change.
        const QUrl gone = folder.make("gone.txt");
        // Dropped later, this file goes to the front, which leaves the PDF as the last item for
        // oldId.
        store.add({gone}, kDrop.addSecs(1));
        const QUuid oldId = store.items().last().id;
        QFile::remove(gone.toLocalFile());
        ShelfStore again(*defaults);
        QCOMPARE(names(again.items()), QStringList{QStringLiteral("résumé été 2026.pdf")});
        QCOMPARE(again.items().first().droppedAt, kDrop);
        QVERIFY(again.items().first().id != oldId);
        QCOMPARE(again.items().first().size, std::optional<qint64>(5));
        QVERIFY(defaults->data(ShelfStore::kKey)->contains("gone.txt"));

        // Any member order and escaping is read.
        defaults->set(ShelfStore::kKey, QByteArray("[{\"droppedAt\":1,\"path\":\"" + odd.toLocalFile().toUtf8() + "\",\"extra\":true}]"));
        QCOMPARE(ShelfStore(*defaults).items().size(), 1);
    }

    void unreadableListIsKept_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("missing droppedAt") << QVariant(QByteArray("[{\"path\":\"/tmp\"}]"));
        QTest::newRow("droppedAt as text") << QVariant(QByteArray("[{\"path\":\"/tmp\",\"droppedAt\":\"1\"}]"));
        QTest::newRow("not JSON") << QVariant(QByteArray("\x01\x02garbage"));
        // These characters would be a valid empty list as bytes. The QVariant column keeps the
        // type, and the type alone makes this row unreadable.
        QTest::newRow("a string, not data") << QVariant(QStringLiteral("[]"));
    }
    void unreadableListIsKept()
    {
        QFETCH(QVariant, stored);
        TestDefaults defaults;
        Folder folder;
        defaults->set(ShelfStore::kKey, stored);
        ShelfStore store(*defaults);
        QVERIFY(store.items().isEmpty());
        // This add writes a new list under kKey, so the old value must have been put under
        // kUnreadableKey by then, with its type unchanged.
        store.add({folder.make("new")}, kDrop);
        QCOMPARE(defaults->value(ShelfStore::kUnreadableKey), stored);
    }

    void sizeLabels()
    {
        Folder folder;
        QCOMPARE(ShelfItem::make(QUrl::fromLocalFile(folder.dir.path()), kDrop).sizeLabel(), QStringLiteral("Dossier"));
        QCOMPARE(ShelfItem::make(QUrl::fromLocalFile(folder.path("missing")), kDrop).sizeLabel(), QStringLiteral("Dossier"));
        // An empty file's label must hold no digit 0; the exact wording is left open.
        const QString zero = ShelfItem::make(folder.make("empty", ""), kDrop).sizeLabel();
        QVERIFY2(!zero.contains(QLatin1Char('0')), qPrintable(zero));
        QCOMPARE(ShelfModule::filesText(1), QStringLiteral("1 fichier"));
        QCOMPARE(ShelfModule::filesText(2), QStringLiteral("2 fichiers"));
    }

    void pruning()
    {
        TestDefaults defaults;
        Folder folder;
        ShelfStore store(*defaults);
        store.add({folder.make("a"), folder.make("b")}, kDrop);
        // The spy starts after the add, so it counts the writes of pruning alone.
        QSignalSpy writes(defaults.get(), &Defaults::changed);
        bool done = false;
        store.pruneMissing([&done] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(writes.size(), 0); // everything is there: nothing written
        QFile::remove(folder.path("a"));
        // Without this reset the next wait would pass at once on the first call's result.
        done = false;
        store.pruneMissing([&done] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(names(store.items()), QStringList{"b"});
        QCOMPARE(writes.size(), 1);
    }

    void revealAsksTheFileManager()
    {
        PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        // Service and client are separate connections to the same private bus, so the call really
        // travels over it.
        QDBusConnection service = QDBusConnection::connectToBus(session.address(), QStringLiteral("fm-service"));
        QDBusConnection client = QDBusConnection::connectToBus(session.address(), QStringLiteral("fm-client"));
        QList<QUrl> opened;
        FileManager manager(client, [&opened](const QUrl& url) { opened << url; });
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/some folder/été.txt"));

        // Nobody on the bus: the folder opens instead.
        manager.reveal(file);
        QTRY_COMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/some folder"))});

        FakeFileManager fake;
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fake, QDBusConnection::ExportAllSlots));
        // The object is registered before the name, so a caller who sees the name also finds the
        // object.
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        manager.reveal(file);
        // The URI arrives percent-encoded: the space as %20 and each "é" as %C3%A9.
        QTRY_COMPARE(fake.shown, QStringList{file.toString(QUrl::FullyEncoded)});
        // Still the one folder from the first reveal: with a file manager answering, nothing more
        // is opened.
        QCOMPARE(opened.size(), 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("fm-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fm-client"));
    }
};

QTEST_GUILESS_MAIN(ShelfStoreTest)
#include "tst_shelfstore.moc"
