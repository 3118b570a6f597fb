// The to-do module in the real application on the private X server: its card on the home (from a
// saved layout, since a fresh home has no to-do card), its page from the card, a task typed into
// the composer with the X server's keyboard, saved to the to-do file and checked off; then the disk
// that holds the application's folders fills up.
#include "modules/todo/TodoStore.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"
#include "../modules/todo/TodoTestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

using namespace zarn;
using namespace zarn::test;

namespace {

// The tasks' titles in a to-do file, with whether each is completed.
QStringList tasksIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QJsonValue& list : QJsonDocument::fromJson(file.readAll()).object().value("lists").toArray()) {
        for (const QJsonValue& task : list.toObject().value("tasks").toArray()) {
            const QJsonObject object = task.toObject();
            out << object.value("title").toString() + (object.contains("completedAt") ? " ✓" : "");
        }
    }
    return out;
}

QStringList storedTasks(const QString& dataHome) { return tasksIn(dataHome + QStringLiteral("/Zarn+/todo.json")); }

// The tasks of the fallback copies in a folder, each copy's in turn.
QStringList tasksInCopies(const QString& folder)
{
    QStringList out;
    for (const QFileInfo& copy : QDir(folder).entryInfoList({"todo-secours-*.json"}, QDir::Files, QDir::Name))
        out += tasksIn(copy.filePath());
    return out;
}

} // namespace

class TestTodoApp : public QObject {
    Q_OBJECT

    RunningApp m_app;
    // The application's settings, data and cache on one small disk of their own; the session's
    // runtime folder elsewhere, as it is in memory.
    std::optional<SmallMount> m_disk;
    QTemporaryDir m_runtime;
    int m_quits = 0;

    QString dataHome() const { return m_app.dataHome(); }
    QQuickWindow& panel() { return m_app.panel(); }
    // The titles of the tasks the page shows.
    QStringList shownTitles()
    {
        QStringList shown;
        for (QQuickItem* title : shownNamed(panel(), QStringLiteral("rowTitle")))
            shown << title->property("text").toString();
        return shown;
    }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("todo-") + name)); }
    // A task typed into the page's composer.
    void type(const QString& text)
    {
        QQuickItem* composer = named(panel(), QStringLiteral("composer"));
        QVERIFY(composer);
        clickAt(centreOf(composer));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", text});
        xdotool({"key", "Return"});
    }

