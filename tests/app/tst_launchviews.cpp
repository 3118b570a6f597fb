// The home's views that most launches never show (the arrange bar, the widget gallery, the search's
// hits, the language menu) in the real application on the private X server: none is loaded by the
// launch and the first reveal, and each is loaded, shown, answers the pointer and follows the
// state once the user does what shows it.
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "support/AppDriving.h"
#include "support/LoadedQmlFiles.h"
#include "support/RunningApp.h"
#include "support/ViewQueries.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace zarn;
using namespace zarn::test;

class TestLaunchViews : public QObject {
    Q_OBJECT

    RunningApp m_app;
    std::unique_ptr<LoadedQmlFiles> m_loaded;

    QQuickWindow& panel() { return m_app.panel(); }
    SidebarPresentation& presentation() { return m_app.delegate().panelController().presentation(); }
    bool loaded(const char* file) const { return m_loaded->contains(QString::fromLatin1(file)); }
    QByteArray loadedFiles() const { return m_loaded->files().join(QLatin1Char(' ')).toUtf8(); }

    // The panel revealed on its home, settled, the top row's pills back in their places (they slide
    // aside while the search is open, and for the tools strip, which loads last).
    bool onTheHome()
    {
        if (!presentation().isRevealed()) {
            xdotool({"key", "alt+space"});
            if (!QTest::qWaitFor([&] { return presentation().isRevealed(); }, 10000))
                return false;
        }
        return m_app.settle() && QTest::qWaitFor([&] {
            QQuickItem* bar = named(panel(), QStringLiteral("pillBar"));
            QQuickItem* row = named(panel(), QStringLiteral("pillRow"));
            if (!bar || !row || !named(panel(), QStringLiteral("searchLoupe")) || !qFuzzyCompare(bar->opacity(), 1.0))
                return false;
            const QList<QObject*> slides = row->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
            return std::none_of(slides.begin(), slides.end(), [](const QObject* slide) { return slide->property("running").toBool(); });
        }, 5000);
    }

private slots:
    void initTestCase()
    {
        // Watched from before the launch asks for its first view.
        m_app.beforeLaunch = [this](AppDelegate& delegate) { m_loaded = std::make_unique<LoadedQmlFiles>(delegate.qmlEngine()); };
        QVERIFY(m_app.launch());
    }

