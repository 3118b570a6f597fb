/*
 * Checks SVG path parsing at two stages, text to tokens and text to a QPainterPath. Each _data
 * slot fills a table of inputs and expected results, and Qt Test runs the slot it is named after
 * once per row. Two helpers flatten tokens and paths so that a row can state its result as a plain
 * literal. The remaining slots build random text and measure a complete drawing.
 */
#include "ui/SvgPath.h"

#include <QRandomGenerator>
#include <QTest>

using namespace zarn;
using svgpath::Token;

namespace {
// Numbers are printed by QString::number, so -.15 and 2E+2 come back as -0.15 and 200, and rows
// must use that form.
QString describe(const std::vector<Token>& tokens)
{
    QStringList parts;
    for (const Token& token : tokens) {
        if (const QChar* c = std::get_if<QChar>(&token))
            parts << QString(*c);
        else
            parts << QString::number(std::get<double>(token));
    }
    return parts.join(u' ');
}

// A curve gives three entries, its two control points and then its end. The element type is lost,
// so rows compare positions only.
QList<QPointF> points(const QPainterPath& path)
{
    QList<QPointF> list;
    for (int i = 0; i < path.elementCount(); ++i)
        list << QPointF(path.elementAt(i));
    return list;
}
} // namespace

class TestSvgPath : public QObject {
    Q_OBJECT

private slots:
    void tokenize_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("tokens");
        QTest::newRow("commands and separators") << "M1,2 L3 4z" << "M 1 2 L 3 4 z";
        QTest::newRow("numbers run together") << "-.15-3.09-.38" << "-0.15 -3.09 -0.38";
        QTest::newRow("second dot ends a number") << "1.5.5" << "1.5 0.5";
        QTest::newRow("exponent with sign") << "1e-3" << "0.001";
        QTest::newRow("exponent upper case") << "2E+2" << "200";
        // The minus is followed by a space, so it is dropped and 2 stays positive.
        QTest::newRow("stray characters dropped") << "#1 - 2" << "1 2";
        QTest::newRow("lone sign dropped") << "-" << "";
        QTest::newRow("empty") << "" << "";
    }
    void tokenize()
    {
        QFETCH(QString, data);
        QFETCH(QString, tokens);
        QCOMPARE(describe(svgpath::tokenize(data)), tokens);
    }

    void build_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::newRow("absolute move repeats as lines")
            << "M1 2 3 4" << QList<QPointF>{{1, 2}, {3, 4}};
        QTest::newRow("relative move repeats as relative lines")
            << "m1 2 3 4" << QList<QPointF>{{1, 2}, {4, 6}};
        QTest::newRow("missing arguments read as zero")
            << "M0 0C1 1" << QList<QPointF>{{0, 0}, {1, 1}, {0, 0}, {0, 0}};
        QTest::newRow("S after L uses the current point")
            << "M0 0L10 0S20 10 30 0" << QList<QPointF>{{0, 0}, {10, 0}, {10, 0}, {20, 10}, {30, 0}};
        // The first control of S is the last one mirrored in the current point: 2 * (10, 0) - (10,
        // 10) = (10, -10).
        QTest::newRow("S after C reflects the last control")
            << "M0 0C0 10 10 10 10 0S20 -10 20 0"
            << QList<QPointF>{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}};
        QTest::newRow("H and V, relative")
            << "M1 1h4v3H0V0" << QList<QPointF>{{1, 1}, {5, 1}, {5, 4}, {0, 4}, {0, 0}};
        QTest::newRow("numbers before any command draw nothing")
            << "1 2 3M4 5" << QList<QPointF>{{4, 5}};
        // Z draws a line back to (0, 0) and L then opens a new subpath there, hence (0, 0) twice.
        QTest::newRow("a number after Z is skipped")
            << "M0 0L5 0Z 7 8L1 1" << QList<QPointF>{{0, 0}, {5, 0}, {0, 0}, {0, 0}, {1, 1}};
        QTest::newRow("arcs are skipped")
            << "M0 0A5 5 0 0 1 10 10L2 2" << QList<QPointF>{{0, 0}, {2, 2}};
    }
    void build()
    {
        QFETCH(QString, data);
        QFETCH(QList<QPointF>, points);
        // The fetched variable hides the helper of the same name, so the call needs the leading
        // ::.
        QCOMPARE(::points(svgpath::makePath(data)), points);
    }

    // Whatever the text, building ends and never crashes.
    void malformedDataEnds()
    {
        const QString alphabet = QStringLiteral("MmLlHhVvCcSsZzAaQq0123456789.-+eE, #");
        auto* random = QRandomGenerator::global();
        for (int round = 0; round < 500; ++round) {
            QString data;
            const int length = random->bounded(1, 60);
            for (int i = 0; i < length; ++i)
                data += alphabet.at(random->bounded(alphabet.size()));
            svgpath::makePath(data);
        }
        QVERIFY(svgpath::makePath(QString()).isEmpty());
    }

    void googleMarkFillsItsGrid()
    {
        // Starts null, which adds nothing to a union, so the first piece sets the initial bounds.
        QRectF bounds;
        for (const auto& piece : GoogleMark::pieces())
            bounds = bounds.united(svgpath::makePath(QString::fromLatin1(piece.data)).boundingRect());
        QVERIFY(std::abs(bounds.left()) < 0.01 && std::abs(bounds.top()) < 0.01);
        QVERIFY(std::abs(bounds.right() - 46.98) < 0.01 && std::abs(bounds.bottom() - 48) < 0.01);
    }
};

QTEST_GUILESS_MAIN(TestSvgPath)
#include "tst_svgpath.moc"
