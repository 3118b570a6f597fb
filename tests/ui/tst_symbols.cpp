#include "ui/ContinuousShape.h"
#include "ui/Fonts.h"
#include "ui/SymbolTable.h"

#include "support/QmlFixture.h"

#include <QDirIterator>
#include <QGlyphRun>
#include <QRawFont>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

#include <cstring>

using namespace zarn;

class TestSymbols : public QObject {
    Q_OBJECT

private slots:
    void tableIsSortedAndUnique()
    {
        const auto entries = SymbolTable::entries();
        QVERIFY(entries.size() > 150);
        for (size_t i = 1; i < entries.size(); ++i)
            QVERIFY2(std::strcmp(entries[i - 1].name, entries[i].name) < 0, entries[i].name);
        for (const SymbolEntry& entry : entries)
            QCOMPARE(SymbolTable::find(QString::fromUtf8(entry.name)), &entry);
        QVERIFY(!SymbolTable::contains(QStringLiteral("no.such.symbol")));
    }

    // Each code point is a glyph of the installed font, and the glyph the font's own name for it
    // gives: a wrong code point would draw another icon without any warning.
    void everyGlyphIsTheNamedIconOfTheFont()
    {
        const QString path = Fonts::locateSymbolFont();
        QVERIFY2(!path.isEmpty(), "the Material Icons font is not installed");
        const QRawFont raw(path, 24);
        QVERIFY(raw.isValid());
        QFont font(Fonts::instance().symbolFamily());
        font.setPixelSize(24);
        for (const SymbolEntry& entry : SymbolTable::entries()) {
            const QString text = QString::fromUcs4(&entry.codepoint, 1);
            QVERIFY2(raw.supportsCharacter(text.at(0)), entry.name);
            const QList<quint32> byCodepoint = raw.glyphIndexesForString(text);
            QTextLayout layout(QString::fromLatin1(entry.material), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            QVERIFY2(runs.size() == 1 && runs[0].glyphIndexes() == byCodepoint, entry.name);
        }
    }

    // Every symbol name written in the views is in the table, so no view ships a blank icon.
    void everySymbolNameOfTheViewsIsKnown()
    {
        const QString sources = qEnvironmentVariable("ZARN_SOURCE_DIR") + QStringLiteral("/src");
        QVERIFY(QDir(sources).exists());
        // Symbol names sit in the properties that take them, and in a Symbol's `name` (other items'
        // `name`, such as a State's, is no symbol).
        static const QRegularExpression property(QStringLiteral(
            R"re((?:\b(?:symbol|symbolName|fallback)|Symbol\s*\{[^}]*?\bname)\s*:\s*"([a-z0-9.]+)")re"));
        static const QRegularExpression ternary(QStringLiteral(
            R"re((?:\b(?:symbol|symbolName|fallback)|Symbol\s*\{[^}]*?\bname)\s*:[^\n]*\?\s*"([a-z0-9.]+)"\s*:\s*"([a-z0-9.]+)")re"));
        QStringList unknown;
        int seen = 0;
        QDirIterator it(sources, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile qml(file);
            QVERIFY(qml.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(qml.readAll());
            for (const auto* pattern : {&property, &ternary}) {
                for (auto match = pattern->globalMatch(text); match.hasNext();) {
                    const auto m = match.next();
                    for (int group = 1; group <= m.lastCapturedIndex(); ++group) {
                        ++seen;
                        if (!SymbolTable::contains(m.captured(group)))
                            unknown << QDir(sources).relativeFilePath(file) + QStringLiteral(": ") + m.captured(group);
                    }
                }
            }
        }
        QVERIFY(seen > 0);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
    }

    void unknownNameDrawsAPlaceholder()
    {
        test::QmlFixture view("import Zarn.Ui\nSymbol { name: \"no.such.symbol\"; size: 20 }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(!view.root()->property("known").toBool());
        QVERIFY(view.find(QStringLiteral("symbolPlaceholder"))->isVisible());

        test::QmlFixture known("import Zarn.Ui\nSymbol { name: \"magnifyingglass\"; size: 20 }");
        QVERIFY2(known.isReady(), known.errors());
        QVERIFY(known.root()->property("known").toBool());
        QVERIFY(!known.find(QStringLiteral("symbolPlaceholder"))->isVisible());
    }

    // The font has no glasses and no pointer arrow: the add-appearance action showed an eye, the
    // gesture demo a navigation arrow. These two are drawn; every other name keeps its glyph.
    void glassesAndPointerAreDrawn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("eyeglasses") << "eyeglasses" << true;
        QTest::newRow("cursorarrow") << "cursorarrow" << true;
        QTest::newRow("magnifyingglass") << "magnifyingglass" << false;
    }
    void glassesAndPointerAreDrawn()
    {
        QFETCH(QString, name);
        QFETCH(bool, drawn);
        QVERIFY(SymbolTable::contains(name));
        test::QmlFixture view(QByteArray("import Zarn.Ui\nSymbol { name: \"") + name.toUtf8() + "\"; size: 24 }");
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(view.root()->property("known").toBool());
        auto* drawing = view.find(QStringLiteral("symbolDrawing"));
        QVERIFY(drawing);
        QCOMPARE(drawing->property("active").toBool(), drawn);
        QVERIFY(!view.find(QStringLiteral("symbolPlaceholder"))->isVisible());
        if (drawn) {
            auto* shape = qvariant_cast<QQuickItem*>(drawing->property("item"));
            QVERIFY(shape);
            QCOMPARE(shape->width(), 24.0);
        }
    }

    void continuousCorners_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QPointF>("inside");
        QTest::addColumn<QPointF>("outside");
        // A 9-point corner reaches ~13.8 points along each edge: the point (1, 1) is cut off.
        QTest::newRow("row corner") << QRectF(0, 0, 200, 32) << 9.0 << QPointF(100, 1) << QPointF(1, 1);
        // Too tight for the smooth corner: half the height, a capsule.
        QTest::newRow("capsule") << QRectF(0, 0, 38, 23) << 11.5 << QPointF(11.5, 11.5) << QPointF(2, 2);
        QTest::newRow("square") << QRectF(0, 0, 20, 20) << 0.0 << QPointF(0.5, 0.5) << QPointF(21, 10);
    }
    void continuousCorners()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, radius);
        QFETCH(QPointF, inside);
        QFETCH(QPointF, outside);
        const QPainterPath path = continuousRoundedRect(rect, {radius, radius, radius, radius});
        QVERIFY(path.contains(inside));
        QVERIFY(!path.contains(outside));
        QCOMPARE(path.boundingRect(), rect);
    }

    void perCornerRadii()
    {
        const QPainterPath path = continuousRoundedRect(QRectF(0, 0, 100, 100), {20, 0, 0, 0});
        QVERIFY(!path.contains(QPointF(1, 1)));
        QVERIFY(path.contains(QPointF(99.5, 0.5)));
        QVERIFY(path.contains(QPointF(0.5, 99.5)));
    }
};

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
