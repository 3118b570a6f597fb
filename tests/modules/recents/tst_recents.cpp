#include "modules/recents/RecentSource.h"
#include "modules/recents/RecentsModule.h"
#include "modules/recents/RecentsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace zarn;

namespace {

// The home folder: a real one, since the list leaves out files that don't exist.
const QString& homeFolder()
{
    static const QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath(QStringLiteral("ada"));
    return path;
}
const QString kHome = homeFolder();
const QTimeZone kParis("Europe/Paris");
// Wednesday 11 March 2026, 00:10 in Paris.
const QDateTime kNow(QDate(2026, 3, 11), QTime(0, 10), kParis);

QByteArray bookmark(const QString& href, const QDateTime& modified, const QDateTime& visited = {},
                    const QString& mime = QStringLiteral("application/pdf"), const QString& title = {})
{
    QByteArray out = "  <bookmark href=\"" + href.toUtf8() + "\" added=\"2020-01-01T00:00:00Z\"";
    if (modified.isValid())
        out += " modified=\"" + modified.toUTC().toString(Qt::ISODateWithMs).toUtf8() + "\"";
    if (visited.isValid())
        out += " visited=\"" + visited.toUTC().toString(Qt::ISODateWithMs).toUtf8() + "\"";
    out += ">\n";
    if (!title.isEmpty())
        out += "    <title>" + title.toUtf8() + "</title>\n";
    out += "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"" + mime.toUtf8()
           + "\"/></metadata></info>\n  </bookmark>\n";
    return out;
}

QByteArray xbel(const QList<QByteArray>& bookmarks)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
                     "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
                     "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const QByteArray& b : bookmarks)
        out += b;
    return out + "</xbel>\n";
}

// The address of a file under the home that was deleted since it was used.
QString goneFile(const QString& relative) { return QUrl::fromLocalFile(kHome + "/" + relative).toString(); }

// The address of a file under the home, made there when it isn't.
QString file(const QString& relative)
{
    const QString path = kHome + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile made(path);
    if (!made.exists() && !made.open(QIODevice::WriteOnly))
        qWarning() << "could not make" << path;
    return goneFile(relative);
}

// A store on a real xbel file in a temporary folder, on fake time in Paris.
struct World {
    QTemporaryDir dir;
    ManualClock clock;
    QString path = dir.filePath(QStringLiteral("recently-used.xbel"));
    RecentsStore* store = nullptr;
    std::unique_ptr<RecentsModule> module;

    World()
    {
        clock.setWallTime(kNow);
        auto owned = std::make_unique<RecentsStore>(RecentsStore::Dependencies{
            .source = std::make_unique<RecentSource>(path, kHome, clock),
            .clock = clock,
            .home = [] { return kHome; },
            .zone = [] { return kParis; },
        });
        store = owned.get();
        module = std::make_unique<RecentsModule>(std::move(owned));
    }
    void write(const QByteArray& bytes)
    {
        // Writers replace the file by a rename.
        QFile out(path + ".new");
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        QVERIFY(QFile::remove(path) || !QFile::exists(path));
        QVERIFY(QFile::rename(path + ".new", path));
    }
    QStringList names() const
    {
        QStringList out;
        for (const RecentItem& item : store->items())
            out << item.name;
        return out;
    }
};

} // namespace

class RecentsTest : public QObject {
    Q_OBJECT

private slots:
    void parse()
    {
        const QDateTime t(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        const auto entries = recentFiles::parseXbel(
            xbel({bookmark(file("a.pdf"), t, t.addSecs(60), "application/pdf", "Titled"),
                  bookmark(file("dir"), t, {}, "inode/directory"),
                  bookmark("https://example.org/x", t),
                  bookmark("file:///etc/hosts", t),
                  bookmark(file("no-date.txt"), {}, {})}),
            kHome);
        QVERIFY(entries);
        QCOMPARE(entries->size(), 2);
        QCOMPARE(entries->at(0).name, QStringLiteral("Titled"));
        QCOMPARE(entries->at(0).lastUsed, t.addSecs(60)); // the later of the two
        QVERIFY(entries->at(1).isFolder);
        QCOMPARE(entries->at(1).name, QStringLiteral("dir"));
        QVERIFY(!recentFiles::parseXbel("<html/>", kHome));
        QVERIFY(!recentFiles::parseXbel(xbel({bookmark(file("a"), t)}).left(200), kHome));
    }

    void listable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("listed");
        QTest::newRow("document") << kHome + "/Documents/a.pdf" << true;
        QTest::newRow("Library itself") << kHome + "/Library" << false;
        QTest::newRow("inside Library") << kHome + "/Library/Caches/x" << false;
        QTest::newRow("Library deeper down") << kHome + "/Projects/Library/x" << true;
        QTest::newRow("LibraryBooks sibling") << kHome + "/LibraryBooks/x" << true;
        QTest::newRow("inside a bundle") << kHome + "/Apps/Tool.app/Contents/x" << false;
        QTest::newRow("a bundle") << kHome + "/Tool.app" << false;
        QTest::newRow("capital APP") << kHome + "/Tool.APP" << true;
        QTest::newRow("through ..") << kHome + "/Documents/../Library/x" << false;
    }
    void listable()
    {
        QFETCH(QString, path);
        QFETCH(bool, listed);
        QCOMPARE(RecentsStore::isListable(path, kHome), listed);
    }

