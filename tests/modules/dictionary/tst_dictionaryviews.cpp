// The dictionary page offscreen, its lookups in fake time over definitions from a table: the
// debounce, stale and cancelled lookups, the three states, the examples, copying and opening a word.
#include "FakeDefinitions.h"
#include "modules/dictionary/DictionaryModule.h"
#include "panel/QuickActionCenter.h"
#include "support/AppDriving.h"
#include "support/FakePasteboard.h"
#include "support/QmlFixture.h"
#include "support/ViewQueries.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Dictionary/DictionaryDetail.qml"));
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Dictionary/DictionaryCard.qml"));

QQuickItem* shown(QmlFixture& view, const char* name) { return shownItem(view.window(), name); }

QString textOf(QmlFixture& view, const char* name) { return shownText(view.window(), name); }

// The module over fake time and definitions, recording the editing hold, the copies, the
// announcements and the URLs it opens.
struct World {
    ManualClock clock;
    std::shared_ptr<FakeDefinitions> definitions = std::make_shared<FakeDefinitions>();
    FakePasteboard pasteboard;
    QuickActionCenter actions{clock};
    DictionaryModule module{clock, definitions};
    QList<bool> editing;
    QStringList opened;

    World()
    {
        definitions->entries = {{QStringLiteral("chat"), QStringLiteral("chat\nnom masculin")},
                                {QStringLiteral("chien"), QStringLiteral("chien\nnom masculin 1 animal 2 homme méprisable")},
                                {QStringLiteral("sérendipité"), QStringLiteral("sérendipité nom féminin")}};
        module.panelEditing.handler = [this](bool on, PanelEditingHold hold) {
            if (hold == PanelEditingHold::WhileFocused)
                editing << on;
        };
        module.pasteboard = &pasteboard;
        module.quickActions = &actions;
        module.openUrl = [this](const QString& url) { opened << url; };
    }

    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(&module)}});
        if (view->isReady())
            view->root()->setSize({360, 320});
        return view;
    }
};

DictionaryLookup* lookupOf(QmlFixture& view)
{
    return qobject_cast<DictionaryLookup*>(view.root()->property("lookup").value<QObject*>());
}

void type(QmlFixture& view, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(&view.window(), c.toLatin1());
}

} // namespace

class TestDictionaryViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void opensFocusedOnTheExamples()
    {
        World world;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        QQuickItem* input = view->find("queryInput");
        QTRY_VERIFY(input->hasActiveFocus());
        QCOMPARE(world.editing, QList<bool>{true});
        QTRY_VERIFY(isShown(view->find("examplesView")));
        QCOMPARE(textOf(*view, "examplesCaption"), QStringLiteral("Essayez"));
        QStringList chips;
        for (QQuickItem* text : shownItems(view->window(), "exampleText"))
            chips << text->property("text").toString();
        QCOMPARE(chips, (QStringList{"48 × 12", "15 % × 240", "sérendipité"}));
        QCOMPARE(textOf(*view, "placeholder"), QStringLiteral("Un mot, un calcul, une conversion…"));
        QVERIFY(!isShown(view->find("clearButton")));

        // Spaces alone: the examples stay, but the field can be cleared.
        type(*view, QStringLiteral("  "));
        QTRY_VERIFY(isShown(view->find("clearButton")));
        world.clock.advance(DictionaryModule::kDebounce);
        QCOMPARE(lookupOf(*view)->face(), QStringLiteral("examples"));
        QVERIFY(isShown(view->find("examplesView")));
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreInWindow(view->find("clearButton")));
        QCOMPARE(input->property("text").toString(), QString());
        QTRY_VERIFY(!isShown(view->find("clearButton")));

        // Leaving the page with the field focused lets go of the panel.
        view.reset();
        QCOMPARE(world.editing, (QList<bool>{true, false}));
        QVERIFY(world.definitions->asked().isEmpty());
    }

    void onlyTheLastOfABurstIsResolved()
    {
        World world;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        QTRY_VERIFY(view->find("queryInput")->hasActiveFocus());
        for (const char* text : {"c", "h", "i", "e", "n"}) {
            type(*view, QString::fromLatin1(text));
            world.clock.advance(100ms);
        }
        QVERIFY(world.definitions->asked().isEmpty());
        // While the first query waits, "Rien dans le dictionnaire" shows.
        QCOMPARE(lookupOf(*view)->face(), QStringLiteral("noAnswer"));
        world.clock.advance(20ms);
        QTRY_COMPARE(lookupOf(*view)->face(), QStringLiteral("answer"));
        QCOMPARE(world.definitions->asked(), QStringList{"chien"});
        QTRY_VERIFY(isShown(view->find("definitionBlock")));
        QCOMPARE(textOf(*view, "definitionWord"), QStringLiteral("chien"));
        QCOMPARE(textOf(*view, "definitionText"), QStringLiteral("chien nom masculin\n1 animal\n2 homme méprisable"));
        QCOMPARE(textOf(*view, "pillTitle"), QStringLiteral("Ouvrir dans Dictionnaire"));
        QVERIFY(!isShown(view->find("resultBlock")));
        // On a page as short as the module's, the entry scrolls and the button stays on the page.
        view->root()->setHeight(168);
        QQuickItem* area = view->find("answerArea");
        QTRY_VERIFY(view->find("answerBlock")->height() <= area->height());
        QVERIFY(view->find("definitionScroll")->height() > 0);
    }

    void aStaleAnswerIsDropped()
    {
        World world;
        world.definitions->holds = true;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        DictionaryLookup& lookup = *lookupOf(*view);
        lookup.setQuery(QStringLiteral("chat"));
        world.clock.advance(DictionaryModule::kDebounce);
        QTRY_COMPARE(world.definitions->asked(), QStringList{"chat"});
        // The query changes while "chat" is being defined: its answer never shows.
        lookup.setQuery(QStringLiteral("chien"));
        world.definitions->release();
        QTest::qWait(50);
        QCOMPARE(lookup.hasAnswer(), false);
        world.clock.advance(DictionaryModule::kDebounce);
        QTRY_COMPARE(world.definitions->asked(), (QStringList{"chat", "chien"}));
        world.definitions->release();
        QTRY_COMPARE(lookup.answerTitle(), QStringLiteral("chien"));
        QVERIFY(!lookup.isLooking());
    }

    void leavingThePageCancels()
    {
        World world;
        // Waiting for the pause.
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        lookupOf(*view)->setQuery(QStringLiteral("chat"));
        view.reset();
        world.clock.advance(1s);
        QTest::qWait(20);
        QVERIFY(world.definitions->asked().isEmpty());

        // Already being defined: the answer lands nowhere.
        world.definitions->holds = true;
        view = world.page();
        lookupOf(*view)->setQuery(QStringLiteral("chat"));
        world.clock.advance(DictionaryModule::kDebounce);
        QTRY_COMPARE(world.definitions->asked(), QStringList{"chat"});
        QPointer<DictionaryLookup> gone = lookupOf(*view);
        view.reset();
        QVERIFY(gone.isNull());
        world.definitions->release();
        QTest::qWait(50);
        QCOMPARE(world.clock.pendingCount(), 0);
    }

    void answerStates()
    {
        World world;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        DictionaryLookup& lookup = *lookupOf(*view);

        lookup.setQuery(QStringLiteral(" 5 km en mi "));
        world.clock.advance(DictionaryModule::kDebounce);
        QTRY_VERIFY(isShown(view->find("resultBlock")));
        QCOMPARE(lookup.answerKind(), QStringLiteral("conversion"));
        QCOMPARE(textOf(*view, "answerTitle"), QStringLiteral("3,107 mi"));
        QCOMPARE(textOf(*view, "answerQuery"), QStringLiteral("5 km en mi"));
        QCOMPARE(textOf(*view, "pillTitle"), QStringLiteral("Copier"));
        QVERIFY(!isShown(view->find("definitionBlock")));

        // Emptying the field keeps the answer until the empty query's lookup ends.
        lookup.setQuery(QString());
        QCOMPARE(lookup.face(), QStringLiteral("answer"));
        world.clock.advance(DictionaryModule::kDebounce);
        QTRY_COMPARE(lookup.face(), QStringLiteral("examples"));
        QTRY_VERIFY(isShown(view->find("examplesView")));
        QTRY_VERIFY(!isShown(view->find("answerBlock")));

        lookup.setQuery(QStringLiteral("zzxqv"));
        world.clock.advance(DictionaryModule::kDebounce);
        QTRY_COMPARE(world.definitions->asked(), QStringList{"zzxqv"});
        QTRY_VERIFY(isShown(view->find("noAnswerView")));
        QCOMPARE(textOf(*view, "noAnswerText"), QStringLiteral("Rien dans le dictionnaire"));
        QTRY_VERIFY(!isShown(view->find("examplesView")));
    }

    void aChipFillsTheField()
    {
        World world;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        QQuickItem* input = view->find("queryInput");
        QTRY_VERIFY(isShown(view->find("examplesView")));
        QQuickItem* chip = shownItems(view->window(), "exampleChip").at(1);
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreInWindow(chip));
        QCOMPARE(input->property("text").toString(), QStringLiteral("15 % × 240"));
        QVERIFY(input->hasActiveFocus());
        world.clock.advance(DictionaryModule::kDebounce);
        QTRY_VERIFY(isShown(view->find("resultBlock")));
        QCOMPARE(textOf(*view, "answerTitle"), QStringLiteral("36"));
        QCOMPARE(textOf(*view, "answerQuery"), QStringLiteral("15 % × 240"));
    }

    void copyPutsTheResultOnThePasteboard()
    {
        World world;
        world.pasteboard.copy(QStringLiteral("before"), {QStringLiteral("image/png")});
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        lookupOf(*view)->setQuery(QStringLiteral("1,5 L en mL"));
        world.clock.advance(DictionaryModule::kDebounce);
        QQuickItem* copy = nullptr;
        QTRY_VERIFY((copy = shown(*view, "copyPill")));
        QTRY_COMPARE(view->find("answerBlock")->opacity(), 1.0);
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreInWindow(copy));
        // The title alone, replacing everything the pasteboard held; not the query under it.
        QCOMPARE(world.pasteboard.text, QStringLiteral("1\u202F500 mL"));
        QCOMPARE(world.pasteboard.currentTypes, QStringList{"text/plain"});
        QCOMPARE(world.actions.lastResult(), std::optional<QString>(QStringLiteral("Copié")));

        // Without a centre, the copy is silent.
        world.actions.setLastResult(std::nullopt);
        world.module.quickActions = nullptr;
        world.module.copy(QStringLiteral("x"));
        QCOMPARE(world.pasteboard.text, QStringLiteral("x"));
        QCOMPARE(world.actions.lastResult(), std::nullopt);
    }

    void openInDictionary()
    {
        World world;
        auto view = world.page();
        QVERIFY2(view->isReady(), view->errors());
        lookupOf(*view)->setQuery(QStringLiteral("sérendipité"));
        world.clock.advance(DictionaryModule::kDebounce);
        QQuickItem* open = nullptr;
        QTRY_VERIFY((open = shown(*view, "openPill")));
        QTRY_COMPARE(view->find("answerBlock")->opacity(), 1.0);
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, centreInWindow(open));
        QCOMPARE(world.opened, QStringList{"dict://s%C3%A9rendipit%C3%A9"});

        QCOMPARE(DictionaryModule::dictionaryUrl(QStringLiteral("pomme de terre")),
                 QStringLiteral("dict://pomme%20de%20terre"));
        QCOMPARE(DictionaryModule::dictionaryUrl(QStringLiteral("a/b?c#d")), QStringLiteral("dict://a/b%3Fc%23d"));
        QCOMPARE(DictionaryModule::dictionaryUrl(QString()), std::nullopt);
        world.module.openInDictionary(QString());
        QCOMPARE(world.opened.size(), 1);
    }

    void cardAndDescriptor()
    {
        World world;
        QmlFixture card(kCard, {{"module", QVariant::fromValue(&world.module)}});
        QVERIFY2(card.isReady(), card.errors());
        const ModuleDescriptor descriptor = world.module.descriptor();
        QCOMPARE(descriptor.id, QStringLiteral("dictionary"));
        QCOMPARE(descriptor.placement, ModulePlacement::Dock);
        QCOMPARE(descriptor.preferredHeight, 168.0);
    }
};

QTEST_MAIN(TestDictionaryViews)
#include "tst_dictionaryviews.moc"
