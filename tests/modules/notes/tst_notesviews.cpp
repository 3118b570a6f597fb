// The Notes glyph and page offscreen over the controller: the block each state shows, the filter
// field's threshold, the composer's Return, focus and editing link, a failed creation giving its
// text back, the rows' entrance stagger, and polling only while the page is on screen in the
// revealed panel.
#include "NotesWorld.h"
#include "modules/notes/AppleNotesModule.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "ui/ViewEnvironment.h"

#include <QPointer>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Notes/AppleNotesCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Notes/AppleNotesDetail.qml"));

// The module over the gated controller; the page's polling runs on the world's manual clock.
struct Views : NotesWorld {
    // Built in the constructor body rather than as an initializer, so both clock settings are in
    // place first. As a member of the derived struct it is destroyed before the NotesWorld base,
    // whose clock it was given.
    std::unique_ptr<AppleNotesModule> module;
    // Every value handed to the editing link, in order. Tests compare the whole list, so a
    // repeated or missing call shows as well as a wrong one.
    QList<bool> editing;
    Views()
    {
        // A fixed noon makes relative dates predictable: a note changed at 11:57 reads as three
        // minutes old.
        clock.setWallTime(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        ViewEnvironment::instance().setClock(&clock);
        module = std::make_unique<AppleNotesModule>(std::move(owned), clock);
        module->panelEditing.handler = [this](bool on, PanelEditingHold) { editing.append(on); };
    }
    // The environment is one instance shared by all the tests and holds a bare pointer to this
    // world's clock, so it is cleared before the clock goes away.
    ~Views() { ViewEnvironment::instance().setClock(nullptr); }

    // A page that failed to load is returned unsized, so the caller can still check isReady() and
    // print the errors.
    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(module.get())}});
        if (view->isReady())
            resizeView(*view, 360, 300);
        return view;
    }
    // Lands the page's pending read with these notes.
    bool land(QList<AppleNote> notes) { return bridge->reads.finish(notesReading(std::move(notes))); }
};

// Numbers ids and titles from `from`, and gives only odd numbers the text "Lait". someNotes(7)
// makes n0 to n6 with "Lait" in n1, n3 and n5; someNotes(1, 100) makes the single note n100.
QList<AppleNote> someNotes(int count, int from = 0)
{
    QList<AppleNote> notes;
    for (int i = from; i < from + count; ++i)
        notes.append(appleNote(QStringLiteral("n%1").arg(i), QStringLiteral("Note %1").arg(i),
                               i % 2 ? QStringLiteral("Lait") : QString()));
    return notes;
}

bool shown(QmlFixture& view, const char* name) { return !shownItems(view, name).isEmpty(); }

} // namespace

class TestNotesViews : public QObject {
    Q_OBJECT

private slots:
    // The expected texts and dates are French, so the default locale is set before any view is
    // built.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void theGlyph()
    {
        Views views;
        QmlFixture card(kCard, {{"module", QVariant::fromValue(views.module.get())}});
        QVERIFY2(card.isReady(), card.errors());
        // Building the glyph alone must not reach the notes application; the first read belongs to
        // the page.
        QCOMPARE(views.bridge->reads.calls(), 0);
        const ModuleDescriptor descriptor = views.module->descriptor();
        QCOMPARE(descriptor.id, QStringLiteral("applenotes"));
        QCOMPARE(descriptor.placement, ModulePlacement::Dock);
        QCOMPARE(descriptor.preferredHeight, 168);
    }

