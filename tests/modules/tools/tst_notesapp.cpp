// The quick note in the real application on the private X server, with the real clipboard: two
// megabytes pasted with Ctrl+V into the note's editor, keys typed past its longest, and a note stored
// long ago past the editor's longest. Both used to hold the panel for minutes while the editor laid the text out, at the paste
// and at each rebuild of the page.
#include "modules/tools/NotesStore.h"
#include "modules/tools/ToolsModule.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"
#include "ui/ViewEnvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestNotesApp : public QObject {
    Q_OBJECT

    RunningApp m_app;
    // Kept since an earlier version, whole, past the editor's longest.
    const QString m_stored = QStringLiteral("Ancienne note\n") + QString(3 * NotesStore::kMaxLength, u'n');

    QQuickWindow& panel() { return m_app.panel(); }
    NotesStore& notes()
    {
        return *qobject_cast<ToolsModule*>(m_app.delegate().registry().moduleWithID(QStringLiteral("notes")))->notes();
    }
    QString status() { return named(panel(), QStringLiteral("noteStatus"))->property("text").toString(); }

    void openNotes()
    {
        ViewEnvironment::instance().openModule(QStringLiteral("notes"));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("noteEditor")), 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.launch(QJsonObject{{NotesStore::kTextKey, m_stored}}));
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
    }

    // The stored note is shown in part and read-only, and kept whole.
    void aNoteStoredPastTheLongestIsShownInPart()
    {
        openNotes();
        QQuickItem* editor = named(panel(), QStringLiteral("noteEditor"));
        QTRY_COMPARE_WITH_TIMEOUT(editor->property("length").toInt(), int(NotesStore::kMaxLength), 20000);
        QVERIFY(editor->property("readOnly").toBool());
        QCOMPARE(status(), QStringLiteral("Note trop longue : son début seul, en lecture seule"));
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("note-oversized")));
        QVERIFY(notes().text() == m_stored);
        // "Effacer" still empties it.
        QQuickItem* clear = named(panel(), QStringLiteral("clearNote"));
        QVERIFY(clear);
        clickAt(centreOf(clear));
        QTRY_VERIFY_WITH_TIMEOUT(notes().text().isEmpty(), 5000);
        QVERIFY(!editor->property("readOnly").toBool());
    }

    // Ctrl+V with two megabytes on the clipboard: the note takes its longest, says the paste was
    // cut, and the panel goes on answering.
    void twoMegabytesPastedAreCut()
    {
        QQuickItem* editor = named(panel(), QStringLiteral("noteEditor"));
        QVERIFY(editor);
        QString copied;
        for (int i = 0; copied.size() < 2'000'000; ++i)
            copied += QStringLiteral("Ligne %1 d'un long texte copié ailleurs, à coller dans la note.\n").arg(i);
        QGuiApplication::clipboard()->setText(copied);
        QVERIFY(m_app.settle());
        clickAt(centreOf(editor));
        QTRY_VERIFY_WITH_TIMEOUT(editor->hasActiveFocus(), 5000);
        xdotool({"key", "ctrl+v"});
        QTRY_COMPARE_WITH_TIMEOUT(notes().text().size(), NotesStore::kMaxLength, 20000);
        QVERIFY(notes().text() == copied.left(NotesStore::kMaxLength));
        QTRY_COMPARE_WITH_TIMEOUT(editor->property("length").toInt(), int(NotesStore::kMaxLength), 20000);
        QCOMPARE(status(), QStringLiteral("Collage coupé à %L1 caractères").arg(NotesStore::kMaxLength));
        QCOMPARE(editor->property("cursorPosition").toInt(), int(NotesStore::kMaxLength));

        // Keys typed at the longest are left out with a word, and the note stays editable: "QRS"
        // typed here stored "Q", made the editor read-only and dropped "R" and "S".
        const QString full = notes().text();
        xdotool({"type", "QRS"});
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Note pleine : %L1 caractères au plus").arg(NotesStore::kMaxLength), 5000);
        QTest::qWait(200);
        QVERIFY(notes().text() == full);
        QVERIFY(!editor->property("readOnly").toBool());
        QCOMPARE(editor->property("length").toInt(), int(NotesStore::kMaxLength));
        // Room made, typing goes on; the word goes with the room.
        xdotool({"key", "BackSpace", "BackSpace"});
        xdotool({"type", "Z"});
        QTRY_VERIFY_WITH_TIMEOUT(notes().text().endsWith(u'Z'), 5000);
        QCOMPARE(notes().text().size(), NotesStore::kMaxLength - 1);
        QVERIFY(notes().text().startsWith(full.left(NotesStore::kMaxLength - 2)));
        QCOMPARE(status(), QStringLiteral("Enregistré au fil de la frappe"));
        // The page is built again on the next visit without holding the panel.
        m_app.delegate().panelController().presentation().setOpenModuleID(QString());
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("noteEditor")), 10000);
        openNotes();
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("noteEditor"))->property("length").toInt(),
                                  int(NotesStore::kMaxLength - 1), 20000);
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("note-paste-cut")));
    }
};

QTEST_MAIN(TestNotesApp)
#include "tst_notesapp.moc"
