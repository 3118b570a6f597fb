// The tools strip and the note page, offscreen: the pills' entrance, dimming while a tool runs, the
// note pill's help, the lamp pill's dot, the note page's placeholder and buttons; pictures kept.
#include "ToolsRig.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kStrip(QStringLiteral("qrc:/qt/qml/Zarn/Tools/ToolStrip.qml"));
const QUrl kNote(QStringLiteral("qrc:/qt/qml/Zarn/Tools/NotesDetail.qml"));

// Saves the window as a picture. A failed QVERIFY in here marks the test as failed but returns
// only from this function, so the calling test goes on.
void keepPicture(QmlFixture& view, const QString& name)
{
    const QString folder = screenshotFolder();
    view.window().setColor(QColor(22, 22, 24));
    // Runs the event loop for a moment so that pending changes, such as the new background, are
    // drawn before the grab.
    QTest::qWait(50);
    QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/tools-") + name + QStringLiteral(".png")));
}

} // namespace

// Each test loads the real QML file around a rig of its own. The rig is declared before the view
// so that it is destroyed after it, as the page holds a pointer to the module.
class TestToolViews : public QObject {
    Q_OBJECT

private slots:
    void theStripFillsFromTheLeftAndDimsWhileBusy()
    {
        ToolsRig rig;
        QmlFixture view(kStrip, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* colour = view.find(QStringLiteral("colourPill"));
        QQuickItem* capture = view.find(QStringLiteral("capturePill"));
        QQuickItem* arrange = view.find(QStringLiteral("arrangePill"));
        QVERIFY(colour && capture && arrange);
        // Read before the event loop runs again, while the entrance has not begun.
        QCOMPARE(colour->opacity(), 0.0); // not yet appeared
        // Returns as soon as the first pill is in. The next check needs the last pill still to be
        // waiting, so nothing slow may come between the two.
        QTRY_VERIFY(colour->property("hasAppeared").toBool());
        QVERIFY(!arrange->property("hasAppeared").toBool()); // 0.06 + 6 × 0.045 s
        QTRY_COMPARE(arrange->opacity(), 1.0);
        // Seven pills match the delay above: the last one has six steps before it.
        QCOMPARE(view.find(QStringLiteral("toolPillRow"))->childItems().size(), 7);
        keepPicture(view, QStringLiteral("strip"));

        // The runner is made by the QML and is not a visual item, so it is looked up as a plain
        // QObject.
        auto* runner = view.find<QObject>(QStringLiteral("toolRunner"));
        QVERIFY(runner);
        QMetaObject::invokeMethod(runner, "runColorTool");
        // The property changes within the call, so it is read at once; the opacity is animated and
        // has to be waited for.
        QVERIFY(colour->property("isDisabled").toBool());
        QVERIFY(capture->property("isDisabled").toBool());
        QTRY_COMPARE(colour->opacity(), 0.5);
        QTRY_COMPARE(capture->opacity(), 0.5);
        // Dimming is for the two screen tools alone; the other pills can still be used during a
        // pick.
        QCOMPARE(arrange->opacity(), 1.0);
        rig.screen.finish(std::nullopt);
        QTRY_COMPARE(colour->opacity(), 1.0);
    }

    void theNotePillFollowsTheNote()
    {
        ToolsRig rig;
        QmlFixture view(kStrip, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* note = view.find(QStringLiteral("notePill"));
        QCOMPARE(note->property("help").toString(), QStringLiteral("Bloc-notes"));
        QVERIFY(!note->property("isActive").toBool());
        rig.notes.setText(QStringLiteral("\n  Code 4512 \n"));
        // No waiting: the bindings follow the store's change signal within setText().
        QCOMPARE(note->property("help").toString(), QStringLiteral("Notes · Code 4512"));
        QCOMPARE(note->property("symbol").toString(), QStringLiteral("note.text.badge.plus"));
        QVERIFY(note->property("isActive").toBool());
    }

    void theLampPillShowsAttention()
    {
        ToolsRig rig;
        rig.access = InputAccess::Denied;
        *rig.canArm = false;
        QmlFixture view(kStrip, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* lamp = view.find(QStringLiteral("lampPill"));
        QQuickItem* dot = view.find(QStringLiteral("attentionDot"));
        QVERIFY(lamp && dot);
        // Access is missing, but the lamp is off, so there is nothing to draw attention to yet.
        QVERIFY(!dot->isVisible());
        rig.lamp->setEnabled(true);
        QTRY_VERIFY(dot->isVisible());
        QCOMPARE(lamp->property("needsAttention").toBool(), true);
        rig.access = InputAccess::Granted;
        *rig.canArm = true;
        // Changing the rig's answers does not tell the lamp anything; it has to be asked to look
        // again before the pill can turn lit.
        rig.lamp->refresh(true);
        QVERIFY(lamp->property("isLit").toBool());
        QTRY_VERIFY(!dot->isVisible());
    }

    void theNotePage()
    {
        ToolsRig rig;
        // Outlives the view: the page gives the typing hold back as it is destroyed.
        QList<bool> editing;
        QmlFixture view(kNote, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({400, 150});
        view.window().resize(400, 150);
        QQuickItem* placeholder = view.find(QStringLiteral("placeholder"));
        QQuickItem* buttons = view.find(QStringLiteral("noteButtons"));
        QVERIFY(placeholder->isVisible());
        QVERIFY(!buttons->isVisible());
        // Typing in the editor writes the note through and asks for the typing hold.
        rig.module->panelEditing.handler = [&editing](bool on, PanelEditingHold) { editing << on; };
        auto* editor = view.find(QStringLiteral("noteEditor"));
        editor->forceActiveFocus();
        QVERIFY(editor->hasActiveFocus());
        // Setting the property stands in for typing: the editor's text change is what writes to
        // the store.
        editor->setProperty("text", QStringLiteral("  Acheter du pain"));
        QCOMPARE(rig.notes.text(), QStringLiteral("  Acheter du pain"));
        QVERIFY(buttons->isVisible());
        QTRY_VERIFY(!placeholder->isVisible());
        keepPicture(view, QStringLiteral("note"));
        // Exactly one request: taking the focus and then changing the text must not ask for the
        // hold twice.
        QCOMPARE(editing, QList<bool>{true});
        // A note of white space alone is blank: placeholder back, buttons gone.
        rig.notes.setText(QStringLiteral(" \n\t"));
        // The buttons go at once, while the placeholder's return is waited for.
        QVERIFY(!buttons->isVisible());
        QTRY_VERIFY(placeholder->isVisible());
    }

    // The footer says why the note is not as usual: left out of the account's sync (it lives on this
    // computer alone), too long for the editor, or as usual.
    void theNoteSaysWhenTheSyncLeavesItOut_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("localOnly");
        QTest::addColumn<QString>("status");
        const int longest = NotesStore::maxLength();
        // setText() takes a note of four times the limit; only a paste is cut. Both conditions
        // hold in this row, and the footer has to name both.
        QTest::newRow("left out") << longest * 4 << true << QStringLiteral("Note trop longue : son début seul, non synchronisée");
        QTest::newRow("left out, short") << 20 << true << QStringLiteral("Note trop longue pour être synchronisée");
        QTest::newRow("too long, synced") << longest * 4 << false << QStringLiteral("Note trop longue : son début seul, en lecture seule");
        QTest::newRow("synced") << 20 << false << QStringLiteral("Enregistré au fil de la frappe");
    }
    void theNoteSaysWhenTheSyncLeavesItOut()
    {
        QFETCH(int, length);
        QFETCH(bool, localOnly);
        QFETCH(QString, status);
        ToolsRig rig;
        QmlFixture view(kNote, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({400, 150});
        view.window().resize(400, 150);
        rig.notes.setText(QString(length, u'n'));
        rig.notes.setLocalOnly(localOnly);
        QCOMPARE(view.find(QStringLiteral("noteStatus"))->property("text").toString(), status);
        if (localOnly && length > NotesStore::maxLength()) {
            // Waits for the buttons to finish fading in, so the picture does not catch them
            // halfway.
            QTRY_COMPARE(view.find(QStringLiteral("noteButtons"))->opacity(), 1.0);
            keepPicture(view, QStringLiteral("note-local-only"));
        }
    }

    // A note taller than its box scrolls to keep the cursor in sight, at the end and back at the top.
    void aLongNoteFollowsTheCursor()
    {
        ToolsRig rig;
        QmlFixture view(kNote, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({400, 150});
        view.window().resize(400, 150);
        QStringList lines;
        // Thirty lines are far taller than the 150-pixel page, so the text has to scroll.
        for (int i = 1; i <= 30; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        rig.notes.setText(lines.join(u'\n'));
        auto* editor = view.find(QStringLiteral("noteEditor"));
        // The path is editor, content item, flickable. Wrapping the editor in one more item would
        // make this point at the wrong object.
        auto* scroller = editor->parentItem()->parentItem(); // the text sits in the flickable's content
        // The cursor's rectangle is in the editor's coordinates, which match the scrolled content
        // while the editor sits at its top. Half a pixel of slack on each side allows for
        // rounding.
        const auto cursorShown = [&] {
            const QRectF cursor = editor->property("cursorRectangle").toRectF();
            const double top = scroller->property("contentY").toDouble();
            return cursor.top() >= top - 0.5 && cursor.bottom() <= top + scroller->height() + 0.5;
        };
        editor->forceActiveFocus();
        editor->setProperty("cursorPosition", editor->property("length"));
        QTRY_VERIFY(cursorShown());
        // Shows that the page did scroll; if all the lines fitted, the check above would pass
        // without it.
        QVERIFY(scroller->property("contentY").toDouble() > 0);
        editor->setProperty("cursorPosition", 0);
        QTRY_VERIFY(cursorShown());
        // Having the cursor in sight is not enough at the top: the page must return to exactly
        // zero, with no line left half hidden.
        QCOMPARE(scroller->property("contentY").toDouble(), 0.0);
    }
};

QTEST_MAIN(TestToolViews)
#include "tst_toolviews.moc"
