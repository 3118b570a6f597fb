#include "modules/recents/RecentsModule.h"
#include "support/QmlFixture.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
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

} // namespace

class RecentsViewsTest : public QObject {
    Q_OBJECT

private slots:
    void pageFaces()
    {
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
            bytes += "<bookmark href=\"" + QUrl::fromLocalFile(home + "/" + name).toEncoded() + "\" modified=\""
                     + when.toString(Qt::ISODate).toUtf8() + "\"><info><metadata><mime:mime-type type=\"" + mime
                     + "\"/></metadata></info></bookmark>\n";
        };
        mark(QStringLiteral("today.txt"), kNow.addSecs(-3600), "text/plain");
        mark(QStringLiteral("old.bin"), kNow.addDays(-30), "application/x-zarn-unknown");
        xbel.write(bytes + "</xbel>\n");
        xbel.close();
        module.start();
        page.root()->setVisible(true);
        QTRY_COMPARE(module.pageState(), QStringLiteral("list"));
        QTRY_COMPARE(texts(page.root(), "sectionTitle"), (QStringList{"Aujourd'hui", "Plus tôt"}));
        QCOMPARE(texts(page.root(), "recentName"), (QStringList{"today.txt", "old.bin"}));
        const QStringList subtitles = texts(page.root(), "recentSubtitle");
        QVERIFY2(subtitles.value(0).contains(QStringLiteral(" · ")), qPrintable(subtitles.value(0)));
        // Rows fade in, one after another, and stay shown.
        QTRY_VERIFY(findAll(page.root(), "recentName").first()->parentItem()->parentItem()->parentItem()->opacity() > 0.99);

        module.setQuery(QStringLiteral("zzz"));
        QCOMPARE(module.pageState(), QStringLiteral("noMatch"));
        QTRY_COMPARE(texts(page.root(), "emptyTitle"), QStringList{"Rien ne correspond"});
        ViewEnvironment::instance().setClock(nullptr);
    }
};

QTEST_MAIN(RecentsViewsTest)
#include "tst_recentsviews.moc"