    // Each row names the single block that may be visible for its state; blocks() checks that the
    // five others are hidden.
    void blocks_data()
    {
        QTest::addColumn<int>("state"); // -1 before any read, else an availability
        QTest::addColumn<int>("notes");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("title");
        // With -1 nothing lands, so the page's first read stays pending and the spinner remains.
        QTest::newRow("loading, whatever the availability") << -1 << 0 << "loadingSpinner" << "";
        QTest::newRow("connecting") << int(AppleNotesAvailability::NotRunning) << 0 << "connectingNotice"
                                    << "Connexion à Gnote…";
        QTest::newRow("denied") << int(AppleNotesAvailability::Denied) << 0 << "deniedNotice" << "Automatisation refusée";
        // The title says what this computer can't do with notes; the engine's reason follows.
        QTest::newRow("no scripting here") << int(AppleNotesAvailability::Unavailable) << 0 << "unavailableNotice"
                                           << "Cet ordinateur ne peut ni lire ni écrire de notes";
        QTest::newRow("no notes") << int(AppleNotesAvailability::Ready) << 0 << "emptyNotice" << "Aucune note";
        QTest::newRow("notes") << int(AppleNotesAvailability::Ready) << 3 << "noteList" << "";
    }
    void blocks()
    {
        QFETCH(int, state);
        QFETCH(int, notes);
        QFETCH(QString, block);
        QFETCH(QString, title);
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // Outside any panel the page asks for its first read as soon as it is built, without the
        // clock moving. That pending read is the one finished below.
        QCOMPARE(views.bridge->reads.calls(), 1);
        if (state >= 0) {
            const auto availability = AppleNotesAvailability(state);
            // Only the unavailable state carries a message, the same one the notice is checked
            // against further down.
            QVERIFY(views.bridge->reads.finish(
                {someNotes(notes), availability,
                 availability == AppleNotesAvailability::Unavailable ? UnavailableScriptEngine::error().message : QString()}));
        }
        // Walks all six blocks, so two showing together fail as surely as the wrong one.
        for (const char* name : {"loadingSpinner", "connectingNotice", "deniedNotice", "unavailableNotice", "emptyNotice",
                                 "noteList"})
            QCOMPARE(shown(*view, name), block == QLatin1String(name));
        // The composer belongs to the ready column only.
        QCOMPARE(shown(*view, "composer"), block == u"emptyNotice" || block == u"noteList");
        if (!title.isEmpty())
            QVERIFY(shownTexts(*view, "noticeTitle").contains(title));
        QCOMPARE(shown(*view, "noticeSpinner"), block == u"connectingNotice");
        if (block == u"unavailableNotice")
            QVERIFY(shownTexts(*view, "noticeMessage").contains(UnavailableScriptEngine::error().message));
        if (block == u"noteList")
            QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 3);
        // The refusal notice is the one whose button is pressed here: it must open the automation
        // settings, once.
        if (block == u"deniedNotice") {
            clickCentre(*view, shownItems(*view, "noticeButton").first());
            QCOMPARE(views.opened, QList<QUrl>{QUrl(AppleNotesBridge::kAutomationSettings)});
        }
    }

    void theFilterFieldFromTheSeventhNote()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QVERIFY(views.land(someNotes(6)));
        QVERIFY(!shown(*view, "filterField"));
        // The first read is already finished, so polling is started again to have a new one
        // pending for land().
        views.controller.startPolling();
        QVERIFY(views.land(someNotes(7)));
        QVERIFY(shown(*view, "filterField"));

        // A filter that matches nothing: no row, and the text that says so.
        views.module->setFilter(QStringLiteral("zèbre"));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 0);
        QCOMPARE(shownText(*view, "noMatch"), QStringLiteral("Aucune note ne correspond."));
        // Spaces alone list every note, without that text.
        views.module->setFilter(QStringLiteral("   "));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 7);
        QVERIFY(!shown(*view, "noMatch"));

        // The filter stays in force when the notes fall to six and the field goes.
        views.module->setFilter(QStringLiteral("lait"));
        // Matching ignores case: "lait" finds the "Lait" of n1, n3 and n5, three rows out of
        // seven.
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 3);
        views.controller.startPolling();
        // n6 is the note that goes, and it has no "Lait", so the same three rows must remain
        // although the field is hidden.
        QVERIFY(views.land(someNotes(6)));
        QVERIFY(!shown(*view, "filterField"));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 3);
        QCOMPARE(views.controller.filter(), QStringLiteral("lait"));
    }

    void rowsShowTitlePreviewAndDate()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // Neither title nor text: the row falls back to "Nouvelle note" and shows no preview,
        // which is why a single preview is expected for two rows.
        AppleNote unnamed = appleNote("a", "", "");
        unnamed.modifiedAt = QDateTime(QDate(2026, 12, 12), QTime(11, 57));
        QVERIFY(views.land({unnamed, appleNote("b", "Courses", "Lait · Pain")}));
        QTRY_COMPARE(shownTexts(*view, "rowTitle"), (QStringList{"Nouvelle note", "Courses"}));
        QCOMPARE(shownTexts(*view, "rowPreview"), QStringList{"Lait · Pain"});
        // 12:00 less 11:57 gives three minutes. The number and its unit are joined by a no-break
        // space, so a plain space would not compare equal.
        QCOMPARE(shownTexts(*view, "rowDate").first(), QStringLiteral("il y a 3\u00A0min"));
        clickCentre(*view, shownItems(*view, "rowTitle").last());
        // The click asks for the note by its id, "b", not by its title.
        QTRY_COMPARE(views.notes.shown(), QStringList{QStringLiteral("b")});
    }

    void theComposer()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // An empty reading is still a ready one, so the composer is there to be used.
        QVERIFY(views.land({}));
        QQuickItem* composer = view->find("composer");
        QQuickItem* input = view->find("noteDraft");
        QVERIFY(composer && input);

        // A click on the surface, away from the text, focuses the field and tells the panel.
        QTest::mouseClick(&view->window(), Qt::LeftButton, {},
                          composer->mapToScene(QPointF(composer->width() - 4, composer->height() / 2)).toPoint());
        QTRY_VERIFY(input->hasActiveFocus());
        // One entry only: gaining focus reports editing once.
        QCOMPARE(views.editing, QList<bool>{true});

        // Blanks show the return symbol, and Return leaves them in place.
        typeText(*view, QStringLiteral("   "));
        QTRY_COMPARE(view->find("returnSymbol")->opacity(), 1.0);
        QTest::keyClick(&view->window(), Qt::Key_Return);
        QCOMPARE(input->property("text").toString(), QStringLiteral("   "));
        QCOMPARE(views.bridge->creations.calls(), 0);

        // Typed after the three blanks still in the field, so the draft is "   Courses  ". The
        // title created is "Courses", trimmed at both ends.
        typeText(*view, QStringLiteral("Courses  "));
        QTest::keyClick(&view->window(), Qt::Key_Return);
        // The field empties on Return, while the creation is still pending, and keeps the focus so
        // another note can follow.
        QCOMPARE(input->property("text").toString(), QString());
        QCOMPARE(views.bridge->createdTitles, QStringList{QStringLiteral("Courses")});
        QVERIFY(input->hasActiveFocus());

        // Creating failed: the text comes back into the empty field.
        QVERIFY(views.bridge->creations.finish(ScriptOutcome::failed(QStringLiteral("Dossier introuvable."))));
        QCOMPARE(input->property("text").toString(), QStringLiteral("Courses"));
        // Not over what was typed meanwhile.
        input->setProperty("text", QString());
        typeText(*view, QStringLiteral("Pain"));
        QTest::keyClick(&view->window(), Qt::Key_Return);
        // Typed while the creation of "Pain" is still pending. Its refusal then finds the field
        // occupied and must leave "Beurre" alone.
        typeText(*view, QStringLiteral("Beurre"));
        QVERIFY(views.bridge->creations.finish(ScriptOutcome::denied()));
        QCOMPARE(input->property("text").toString(), QStringLiteral("Beurre"));

        input->setFocus(false);
        // The whole history is one on and one off: neither Return nor the failed creations ended
        // the editing in between.
        QTRY_COMPARE(views.editing, (QList<bool>{true, false}));
    }

    void sixteenRowsEnterOneAfterTheOther()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // One row is listed beforehand, with an id outside n0 to n15 so it can't be mistaken for a
        // new one.
        QVERIFY(views.land(someNotes(1, 100)));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 1);
        // A QPointer turns null if the delegate is destroyed, so the comparison below can't
        // succeed on a dead item's address.
        QPointer<QQuickItem> kept;
        for (QQuickItem* item : itemsOf(view->window())) {
            if (item->property("noteID").toString() == u"n100")
                kept = item;
        }
        QVERIFY(kept);
        views.controller.startPolling();
        // The sixteen new notes go in front of the old one, which therefore moves from first place
        // to last.
        QVERIFY(views.land(someNotes(16) + someNotes(1, 100)));
        // Every row is built at once, each waiting its turn to rise into place.
        const auto rowOf = [&view](int i) -> QQuickItem* {
            for (QQuickItem* item : itemsOf(view->window())) {
                if (item->property("noteID").toString() == QStringLiteral("n%1").arg(i))
                    return item;
            }
            return nullptr;
        };
        // Waits for the last new row before the delays are read, as the loop below expects all
        // sixteen to exist.
        QTRY_VERIFY(rowOf(15));
        QList<int> delays;
        for (int i = 0; i < 16; ++i) {
            QQuickItem* row = rowOf(i);
            QVERIFY2(row, qPrintable(QStringLiteral("row %1").arg(i)));
            delays.append(row->property("entranceDelay").toInt());
        }
        // The row already listed keeps its delegate.
        QCOMPARE(rowOf(100), kept.data());
        // 25 more for each row, capped at 300: row 11 has 275, row 12 reaches 12 × 25 = 300, and
        // rows 13 to 15 stay there.
        QCOMPARE(delays, (QList<int>{0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 300, 300, 300}));
    }

    void pollsOnlyWhileRevealed()
    {
        Views views;
        // The page is handed only the module. The revealed flag sits on the item around it, as it
        // would on the panel, and starts false, so no read is made on loading.
        QmlFixture view(QByteArrayLiteral("import QtQuick\nimport Zarn.Notes\n"
                                          "Item { id: panel; width: 360; height: 300; property bool panelIsRevealed: false\n"
                                          "  required property AppleNotesModule module\n"
                                          "  AppleNotesDetail { anchors.fill: parent; module: panel.module } }"),
                        {{"module", QVariant::fromValue(views.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(views.bridge->reads.calls(), 0);
        // Revealed, then hidden again within 0.56 s: nothing starts.
        view.root()->setProperty("panelIsRevealed", true);
        views.clock.advance(500ms);
        view.root()->setProperty("panelIsRevealed", false);
        // Long enough for a start left pending by the brief reveal to show itself.
        views.clock.advance(5s);
        QCOMPARE(views.bridge->reads.calls(), 0);
        // Revealed and left so: the first read 0.56 s later.
        view.root()->setProperty("panelIsRevealed", true);
        // 559 ms and then 1 ms pin the delay to exactly 560 ms, counted afresh from this second
        // reveal.
        views.clock.advance(559ms);
        QCOMPARE(views.bridge->reads.calls(), 0);
        views.clock.advance(1ms);
        QCOMPARE(views.bridge->reads.calls(), 1);
        QVERIFY(views.controller.isPolling());
        view.root()->setProperty("panelIsRevealed", false);
        // Hiding stops the polling at once; the clock isn't advanced before this check.
        QVERIFY(!views.controller.isPolling());
    }
};

QTEST_MAIN(TestNotesViews)
#include "tst_notesviews.moc"