    void readsTheYearWithoutFoldersNewestFirst()
    {
        World w;
        const QDateTime now = kNow.toUTC();
        QList<QByteArray> bookmarks{
            bookmark(file("364.pdf"), now.addDays(-364)),
            bookmark(file("366.pdf"), now.addDays(-366)),
            bookmark(file("folder"), now, {}, "inode/directory"),
            bookmark(file("Library/pref.plist"), now),
            bookmark(file("recent.txt"), now.addSecs(-60), {}, "text/plain"),
        };
        for (int i = 0; i < 45; ++i)
            bookmarks << bookmark(file(QStringLiteral("bulk %1").arg(i)), now.addDays(-2).addSecs(-i));
        w.write(xbel(bookmarks));
        QSignalSpy loading(w.store, &RecentsStore::isLoadingChanged);
        w.store->start();
        QVERIFY(w.store->isLoading());
        QCOMPARE(w.module->pageState(), QStringLiteral("loading"));
        QTRY_VERIFY(!w.store->isLoading());
        QCOMPARE(w.store->items().size(), 40);
        QCOMPARE(w.names().first(), QStringLiteral("recent.txt"));
        QVERIFY(!w.names().contains("366.pdf"));
        QVERIFY(!w.names().contains("folder"));
        QVERIFY(!w.names().contains("pref.plist"));
        QVERIFY(!w.store->items().first().kind.isEmpty());

        // Stopped and started again: the old list stays while the new one is read.
        w.store->stop();
        QVERIFY(!w.store->isLoading());
        w.store->start();
        QCOMPARE(w.store->items().size(), 40);
        QCOMPARE(w.module->pageState(), QStringLiteral("list"));
        w.store->start(); // a second start changes nothing
        QTRY_VERIFY(!w.store->isLoading());
    }

    // Two thirds of the rows of a real list were files deleted since, which opened nothing; one
    // byte that was not UTF-8 in a title made the whole list "not an XBEL document".
    void goneFilesAndUndecodableBookmarksAreLeftOut()
    {
        World w;
        const QDateTime now = kNow.toUTC();
        QByteArray undecodable = bookmark(file("rapport.pdf"), now.addSecs(-30), {}, "application/pdf", "Rapport #");
        undecodable.replace('#', "\xff");
        w.write(xbel({bookmark(file("kept.pdf"), now.addSecs(-10)), bookmark(goneFile("deleted.pdf"), now.addSecs(-20)),
                      undecodable, bookmark(file("also kept.txt"), now.addSecs(-40), {}, "text/plain")}));
        w.store->start();
        QTRY_VERIFY(!w.store->isLoading());
        QCOMPARE(w.names(), (QStringList{"kept.pdf", "also kept.txt"}));

        // Deleted after the list was read: opening it says so, and opens nothing.
        QList<QUrl> opened;
        w.module->openUrl = [&opened](const QUrl& url) { opened << url; };
        QVERIFY(QFile::remove(kHome + "/kept.pdf"));
        w.module->open(QUrl(file("also kept.txt")));
        w.module->open(QUrl(goneFile("kept.pdf")));
        QCOMPARE(opened, QList<QUrl>{QUrl(file("also kept.txt"))});
        QCOMPARE(w.module->openProblem(), QStringLiteral("« kept.pdf » n'existe plus."));
        w.module->open(QUrl(file("also kept.txt")));
        QCOMPARE(w.module->openProblem(), QString());

        // The list read again, without the deleted file: the line about it goes (it stayed).
        w.module->open(QUrl(goneFile("kept.pdf")));
        QVERIFY(!w.module->openProblem().isEmpty());
        w.write(xbel({bookmark(file("also kept.txt"), now.addSecs(-5), {}, "text/plain")}));
        QTest::qWait(200); // the watcher's notice
        w.clock.advance(1s);
        QTRY_COMPARE(w.names(), QStringList{"also kept.txt"});
        QCOMPARE(w.module->openProblem(), QString());
    }

