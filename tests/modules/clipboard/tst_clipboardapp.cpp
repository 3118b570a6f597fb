// The clipboard on the real application and the private X server: texts copied in another
// application reach the history and the card, a concealed copy does not, and a row of the page
// puts its text back on the CLIPBOARD for other applications. Files dropped on the panel land on
// the shelf.
#include "ClipboardOwner.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/clipboard/ClipboardWatcher.h"
#include "modules/shelf/ShelfStore.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

QStringList history(const ClipboardStore& store)
{
    QStringList out;
    for (const ClipboardItem& item : store.items())
        out << item.content;
    return out;
}

} // namespace

class TestClipboardApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    void copiesElsewhereReachTheCardAndARowCopiesBack()
    {
        ClipboardStore& store = m_app.delegate().clipboard();
        QVERIFY(store.items().isEmpty());
        auto first = copyElsewhere(QStringLiteral("first copied text"));
        QVERIFY(first);
        QTRY_COMPARE_WITH_TIMEOUT(history(store), QStringList{"first copied text"}, 10000);
        // A password manager's copy stays out: once the watcher has looked at it, nothing is added.
        const ClipboardWatcher& watcher = m_app.delegate().clipboardWatcher();
        const qint64 seenBefore = watcher.lastChangeCount();
        auto secret = copyElsewhere(QStringLiteral("hunter2"), {QStringLiteral("org.nspasteboard.ConcealedType")});
        QVERIFY(secret);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.lastChangeCount() > seenBefore, 10000);
        QCOMPARE(history(store), QStringList{"first copied text"});
        auto second = copyElsewhere(QStringLiteral("second copied text"));
        QVERIFY(second);
        QTRY_COMPARE_WITH_TIMEOUT(history(store).value(0), QStringLiteral("second copied text"), 10000);
        QCOMPARE(history(store).size(), 2);

        // The card shows the second.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* tile = tileOf(panel(), QStringLiteral("clipboard"));
        QVERIFY(tile);
        const auto shownTitle = [&] {
            for (const char* name : {"smallTitle", "firstTitle"}) {
                QQuickItem* text = named(panel(), QString::fromLatin1(name), tile);
                if (text && text->isVisible() && text->opacity() > 0)
                    return text->property("text").toString();
            }
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownTitle(), QStringLiteral("second copied text"), 5000);
        QVERIFY(m_app.keepPicture(QStringLiteral("clipboard-card")));

        // The card opens the page; a click on the first text's row copies it back.
        clickAt(centreOf(tile));
        QQuickItem* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = namedWhere(panel(), QStringLiteral("rowText"), [](QQuickItem* item) {
                                      return item->property("text").toString() == QLatin1String("first copied text");
                                  })),
                                 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(row));
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("rowMeta"), [](QQuickItem* item) {
                                     return item->property("text").toString() == QStringLiteral("Copié");
                                 }),
                                 2000);
        QVERIFY(m_app.keepPicture(QStringLiteral("clipboard-page")));
        QCOMPARE(readElsewhere(), QStringLiteral("first copied text"));
        // The watcher sees the copy: the entry moves to the top.
        QTRY_COMPARE_WITH_TIMEOUT(history(store).value(0), QStringLiteral("first copied text"), 10000);
        // "Copié" lasts 1.2 s.
        QTRY_VERIFY_WITH_TIMEOUT(!namedWhere(panel(), QStringLiteral("rowMeta"), [](QQuickItem* item) {
                                     return item->property("text").toString() == QStringLiteral("Copié");
                                 }),
                                 3000);
        for (auto* owner : {first.get(), secret.get(), second.get()}) {
            owner->kill();
            owner->waitForFinished(2000);
        }
    }

    // The drop used to be answered as a copy and stored nowhere.
    void filesDroppedOnThePanelLandOnTheShelf()
    {
        if (!panel().isVisible()) {
            xdotool({"key", "alt+space"});
            QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        }
        QVERIFY(m_app.settle());
        QTemporaryDir dir;
        QList<QUrl> urls;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            urls << QUrl::fromLocalFile(file.fileName());
        }
        QMimeData data;
        data.setUrls(urls);
        QQuickItem* content = named(panel(), QStringLiteral("contentBlock"));
        QVERIFY(content);
        const QPoint inside = content->mapToScene(QPointF(content->width() / 2, content->height() / 2)).toPoint();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&panel(), &enter);
        QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&panel(), &drop);
        QVERIFY(drop.isAccepted());
        QStringList names;
        for (const ShelfItem& item : m_app.delegate().shelf().items())
            names << item.name;
        QCOMPARE(names, (QStringList{"c.txt", "b.txt", "a.txt"}));
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestClipboardApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboardapp.moc"