private slots:
    void initTestCase()
    {
        m_disk.emplace(m_app.home(), "64m");
        if (!m_disk->mounted)
            m_disk.reset(); // the full disk cannot be had here; the rest runs on the test's disk
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        // The quit's request is counted; the test ends the application itself.
        m_app.adjust = [this](AppFacilities& facilities) { facilities.quit = [this] { ++m_quits; }; };
        // The to-do card first on the home, in its large slot.
        const QJsonArray order{"todo", "spotify", "messages", "calendar", "mail", "clipboard", "shelf"};
        QVERIFY(m_app.launch(QJsonObject{{"panel.layout.order", order}}));
    }

    void aTaskTypedOnThePageIsSavedAndCheckedOff()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), "todo")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("largeFace"), card), 5000);
        keepPicture(QStringLiteral("card"));

        clickAt(centreOf(card));
        QQuickItem* composer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((composer = named(panel(), QStringLiteral("composer"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(composer));
        // The composer's editing hold gives the panel the keyboard before anything is typed.
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", "Arroser les plantes"});
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(storedTasks(dataHome()), QStringList{"Arroser les plantes"}, 5000);

        QQuickItem* check = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((check = named(panel(), QStringLiteral("rowCheck"))), 3000);
        clickAt(centreOf(check));
        QTRY_COMPARE_WITH_TIMEOUT(storedTasks(dataHome()), QStringList{"Arroser les plantes ✓"}, 5000);
        keepPicture(QStringLiteral("page"));
    }

    // Data and cache on one disk that fills up: the tasks typed afterwards were lost at quit, the
    // page having said they would be saved. A copy now lands at each failed save where it can (the
    // runtime folder here), and a quit that could keep them nowhere stops, says so on the to-do
    // page, the tasks still there, and goes ahead once there is room.
    void aFullDiskLosesNoTaskAtQuit()
    {
        if (!m_disk)
            QSKIP("no tmpfs can be mounted here");
        const QString copies = m_runtime.filePath(QStringLiteral("Zarn+"));
        const QStringList before = storedTasks(dataHome());
        QVERIFY(!before.isEmpty());
        m_disk->fill(QStringLiteral("filler"));

        type(QStringLiteral("Payer le loyer"));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("saveProblem")), 5000);
        QVERIFY(named(panel(), QStringLiteral("saveProblemText"))->property("text").toString().contains(QStringLiteral("le disque est plein")));
        // In the runtime folder before any quit: a crash now loses nothing.
        QTRY_COMPARE_WITH_TIMEOUT(tasksInCopies(copies), before + QStringList{"Payer le loyer"}, 5000);
        keepPicture(QStringLiteral("disk-full"));
        m_app.delegate().quit();
        QCOMPARE(m_quits, 1);

        // Nowhere to write: the runtime folder's place is taken by a file.
        QVERIFY(QDir(copies).removeRecursively());
        QFile blocker(copies);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        type(QStringLiteral("Rendre les livres"));
        const QStringList all = before + QStringList{"Payer le loyer", "Rendre les livres"};
        QTRY_VERIFY_WITH_TIMEOUT(shownTitles().contains(QStringLiteral("Rendre les livres")), 5000);
        m_app.delegate().quit();
        QCOMPARE(m_quits, 1);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("quitProblem")), 5000);
        QVERIFY(panel().isVisible());
        // The tasks are still on the page.
        const QStringList shown = shownTitles();
        QVERIFY2(shown.contains(QStringLiteral("Payer le loyer")) && shown.contains(QStringLiteral("Rendre les livres")),
                 qPrintable(shown.join(u',')));
        keepPicture(QStringLiteral("quit-held"));

        // Room again: the quit writes the list and goes ahead.
        QVERIFY(QFile::remove(m_disk->at + QStringLiteral("/filler")));
        m_app.delegate().quit();
        QCOMPARE(m_quits, 2);
        QCOMPARE(storedTasks(dataHome()), all);
        // In its file again: no copy is left to tell of at the last quit.
        QCOMPARE(m_app.delegate().todoStore()->fallbackCopy(), QString());
    }

    // The disk full at the last quit, the list's copy in the runtime folder alone: the quit said
    // nothing, though a logout empties that folder and takes the tasks typed since with it.
    void theLastQuitSaysWhereTheListsCopyIs()
    {
        if (!m_disk)
            QSKIP("no tmpfs can be mounted here");
        const QString copies = m_runtime.filePath(QStringLiteral("Zarn+"));
        QFile::remove(copies);
        m_disk->fill(QStringLiteral("filler"));
        type(QStringLiteral("Sortir le chien"));
        QTRY_VERIFY_WITH_TIMEOUT(tasksInCopies(copies).contains(QStringLiteral("Sortir le chien")), 5000);
        // The write's report reaches the store after the copy is on disk.
        const TodoStore& store = *m_app.delegate().todoStore();
        QTRY_VERIFY2_WITH_TIMEOUT(store.fallbackCopy().startsWith(copies + u'/'), qPrintable(store.fallbackCopy()), 5000);
        const QString copy = store.fallbackCopy();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^terminated: the to-do list could not be written to its file; its "
                                                               "last version is in %1 — in the session's runtime folder, which a "
                                                               "logout empties")
                                                    .arg(QRegularExpression::escape(copy))));
        m_app.delegate().applicationWillTerminate();
        // Still there once the application has gone.
        QVERIFY(tasksInCopies(copies).contains(QStringLiteral("Sortir le chien")));
    }
};

QTEST_MAIN(TestTodoApp)
#include "tst_todoapp.moc"
