// Notes and the browser page in the real application on the private X server, over the fake script
// engine, fake applications and fake browser handed in through the desktop's facilities: the dock
// glyphs open their pages, the Notes page lists the notes and creates one from its field, and the
// browser page shows the current tab above the others and closes one from its glyph.
#include "modules/notes/AppleNotesBridge.h"
#include "support/AppDriving.h"
#include "support/FakeNotes.h"
#include "support/FakeSafari.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeScriptedApplications.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestScriptedPagesApp : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeScriptEngine> m_engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> m_applications = std::make_shared<FakeScriptedApplications>();
    FakeNotes m_notes{*m_engine};
    std::shared_ptr<FakeSafari> m_safari = std::make_shared<FakeSafari>();
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }
    QStringList shownTexts(const char* name)
    {
        QStringList texts;
        for (QQuickItem* item : shownNamed(panel(), QString::fromLatin1(name)))
            texts << item->property("text").toString();
        return texts;
    }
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
        m_applications->setInstalled(AppleNotesBridge::kNotesIdentifier, true);
        m_applications->setRunning(AppleNotesBridge::kNotesIdentifier, true);
        m_notes.setNotes({
            {QStringLiteral("x-coredata://notes/p1"), QStringLiteral("Courses"), QStringLiteral("Courses\nLait\n\n  Pain "),
             QStringLiteral("240")},
            {QStringLiteral("x-coredata://notes/p2"), QString(), QStringLiteral("Appeler le garage"), QStringLiteral("7200")},
            {QStringLiteral("x-coredata://notes/p3"), QStringLiteral("Été à Lisbonne"),
             QStringLiteral("Été à Lisbonne\nAlfama, Belém"), QStringLiteral("260000")},
        });
        m_safari->setWindows({
            {41, {{QStringLiteral("Recette de la tarte"), QStringLiteral("https://www.cuisine.example/tarte")},
                  {QStringLiteral("Horaires des trains"), QStringLiteral("https://gare.example/horaires")},
                  {QString(), QStringLiteral("https://meteo.example/")}}, 1},
            {42, {{QStringLiteral("Documentation Qt"), QStringLiteral("https://doc.qt.io/qt-6/")}}, 1},
        });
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
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowTitle"),
                                  (QStringList{"Courses", "Nouvelle note", "Été à Lisbonne"}), 10000);
        QVERIFY(shownTexts("rowPreview").contains(QStringLiteral("Lait · Pain")));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("notes-page"));

        QQuickItem* field = named(panel(), QStringLiteral("noteDraft"));
        QVERIFY(field);
        clickAt(centreOf(field));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", "Acheter du pain"});
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("Acheter du pain"), 3000);
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(m_notes.made().size(), 1, 5000);
        QCOMPARE(m_notes.made().first().name, QStringLiteral("Acheter du pain"));
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts("rowTitle").contains(QStringLiteral("Acheter du pain")), 10000);
    }

    void safariPage()
    {
        QQuickItem* back = named(panel(), QStringLiteral("backChevron"));
        if (back)
            clickAt(centreOf(back));
        openPage(QStringLiteral("Safari"));
        QQuickItem* title = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((title = named(panel(), QStringLiteral("currentTitle"))) && title->isVisible(), 10000);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Recette de la tarte"));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowTitle"),
                                  (QStringList{"Horaires des trains", "meteo.example", "Documentation Qt"}), 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("safari-page"));

        QList<QQuickItem*> rows = shownNamed(panel(), QStringLiteral("rowPress"));
        QCOMPARE(rows.size(), 3);
        pointerTo(centreOf(rows.at(1)));
        QQuickItem* close = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((close = shownNamed(panel(), QStringLiteral("closeGlyph")).value(0)) && close->opacity() > 0.9,
                                 3000);
        clickAt(centreOf(close));
        QTRY_COMPARE_WITH_TIMEOUT(m_safari->windows().first().tabs.size(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowTitle"), (QStringList{"Horaires des trains", "Documentation Qt"}), 10000);
        QCOMPARE(m_safari->windows().first().current, 1);

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestScriptedPagesApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scriptedpagesapp.moc"
