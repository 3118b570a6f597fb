// The clipboard on the real application and the private X server: texts copied in another
// application reach the history and the card, a concealed copy does not, and a row of the page
// puts its text back on the CLIPBOARD for other applications; an owner that never answers holds up
// neither a page with a text field nor a paste, one slow once still pastes, one hung after its copy
// is said to give nothing, and a copy in parts too large to keep is still served to others. Files dropped on the panel land on
// the shelf, a real drag from another application lights the shelf's card and page, and a row
// dragged into another application gives it the file.
#include "ClipboardOwner.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/clipboard/ClipboardWatcher.h"
#include "modules/shelf/ShelfStore.h"
#include "modules/tools/NotesStore.h"
#include "modules/tools/ToolsModule.h"
#include "panel/QuickActionCenter.h"
#include "registry/ModuleRegistry.h"
#include "panel/SidebarPanelController.h"
#include "platform/X11ClipboardGate.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

using namespace zarn;
using namespace zarn::test;

namespace {

QStringList history(const ClipboardStore& store)
{
    QStringList out;
    for (const ClipboardItem& item : store.items())
        out << item.content;
    return out;
}

// Notes a paste key reaching the application, before any filter installed earlier can drop it.
class PasteKeys final : public QObject {
public:
    PasteKeys() { qApp->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            seen = true;
        return false;
    }
};

} // namespace

class TestClipboardApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

    bool showPanel()
    {
        if (!panel().isVisible())
            xdotool({"key", "alt+space"});
        return QTest::qWaitFor([&] { return panel().isVisible() && panel().isExposed(); }, 10000) && m_app.settle();
    }

    // Another application's drag of `files`, begun with the button held at `from`; ended by the test's
    // release. Null when the helper did not start dragging.
    std::unique_ptr<QProcess> dragFrom(QPointF from, const QStringList& files)
    {
        pointerTo(from);
        QTest::qWait(100);
        xdotool({"mousedown", "1"});
        auto helper = std::make_unique<QProcess>();
        helper->start(QStringLiteral(CLIPBOARD_OWNER), QStringList{QStringLiteral("drag")} + files);
        if (!helper->waitForStarted(5000)
            || !QTest::qWaitFor([&] { return helper->readAllStandardOutput().contains("dragging"); }, 10000)) {
            xdotool({"mouseup", "1"});
            return nullptr;
        }
        QTest::qWait(100);
        return helper;
    }

    // xdotool run while this thread's event loop keeps turning, so that only the application's own
    // stalls are measured; the wait outlasts a frozen panel, so that the stall is what fails.
    static bool xdotoolBeside(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000)
            && process.exitCode() == 0;
    }
    static bool typeKeys(const QString& keys) { return xdotoolBeside({QStringLiteral("key"), keys}); }
    static bool clickBeside(QPointF global)
    {
        return xdotoolBeside({QStringLiteral("mousemove"), QString::number(qRound(global.x())),
                              QString::number(qRound(global.y())), QStringLiteral("click"), QStringLiteral("1")});
    }

    // Moves the held pointer to `to` in a few steps, as a hand does.
    void dragTo(QPointF from, QPointF to)
    {
        for (int step = 1; step <= 6; ++step) {
            pointerTo(from + (to - from) * step / 6.0);
            QTest::qWait(40);
        }
    }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    void copiesElsewhereReachTheCardAndARowCopiesBack()
    {
        ClipboardStore& store = m_app.delegate().clipboard();
        QVERIFY(store.items().isEmpty());
        auto first = copyElsewhere(QStringLiteral("first copied text"));
        QVERIFY(first);
        QTRY_COMPARE_WITH_TIMEOUT(history(store), QStringList{"first copied text"}, 10000);
        // A password manager's copy stays out: once the watcher has looked at it, nothing is added.
        const ClipboardWatcher& watcher = m_app.delegate().clipboardWatcher();
        const qint64 seenBefore = watcher.lastChangeCount();
        auto secret = copyElsewhere(QStringLiteral("hunter2"), {QStringLiteral("org.nspasteboard.ConcealedType")});
        QVERIFY(secret);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.lastChangeCount() > seenBefore, 10000);
        QCOMPARE(history(store), QStringList{"first copied text"});
        auto second = copyElsewhere(QStringLiteral("second copied text"));
        QVERIFY(second);
        QTRY_COMPARE_WITH_TIMEOUT(history(store).value(0), QStringLiteral("second copied text"), 10000);
        QCOMPARE(history(store).size(), 2);

        // The card shows the second.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* tile = tileOf(panel(), QStringLiteral("clipboard"));
        QVERIFY(tile);
        const auto shownTitle = [&] {
            for (const char* name : {"smallTitle", "firstTitle"}) {
                QQuickItem* text = named(panel(), QString::fromLatin1(name), tile);
                if (text && text->isVisible() && text->opacity() > 0)
                    return text->property("text").toString();
            }
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownTitle(), QStringLiteral("second copied text"), 5000);
        QVERIFY(m_app.keepPicture(QStringLiteral("clipboard-card")));

        // The card opens the page; a click on the first text's row copies it back.
        clickAt(centreOf(tile));
        QQuickItem* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = namedWhere(panel(), QStringLiteral("rowText"), [](QQuickItem* item) {
                                      return item->property("text").toString() == QLatin1String("first copied text");
                                  })),
                                 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(row));
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("rowMeta"), [](QQuickItem* item) {
                                     return item->property("text").toString() == QStringLiteral("Copié");
                                 }),
                                 2000);
        QVERIFY(m_app.keepPicture(QStringLiteral("clipboard-page")));
        QCOMPARE(readElsewhere(), QStringLiteral("first copied text"));
        // The watcher sees the copy: the entry moves to the top.
        QTRY_COMPARE_WITH_TIMEOUT(history(store).value(0), QStringLiteral("first copied text"), 10000);
        // "Copié" lasts 1.2 s.
        QTRY_VERIFY_WITH_TIMEOUT(!namedWhere(panel(), QStringLiteral("rowMeta"), [](QQuickItem* item) {
                                     return item->property("text").toString() == QStringLiteral("Copié");
                                 }),
                                 3000);
        for (auto* owner : {first.get(), secret.get(), second.get()}) {
            owner->kill();
            owner->waitForFinished(2000);
        }
    }

    // Qt's text fields asked each new owner of the CLIPBOARD for its types on the main thread, five
    // seconds each when it never answered: with the to-do page open the panel stood still ten
    // seconds, shown or hidden, and a paste into the composer waited five more.
    void aSilentOwnerHoldsUpNeitherTheToDoPageNorAPaste()
    {
        QVERIFY(showPanel());
        m_app.delegate().panelController().presentation().setOpenModuleID(QStringLiteral("todo"));
        QQuickItem* composer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((composer = named(panel(), QStringLiteral("composerField"))), 5000);
        QQuickItem* input = named(panel(), QStringLiteral("fieldInput"), composer);
        QVERIFY(input);
        QVERIFY(m_app.settle());
        const auto composerText = [&] { return input->property("text").toString(); };
        QCOMPARE(composerText(), QString());
        const ClipboardStore& store = m_app.delegate().clipboard();
        const ClipboardWatcher& watcher = m_app.delegate().clipboardWatcher();
        const qint64 seenBefore = watcher.lastChangeCount();

        // A beat every 5 ms: the longest gap between two is the longest the panel stood still.
        QElapsedTimer sinceBeat;
        qint64 longestStall = 0;
        QTimer beat;
        beat.setInterval(5);
        connect(&beat, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceBeat.restart()); });
        const auto gate = X11ClipboardGate::shared();
        QVERIFY(gate);
        QSignalSpy probes(gate.get(), &X11ClipboardGate::ownerAnswered);
        sinceBeat.start();
        beat.start();
        // Started by hand rather than by copyElsewhere, whose five-second wait a frozen panel would
        // outlast before the stall is measured.
        auto silent = std::make_unique<QProcess>();
        silent->start(QStringLiteral(CLIPBOARD_OWNER), {QStringLiteral("own-silent"), QStringLiteral("never served")});
        QVERIFY(silent->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.lastChangeCount() > seenBefore, 30000);
        // Away, back at the hot key, and a paste into the composer.
        QVERIFY(typeKeys(QStringLiteral("alt+space")));
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QElapsedTimer reveal;
        reveal.start();
        QVERIFY(typeKeys(QStringLiteral("alt+space")));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        const qint64 revealedAfter = reveal.elapsed();
        QVERIFY(m_app.settle());
        QCOMPARE(named(panel(), QStringLiteral("fieldInput"), named(panel(), QStringLiteral("composerField"))), input);
        QVERIFY(clickBeside(centreOf(input)));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive() && input->hasActiveFocus(), 5000);
        PasteKeys pasteKeys;
        QVERIFY(typeKeys(QStringLiteral("ctrl+v")));
        // Past the owner's probe, which has found it silent, and the paste.
        QTRY_VERIFY_WITH_TIMEOUT(!probes.isEmpty() && !probes.last().first().toBool() && pasteKeys.seen, 10000);
        longestStall = std::max(longestStall, sinceBeat.elapsed());
        beat.stop();
        // A bound of responsiveness, far below the freeze, not a measure of speed.
        QVERIFY2(longestStall < 2500, qPrintable(QStringLiteral("the panel stood still for %1 ms").arg(longestStall)));
        QVERIFY2(revealedAfter < 2500, qPrintable(QStringLiteral("the panel came %1 ms after the key").arg(revealedAfter)));
        QCOMPARE(composerText(), QString());
        QVERIFY(!history(store).contains(QStringLiteral("never served")));
        QVERIFY(m_app.keepPicture(QStringLiteral("todo-silent-owner")));

        // An owner that answers: its text is pasted.
        auto answering = copyElsewhere(QStringLiteral("Acheter du pain"));
        QVERIFY(answering);
        QTRY_COMPARE_WITH_TIMEOUT(history(store).value(0), QStringLiteral("Acheter du pain"), 10000);
        QVERIFY(typeKeys(QStringLiteral("ctrl+v")));
        QTRY_COMPARE_WITH_TIMEOUT(composerText(), QStringLiteral("Acheter du pain"), 5000);
        QVERIFY(m_app.keepPicture(QStringLiteral("todo-answering-owner-pasted")));

        input->setProperty("text", QString());
        for (auto* owner : {silent.get(), answering.get()}) {
            owner->kill();
            owner->waitForFinished(2000);
        }
        m_app.delegate().panelController().presentation().setOpenModuleID(QString());
    }

    // Ctrl+V in the to-do composer and in the quick note under three copiers the test lacked: one
    // slow to answer once (every paste into the panel then did nothing until the next copy), one that
    // answers for its types but never sends its text (the panel stood still 5.3 s at each paste, its
    // hide with it), and xclip holding two megabytes, sent in parts (the history's read left the
    // transfer half-way, and xclip then answered nobody: the paste did nothing and `xclip -o` failed).
    void pastesFromOtherCopiers_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("copier");
        QTest::newRow("slow once, composer") << QStringLiteral("todo") << QStringLiteral("own-slow-once");
        QTest::newRow("slow once, note") << QStringLiteral("notes") << QStringLiteral("own-slow-once");
        QTest::newRow("hung after the copy, composer") << QStringLiteral("todo") << QStringLiteral("own-mute-text");
        QTest::newRow("hung after the copy, note") << QStringLiteral("notes") << QStringLiteral("own-mute-text");
        QTest::newRow("xclip, 2 MB, composer") << QStringLiteral("todo") << QStringLiteral("xclip");
        QTest::newRow("xclip, 2 MB, note") << QStringLiteral("notes") << QStringLiteral("xclip");
    }

    void pastesFromOtherCopiers()
    {
        QFETCH(QString, page);
        QFETCH(QString, copier);
        const bool composer = page == QLatin1String("todo");
        NotesStore& notes =
            *qobject_cast<ToolsModule*>(m_app.delegate().registry().moduleWithID(QStringLiteral("notes")))->notes();
        notes.setText(QString());
        QVERIFY(showPanel());
        m_app.delegate().panelController().presentation().setOpenModuleID(page);
        QQuickItem* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = composer ? named(panel(), QStringLiteral("fieldInput"),
                                                           named(panel(), QStringLiteral("composerField")))
                                                   : named(panel(), QStringLiteral("noteEditor"))),
                                 10000);
        if (composer)
            field->setProperty("text", QString());
        QVERIFY(m_app.settle());
        QVERIFY(clickBeside(centreOf(field)));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive() && field->hasActiveFocus(), 5000);
        const auto fieldText = [&] { return field->property("text").toString(); };
        const QString dropped = QStringLiteral("Rien n'a été collé : l'application qui a copié ne répond pas");
        // What the panel announced meanwhile.
        QStringList announced;
        QObject listening;
        QuickActionCenter& actions = m_app.delegate().quickActions();
        connect(&actions, &QuickActionCenter::lastResultChanged, &listening, [&] {
            if (actions.lastResult())
                announced << *actions.lastResult();
        });

        const ClipboardWatcher& watcher = m_app.delegate().clipboardWatcher();
        const qint64 seenBefore = watcher.lastChangeCount();
        const auto gate = X11ClipboardGate::shared();
        QVERIFY(gate);
        QSignalSpy probes(gate.get(), &X11ClipboardGate::ownerAnswered);
        QTemporaryDir dir;
        QString copied = QStringLiteral("Acheter du lait");
        std::unique_ptr<QProcess> owner;
        if (copier == QLatin1String("xclip")) {
            copied.clear();
            for (int i = 0; copied.size() < 2'000'000; ++i)
                copied += QStringLiteral("Ligne %1 d'un long texte copié ailleurs\n").arg(i);
            QFile file(dir.filePath(QStringLiteral("copied.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(copied.toUtf8()) > 0);
            file.close();
            owner = std::make_unique<QProcess>();
            // In the foreground, so that the test ends it.
            owner->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                                   QStringLiteral("clipboard"), QStringLiteral("-i"), file.fileName()});
            QVERIFY(owner->waitForStarted(5000));
        } else {
            owner = copyElsewhere(copied, {}, copier);
            QVERIFY(owner);
        }
        QTRY_VERIFY_WITH_TIMEOUT(watcher.lastChangeCount() > seenBefore, 10000);
        // The owner's first probe, late for the slow one.
        QTRY_VERIFY_WITH_TIMEOUT(!probes.isEmpty(), 10000);
        QCOMPARE(probes.first().first().toBool(), copier != QLatin1String("own-slow-once"));
        // Slow once is not silent for good: asked again a little later, the owner is handed on to Qt's
        // own fields with no paste needed (it used to stay marked silent until the next copy). The
        // composer's row pastes at once, the owner likely still marked silent.
        if (copier == QLatin1String("own-slow-once") && !composer)
            QTRY_VERIFY_WITH_TIMEOUT(!gate->isOwnerSilent() && !gate->isHolding(), 8000);

        // A beat every 5 ms: the longest gap between two is the longest the panel stood still.
        QElapsedTimer sinceBeat;
        qint64 longestStall = 0;
        QTimer beat;
        beat.setInterval(5);
        connect(&beat, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceBeat.restart()); });
        sinceBeat.start();
        beat.start();
        QVERIFY(typeKeys(QStringLiteral("ctrl+v")));
        if (copier == QLatin1String("own-mute-text")) {
            // Hidden while the paste waits on the copier.
            QElapsedTimer hide;
            hide.start();
            QVERIFY(typeKeys(QStringLiteral("alt+space")));
            QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
            const qint64 hiddenAfter = hide.elapsed();
            QTRY_VERIFY_WITH_TIMEOUT(announced.contains(dropped), 5000);
            longestStall = std::max(longestStall, sinceBeat.elapsed());
            beat.stop();
            // Bounds of responsiveness, far below the freeze, not measures of speed.
            QVERIFY2(hiddenAfter < 2500, qPrintable(QStringLiteral("the panel hid %1 ms after the key").arg(hiddenAfter)));
            QVERIFY2(longestStall < 2500, qPrintable(QStringLiteral("the panel stood still for %1 ms").arg(longestStall)));
            QCOMPARE(fieldText(), QString());
            QVERIFY(notes.text().isEmpty());
        } else if (copier == QLatin1String("own-slow-once")) {
            QTRY_COMPARE_WITH_TIMEOUT(fieldText(), copied, 5000);
            longestStall = std::max(longestStall, sinceBeat.elapsed());
            beat.stop();
            QVERIFY2(longestStall < 2500, qPrintable(QStringLiteral("the panel stood still for %1 ms").arg(longestStall)));
            QVERIFY(!announced.contains(dropped));
            if (!composer)
                QCOMPARE(notes.text(), copied);
            // Once answered, the owner is no longer held from Qt's own fields.
            QTRY_VERIFY_WITH_TIMEOUT(!gate->isOwnerSilent() && !gate->isHolding(), 5000);
        } else {
            beat.stop();
            if (composer) {
                // Found only once shown.
                QQuickItem* notice = nullptr;
                QTRY_VERIFY2_WITH_TIMEOUT((notice = named(panel(), QStringLiteral("cutPasteNotice"))) && notice->isVisible(),
                                          qPrintable(announced.join(u'|')), 20000);
                const int longest = field->property("maximumLength").toInt();
                QCOMPARE(fieldText(), copied.left(copied.left(longest).lastIndexOf(QLatin1Char('\n'))));
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(notes.text().size(), NotesStore::kMaxLength, 20000);
                QVERIFY(notes.text() == copied.left(NotesStore::kMaxLength));
                QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("noteStatus"))->property("text").toString(),
                                          QStringLiteral("Collage coupé à %L1 caractères").arg(NotesStore::kMaxLength),
                                          5000);
            }
            QVERIFY(!announced.contains(dropped));
            // Another program still reads the whole copy, after the history's read and the paste.
            QProcess reader;
            reader.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
            QByteArray read;
            connect(&reader, &QProcess::readyReadStandardOutput, &reader, [&] { read += reader.readAllStandardOutput(); });
            QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 15000);
            read += reader.readAllStandardOutput();
            QCOMPARE(reader.exitCode(), 0);
            QVERIFY2(read == copied.toUtf8(), qPrintable(QStringLiteral("xclip -o read %1 of %2 bytes")
                                                              .arg(read.size()).arg(copied.toUtf8().size())));
        }
        // The panel still hides at once, once it has drawn what was pasted (a note of 100,000
        // characters takes the software renderer a while on a loaded machine).
        if (panel().isVisible()) {
            QVERIFY(m_app.settle());
            QVERIFY(m_app.keepPicture(QStringLiteral("paste-%1-%2").arg(copier, page)));
            QElapsedTimer hide;
            hide.start();
            QVERIFY(typeKeys(QStringLiteral("alt+space")));
            QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
            QVERIFY2(hide.elapsed() < 2500, qPrintable(QStringLiteral("the panel hid %1 ms after the key").arg(hide.elapsed())));
        }
        owner->kill();
        owner->waitForFinished(2000);
        notes.setText(QString());
        if (composer)
            field->setProperty("text", QString());
        m_app.delegate().panelController().presentation().setOpenModuleID(QString());
    }

    // The window used to answer every drag itself: no view saw one, the card kept "Glissez ici" and
    // the page "Glissez des fichiers ici", with no outline.
    void aRealDragLightsTheShelfCardAndPage()
    {
        QVERIFY(showPanel());
        m_app.delegate().panelController().presentation().setOpenModuleID(QString());
        QVERIFY(m_app.settle());
        ShelfStore& shelf = m_app.delegate().shelf();
        shelf.clear();
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("dragged.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QQuickItem* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = tileOf(panel(), QStringLiteral("shelf"))), 5000);
        const auto hint = [&] {
            QQuickItem* text = namedWhere(panel(), QStringLiteral("hintText"), [&](QQuickItem* item) {
                for (QQuickItem* up = item; up; up = up->parentItem())
                    if (up == tile)
                        return true;
                return false;
            });
            return text ? text->property("text").toString() : QString();
        };
        QVERIFY(!hint().isEmpty());
        QVERIFY(hint() != QStringLiteral("Lâchez pour déposer"));
        QQuickItem* cardOutline = named(panel(), QStringLiteral("dropOutline"), tile);
        QVERIFY(cardOutline);
        QCOMPARE(cardOutline->property("outlineLevel").toDouble(), 0.0);

        // The button is held over the desktop, above the panel, as over another application's
        // window: held over the panel, the press would give the panel the pointer and the drag
        // would see no motion.
        const QPointF corner = panel().screen()->geometry().center() - QPointF(0, 200);
        auto drag = dragFrom(corner, {file.fileName()});
        QVERIFY(drag);
        dragTo(corner, centreOf(tile));
        QTRY_COMPARE_WITH_TIMEOUT(hint(), QStringLiteral("Lâchez pour déposer"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(cardOutline->property("outlineLevel").toDouble() > 0.5, 5000);
        QVERIFY(m_app.keepPicture(QStringLiteral("shelf-card-targeted")));
        xdotool({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(shelf.items().size(), qsizetype(1), 5000);
        QVERIFY(drag->waitForFinished(5000));
        // The drop is the panel's alone: the card did not add the file a second time, and rests.
        QTest::qWait(200);
        QCOMPARE(shelf.items().size(), qsizetype(1));
        QTRY_VERIFY_WITH_TIMEOUT(hint() != QStringLiteral("Lâchez pour déposer"), 5000);

        // The page of the empty shelf.
        shelf.clear();
        QVERIFY(m_app.settle());
        QTRY_VERIFY_WITH_TIMEOUT((tile = tileOf(panel(), QStringLiteral("shelf"))), 5000);
        clickAt(centreOf(tile));
        QQuickItem* title = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((title = namedWhere(panel(), QStringLiteral("emptyTitle"), [](QQuickItem* item) {
                                      return item->property("text").toString() == QStringLiteral("Glissez des fichiers ici");
                                  })),
                                 5000);
        QVERIFY(m_app.settle());
        // The page's outline, hidden until a drag comes, is a child of the page's root.
        QQuickItem* pageOutline = nullptr;
        for (QQuickItem* up = title; up && !pageOutline; up = up->parentItem())
            for (QQuickItem* child : up->childItems())
                if (child->objectName() == QLatin1String("dropOutline"))
                    pageOutline = child;
        QVERIFY(pageOutline);
        QVERIFY(!pageOutline->isVisible());
        drag = dragFrom(corner, {file.fileName()});
        QVERIFY(drag);
        dragTo(corner, centreOf(title));
        QTRY_COMPARE_WITH_TIMEOUT(title->property("text").toString(), QStringLiteral("Lâchez pour déposer"), 5000);
        QVERIFY(pageOutline->isVisible());
        QVERIFY(m_app.keepPicture(QStringLiteral("shelf-page-targeted")));
        xdotool({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(shelf.items().size(), qsizetype(1), 5000);
        QVERIFY(drag->waitForFinished(5000));
        QVERIFY(!pageOutline->isVisible());
        shelf.clear();
    }

    // A row of the page or a chip of the card dragged into another application gives it the file,
    // and the entry stays on the shelf. The drag used to report a binding loop on Drag.active each
    // time.
    void aFileDraggedIntoAnotherApplicationStaysOnTheShelf_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("source");
        QTest::newRow("row of the page") << QStringLiteral("shelf") << QStringLiteral("rowName");
        QTest::newRow("chip of the card") << QString() << QStringLiteral("fileChip");
    }

    void aFileDraggedIntoAnotherApplicationStaysOnTheShelf()
    {
        QFETCH(QString, page);
        QFETCH(QString, source);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        QVERIFY(showPanel());
        ShelfStore& shelf = m_app.delegate().shelf();
        shelf.clear();
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("kept.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QUrl url = QUrl::fromLocalFile(file.fileName());
        QCOMPARE(shelf.add({url}, QDateTime::currentDateTime()), 1);
        m_app.delegate().panelController().presentation().setOpenModuleID(page);
        QQuickItem* item = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((item = namedWhere(panel(), source, [](QQuickItem*) { return true; })), 5000);
        QVERIFY(m_app.settle());

        // The other application's window, above the panel.
        const QPoint into = panel().screen()->geometry().center() - QPoint(100, 260);
        QProcess taker;
        QByteArray taken;
        connect(&taker, &QProcess::readyReadStandardOutput, &taker, [&] { taken += taker.readAllStandardOutput(); });
        taker.start(QStringLiteral(CLIPBOARD_OWNER),
                    {QStringLiteral("take"), QString::number(into.x()), QString::number(into.y())});
        QTRY_VERIFY_WITH_TIMEOUT(taken.contains("ready"), 10000);

        // The hand runs apart: the drag holds this thread's events until the button is released.
        const QPoint from = centreOf(item).toPoint();
        const QPoint to = into + QPoint(100, 60);
        QString script = QStringLiteral("xdotool mousemove %1 %2 mousedown 1").arg(from.x()).arg(from.y());
        for (int step = 1; step <= 8; ++step) {
            const QPoint at = from + (to - from) * step / 8;
            script += QStringLiteral("; sleep 0.05; xdotool mousemove %1 %2").arg(at.x()).arg(at.y());
        }
        script += QStringLiteral("; sleep 0.3; xdotool mouseup 1");
        QProcess hand;
        hand.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        QTRY_VERIFY_WITH_TIMEOUT(taken.contains("taken"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(hand.state(), QProcess::NotRunning, 5000);
        QCOMPARE(QString::fromUtf8(taken).split(QLatin1Char('\n')).value(1), url.toString());
        QCOMPARE(shelf.items().size(), qsizetype(1));
        QCOMPARE(shelf.items().value(0).url, url);
        QTRY_COMPARE_WITH_TIMEOUT(taker.state(), QProcess::NotRunning, 5000);
        shelf.clear();
    }

    // The drop used to be answered as a copy and stored nowhere.
    void filesDroppedOnThePanelLandOnTheShelf()
    {
        m_app.delegate().shelf().clear();
        if (!panel().isVisible()) {
            xdotool({"key", "alt+space"});
            QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        }
        QVERIFY(m_app.settle());
        QTemporaryDir dir;
        QList<QUrl> urls;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            urls << QUrl::fromLocalFile(file.fileName());
        }
        QMimeData data;
        data.setUrls(urls);
        QQuickItem* content = named(panel(), QStringLiteral("contentBlock"));
        QVERIFY(content);
        const QPoint inside = content->mapToScene(QPointF(content->width() / 2, content->height() / 2)).toPoint();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&panel(), &enter);
        QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&panel(), &drop);
        QVERIFY(drop.isAccepted());
        QStringList names;
        for (const ShelfItem& item : m_app.delegate().shelf().items())
            names << item.name;
        QCOMPARE(names, (QStringList{"c.txt", "b.txt", "a.txt"}));
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestClipboardApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboardapp.moc"