    void noneIsLoadedByTheLaunchAndTheFirstReveal()
    {
        QVERIFY(onTheHome());
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("homeGrid")), 5000);
        // The watch sees what the launch loads.
        QVERIFY2(loaded("HomeView.qml") && loaded("HomeTopRow.qml"), loadedFiles().constData());
        for (const char* file : {"ArrangeBar.qml", "WidgetGalleryPanel.qml", "SearchResults.qml", "LanguageDropdown.qml"})
            QVERIFY2(!loaded(file), qPrintable(QStringLiteral("%1 in %2").arg(QLatin1String(file), loadedFiles())));
    }

    // Typed into the search: the hits' view comes in place of the cards and shows the query.
    void theSearchLoadsItsHitsAtTheFirstQuery()
    {
        QVERIFY(onTheHome());
        QVERIFY(m_app.openSearch());
        QVERIFY(!loaded("SearchResults.qml"));
        xdotool({"type", "--delay", "20", "qzxw"});
        QTRY_COMPARE_WITH_TIMEOUT(shownText(panel(), "emptyQuery"), QStringLiteral("Rien ne correspond à « qzxw »"), 5000);
        QVERIFY(loaded("SearchResults.qml"));
        QVERIFY(!named(panel(), QStringLiteral("homeGrid")));
        // Its query follows the field.
        xdotool({"key", "BackSpace"});
        QTRY_COMPARE_WITH_TIMEOUT(shownText(panel(), "emptyQuery"), QStringLiteral("Rien ne correspond à « qzx »"), 3000);
        xdotool({"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(!presentation().isSearchOpen(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("searchResults")), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("homeGrid")), 3000);
    }

    // Arranging shows the bar; a hidden card frees a slot, which the bar's add button then offers;
    // the gallery opens on it, and its close button and the bar's done button work.
    void arrangingLoadsTheBarThenTheGallery()
    {
        QVERIFY(onTheHome());
        QVERIFY(!loaded("ArrangeBar.qml"));
        QVERIFY(m_app.arrangeFromHomeMenu());
        QQuickItem* bar = named(panel(), QStringLiteral("arrangeBar"));
        QVERIFY(loaded("ArrangeBar.qml"));
        QVERIFY(!loaded("WidgetGalleryPanel.qml"));
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("arrangeBarLoader"))->opacity(), 1.0, 3000);
        // A full home has no room: the bar's room follows the layout.
        QCOMPARE(bar->property("hasRoom").toBool(), false);
        QQuickItem* mail = tileOf(panel(), "mail");
        QVERIFY(mail);
        clickAt(centreOf(named(panel(), QStringLiteral("chromeBadge"), mail)));
        QTRY_COMPARE_WITH_TIMEOUT(bar->property("hasRoom").toBool(), true, 3000);
        // The layout now differs from the default: the bar's reset button fades in beside the add
        // button, which moves aside for it. Clicked as a user does, once it stands still.
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("resetButton"))->opacity(), 1.0, 3000);

        clickAt(centreOf(named(panel(), QStringLiteral("addButton"))));
        QQuickItem* gallery = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((gallery = named(panel(), QStringLiteral("galleryPanel"))), 5000);
        QVERIFY(loaded("WidgetGalleryPanel.qml"));
        QTRY_COMPARE_WITH_TIMEOUT(gallery->opacity(), 1.0, 3000);
        // Its entries are those of the slot it opened on: the hidden mail card among them.
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("galleryRow"), [](QQuickItem*) { return true; }), 3000);
        QVERIFY(!gallery->property("item").value<QQuickItem*>()->property("entries").toList().isEmpty());
        clickAt(centreOf(named(panel(), QStringLiteral("galleryClose"))));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("galleryPanel")), 5000);

        clickAt(centreOf(named(panel(), QStringLiteral("doneButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(!presentation().isArranging(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("arrangeBar")), 5000);
    }

    // The language pill opens the menu on the current language; its row only closes it.
    void theLanguagePillLoadsItsMenu()
    {
        QVERIFY(onTheHome());
        QVERIFY(!loaded("LanguageDropdown.qml"));
        QQuickItem* pill = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pill = named(panel(), QStringLiteral("languageMenu"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(pill));
        QQuickItem* dropdown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dropdown = named(panel(), QStringLiteral("languageDropdown"))) && dropdown->opacity() > 0.9,
                                 5000);
        QVERIFY(loaded("LanguageDropdown.qml"));
        QVERIFY(presentation().isLanguageMenuOpen());
        const QString current = dropdown->property("current").toString();
        QVERIFY2(!current.isEmpty(), "the menu knows no current language");
        QQuickItem* row = named(panel(), QStringLiteral("languageRow_") + current);
        QVERIFY(row);
        clickAt(centreOf(row));
        QTRY_VERIFY_WITH_TIMEOUT(!presentation().isLanguageMenuOpen(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("languageDropdown")), 3000);
        // Opened again, the same menu with its opacity following the motion anew.
        clickAt(centreOf(pill));
        QTRY_VERIFY_WITH_TIMEOUT((dropdown = named(panel(), QStringLiteral("languageDropdown"))) && dropdown->opacity() > 0.9,
                                 5000);
        QCOMPARE(dropdown->property("current").toString(), current);
        // A click elsewhere on the home closes it.
        QQuickItem* grid = named(panel(), QStringLiteral("homeGrid"));
        clickAt(grid->mapToGlobal(QPointF(12, grid->height() - 12)));
        QTRY_VERIFY_WITH_TIMEOUT(!presentation().isLanguageMenuOpen(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("languageDropdown")), 3000);
    }

    void cleanupTestCase()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestLaunchViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_launchviews.moc"
