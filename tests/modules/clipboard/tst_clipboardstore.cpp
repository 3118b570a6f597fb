#include "modules/clipboard/ClipboardFile.h"
#include "modules/clipboard/ClipboardStore.h"
#include "platform/TextFolding.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>

using namespace zarn;

namespace {

const QDateTime kStart(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC);

QStringList contents(const QList<ClipboardItem>& items)
{
    QStringList out;
    for (const ClipboardItem& item : items)
        out << item.content;
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString entry(const char* id, const char* content, const char* kind, const char* copiedAt, bool pinned)
{
    return QStringLiteral("{\"id\":\"%1\",\"content\":\"%2\",\"kind\":\"%3\",\"copiedAt\":\"%4\",\"isPinned\":%5}")
        .arg(QLatin1String(id), QLatin1String(content), QLatin1String(kind), QLatin1String(copiedAt),
             pinned ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

class ClipboardStoreTest : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void canonicalEquivalence();
    void recopyKeepsIdentityAndPin();
    void placementAndTrimming();
    void pinnedFirstRefusesEvenBelowNewer();
    void kinds_data();
    void kinds();
    void titlesAndSubtitles_data();
    void titlesAndSubtitles();
    void search();
    void togglePinAndDeleteAndClear();
    void fileRoundTrip();
    void historyOpenToOthersIsMadePrivate();
    void unreadableFileIsSetAside_data();
    void unreadableFileIsSetAside();
    void debouncedSave();
    void saveNowWritesInsideDebounce();
};

void ClipboardStoreTest::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("added");
    QTest::newRow("blank") << QStringLiteral(" \t\n \r\n") << false;
    QTest::newRow("one visible character among blanks") << QStringLiteral("\n  x \t") << true;
    QTest::newRow("64,000 ASCII") << QString(64'000, QLatin1Char('a')) << true;
    QTest::newRow("64,001 ASCII") << QString(64'001, QLatin1Char('a')) << false;
    // 100,000 UTF-16 units but 50,000 characters: e and a combining accent each.
    QTest::newRow("long in units, short in characters") << QStringLiteral("e\u0301").repeated(50'000) << true;
    QTest::newRow("256,001 units") << QStringLiteral("e\u0301").repeated(128'000) + QLatin1Char('!') << false;
}

void ClipboardStoreTest::refusals()
{
    QFETCH(QString, text);
    QFETCH(bool, added);
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    QCOMPARE(store.add(text, kStart), added);
    QCOMPARE(store.items().size(), added ? 1 : 0);
    if (added)
        QCOMPARE(store.items().first().content, text); // stored with its white space
    QCOMPARE(store.isSavePending(), added);
}

void ClipboardStoreTest::canonicalEquivalence()
{
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    QVERIFY(store.add(QStringLiteral("caf\u00e9"), kStart));
    // The same text decomposed is the first entry: refused, date unchanged.
    QVERIFY(!store.add(QStringLiteral("cafe\u0301"), kStart.addSecs(5)));
    QCOMPARE(store.items().first().copiedAt, kStart);
    QVERIFY(store.add(QStringLiteral("other"), kStart.addSecs(10)));
    QVERIFY(store.add(QStringLiteral("cafe\u0301"), kStart.addSecs(20)));
    QCOMPARE(store.items().size(), 2);
    // The entry keeps the text as first copied.
    QCOMPARE(store.items().first().content, QStringLiteral("caf\u00e9"));
    QVERIFY(text::canonicallyEqual(QStringLiteral("\u00c5"), QStringLiteral("A\u030a")));
    QVERIFY(!text::canonicallyEqual(QStringLiteral("e"), QStringLiteral("\u00e9")));
}

void ClipboardStoreTest::recopyKeepsIdentityAndPin()
{
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    store.add(QStringLiteral("A"), kStart);
    store.add(QStringLiteral("B"), kStart.addSecs(1));
    store.add(QStringLiteral("C"), kStart.addSecs(2));
    const ClipboardItem a = store.items().last();
    store.togglePin(a.id);
    store.add(QStringLiteral("D"), kStart.addSecs(3));
    QCOMPARE(contents(store.items()), (QStringList{"A", "D", "C", "B"}));
    // A is first (pinned): refused even though D, C and B are newer.
    QVERIFY(!store.add(QStringLiteral("A"), kStart.addSecs(4)));
    QVERIFY(store.add(QStringLiteral("B"), kStart.addSecs(5)));
    QCOMPARE(contents(store.items()), (QStringList{"A", "B", "D", "C"}));
    QCOMPARE(store.items().size(), 4);
    QVERIFY(store.items().first().isPinned);
    QCOMPARE(store.items().first().id, a.id);
}

void ClipboardStoreTest::pinnedFirstRefusesEvenBelowNewer()
{
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    store.add(QStringLiteral("old"), kStart);
    store.add(QStringLiteral("new"), kStart.addSecs(60));
    // Pinning lands by copy date among the pinned: a newer pinned entry stays above.
    store.togglePin(store.items().at(0).id); // "new"
    store.togglePin(store.items().at(1).id); // "old"
    QCOMPARE(contents(store.items()), (QStringList{"new", "old"}));
    QVERIFY(store.items().at(1).isPinned);
}

void ClipboardStoreTest::placementAndTrimming()
{
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    for (int i = 0; i < 400; ++i)
        store.add(QStringLiteral("entry %1").arg(i), kStart.addSecs(i));
    store.togglePin(store.items().last().id); // "entry 0"
    QCOMPARE(store.items().size(), 400);
    // The 401st unpinned entry: 399 others + the new one; the pinned one stays.
    store.add(QStringLiteral("entry 400"), kStart.addSecs(400));
    QCOMPARE(store.items().size(), 401);
    store.add(QStringLiteral("entry 401"), kStart.addSecs(401));
    QCOMPARE(store.items().size(), 401);
    QCOMPARE(store.items().first().content, QStringLiteral("entry 0"));
    QCOMPARE(store.items().at(1).content, QStringLiteral("entry 401"));
    QCOMPARE(store.items().last().content, QStringLiteral("entry 2"));

    // More than 200 pinned: the next add keeps the first 200 of them.
    ClipboardStore pins(clock, std::nullopt);
    for (int i = 0; i < 205; ++i) {
        pins.add(QStringLiteral("pin %1").arg(i), kStart.addSecs(i));
        // The new entry sits first among the unpinned ones, below every pinned entry.
        pins.togglePin(pins.items().at(std::min<qsizetype>(i, ClipboardStore::kMaxPinned)).id);
    }
    QCOMPARE(pins.items().size(), 201); // pinning does not trim; each add trimmed to 200 before it
    pins.add(QStringLiteral("plain"), kStart.addSecs(1000));
    qsizetype pinned = 0;
    for (const ClipboardItem& item : pins.items())
        pinned += item.isPinned;
    QCOMPARE(pinned, 200);
    QCOMPARE(pins.items().at(0).content, QStringLiteral("pin 204"));
}

void ClipboardStoreTest::kinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isLink");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("web address") << "https://example.org/a?b=1" << true << "example.org";
    QTest::newRow("upper-case scheme") << "HTTP://Example.org" << true << "example.org";
    QTest::newRow("surrounded by newlines") << "\nhttps://zarn.app\n" << true << "zarn.app";
    QTest::newRow("address and a word") << "https://example.org more" << false << "24 caractères";
    QTest::newRow("ftp") << "ftp://example.org/file" << false << "22 caractères";
    QTest::newRow("no host") << "https:/just/a/path" << false << "18 caractères";
    QTest::newRow("plain word") << "hello" << false << "5 caractères";
}

void ClipboardStoreTest::kinds()
{
    QFETCH(QString, text);
    QFETCH(bool, isLink);
    QFETCH(QString, subtitle);
    QCOMPARE(ClipboardItem::kindOf(text) == ClipboardItem::Kind::Link, isLink);
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    store.add(text, kStart);
    QCOMPARE(store.items().first().content, text);
    QCOMPARE(store.items().first().subtitle(), subtitle);
}

void ClipboardStoreTest::titlesAndSubtitles_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("one character") << "x" << "x" << "1 caractère";
    QTest::newRow("a grapheme of two code points") << "e\u0301" << "e\u0301" << "1 caractère";
    QTest::newRow("first non-blank line") << "  \n\t First line  \nsecond" << "First line" << "3 lignes";
    QTest::newRow("blank lines are not counted when empty") << "a\n\nb" << "a" << "2 lignes";
    // CR LF is one character: no line feed splits the text.
    QTest::newRow("CR LF lines") << "one\r\ntwo" << "one\r\ntwo" << "7 caractères";
    QTest::newRow("only blanks and a line of spaces") << "  \n  " << "\n" << "2 lignes";
}

void ClipboardStoreTest::titlesAndSubtitles()
{
    QFETCH(QString, content);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    const ClipboardItem item{.id = QUuid::createUuid(), .content = content, .kind = ClipboardItem::Kind::Text,
                             .copiedAt = kStart, .isPinned = false};
    QCOMPARE(item.title(), title);
    QCOMPARE(item.subtitle(), subtitle);
}

void ClipboardStoreTest::search()
{
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    store.add(QStringLiteral("Café au lait"), kStart);
    store.add(QStringLiteral("Straße"), kStart.addSecs(1));
    store.add(QStringLiteral("nothing here"), kStart.addSecs(2));
    store.add(QStringLiteral("pinned cafe"), kStart.addSecs(3));
    store.togglePin(store.items().first().id);

    QCOMPARE(contents(store.search(QStringLiteral("  CAFE "))), (QStringList{"pinned cafe", "Café au lait"}));
    QCOMPARE(contents(store.search(QStringLiteral("strasse"))), (QStringList{"Straße"}));
    QCOMPARE(contents(store.search(QStringLiteral("cafe"), 1)), (QStringList{"pinned cafe"}));
    // Blank queries match everything, pinned first, up to the limit.
    QCOMPARE(store.search(QStringLiteral("   ")).size(), 4);
    QCOMPARE(contents(store.search(QString(), 2)), (QStringList{"pinned cafe", "nothing here"}));
    QVERIFY(store.search(QStringLiteral("zzz")).isEmpty());
    // A newline in the query is not trimmed.
    QVERIFY(store.search(QStringLiteral("cafe\n")).isEmpty());
}

void ClipboardStoreTest::togglePinAndDeleteAndClear()
{
    ManualClock clock;
    ClipboardStore store(clock, std::nullopt);
    store.add(QStringLiteral("a"), kStart);
    store.add(QStringLiteral("b"), kStart.addSecs(1));
    clock.advance(3s);
    QVERIFY(!store.isSavePending());
    QSignalSpy changes(&store, &ClipboardStore::itemsChanged);
    store.togglePin(QUuid::createUuid());
    QVERIFY(!store.isSavePending());
    QCOMPARE(changes.size(), 0);
    store.remove(QUuid::createUuid());
    QVERIFY(store.isSavePending()); // a delete always schedules a save
    QCOMPARE(changes.size(), 0);
    store.togglePin(store.items().last().id);
    store.clear();
    QCOMPARE(contents(store.items()), (QStringList{"a"}));
    store.clear();
    QCOMPARE(contents(store.items()), (QStringList{"a"}));
}

void ClipboardStoreTest::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clipboard.json"));
    ManualClock clock;
    {
        ClipboardStore store(clock, path);
        store.add(QStringLiteral("https://example.org/a/b"), kStart.addMSecs(700));
        store.add(QStringLiteral("line \"one\"\n\ttwo\\"), kStart.addSecs(1));
        store.togglePin(store.items().last().id);
        store.saveNow();
        const QByteArray bytes = readAll(path);
        const QString id = store.items().first().id.toString(QUuid::WithoutBraces).toUpper();
        QVERIFY(bytes.startsWith("[{\"id\":\"" + id.toLatin1() + "\",\"content\":\"https:\\/\\/example.org\\/a\\/b\",\"kind\":\"link\","
                                 "\"copiedAt\":\"2026-03-14T09:26:53Z\",\"isPinned\":true},"));
        QVERIFY(bytes.contains("\"content\":\"line \\\"one\\\"\\n\\ttwo\\\\\""));
        // Copied secrets: only the user may read the file.
        struct stat info {};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
    }
    ClipboardStore again(clock, path);
    QCOMPARE(contents(again.items()), (QStringList{"https://example.org/a/b", "line \"one\"\n\ttwo\\"}));
    QCOMPARE(again.items().first().copiedAt, kStart); // the fraction was dropped
    QVERIFY(again.items().first().isPinned);

    // Read as stored: neither sorted nor trimmed; lower-case ids are read.
    writeAll(path, "[" + entry("0b9c1a10-3c7e-4d2a-9d7e-5b0a1f2e3d4c", "older first", "text", "2020-01-01T00:00:00Z", false).toUtf8()
                       + "," + entry("1B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C", "newer", "link", "2024-01-01T00:00:00Z", true).toUtf8()
                       + "]");
    ClipboardStore asStored(clock, path);
    QCOMPARE(contents(asStored.items()), (QStringList{"older first", "newer"}));
}

// A history left readable by others (by an older version, or copied in) stayed so: it was made
// private only when this process created it.
void ClipboardStoreTest::historyOpenToOthersIsMadePrivate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clipboard.json"));
    const auto modeOf = [&path] {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    const QByteArray stored = "[" + entry("0B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C", "a password", "text", "2024-01-01T00:00:00Z", true).toUtf8() + "]";
    writeAll(path, stored);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ManualClock clock;
    ClipboardStore store(clock, path);
    QCOMPARE(store.items().size(), 1);
    QCOMPARE(modeOf(), 0600u); // at load, before any change

    // Put back open by someone else while the store runs: its next write is private again.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    store.add(QStringLiteral("another secret"), kStart);
    store.saveNow();
    QCOMPARE(modeOf(), 0600u);
    QCOMPARE(clipboardFile::decode(readAll(path))->size(), 2);
}

void ClipboardStoreTest::unreadableFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unknown kind") << ("[" + entry("0B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C", "pinned secret", "image", "2024-01-01T00:00:00Z", true).toUtf8() + "]");
    QTest::newRow("fractional seconds") << ("[" + entry("0B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C", "x", "text", "2024-01-01T00:00:00.5Z", true).toUtf8() + "]");
    QTest::newRow("offset instead of Z") << ("[" + entry("0B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C", "x", "text", "2024-01-01T00:00:00+01:00", true).toUtf8() + "]");
    QTest::newRow("braced id") << ("[" + entry("{0B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C}", "x", "text", "2024-01-01T00:00:00Z", true).toUtf8() + "]");
    QTest::newRow("missing key") << QByteArray("[{\"id\":\"0B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C\",\"content\":\"x\",\"kind\":\"text\",\"copiedAt\":\"2024-01-01T00:00:00Z\"}]");
    QTest::newRow("pin as a number") << QByteArray("[{\"id\":\"0B9C1A10-3C7E-4D2A-9D7E-5B0A1F2E3D4C\",\"content\":\"x\",\"kind\":\"text\",\"copiedAt\":\"2024-01-01T00:00:00Z\",\"isPinned\":1}]");
    QTest::newRow("an object at the top") << QByteArray("{\"items\":[]}");
    QTest::newRow("truncated") << QByteArray("[{\"id\":\"0B9C1A10-3C7E");
}

void ClipboardStoreTest::unreadableFileIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clipboard.json"));
    writeAll(path, bytes);
    ManualClock clock;
    ClipboardStore store(clock, path);
    QVERIFY(store.items().isEmpty());
    QCOMPARE(readAll(path), bytes); // nothing is written before a change
    store.add(QStringLiteral("new"), kStart);
    clock.advance(2s);
    store.waitForWrites();
    QVERIFY(clipboardFile::decode(readAll(path)).has_value());
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("clipboard.json.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(dir.filePath(aside.first())), bytes);
    // Only once: the next save writes over the new file.
    store.add(QStringLiteral("newer"), kStart.addSecs(1));
    store.saveNow();
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("clipboard.json.unreadable-*")}, QDir::Files).size(), 1);
}