    // A file whose name is not UTF-8 (made on another system, or unpacked from an old archive) was
    // left out of the list though it exists: its name was looked up as decoded, replacement
    // characters and all. It is listed, and opens by its own address.
    void aNameThatIsNotUtf8IsListedAndOpens()
    {
        World w;
        const QByteArray raw = QFile::encodeName(kHome) + "/caf\xe9 ancien.txt";
        const int made = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(made >= 0);
        ::close(made);
        const auto removeMade = qScopeGuard([&] { ::unlink(raw.constData()); });
        const QString href = QStringLiteral("file://") + QString::fromLatin1(raw.toPercentEncoding("/"));
        const QDateTime now = kNow.toUTC();
        w.write(xbel({bookmark(file("kept.pdf"), now.addSecs(-10)), bookmark(href, now.addSecs(-20))}));
        w.store->start();
        QTRY_VERIFY(!w.store->isLoading());
        QCOMPARE(w.names(), (QStringList{"kept.pdf", QStringLiteral("caf\uFFFD ancien.txt")}));
        QList<QUrl> opened;
        w.module->openUrl = [&opened](const QUrl& url) { opened << url; };
        const QUrl url = w.store->items().value(1).url;
        w.module->open(url);
        QCOMPARE(w.module->openProblem(), QString());
        QCOMPARE(opened, QList<QUrl>{url});
        QCOMPARE(url.toEncoded(), href.toLatin1());
    }

    void changesAreBatchedBySecond()
    {
        World w;
        w.write(xbel({bookmark(file("one"), kNow.toUTC())}));
        w.store->start();
        QTRY_COMPARE(w.names(), QStringList{"one"});
        w.write(xbel({bookmark(file("one"), kNow.toUTC()), bookmark(file("two"), kNow.toUTC().addSecs(5))}));
        QTest::qWait(200); // the watcher's notice
        w.write(xbel({bookmark(file("three"), kNow.toUTC())}));
        QTest::qWait(200);
        QCOMPARE(w.names(), QStringList{"one"});
        w.clock.advance(999ms);
        QTest::qWait(100);
        QCOMPARE(w.names(), QStringList{"one"});
        w.clock.advance(1ms);
        QTRY_COMPARE(w.names(), QStringList{"three"});
        // Stopped: changes are not read.
        w.store->stop();
        w.write(xbel({bookmark(file("four"), kNow.toUTC())}));
        QTest::qWait(200);
        w.clock.advance(2s);
        QTest::qWait(200);
        QCOMPARE(w.names(), QStringList{"three"});
    }

