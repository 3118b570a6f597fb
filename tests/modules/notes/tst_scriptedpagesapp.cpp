// Notes and the browser page in the real application on the private X server: the dock glyphs open
// their pages; the Notes page lists gnote's notes (gnote started by a bus of the test's own, its
// notes in a folder of the test's own) and creates one in gnote from its field; the browser page,
// over the fake browser handed in through the desktop's facilities, shows the current tab above the
// others and closes one from its glyph.
#include "platform/GnoteNotes.h"
#include "support/AppDriving.h"
#include "support/FakeSafari.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeScriptedApplications.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// The slots run in the order written and share one running application: initTestCase() prepares
// the bus, the notes and the fakes, then launches; notesPage() shows the panel; safariPage()
// carries on from the page left open and hides the panel at the end.
class TestScriptedPagesApp : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeScriptEngine> m_engine = std::make_shared<FakeScriptEngine>();
    // The fakes are shared with the application, so the test can still read their state after
    // handing them over.
    std::shared_ptr<FakeScriptedApplications> m_applications = std::make_shared<FakeScriptedApplications>();
    // gnote's home: its notes, settings and cache.
    QTemporaryDir m_gnoteHome;
    // Members are destroyed in reverse order: the application first, then the session, and gnote's
    // folder last, once nothing above still needs it.
    PrivateSession m_session;
    std::shared_ptr<FakeSafari> m_safari = std::make_shared<FakeSafari>();
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    // Blocks for up to 10 s and gives the reply's first argument as text, or an empty string when
    // there is none.
    QString gnote(const QString& method, const QString& argument)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(GnoteNotes::kService, GnoteNotes::kPath, GnoteNotes::kInterface, method);
        call.setArguments({argument});
        return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000).arguments().value(0).toString();
    }
    // Writes one note file in gnote's own format, to be done before gnote starts. The strings go
    // into the XML as they are, so they must hold no markup characters; the text repeats the title
    // as its first line.
    void seed(const QString& uuid, const QString& title, const QString& text, const QString& changed)
    {
        QFile file(m_gnoteHome.filePath(QStringLiteral("data/gnote/")) + uuid + QStringLiteral(".note"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<note version=\"0.3\" xmlns=\"http://beatniksoftware.com/tomboy\">\n"
                                  "  <title>%1</title>\n"
                                  "  <text xml:space=\"preserve\"><note-content version=\"0.1\">%2</note-content></text>\n"
                                  "  <last-change-date>%3</last-change-date>\n"
                                  "  <last-metadata-change-date>%3</last-metadata-change-date>\n"
                                  "  <create-date>%3</create-date>\n"
                                  "</note>\n")
                       .arg(title, text, changed)
                       .toUtf8());
    }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }
    QStringList shownTexts(const char* name)
    {
        QStringList texts;
        for (QQuickItem* item : shownNamed(panel(), QString::fromLatin1(name)))
            texts << item->property("text").toString();
        return texts;
    }
    // Waits for the glyph, then for the panel to settle, because the click goes to a screen
    // position that would be wrong if the glyph were still moving.
    void openPage(const QString& title)
    {
        QQuickItem* glyph = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((glyph = dockGlyph(panel(), title)), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        // Comes before any use of sessionBus(): Qt connects on the first use and keeps that
        // connection.
        m_session.exportAddress();
        // Opening a file for writing doesn't create its folders, so seed() needs this one to
        // exist.
        QVERIFY(QDir().mkpath(m_gnoteHome.filePath(QStringLiteral("data/gnote"))));
        // The dates decide the order expected on the page, latest change first. The blank line and
        // stray spaces here are there to be dropped: the preview becomes "Lait · Pain".
        seed(QStringLiteral("22222222-0000-0000-0000-000000000001"), QStringLiteral("Courses"),
             QStringLiteral("Courses\nLait\n\n  Pain "), QStringLiteral("2026-12-12T10:56:00.0000000+00:00"));
        seed(QStringLiteral("22222222-0000-0000-0000-000000000002"), QStringLiteral("Appeler le garage"),
             QStringLiteral("Appeler le garage\nAvant jeudi"), QStringLiteral("2026-12-12T09:00:00.0000000+00:00"));
        seed(QStringLiteral("22222222-0000-0000-0000-000000000003"), QStringLiteral("Été à Lisbonne"),
             QStringLiteral("Été à Lisbonne\nAlfama, Belém"), QStringLiteral("2026-12-09T08:00:00.0000000+00:00"));
        // The bus starts gnote with this home, on the test's screen.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        QDBusMessage update = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
        // The new environment reaches only services the bus starts afterwards, so it is set before
        // the application can call gnote. The memory backend keeps settings out of any stored
        // configuration.
        update.setArguments({QVariant::fromValue(QMap<QString, QString>{
            {QStringLiteral("HOME"), m_gnoteHome.path()},
            {QStringLiteral("XDG_DATA_HOME"), m_gnoteHome.filePath(QStringLiteral("data"))},
            {QStringLiteral("XDG_CONFIG_HOME"), m_gnoteHome.filePath(QStringLiteral("config"))},
            {QStringLiteral("XDG_CACHE_HOME"), m_gnoteHome.filePath(QStringLiteral("cache"))},
            {QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory")},
            {QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY")},
        })});
        QCOMPARE(QDBusConnection::sessionBus().call(update).type(), QDBusMessage::ReplyMessage);
        // The current tab counts from 1, so window 41 is on "Recette de la tarte". Its third tab
        // has no title and must be listed by its host, "meteo.example".
        m_safari->setWindows({
            {41, {{QStringLiteral("Recette de la tarte"), QStringLiteral("https://www.cuisine.example/tarte")},
                  {QStringLiteral("Horaires des trains"), QStringLiteral("https://gare.example/horaires")},
                  {QString(), QStringLiteral("https://meteo.example/")}}, 1},
            {42, {{QStringLiteral("Documentation Qt"), QStringLiteral("https://doc.qt.io/qt-6/")}}, 1},
        });
        // Set before launch(), so the application starts with the fakes already in its facilities.
        m_app.adjust = [this](AppFacilities& facilities) {
            facilities.scriptEngine = m_engine;
            facilities.scriptedApplications = m_applications;
            facilities.browsers = m_safari;
        };
        QVERIFY(m_app.launch());
    }

    void notesPage()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        openPage(QStringLiteral("Notes"));
        // The long wait leaves time for the bus to start gnote and for the notes to be read.
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowTitle"),
                                  (QStringList{"Courses", "Appeler le garage", "Été à Lisbonne"}), 20000);
        QVERIFY(shownTexts("rowPreview").contains(QStringLiteral("Lait · Pain")));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("notes-page"));

        QQuickItem* field = named(panel(), QStringLiteral("noteDraft"));
        QVERIFY(field);
        clickAt(centreOf(field));
        // xdotool types into whichever window has the keyboard, so the panel must be active first.
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", "Acheter du pain"});
        // Return is sent only once the whole text has arrived, or a shortened title could be
        // created.
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("Acheter du pain"), 3000);
        xdotool({"key", "Return"});
        // Asks gnote itself, so the note is known to exist there and not merely in the page's
        // list.
        QTRY_VERIFY_WITH_TIMEOUT(gnote(QStringLiteral("FindNote"), QStringLiteral("Acheter du pain"))
                                     .startsWith(QStringLiteral("note://gnote/")),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts("rowTitle").contains(QStringLiteral("Acheter du pain")), 10000);
    }

    void safariPage()
    {
        QQuickItem* back = named(panel(), QStringLiteral("backChevron"));
        // Leaves the page opened by the previous slot, since the next one is opened from the dock.
        if (back)
            clickAt(centreOf(back));
        openPage(QStringLiteral("Safari"));
        QQuickItem* title = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((title = named(panel(), QStringLiteral("currentTitle"))) && title->isVisible(), 10000);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Recette de la tarte"));
        // The current tab is shown above and left out of the rows; the others follow window by
        // window, 41 before 42.
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowTitle"),
                                  (QStringList{"Horaires des trains", "meteo.example", "Documentation Qt"}), 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("safari-page"));

        QList<QQuickItem*> rows = shownNamed(panel(), QStringLiteral("rowPress"));
        QCOMPARE(rows.size(), 3);
        // The close glyph is looked for with the pointer over the second row, "meteo.example", and
        // clicked once it is almost fully opaque.
        pointerTo(centreOf(rows.at(1)));
        QQuickItem* close = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((close = shownNamed(panel(), QStringLiteral("closeGlyph")).value(0)) && close->opacity() > 0.9,
                                 3000);
        clickAt(centreOf(close));
        // Window 41 goes from three tabs to two in the fake browser itself, before the page is
        // checked for the missing row.
        QTRY_COMPARE_WITH_TIMEOUT(m_safari->windows().first().tabs.size(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowTitle"), (QStringList{"Horaires des trains", "Documentation Qt"}), 10000);
        // The closed tab came after the current one, so the current position doesn't shift.
        QCOMPARE(m_safari->windows().first().current, 1);

        // The shortcut that showed the panel also hides it.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

// The application object is created first, so the test's members are built and destroyed while it
// exists.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestScriptedPagesApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scriptedpagesapp.moc"