void ClipboardStoreTest::debouncedSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clipboard.json"));
    ManualClock clock;
    ClipboardStore store(clock, path);
    for (int i = 0; i < 5; ++i) {
        store.add(QStringLiteral("edit %1").arg(i), kStart.addSecs(i));
        clock.advance(1500ms);
        store.waitForWrites();
        QVERIFY2(!QFile::exists(path), "written inside the debounce");
    }
    clock.advance(500ms);
    store.waitForWrites();
    const auto written = clipboardFile::decode(readAll(path));
    QVERIFY(written);
    QCOMPARE(written->size(), 5);
    QVERIFY(!store.isSavePending());
}

void ClipboardStoreTest::saveNowWritesInsideDebounce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clipboard.json"));
    ManualClock clock;
    ClipboardStore store(clock, path);
    store.add(QStringLiteral("copied just before quitting"), kStart);
    clock.advance(1s);
    QVERIFY(store.saveNow());
    QVERIFY(!store.isSavePending());
    const auto written = clipboardFile::decode(readAll(path));
    QVERIFY(written);
    QCOMPARE(contents(*written), (QStringList{"copied just before quitting"}));

    // A write that fails says so: the quit said "everything written" after it.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ClipboardStore nowhere(clock, blocker.fileName() + QStringLiteral("/clipboard.json"));
    nowhere.add(QStringLiteral("copied before a failed write"), kStart);
    QVERIFY(!nowhere.saveNow());
}

QTEST_GUILESS_MAIN(ClipboardStoreTest)
#include "tst_clipboardstore.moc"
