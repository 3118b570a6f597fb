// The quick settings and Shortcuts in the real application on the private X server: their dock
// glyphs open their pages, the quick settings read this machine (its uptime at least) and the
// trash tile asks for confirmation, and Shortcuts, which has no tool here, shows its empty state.
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestQuickSettingsApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    void openPage(const QString& title)
    {
        QQuickItem* glyph = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((glyph = dockGlyph(panel(), title)), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));
    }
    QStringList shownTexts(const char* name)
    {
        QStringList texts;
        for (QQuickItem* item : shownNamed(panel(), QString::fromLatin1(name)))
            texts << item->property("text").toString();
        return texts;
    }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    void quickSettingsPage()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        openPage(QStringLiteral("Système"));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("tileTitle").size(), 5, 10000);
        QCOMPARE(shownTexts("tileTitle").first(), QStringLiteral("Mode sombre"));
        // The first reading has come once the machine's uptime shows.
        QTRY_VERIFY_WITH_TIMEOUT(!shownTexts("measureValue").isEmpty()
                                     && shownTexts("measureValue").last() != QStringLiteral("0 min"),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!shownTexts("trashSize").isEmpty(), 10000);
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("quick-settings-page")));

        QQuickItem* trash = named(panel(), QStringLiteral("trashTile"));
        QVERIFY(trash);
        clickAt(centreOf(trash));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("trashLabel"), QStringList{"Confirmer"}, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("trashLabel"), QStringList{"Corbeille"}, 6000);
    }

    void shortcutsPage()
    {
        QQuickItem* back = named(panel(), QStringLiteral("backChevron"));
        if (back)
            clickAt(centreOf(back));
        openPage(QStringLiteral("Raccourcis"));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("emptyText"), QStringList{"Aucun raccourci"}, 10000);
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("shortcuts-page")));
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestQuickSettingsApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quicksettingsapp.moc"
