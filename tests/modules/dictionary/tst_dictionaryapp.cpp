// The dictionary in the real application on the private X server, its definitions from a dictd of
// the test's own: the dock glyph opens the page, a conversion typed in the field is answered, and
// the examples give a calculation and a definition from the server.
#include "PrivateDictd.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestDictionaryApp : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateDictd> m_dictd;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

    QQuickItem* shownText(const char* name, const QString& text)
    {
        return namedWhere(panel(), QString::fromLatin1(name),
                          [&](QQuickItem* item) { return item->property("text").toString() == text; });
    }

    // Once the answer has faded in and everything else out.
    bool answerRests()
    {
        QQuickItem* block = named(panel(), QStringLiteral("answerBlock"));
        return block && block->opacity() == 1.0 && !named(panel(), QStringLiteral("noAnswerView"))
               && !named(panel(), QStringLiteral("examplesView"));
    }

    // Once the examples have faded in and everything else out. Right after an answer shows, the
    // examples it replaced may still be fading out: a chip found then is gone before the click lands.
    bool examplesRest()
    {
        QQuickItem* examples = named(panel(), QStringLiteral("examplesView"));
        return examples && examples->opacity() == 1.0 && !named(panel(), QStringLiteral("answerBlock"))
               && !named(panel(), QStringLiteral("noAnswerView"));
    }

    // The example chip with this text.
    QQuickItem* chip(const QString& text)
    {
        QQuickItem* label = shownText("exampleText", text);
        return label ? label->parentItem() : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_dictd = std::make_unique<PrivateDictd>();
        QVERIFY2(m_dictd->isValid(), qPrintable(m_dictd->errorString()));
        m_app.adjust = [this](AppFacilities& facilities) { facilities.dictionaryServer = m_dictd->address(); };
        QVERIFY(m_app.launch(QJsonObject{{"AppleLanguages", QJsonArray{"fr"}}}));
    }

    void threeKindsOfAnswer()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* glyph = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((glyph = tileOf(panel(), QStringLiteral("dictionary"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));

        QQuickItem* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = named(panel(), QStringLiteral("queryInput"))), 10000);
        // The field has the keyboard as the page appears.
        QTRY_VERIFY_WITH_TIMEOUT(field->hasActiveFocus(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(chip(QStringLiteral("sérendipité")), 5000);
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("dictionary-examples")));

        clickAt(centreOf(field));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", "5 km en mi"});
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("5 km en mi"), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(shownText("answerTitle", QStringLiteral("3,107 mi")), 5000);
        QVERIFY(shownText("answerQuery", QStringLiteral("5 km en mi")));
        QTRY_VERIFY_WITH_TIMEOUT(answerRests(), 3000);
        QVERIFY(m_app.keepPicture(QStringLiteral("dictionary-conversion")));

        // Back to the examples: the clear button empties the field.
        clickAt(centreOf(named(panel(), QStringLiteral("clearButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(examplesRest(), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(chip(QStringLiteral("48 × 12"))));
        QTRY_VERIFY_WITH_TIMEOUT(shownText("answerTitle", QStringLiteral("576")), 5000);

        clickAt(centreOf(named(panel(), QStringLiteral("clearButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(examplesRest(), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(chip(QStringLiteral("sérendipité"))));
        QQuickItem* entry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((entry = named(panel(), QStringLiteral("definitionText"))), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(entry->property("text").toString().startsWith(QStringLiteral("sérendipité nom féminin\n1 Capacité")),
                                 5000);
        QVERIFY(shownText("definitionWord", QStringLiteral("sérendipité")));
        QTRY_VERIFY_WITH_TIMEOUT(answerRests(), 3000);
        QVERIFY(m_app.keepPicture(QStringLiteral("dictionary-page")));

        // The long entry takes all the room the page leaves between the word and the button, its
        // lines 2 px apart; they used to be packed.
        QQuickItem* area = named(panel(), QStringLiteral("answerArea"));
        QQuickItem* block = named(panel(), QStringLiteral("answerBlock"));
        QQuickItem* scroll = named(panel(), QStringLiteral("definitionScroll"));
        QQuickItem* word = named(panel(), QStringLiteral("definitionWord"));
        QQuickItem* pill = named(panel(), QStringLiteral("openPill"));
        QVERIFY(area && block && scroll && word && pill);
        const auto top = [](QQuickItem* item) { return item->mapToScene(QPointF()).y(); };
        QCOMPARE(top(block) + block->height(), top(area) + area->height());
        QCOMPARE(top(scroll), top(word) + word->height() + 8);
        QCOMPARE(top(scroll) + scroll->height() + 8, top(pill));
        QCOMPARE(top(pill) + pill->height() + 14, top(area) + area->height());
        const QString text = entry->property("text").toString();
        const auto lineAt = [&](int position) {
            QRectF line;
            QMetaObject::invokeMethod(entry, "positionToRectangle", Q_RETURN_ARG(QRectF, line), Q_ARG(int, position));
            return line;
        };
        const QRectF first = lineAt(0);
        QCOMPARE(lineAt(int(text.indexOf(QLatin1Char('\n'))) + 1).y() - first.y(), first.height() + 2);
        QVERIFY(scroll->height() >= 2 * first.height());

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestDictionaryApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dictionaryapp.moc"