    // A damaged list used to leave "Lecture de l'index…" up until another program rewrote it.
    void damagedFileEndsTheLoadingAndIsReadAgainWhenRewritten_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("cut short") << xbel({bookmark(file("one"), kNow.toUTC())}).left(120);
        QTest::newRow("not xbel") << QByteArray("{\"recent\": []}");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe<xbel", 8);
    }
    void damagedFileEndsTheLoadingAndIsReadAgainWhenRewritten()
    {
        QFETCH(QByteArray, damaged);
        World w;
        w.write(damaged);
        w.store->start();
        QVERIFY(w.store->isLoading());
        QTRY_VERIFY(!w.store->isLoading());
        QCOMPARE(w.module->pageState(), QStringLiteral("nothing"));
        // The writer's next version is read, after the batching second.
        w.write(xbel({bookmark(file("one"), kNow.toUTC())}));
        QTest::qWait(200);
        w.clock.advance(1s);
        QTRY_COMPARE(w.names(), QStringList{"one"});
        QCOMPARE(w.module->pageState(), QStringLiteral("list"));
        // Damaged again: the list stays as it was.
        w.write(damaged);
        QTest::qWait(200);
        w.clock.advance(1s);
        QTest::qWait(200);
        QCOMPARE(w.names(), QStringList{"one"});
        QVERIFY(!w.store->isLoading());
    }

    void noFileIsEmptyAndNotLoading()
    {
        World w;
        w.store->start();
        QVERIFY(!w.store->isLoading());
        QVERIFY(w.store->items().isEmpty());
        QCOMPARE(w.module->pageState(), QStringLiteral("nothing"));
        // Spaces only in an empty list: nothing matches the filter as typed.
        w.module->setQuery(QStringLiteral("  "));
        QCOMPARE(w.module->pageState(), QStringLiteral("noMatch"));
    }

    void sections()
    {
        const auto at = [](const QDateTime& used) {
            return RecentItem{QUrl::fromLocalFile("/x/" + used.toString()), "n", used, ""};
        };
        const QDateTime now = kNow;
        const QList<RecentItem> items{
            at(now.addSecs(-5 * 60)),                 // 00:05 today
            at(now.addSecs(-20 * 60)),                // 23:50 yesterday, 20 minutes ago
            at(now.addDays(-7).addSecs(3600)),        // 6 days 23 hours ago
            at(now.addDays(-7).addSecs(-3600)),       // 7 days 1 hour ago
        };
        const QList<RecentsGroup> groups = RecentsStore::group(items, now, kParis);
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups[0].section, RecentsSection::Today);
        QCOMPARE(groups[1].section, RecentsSection::Yesterday);
        QCOMPARE(groups[2].section, RecentsSection::ThisWeek);
        QCOMPARE(groups[3].section, RecentsSection::Earlier);
        const QList<RecentsGroup> two = RecentsStore::group({items[3], items[0]}, now, kParis);
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[0].section, RecentsSection::Today);
        QCOMPARE(two[1].section, RecentsSection::Earlier);
        QCOMPARE(recentsSectionFromRaw(QStringLiteral("Plus tôt")), RecentsSection::Earlier);
        QVERIFY(!recentsSectionFromRaw(QStringLiteral("plus tôt")));
    }

    void filter()
    {
        const QList<RecentItem> items{{QUrl::fromLocalFile("/a"), QStringLiteral("Résumé.pdf"), kNow, QStringLiteral("PDF")},
                                      {QUrl::fromLocalFile("/b"), QStringLiteral("notes.txt"), kNow, QStringLiteral("resume")}};
        QCOMPARE(RecentsStore::filter(items, QStringLiteral("resume")).size(), 1);
        QCOMPARE(RecentsStore::filter(items, QStringLiteral(" RÉS\t")).size(), 1);
        QCOMPARE(RecentsStore::filter(items, QStringLiteral("   ")).size(), 2);
        QVERIFY(RecentsStore::filter(items, QStringLiteral("pdf ")).size() == 1); // the name, not the kind
    }

    void rowIndicesAndDelays()
    {
        QCOMPARE(RecentsModule::appearanceDelay(7), 0.14);
        QCOMPARE(RecentsModule::appearanceDelay(13), 0.25);
        QCOMPARE(RecentsModule::appearanceDelay(40), 0.25);
        // Rows count on across sections: the 3rd of the second section after 5 is row 7.
        RecentLinesModel lines;
        QList<RecentItem> today, earlier;
        for (int i = 0; i < 5; ++i)
            today << RecentItem{QUrl::fromLocalFile(QStringLiteral("/t%1").arg(i)), "t", kNow, ""};
        for (int i = 0; i < 3; ++i)
            earlier << RecentItem{QUrl::fromLocalFile(QStringLiteral("/e%1").arg(i)), "e", kNow.addDays(-30), ""};
        lines.update({{RecentsSection::Today, today}, {RecentsSection::Earlier, earlier}});
        QCOMPARE(lines.rowCount(), 10);
        const QModelIndex third = lines.index(9);
        QCOMPARE(lines.data(third, RecentLinesModel::RowIndexRole).toInt(), 7);
        QVERIFY(!lines.data(third, RecentLinesModel::IsShownRole).toBool());
        lines.markShown(QUrl::fromLocalFile("/e2"));
        QVERIFY(lines.data(third, RecentLinesModel::IsShownRole).toBool());
        // Shown stays shown when the list is read again.
        lines.update({{RecentsSection::Earlier, earlier}});
        QVERIFY(lines.data(lines.index(3), RecentLinesModel::IsShownRole).toBool());
    }
};

QTEST_GUILESS_MAIN(RecentsTest)
#include "tst_recents.moc"
