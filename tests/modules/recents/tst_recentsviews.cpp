#include "modules/recents/RecentsModule.h"
#include "support/ListScrolling.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QDateTime kNow(QDate(2026, 3, 11), QTime(12, 0), Qt::UTC);

QList<QQuickItem*> findAll(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            out << child;
        out << findAll(child, name);
    }
    return out;
}

QStringList texts(QQuickItem* root, const QString& name)
{
    QStringList out;
    for (QQuickItem* item : findAll(root, name))
        if (item->isVisible())
            out << item->property("text").toString();
    return out;
}

// A recently-used.xbel with these files, each used at its moment; the files are made under the
// home (the list leaves out those that don't exist).
QByteArray xbel(const QString& home, const QList<std::pair<QString, QDateTime>>& files)
{
    QByteArray bytes = "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\" xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const auto& [name, when] : files) {
        QFile made(home + "/" + name);
        if (!made.exists() && !made.open(QIODevice::WriteOnly))
            qWarning() << "could not make" << made.fileName();
        bytes += "<bookmark href=\"" + QUrl::fromLocalFile(home + "/" + name).toEncoded() + "\" modified=\""
                 + when.toString(Qt::ISODate).toUtf8()
                 + "\"><info><metadata><mime:mime-type type=\"text/plain\"/></metadata></info></bookmark>\n";
    }
    return bytes + "</xbel>\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The recents module over a recently-used.xbel in a folder of the test's, at kNow.
struct RecentsRig {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("recently-used.xbel"));
    QString home = dir.path();
    ManualClock clock;
    std::unique_ptr<RecentsModule> module;

    RecentsRig()
    {
        clock.setWallTime(kNow);
        ViewEnvironment::instance().setClock(&clock);
        module = std::make_unique<RecentsModule>(std::make_unique<RecentsStore>(RecentsStore::Dependencies{
            .source = std::make_unique<RecentSource>(path, home, clock),
            .clock = clock,
            .home = [home = home] { return home; },
            .zone = [] { return QTimeZone::utc(); },
        }));
    }
    ~RecentsRig() { ViewEnvironment::instance().setClock(nullptr); }
};

} // namespace

