// The to-do module in the real application on the private X server: its card on the home (from a
// saved layout, since a fresh home has no to-do card), its page from the card, a task typed into
// the composer with the X server's keyboard, saved to the to-do file and checked off.
#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "support/AppDriving.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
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

    QTemporaryDir m_home;
    std::unique_ptr<DesktopFacilities> m_desktop;
    std::unique_ptr<AppDelegate> m_delegate;
    QPointer<QQuickWindow> m_panel;

    QString configHome() const { return m_home.filePath(QStringLiteral("config")); }
    QString dataHome() const { return m_home.filePath(QStringLiteral("data")); }
    QQuickWindow& panel() { return *m_panel; }

    void keepPicture(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZARN_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        QVERIFY(panel().grabWindow().save(folder + QStringLiteral("/app-todo-") + name + QStringLiteral(".png")));
    }

    void clickAt(QPointF global)
    {
        pointerTo(global);
        QTest::qWait(60);
        xdotool({"click", "1"});
        QTest::qWait(60);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        for (const char* name : {"config", "data", "cache"})
            QDir().mkpath(m_home.filePath(QString::fromLatin1(name)));
        // The to-do card first on the home, in its large slot.
        QDir().mkpath(configHome() + QStringLiteral("/Zarn+"));
        QFile settings(configHome() + QStringLiteral("/Zarn+/Zarn+.json"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        const QJsonArray order{"todo", "spotify", "messages", "calendar", "mail", "clipboard", "shelf"};
        settings.write(QJsonDocument(QJsonObject{{"panel.layout.order", order}}).toJson());
        settings.close();
        qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toUtf8());
        QApplication::setApplicationName(QStringLiteral("Zarn+"));
        QApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
        QApplication::setQuitOnLastWindowClosed(false);

        pointerTo({960, 400});
        m_desktop = std::make_unique<DesktopFacilities>();
        m_delegate = std::make_unique<AppDelegate>(m_desktop->facilities());
        m_delegate->applicationDidFinishLaunching();
        const auto findPanel = [this] {
            for (QWindow* window : QGuiApplication::allWindows()) {
                auto* quick = qobject_cast<QQuickWindow*>(window);
                if (quick && named(*quick, QStringLiteral("homeGrid")))
                    m_panel = quick;
            }
            return !m_panel.isNull();
        };
        QTRY_VERIFY_WITH_TIMEOUT(findPanel(), 15000);
    }

    void cleanupTestCase()
    {
        m_delegate.reset();
        m_desktop.reset();
    }

    void aTaskTypedOnThePageIsSavedAndCheckedOff()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), "todo")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("largeFace"), card), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("contentBlock"))->scale(), 1.0, 3000);
        QTest::qWait(600);
        keepPicture(QStringLiteral("card"));

        clickAt(centreOf(card));
        QQuickItem* composer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((composer = named(panel(), QStringLiteral("composer"))), 5000);
        QTest::qWait(500);
        clickAt(centreOf(composer));
        QTest::qWait(200);
        xdotool({"type", "--delay", "20", "Arroser les plantes"});
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(storedTasks(dataHome()), QStringList{"Arroser les plantes"}, 5000);

        QQuickItem* check = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((check = named(panel(), QStringLiteral("rowCheck"))), 3000);
        clickAt(centreOf(check));
        QTRY_COMPARE_WITH_TIMEOUT(storedTasks(dataHome()), QStringList{"Arroser les plantes ✓"}, 5000);
        QTest::qWait(500);
        keepPicture(QStringLiteral("page"));
    }
};

QTEST_MAIN(TestTodoApp)
#include "tst_todoapp.moc"
