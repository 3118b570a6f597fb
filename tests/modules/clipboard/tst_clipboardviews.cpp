#include "modules/clipboard/ClipboardModule.h"
#include "modules/clipboard/ClipboardStore.h"
#include "platform/Clock.h"
#include "registry/ModuleDescriptor.h"
#include "support/FakePasteboard.h"
#include "support/ListScrolling.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"
#include "ui/Motion.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>
#include <QFontMetricsF>

using namespace zarn;
using namespace zarn::test;

namespace {

const QDateTime kNow(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC);

// The module over an in-memory store and a fake pasteboard, on fake time.
struct Clipboard {
    ManualClock clock;
    FakePasteboard pasteboard;
    ClipboardStore store{clock, std::nullopt};
    ClipboardModule module{store, clock};

    Clipboard()
    {
        clock.setWallTime(kNow);
        ViewEnvironment::instance().setClock(&clock);
        module.pasteboard = &pasteboard;
    }
    ~Clipboard() { ViewEnvironment::instance().setClock(nullptr); }
    void settle(Duration d = 0ms)
    {
        clock.advance(d);
        QCoreApplication::processEvents();
    }
    QVariantMap properties() { return {{"module", QVariant::fromValue<QObject*>(&module)}}; }
    // The page, 360 by 320, over `copies` texts copied a second apart ("copy 0" the oldest).
    std::unique_ptr<QmlFixture> openPageOf(int copies)
    {
        for (int i = 0; i < copies; ++i)
            store.add(QStringLiteral("copy %1").arg(i), kNow.addSecs(i));
        auto page = std::make_unique<QmlFixture>(module.pageView(), properties());
        if (page->isReady()) {
            page->root()->setSize({360, 320});
            page->window().resize(360, 320);
        }
        settle();
        return page;
    }
};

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

// The items with this name top to bottom: rows that moved keep their place in the item tree.
QList<QQuickItem*> topToBottom(QList<QQuickItem*> items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
    return items;
}

// The texts of the visible items with this name, top to bottom.
QStringList visibleTexts(QQuickItem* root, const QString& name)
{
    QStringList out;
    for (QQuickItem* item : topToBottom(findAll(root, name))) {
        if (item->isVisible() && item->parentItem() && item->parentItem()->isVisible())
            out << item->property("text").toString();
    }
    return out;
}

QPoint centerOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void keepPicture(QmlFixture& view, const QString& name)
{
    const QString folder = screenshotFolder();
    view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
    QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/clipboard-") + name + QStringLiteral(".png")));
}

} // namespace

class ClipboardViewsTest : public QObject {
    Q_OBJECT

private slots:
    void descriptor()
    {
        Clipboard c;
        const ModuleDescriptor d = c.module.descriptor();
        QCOMPARE(d.id, QStringLiteral("clipboard"));
        QCOMPARE(d.symbolName, QStringLiteral("doc.on.clipboard"));
        QCOMPARE(d.placement, ModulePlacement::Card);
        QCOMPARE(d.tile, TileSize::Small);
        QCOMPARE(d.preferredHeight, 168.0);
        QVERIFY(d.isDefaultOnHome && d.isExpandable);
    }