class RecentsViewsTest : public QObject {
    Q_OBJECT

private slots:
    void pageFaces()
    {
        // The line that says a file could not be opened made a binding loop on its height.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recently-used.xbel"));
        const QString home = dir.path();
        ManualClock clock;
        clock.setWallTime(kNow);
        ViewEnvironment::instance().setClock(&clock);
        RecentsModule module(std::make_unique<RecentsStore>(RecentsStore::Dependencies{
            .source = std::make_unique<RecentSource>(path, home, clock),
            .clock = clock,
            .home = [home] { return home; },
            .zone = [] { return QTimeZone::utc(); },
        }));
        QmlFixture page(module.pageView(), {{"module", QVariant::fromValue<QObject*>(&module)}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        // No list at all: nothing recent, with the clock.
        QTRY_COMPARE(texts(page.root(), "emptyTitle"), QStringList{"Aucun fichier récent"});
        page.root()->setVisible(false);
        module.stop();

        QFile xbel(path);
        QVERIFY(xbel.open(QIODevice::WriteOnly));
        QByteArray bytes = "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\" xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
        const auto mark = [&](const QString& name, const QDateTime& when, const char* mime) {
            QFile made(home + "/" + name);
            QVERIFY(made.open(QIODevice::WriteOnly));
            bytes += "<bookmark href=\"" + QUrl::fromLocalFile(home + "/" + name).toEncoded() + "\" modified=\""
                     + when.toString(Qt::ISODate).toUtf8() + "\"><info><metadata><mime:mime-type type=\"" + mime
                     + "\"/></metadata></info></bookmark>\n";
        };
        mark(QStringLiteral("today.txt"), kNow.addSecs(-3600), "text/plain");
        mark(QStringLiteral("דוח שנתי.txt"), kNow.addSecs(-7200), "text/plain");
        mark(QStringLiteral("old.bin"), kNow.addDays(-30), "application/x-zarn-unknown");
        xbel.write(bytes + "</xbel>\n");
        xbel.close();
        module.start();
        page.root()->setVisible(true);
        QTRY_COMPARE(module.pageState(), QStringLiteral("list"));
        QTRY_COMPARE(texts(page.root(), "sectionTitle"), (QStringList{"Aujourd'hui", "Plus tôt"}));
        QCOMPARE(texts(page.root(), "recentName"), (QStringList{"today.txt", "דוח שנתי.txt", "old.bin"}));
        // A right-to-left name sits beside its icon, as the others do: it went to the far side.
        for (QQuickItem* name : findAll(page.root(), "recentName"))
            QCOMPARE(name->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
        const QStringList subtitles = texts(page.root(), "recentSubtitle");
        QVERIFY2(subtitles.value(0).contains(QStringLiteral(" · ")), qPrintable(subtitles.value(0)));
        // Rows fade in, one after another, and stay shown.
        QTRY_VERIFY(findAll(page.root(), "recentName").first()->parentItem()->parentItem()->parentItem()->opacity() > 0.99);

        // Deleted after the list was read: the line under the filter says so, the list below it,
        // laid out without a binding loop (its height followed its own layout).
        module.openUrl = [](const QUrl&) {};
        QVERIFY(QFile::remove(home + "/today.txt"));
        module.open(QUrl::fromLocalFile(home + "/today.txt"));
        QTRY_COMPARE(texts(page.root(), "openProblem"), QStringList{"« today.txt » n'existe plus."});
        QTRY_VERIFY(findAll(page.root(), "openProblem").value(0)->height() > 0);
        QVERIFY(waitUntilStill(page.window()));
        QVERIFY(keepViewPicture(page, QStringLiteral("recents-open-problem.png")));

        module.setQuery(QStringLiteral("zzz"));
        QCOMPARE(module.pageState(), QStringLiteral("noMatch"));
        QTRY_COMPARE(texts(page.root(), "emptyTitle"), QStringList{"Rien ne correspond"});
        ViewEnvironment::instance().setClock(nullptr);
    }

    // Scrolling down a few notches used to spin the main thread for good in the list's layout.
    void scrollsToTheEndAndBack_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("30") << 30;
        QTest::newRow("300") << 300;
        QTest::newRow("3000") << 3000;
    }
    void scrollsToTheEndAndBack()
    {
        QFETCH(int, files);
        RecentsRig rig;
        // One an hour back from now: today, yesterday and this week's sections.
        QList<std::pair<QString, QDateTime>> used;
        for (int i = 0; i < files; ++i)
            used.append({QStringLiteral("file-%1.txt").arg(i), kNow.addSecs(-3600LL * i - 60)});
        QVERIFY(writeFile(rig.path, xbel(rig.home, used)));
        QmlFixture page(rig.module->pageView(), {{"module", QVariant::fromValue<QObject*>(rig.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 320);
        rig.module->start();
        QTRY_COMPARE(rig.module->pageState(), QStringLiteral("list"));
        auto* list = page.find(QStringLiteral("recentsList"));
        QVERIFY(list);
        const int rows = int(std::min<qsizetype>(files, RecentsStore::kLimit));
        const auto rowShown = [&](const QString& name) { return shownRow(list, "recentName", name) != nullptr; };
        QTRY_VERIFY(rowShown(QStringLiteral("file-0.txt")));

        const WheelRun down = turnWheelUntil(page.window(), list, true,
                                             [&] { return rowShown(QStringLiteral("file-%1.txt").arg(rows - 1)); }, 400);
        QVERIFY2(down.reached, qPrintable(QStringLiteral("the last row was not reached in %1 notches").arg(down.notches)));
        QVERIFY2(down.longestStallMs < 5000, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(down.longestStallMs)));
        const WheelRun up = turnWheelUntil(page.window(), list, false, [&] {
            return rowShown(QStringLiteral("file-0.txt")) && texts(list, QStringLiteral("sectionTitle")).contains(QStringLiteral("Aujourd'hui"));
        }, 400);
        QVERIFY2(up.reached, qPrintable(QStringLiteral("the first row was not reached again in %1 notches").arg(up.notches)));
        QVERIFY2(up.longestStallMs < 5000, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(up.longestStallMs)));
    }
};

QTEST_MAIN(RecentsViewsTest)
#include "tst_recentsviews.moc"
