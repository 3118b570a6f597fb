/*
 * Folds text for a locale, counts and cuts user-visible characters, compares and trims strings,
 * writes JSON strings and words relative times, checking results against literals. The slots
 * ending in _data fill tables from which Qt Test runs the slot of the same base name once per row;
 * the others hold their cases inline. No state passes between slots.
 */
#include "platform/JsonText.h"
#include "platform/RelativeTime.h"
#include "platform/TextFolding.h"

#include <QTest>

using namespace zarn;

class TextFoldingTest : public QObject {
    Q_OBJECT

private slots:
    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accents and case") << "Café" << "fr_FR" << "cafe";
        QTest::newRow("decomposed accent") << "Cafe\u0301" << "fr_FR" << "cafe";
        QTest::newRow("sharp s") << "Straße" << "de_DE" << "strasse";
        QTest::newRow("full-width letters") << "ＣＡＦＥ" << "en_US" << "cafe";
        QTest::newRow("ligature") << "ﬁn" << "fr_FR" << "fin";
        QTest::newRow("roman numeral") << "Ⅳ" << "en_US" << "iv";
        QTest::newRow("dotted capital I elsewhere") << "İstanbul" << "fr_FR" << "istanbul";
        QTest::newRow("Turkish dotted capital I") << "İstanbul" << "tr_TR" << "istanbul";
        QTest::newRow("Turkish dotless I") << "I" << "tr_TR" << "ı";
        // ガ decomposes to カ plus a combining voicing mark, which goes the way an accent does.
        QTest::newRow("kana lose their voicing mark") << "ガ" << "ja_JP" << "カ";
    }
    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QString, folded);
        QCOMPARE(text::fold(text, QLocale(locale)), folded);
    }

    void graphemes_data()
    {
        QTest::addColumn<QString>("text");
        // QFETCH needs the column's exact type, hence the qsizetype(...) around each count below.
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("empty") << "" << qsizetype(0);
        QTest::newRow("CR LF") << "a\r\nb" << qsizetype(3);
        QTest::newRow("combining accent") << "e\u0301" << qsizetype(1);
        // Three emoji held together by two zero-width joiners: eight UTF-16 units, one character.
        QTest::newRow("family emoji") << "👨‍👩‍👧" << qsizetype(1);
        QTest::newRow("flag") << "🇫🇷" << qsizetype(1);
    }
    void graphemes()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QCOMPARE(text::graphemeCount(text), count);
        // Cut after each character, the text keeps whole characters only.
        for (qsizetype kept = 0; kept <= count + 1; ++kept) {
            // The last pass asks for one more than there is: 4 of the 3 in "a\r\nb" must give 3.
            const QString cut = text::leadingGraphemes(text, kept);
            QVERIFY(text.startsWith(cut));
            QCOMPARE(text::graphemeCount(cut), std::min(kept, count));
        }
    }

    void equivalenceAndTrimming()
    {
        QVERIFY(text::canonicallyEqual("é", "e\u0301"));
        QVERIFY(!text::canonicallyEqual("ﬁ", "fi")); // compatibility, not canonical
        // The line feed stops the trimming from the right, so the space before it stays.
        QCOMPARE(text::trimmedHorizontally(QStringLiteral("\u00a0\t a \n\t")), QStringLiteral("a \n"));
    }

    void jsonStrings()
    {
        QByteArray out;
        json::appendString(out, QStringLiteral("a/b \"c\"\\\n\x01é"));
        QCOMPARE(out, QByteArray("\"a\\/b \\\"c\\\"\\\\\\n\\u0001\xc3\xa9\""));
        out.clear();
        json::appendString(out, QStringLiteral("a/b"), false);
        QCOMPARE(out, QByteArray("\"a/b\""));
    }

    void relativeTimes()
    {
        // A fixed present, passed in, keeps the results independent of the clock.
        const QDateTime now(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC);
        const QLocale french(QLocale::French, QLocale::France);
        QCOMPARE(relativeTime(now.addSecs(-3 * 60), now, french), QStringLiteral("il y a 3 minutes"));
        QCOMPARE(relativeTime(now.addDays(-2), now, french), QStringLiteral("il y a 2 jours"));
        // The short form puts a no-break space before the unit; a plain one fails.
        QCOMPARE(relativeTime(now.addSecs(-3 * 60), now, french, RelativeUnits::Short), QStringLiteral("il y a 3\u00a0min"));
    }
};

QTEST_GUILESS_MAIN(TextFoldingTest)
#include "tst_textfolding.moc"
