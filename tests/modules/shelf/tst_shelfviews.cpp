/*
 * Loads the shelf's card and page from QML and checks what a user would see: file chips, the "+N"
 * overflow, counts, names and the empty states. Shelf drops real files through the module, and the
 * views get that module as their one property, so later drops and clears must reach them through
 * bindings. Items are looked up by objectName and judged by whether they are visible. Sizes are
 * set by hand on the root and the window, and a short wait lets the layout and motion finish
 * before anything is counted.
 */
#include "modules/shelf/ShelfModule.h"
#include "modules/shelf/ShelfStore.h"
#include "platform/Clock.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"
#include "support/TestDefaults.h"
#include "ui/Motion.h"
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

// Member order matters: the store uses the settings, and the module uses the store and the clock,
// so each is declared after what it needs and destroyed before it. The clock is also lent to the
// ViewEnvironment singleton and taken back before it dies, so two Shelf objects must not overlap.
// Declare a view after its Shelf, so that the view goes first.
struct Shelf {
    TestDefaults defaults;
    ManualClock clock;
    QTemporaryDir dir;
    ShelfStore store{*defaults};
    ShelfModule module{store, clock};

    Shelf() { ViewEnvironment::instance().setClock(&clock); }
    ~Shelf() { ViewEnvironment::instance().setClock(nullptr); }
    // File names start again from 0 on each call, so fill(1) followed by fill(2) drops "file
    // 0.txt" twice and leaves two entries, not three. The highest number is dropped last and is
    // the newest.
    void fill(int count)
    {
        QList<QUrl> urls;
        for (int i = 0; i < count; ++i) {
            QFile file(dir.filePath(QStringLiteral("file %1.txt").arg(i)));
            if (file.open(QIODevice::WriteOnly))
                file.write("x");
            urls << QUrl::fromLocalFile(file.fileName());
        }
        module.drop(urls);
    }
    QVariantMap properties() { return {{"module", QVariant::fromValue<QObject*>(&module)}}; }
};

// Walks the visual tree, since items made by a Repeater or a list view need not be QObject
// children of the item they appear in. The root itself is not tested.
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

int visibleCount(QQuickItem* root, const QString& name)
{
    int count = 0;
    // isVisible() is also false when an ancestor is hidden, so items inside a hidden face add 0.
    for (QQuickItem* item : findAll(root, name))
        count += item->isVisible();
    return count;
}

// The text is empty when no item of that name is visible, so comparing with an empty string also
// covers an overflow label that is hidden.
QString visibleText(QQuickItem* root, const QString& name)
{
    for (QQuickItem* item : findAll(root, name)) {
        if (item->isVisible())
            return item->property("text").toString();
    }
    return {};
}

void keepPicture(QmlFixture& view, const QString& name)
{
    const QString folder = screenshotFolder();
    view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
    // A failed QVERIFY here marks the test as failed but leaves just this helper; the caller goes
    // on.
    QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/shelf-") + name + QStringLiteral(".png")));
}

} // namespace

class ShelfViewsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test drops the pattern after each test, so it is set again in init(), which also runs
    // before every data row.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop"))); }

    void chips_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<int>("chips");
        QTest::addColumn<QString>("overflow");
        QTest::newRow("7, large") << 7 << int(TileSize::Large) << 6 << "+1";
        QTest::newRow("7, small") << 7 << int(TileSize::Small) << 5 << "+2";
        QTest::newRow("5, small") << 5 << int(TileSize::Small) << 5 << "";
        // -1 matches no TileSize, and the card is expected to show its small face.
        QTest::newRow("7, outside a slot") << 7 << -1 << 5 << "+2";
    }
    void chips()
    {
        QFETCH(int, entries);
        QFETCH(int, tileSize);
        QFETCH(int, chips);
        QFETCH(QString, overflow);
        Shelf s;
        s.fill(entries);
        QmlFixture card(s.module.cardView(), s.properties());
        QVERIFY2(card.isReady(), card.errors());
        const bool isLarge = tileSize == int(TileSize::Large);
        card.root()->setWidth(isLarge ? 300 : 160);
        card.root()->setProperty("tileSize", tileSize);
        card.window().resize(int(card.root()->width()), isLarge ? 90 : 47);
        // Waits out the content motion, plus 50 ms, so that the face is checked at rest.
        QTest::qWait(MotionEnvironment::instance().content().durationMs() + 50);
        QQuickItem* face = card.find<QQuickItem>(isLarge ? "largeFace" : "smallFace");
        QVERIFY(face->isVisible());
        QCOMPARE(visibleCount(face, "fileChip"), chips);
        QCOMPARE(visibleText(face, "chipOverflow"), overflow);
        // The count shows all entries, not the chips: 7 even when five chips and "+2" are drawn.
        QCOMPARE(visibleText(face, "cardCount"), QString::number(entries));
        if (isLarge) {
            QCOMPARE(visibleText(face, "newestName"), QStringLiteral("file %1.txt").arg(entries - 1));
            keepPicture(card, "card-large");
        }
    }

    // At the home's real small slot the fifth chip and the "+N" used to run past the card's edge,
    // the count cut off.
    void smallCardFitsItsSlot_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("entries");
        QTest::newRow("slot of the panel, 7") << 116.0 << 7;
        // A full shelf gives the longest "+N", which leaves the least room for chips.
        QTest::newRow("slot of the panel, full") << 116.0 << int(ShelfStore::kLimit);
        QTest::newRow("slot of the panel, 3") << 116.0 << 3;
        QTest::newRow("narrow slot, 12") << 96.0 << 12;
    }
    void smallCardFitsItsSlot()
    {
        QFETCH(double, width);
        QFETCH(int, entries);
        Shelf s;
        s.fill(entries);
        QmlFixture card(s.module.cardView(), s.properties());
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setWidth(width);
        card.root()->setProperty("tileSize", int(TileSize::Small));
        card.window().resize(int(width), 47);
        QTest::qWait(MotionEnvironment::instance().content().durationMs() + 50);
        QQuickItem* face = card.find<QQuickItem>("smallFace");
        QVERIFY(face && face->isVisible());
        // Everything drawn lies inside the tile's padding of 10.
        QList<QQuickItem*> drawn;
        for (QQuickItem* chip : findAll(face, "fileChip"))
            if (chip->isVisible())
                drawn << chip;
        const int chips = int(drawn.size());
        // How many chips fit is left to the card. What must hold is that chips and overflow add
        // up: 3 chips for 7 entries need "+4".
        QVERIFY(chips >= 1);
        const QString overflow = visibleText(face, "chipOverflow");
        if (chips < entries) {
            QCOMPARE(overflow, QStringLiteral("+%1").arg(entries - chips));
            drawn << findAll(face, "chipOverflow").first();
        } else {
            QCOMPARE(overflow, QString());
        }
        for (QQuickItem* item : drawn) {
            // Chips may sit inside nested items, so their boxes are mapped to the face before
            // measuring. At width 116 a box must lie between 9.5 and 106.5, half a pixel of
            // rounding allowed on each side.
            const QRectF box = item->mapRectToItem(face, QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(box.left() >= 10 - 0.5 && box.right() <= width - 10 + 0.5,
                     qPrintable(QStringLiteral("%1 spans %2–%3").arg(item->objectName()).arg(box.left()).arg(box.right())));
        }
        keepPicture(card, QStringLiteral("card-small-%1-%2").arg(width).arg(entries));
    }

    void emptyCardAndCountGoing()
    {
        Shelf s;
        s.fill(1);
        QmlFixture card(s.module.cardView(), s.properties());
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setWidth(160);
        card.window().resize(160, 47);
        QCOMPARE(visibleText(card.root(), "cardCount"), QStringLiteral("1"));
        // No wait is needed: the bindings update during the call, hiding the count and showing the
        // hint.
        s.module.clear();
        QCOMPARE(visibleText(card.root(), "cardCount"), QString());
        QCOMPARE(visibleText(card.root(), "hintText"), QStringLiteral("Glissez ici"));
    }

    void page()
    {
        Shelf s;
        QmlFixture page(s.module.pageView(), s.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        QCOMPARE(visibleText(page.root(), "emptyTitle"), QStringLiteral("Glissez des fichiers ici"));
        s.fill(1);
        QCOMPARE(visibleText(page.root(), "footerCount"), QStringLiteral("1 fichier"));
        s.fill(2);
        QCOMPARE(visibleText(page.root(), "footerCount"), QStringLiteral("2 fichiers"));
        // The footer text follows at once, but a list creates its rows when it is next laid out,
        // so the event loop has to run first.
        QTest::qWait(50);
        QCOMPARE(visibleCount(page.root(), "rowName"), 2);
        // The software renderer draws no mask: the list's end fades under a gradient instead of
        // ending in a hard cut.
        QCOMPARE(visibleCount(page.root(), "fadeCover"), 1);
        keepPicture(page, "page");
        auto* clear = page.find<QQuickItem>("clearButton");
        QVERIFY(clear);
        // Emits the button's signal without a mouse, so the QML handler is what must empty the
        // store.
        QMetaObject::invokeMethod(clear, "clicked");
        QVERIFY(s.store.items().isEmpty());
        QVERIFY(page.find<QQuickItem>("shelfEmpty")->isVisible());
    }
};

QTEST_MAIN(ShelfViewsTest)
#include "tst_shelfviews.moc"
