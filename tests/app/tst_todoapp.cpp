// The to-do module in the real application on the private X server: its card on the home (from a
// saved layout, since a fresh home has no to-do card), its page from the card, a task typed into
// the composer with the X server's keyboard, saved to the to-do file and checked off.
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace zarn;
using namespace zarn::test;

namespace {

// The tasks' titles in the to-do file, with whether each is completed.
QStringList storedTasks(const QString& dataHome)
{
    QFile file(dataHome + QStringLiteral("/Zarn+/todo.json"));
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

} // namespace

class TestTodoApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QString dataHome() const { return m_app.dataHome(); }
    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("todo-") + name)); }

private slots:
    void initTestCase()
    {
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
};

QTEST_MAIN(TestTodoApp)
#include "tst_todoapp.moc"
