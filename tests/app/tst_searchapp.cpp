// The search on the real application and the private X server: a text copied in another
// application is found from the loupe, its hit's copy glyph puts the whole text back on the
// CLIPBOARD with "Copié" in the toast, and Return opens the clipboard's page.
#include "modules/clipboard/ClipboardOwner.h"
#include "modules/clipboard/ClipboardStore.h"
#include "panel/SearchCenter.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestSearchApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    void aCopiedTextIsFoundCopiedBackAndOpened()
    {
        const QString copied = QStringLiteral("Rendez-vous chez Ostrowski jeudi\nCode porte 4812");
        auto owner = copyElsewhere(copied);
        QVERIFY(owner);
        ClipboardStore& store = m_app.delegate().clipboard();
        QTRY_COMPARE_WITH_TIMEOUT(store.items().size(), qsizetype(1), 3000);

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* input = m_app.openSearch();
        QVERIFY(input);
        xdotool({"type", "--delay", "20", "ostrow"});
        SearchCenter& search = m_app.delegate().panelController().search();
        QTRY_COMPARE_WITH_TIMEOUT(search.query(), QStringLiteral("ostrow"), 3000);
        QQuickItem* hit = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hit = named(panel(), QStringLiteral("searchHit"))), 5000);
        QCOMPARE(hit->property("hit").toMap().value(QStringLiteral("title")).toString(),
            QStringLiteral("Rendez-vous chez Ostrowski jeudi"));
        QVERIFY(m_app.keepPicture(QStringLiteral("search-results")));

        // The owner goes away, so what the CLIPBOARD holds next is ours.
        owner->kill();
        owner->waitForFinished(2000);
        QQuickItem* copy = named(panel(), QStringLiteral("shareCopy"), hit);
        QVERIFY(copy);
        clickAt(centreOf(copy));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("actionToast")), 3000);
        QCOMPARE(named(panel(), QStringLiteral("toastText"))->property("text").toString(),
            QStringLiteral("Copié"));
        QCOMPARE(readElsewhere(), copied);
        QVERIFY(m_app.keepPicture(QStringLiteral("search-copied")));

        // Back in the field, Return opens the page of the selected hit's module.
        clickAt(centreOf(input));
        QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), 3000);
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(m_app.delegate().panelController().presentation().openModuleID(),
            QStringLiteral("clipboard"), 3000);
        QCOMPARE(search.query(), QStringLiteral("ostrow"));
    }

    // The lamp's pill ends the top row, against the panel's right side: its tip was kept inside
    // the window, which runs past the panel's body, and came out cut.
    void aTipAtThePanelsSideStaysInsideIt()
    {
        SidebarPresentation& presentation = m_app.delegate().panelController().presentation();
        if (!presentation.isRevealed()) {
            xdotool({"key", "alt+space"});
            QTRY_VERIFY_WITH_TIMEOUT(presentation.isRevealed(), 10000);
        }
        // What the first test searched and opened goes, so that the bar shows its pills.
        presentation.setOpenModuleID(QString());
        m_app.delegate().panelController().search().clear();
        presentation.setSearchOpen(false);
        QVERIFY(m_app.settle());
        QQuickItem* lamp = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lamp = named(panel(), QStringLiteral("lampPill"))), 5000);
        QQuickItem* body = named(panel(), QStringLiteral("panelBody"));
        QVERIFY(body);
        xdotool({"mousemove", "--sync", QString::number(qRound(centreOf(lamp).x()) - 2), QString::number(qRound(centreOf(lamp).y()))});
        xdotool({"mousemove", "--sync", QString::number(qRound(centreOf(lamp).x())), QString::number(qRound(centreOf(lamp).y()))});
        QQuickItem* tip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tip = named(panel(), QStringLiteral("hoverTip"))) && tip->property("item").value<QQuickItem*>(), 5000);
        QVERIFY(m_app.keepPicture(QStringLiteral("tip-at-the-side")));
        const QRectF inside = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
        const QRectF shown = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height()));
        QVERIFY2(inside.contains(shown), qPrintable(QStringLiteral("tip %1…%2 in a body %3…%4")
            .arg(shown.left()).arg(shown.right()).arg(inside.left()).arg(inside.right())));
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestSearchApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchapp.moc"