    void card_data()
    {
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<QStringList>("entries"); // oldest first
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("count");
        QTest::newRow("small, empty") << -1 << QStringList{} << QStringList{} << QString();
        QTest::newRow("large, empty") << int(TileSize::Large) << QStringList{} << QStringList{} << QString();
        QTest::newRow("large, one") << int(TileSize::Large) << QStringList{"only"} << QStringList{"only"} << "1";
        QTest::newRow("large, three") << int(TileSize::Large) << QStringList{"a", "  \n  b  \nmore", "c"}
                                      << QStringList{"c", "b"} << "3";
        QTest::newRow("small, three") << int(TileSize::Small) << QStringList{"a", "b", "c"} << QStringList{"c"} << "3";
    }
    void card()
    {
        QFETCH(int, tileSize);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, titles);
        QFETCH(QString, count);
        Clipboard c;
        for (qsizetype i = 0; i < entries.size(); ++i)
            c.store.add(entries[i], kNow.addSecs(i));
        QmlFixture card(c.module.cardView(), c.properties());
        QVERIFY2(card.isReady(), card.errors());
        const bool isLarge = tileSize == int(TileSize::Large);
        card.root()->setWidth(isLarge ? 300 : 160);
        card.root()->setProperty("tileSize", tileSize);
        card.window().resize(int(card.root()->width()), isLarge ? 90 : 47);
        c.settle(1s);
        QTest::qWait(MotionEnvironment::instance().content().durationMs() + 50);
        QQuickItem* face = card.find<QQuickItem>(isLarge ? "largeFace" : "smallFace");
        QVERIFY(face && face->isVisible());
        QStringList shown = visibleTexts(face, isLarge ? "firstTitle" : "smallTitle");
        if (isLarge)
            shown += visibleTexts(face, "secondTitle");
        shown.removeAll(QString());
        QCOMPARE(shown, titles);
        const QStringList counts = visibleTexts(face, "cardCount");
        QCOMPARE(counts.value(0), count);
        QCOMPARE(visibleTexts(face, "hintText"), entries.isEmpty() ? QStringList{"Rien de copié"} : QStringList{});
        if (QTest::currentDataTag() == QLatin1String("large, three"))
            keepPicture(card, "card-large");
    }

    // A copy that reads like markup is shown as it was copied, tags and all, in the rows and on the
    // card: never styled (the tags vanished, an image it named was loaded).
    void aCopysMarkupIsShownAsItsText()
    {
        const QString older = QStringLiteral("<i>y</i>");
        const QString newer = QStringLiteral("<b>x</b> <img src=\"z.png\">");
        Clipboard c;
        c.store.add(older, kNow);
        c.store.add(newer, kNow.addSecs(1));
        // Laid out as its own characters on one line (give or take the hinting of a fractional size):
        // styled, the tags would take no room.
        const auto showsLiterally = [](QQuickItem* text, const QString& literal) {
            const QFontMetricsF metrics(text->property("font").value<QFont>());
            return text->property("contentWidth").toDouble() >= 0.9 * metrics.horizontalAdvance(literal);
        };
        QmlFixture page(c.module.pageView(), c.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        c.settle();
        QTRY_COMPARE(findAll(page.root(), "rowText").size(), 2);
        for (QQuickItem* row : findAll(page.root(), "rowText")) {
            const QString literal = row->property("text").toString();
            QVERIFY2(literal == newer || literal == older, qPrintable(literal));
            QVERIFY2(showsLiterally(row, literal), qPrintable(literal));
        }

        QmlFixture card(c.module.cardView(), c.properties());
        QVERIFY2(card.isReady(), card.errors());
        card.root()->setWidth(300);
        card.root()->setProperty("tileSize", int(TileSize::Large));
        card.window().resize(300, 90);
        c.settle(1s);
        QTest::qWait(MotionEnvironment::instance().content().durationMs() + 50);
        QQuickItem* face = card.find<QQuickItem>("largeFace");
        QVERIFY(face);
        for (const char* name : {"firstTitle", "secondTitle"}) {
            const QList<QQuickItem*> titles = findAll(face, QString::fromLatin1(name));
            QCOMPARE(titles.size(), 1);
            const QString literal = titles.first()->property("text").toString();
            QVERIFY2(literal == newer || literal == older, qPrintable(literal));
            QVERIFY2(showsLiterally(titles.first(), literal), name);
        }
    }

    void pageStates()
    {
        Clipboard c;
        QmlFixture page(c.module.pageView(), c.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        c.settle();
        auto* controller = page.root()->property("page").value<ClipboardPage*>();
        QVERIFY(controller);
        QCOMPARE(visibleTexts(page.root(), "emptyMessage"), QStringList{"Copiez quelque chose : ça apparaîtra ici."});
        QVERIFY(!page.find<QQuickItem>("clearButton")->isVisible());

        // Spaces only in an empty history: no match, quoting the spaces.
        controller->setQuery(QStringLiteral("  "));
        c.settle();
        QCOMPARE(visibleTexts(page.root(), "emptyMessage"), QStringList{"Rien ne correspond à «    »"});

        c.store.add(QStringLiteral("Café au lait"), kNow);
        c.store.add(QStringLiteral("https://zarn.app/x"), kNow.addSecs(1));
        c.settle();
        QCOMPARE(controller->rows()->rowCount(), 2); // the blank query shows everything
        controller->setQuery(QStringLiteral("zzz"));
        c.settle();
        QCOMPARE(visibleTexts(page.root(), "emptyMessage"), QStringList{"Rien ne correspond à « zzz »"});
        QVERIFY(page.find<QQuickItem>("clearButton")->isVisible());
        controller->setQuery(QStringLiteral("CAFE"));
        c.settle();
        QCOMPARE(controller->rows()->rowCount(), 1);
        controller->setQuery(QString());
        c.settle();
        QTest::qWait(50);
        QCOMPARE(visibleTexts(page.root(), "rowText"), (QStringList{"https://zarn.app/x", "Café au lait"}));
        keepPicture(page, "page");
    }

    // A row lays out only the start of a long entry, and shows exactly what it showed when it was
    // given the whole text: the same two lines, the same ellipsis, the same picture.
    void rowShowsTheStartOfALongEntry_data()
    {
        QTest::addColumn<QString>("content");
        const auto repeated = [](const QString& piece) {
            QString out;
            while (out.size() + piece.size() <= 60'000)
                out += piece;
            return out;
        };
        QTest::newRow("short") << QStringLiteral("Café au lait");
        QTest::newRow("two short lines") << QStringLiteral("one\ntwo");
        QTest::newRow("words") << repeated(QStringLiteral("lorem ipsum dolor sit amet "));
        QTest::newRow("one long word") << repeated(QStringLiteral("abcdefghij"));
        QTest::newRow("narrow characters") << repeated(QStringLiteral("il.:;,'|!"));
        QTest::newRow("only i") << repeated(QStringLiteral("i"));
        QTest::newRow("line breaks") << repeated(QStringLiteral("line\n"));
        QTest::newRow("blank lines") << QStringLiteral("top") + repeated(QStringLiteral("\n \n"));
        QTest::newRow("line breaks after a long line")
            << repeated(QStringLiteral("word ")).left(600) + repeated(QStringLiteral("x\n"));
        QTest::newRow("spaces before the second word")
            << QStringLiteral("x") + QString(20'000, u' ') + repeated(QStringLiteral("y ")).left(40'000);
        QTest::newRow("zero-width characters") << repeated(QStringLiteral("a\u200B\u200B\u200B\u0301"));
        QTest::newRow("wide characters") << repeated(QStringLiteral("日本語のテキスト、"));
        QTest::newRow("surrogate pairs") << repeated(QStringLiteral("\U0001D400\U0001D401 "));
        QTest::newRow("right to left") << repeated(QStringLiteral("שלום עולם 12 "));
        QTest::newRow("markup") << repeated(QStringLiteral("<b>bold</b> &amp; more "));
    }
    void rowShowsTheStartOfALongEntry()
    {
        QFETCH(QString, content);
        Clipboard c;
        QVERIFY(c.store.add(content, kNow));
        QmlFixture page(c.module.pageView(), c.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.root()->setSize({360, 320});
        page.window().resize(360, 320);
        page.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f)); // the panel's light text shows on it
        c.settle();
        QTRY_COMPARE(findAll(page.root(), "rowText").size(), 1);
        auto* text = findAll(page.root(), "rowText").first();
        QTRY_VERIFY(text->width() > 0);
        QTest::qWait(50);
        const QString whole = content.trimmed();
        const QString shown = text->property("text").toString();
        if (whole.size() < 100)
            QCOMPARE(shown, whole);
        else {
            // A start of the text, marked as cut; a run of spaces is kept whole, as it may hang past
            // the end of a line and take no room.
            QVERIFY(shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1)));
            const auto printed = std::count_if(shown.begin(), shown.end(), [](QChar ch) { return !ch.isSpace(); });
            QVERIFY2(printed < 4'000, qPrintable(QString::number(printed)));
        }
        const bool truncated = text->property("truncated").toBool();
        const int lines = text->property("lineCount").toInt();
        const QRect area = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).toAlignedRect();
        const QImage picture = page.window().grabWindow().copy(area);
        const auto drawn = [](const QImage& image) {
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return true;
                }
            }
            return false;
        };
        QVERIFY(drawn(picture));
        // The same item given the whole text, as rows were before.
        text->setProperty("text", whole);
        c.settle();
        QTest::qWait(50);
        QCOMPARE(text->property("truncated").toBool(), truncated);
        QCOMPARE(text->property("lineCount").toInt(), lines);
        const QImage before = page.window().grabWindow().copy(area);
        if (picture != before) {
            picture.save(screenshotFolder() + QStringLiteral("/clipboard-row-cut.png"));
            before.save(screenshotFolder() + QStringLiteral("/clipboard-row-whole.png"));
            QFAIL("the row shows another picture than with the whole text");
        }
    }

    void clearTakesTwoClicksWithoutTyping()
    {
        Clipboard c;
        c.store.add(QStringLiteral("kept"), kNow);
        c.store.togglePin(c.store.items().first().id);
        c.store.add(QStringLiteral("gone"), kNow.addSecs(1));
        QmlFixture page(c.module.pageView(), c.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        auto* controller = page.root()->property("page").value<ClipboardPage*>();
        auto* button = page.find<QQuickItem>("clearButton");
        QCOMPARE(button->property("title").toString(), QStringLiteral("Effacer l'historique"));
        controller->pressClear();
        QCOMPARE(button->property("title").toString(), QStringLiteral("Confirmer l'effacement"));
        QCOMPARE(button->property("symbolName").toString(), QStringLiteral("exclamationmark.triangle"));
        controller->setQuery(QStringLiteral("g"));
        QVERIFY(!controller->isConfirmingClear());
        controller->pressClear();
        QCOMPARE(c.store.items().size(), 2);
        controller->pressClear();
        QCOMPARE(c.store.items().size(), 1);
        QVERIFY(c.store.items().first().isPinned);
        QCOMPARE(button->property("title").toString(), QStringLiteral("Effacer l'historique"));
    }

    void copiedStateLastsPerEntry()
    {
        Clipboard c;
        c.store.add(QStringLiteral("A"), kNow);
        c.store.add(QStringLiteral("B"), kNow.addSecs(1));
        QmlFixture page(c.module.pageView(), c.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        c.settle();
        QTest::qWait(50);
        // A click on the row of A (the second row) copies it.
        const QList<QQuickItem*> rows = topToBottom(findAll(page.root(), "rowText"));
        QCOMPARE(rows.size(), 2);
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, centerOf(rows[1]));
        c.settle();
        QCOMPARE(c.pasteboard.text, QStringLiteral("A"));
        QCOMPARE(visibleTexts(page.root(), "rowMeta").filter(QStringLiteral("Copié")).size(), 1);
        auto* controller = page.root()->property("page").value<ClipboardPage*>();
        const QString idA = c.store.items().at(1).id.toString(QUuid::WithoutBraces);
        const QString idB = c.store.items().at(0).id.toString(QUuid::WithoutBraces);
        QCOMPARE(controller->justCopied(), idA);
        c.settle(600ms);
        controller->copy(idB);
        QCOMPARE(controller->justCopied(), idB); // A is back to normal at once
        c.settle(600ms);
        QCOMPARE(controller->justCopied(), idB); // A's end does not end B's
        c.settle(600ms);
        QCOMPARE(controller->justCopied(), QString());
        QVERIFY(visibleTexts(page.root(), "rowMeta").filter(QStringLiteral("Copié")).isEmpty());
    }

    // Each row's time was drawn once, when the row was made: a copy made 15 s after the first
    // read "il y a 0 s" above the first's "il y a 0 s", and a panel shown later kept them both.
    void rowTimesAreDrawnTogether()
    {
        Clipboard c;
        c.store.add(QStringLiteral("A"), kNow);
        QmlFixture page(c.module.pageView(), c.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        c.settle();
        const auto metas = [&] {
            QStringList out;
            for (QQuickItem* item : topToBottom(findAll(page.root(), "rowMeta")))
                out << item->property("text").toString();
            return out;
        };
        const QString first = metas().value(0);
        c.clock.setWallTime(kNow.addSecs(15));
        c.store.add(QStringLiteral("B"), kNow.addSecs(15));
        c.settle();
        QTRY_COMPARE(metas().size(), 2);
        QCOMPARE(metas().at(0), first);
        QVERIFY2(metas().at(1) != first, qPrintable(metas().join(u'|')));
        // Shown again a minute on: both drawn anew.
        c.clock.setWallTime(kNow.addSecs(75));
        const QStringList before = metas();
        c.module.activate();
        c.settle();
        QVERIFY2(metas().at(0) != before.at(0) && metas().at(1) != before.at(1), qPrintable(metas().join(u'|')));
    }

    void scrollsToTheEndAndBack_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("30") << 30;
        QTest::newRow("300") << 300;
        QTest::newRow("3000") << 3000;
    }
    void scrollsToTheEndAndBack()
    {
        QFETCH(int, copies);
        Clipboard c;
        const auto page = c.openPageOf(copies);
        QVERIFY2(page->isReady(), page->errors());
        auto* list = page->find<QQuickItem>("clipboardList");
        QVERIFY(list);
        const qsizetype rows = c.store.items().size();
        const auto rowShown = [&](int copy) { return shownRow(list, "rowText", QStringLiteral("copy %1").arg(copy)) != nullptr; };
        QTRY_VERIFY(rowShown(copies - 1));
        const WheelRun down = turnWheelUntil(page->window(), list, true, [&] { return rowShown(int(copies - rows)); }, 4000);
        QVERIFY2(down.reached, qPrintable(QStringLiteral("the last row was not reached in %1 notches").arg(down.notches)));
        QVERIFY2(down.longestStallMs < 5000, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(down.longestStallMs)));
        const WheelRun up = turnWheelUntil(page->window(), list, false, [&] { return rowShown(copies - 1); }, 4000);
        QVERIFY2(up.reached, qPrintable(QStringLiteral("the first row was not reached again in %1 notches").arg(up.notches)));
        QVERIFY2(up.longestStallMs < 5000, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(up.longestStallMs)));
    }

    // Copying back a lower row used to reset the rows: the list jumped to its top and every row was
    // built again.
    void copyBackMovesOneRowAndKeepsThePlace()
    {
        Clipboard c;
        const auto page = c.openPageOf(40);
        QVERIFY2(page->isReady(), page->errors());
        auto* list = page->find<QQuickItem>("clipboardList");
        QVERIFY(list);
        // Down to the rows of copies 20 and 19, in the middle of the list.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 20), Q_ARG(int, 1 /* centred */));
        QTRY_VERIFY(shownRow(list, "rowText", "copy 20") && shownRow(list, "rowText", "copy 19"));
        const double place = list->property("contentY").toDouble();
        QVERIFY(place > 0);
        QQuickItem* staying = shownRow(list, "rowText", "copy 19");
        auto* controller = page->root()->property("page").value<ClipboardPage*>();
        controller->copy(c.store.items().at(19).id.toString(QUuid::WithoutBraces)); // copy 20
        // The watcher brings the copy back to the top of the history.
        c.store.add(QStringLiteral("copy 20"), kNow.addSecs(100));
        c.settle();
        QCOMPARE(c.store.items().first().content, QStringLiteral("copy 20"));
        QTest::qWait(50);
        QCOMPARE(list->property("contentY").toDouble(), place);
        QCOMPARE(shownRow(list, "rowText", "copy 19"), staying);
        auto* rows = controller->rows();
        QCOMPARE(rows->get(0).value(QStringLiteral("text")).toString(), QStringLiteral("copy 20"));
        QCOMPARE(rows->count(), 40);
    }

    void pinAndDeleteFromTheRow()
    {
        Clipboard c;
        c.store.add(QStringLiteral("old"), kNow);
        c.store.add(QStringLiteral("new"), kNow.addSecs(1));
        QmlFixture page(c.module.pageView(), c.properties());
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        c.settle();
        QTest::qWait(50);
        QList<QQuickItem*> pins = topToBottom(findAll(page.root(), "pinAction"));
        QCOMPARE(pins.size(), 2);
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, centerOf(pins[1]));
        c.settle();
        QTest::qWait(50);
        QCOMPARE(visibleTexts(page.root(), "rowText"), (QStringList{"old", "new"}));
        pins = topToBottom(findAll(page.root(), "pinAction"));
        QCOMPARE(pins[0]->property("symbolName").toString(), QStringLiteral("pin.fill"));
        QVERIFY(c.pasteboard.count == 0); // pinning copied nothing
        const QList<QQuickItem*> deletes = topToBottom(findAll(page.root(), "deleteAction"));
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, centerOf(deletes[1]));
        c.settle();
        QCOMPARE(c.store.items().size(), 1);
        QCOMPARE(c.store.items().first().content, QStringLiteral("old"));
    }
};

QTEST_MAIN(ClipboardViewsTest)
#include "tst_clipboardviews.moc"
