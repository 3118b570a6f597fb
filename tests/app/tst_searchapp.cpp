// The search on the real application and the private X server: a text copied in another
// application is found from the loupe, its hit's copy glyph puts the whole text back on the
// CLIPBOARD with "Copié" in the toast, its send glyph opens the conversations' picker, and Return
// opens the clipboard's page.
#include "modules/clipboard/ClipboardOwner.h"
#include "modules/clipboard/ClipboardStore.h"
#include "panel/SearchCenter.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

using namespace zarn;
using namespace zarn::test;

// Where the pointer was at the last move a window was given, in screen coordinates.
class PointerSeen final : public QObject {
public:
    explicit PointerSeen(QWindow& window) { window.installEventFilter(this); }
    QPointF at{-1, -1};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            at = static_cast<QMouseEvent*>(event)->globalPosition();
        return false;
    }
};

// The opacity each item a Loader makes has as it is made.
class MadeWith final : public QObject {
    Q_OBJECT
public:
    explicit MadeWith(QQuickItem& loader) { connect(&loader, SIGNAL(itemChanged()), this, SLOT(made())); }
    QList<double> opacities;

private slots:
    void made()
    {
        if (auto* item = sender()->property("item").value<QQuickItem*>())
            opacities << item->opacity();
    }
};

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

        // The toast and the picker are made once they have something to show, and enter from
        // nothing as they did when they were made with the panel and kept hidden in it.
        QQuickItem* toastLayer = named(panel(), QStringLiteral("toastLayer"));
        QQuickItem* pickerLayer = named(panel(), QStringLiteral("pickerLayer"));
        QVERIFY(toastLayer && pickerLayer);
        const auto madeIn = [](QQuickItem* layer) { return layer->property("item").value<QQuickItem*>(); };
        QVERIFY(!madeIn(toastLayer));
        QVERIFY(!madeIn(pickerLayer));
        MadeWith toastMade(*toastLayer);
        MadeWith pickerMade(*pickerLayer);

        // The owner goes away, so what the CLIPBOARD holds next is ours.
        owner->kill();
        owner->waitForFinished(2000);
        QQuickItem* copy = named(panel(), QStringLiteral("shareCopy"), hit);
        QVERIFY(copy);
        clickAt(centreOf(copy));
        QQuickItem* toast = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((toast = named(panel(), QStringLiteral("actionToast"))), 3000);
        QCOMPARE(named(panel(), QStringLiteral("toastText"))->property("text").toString(),
            QStringLiteral("Copié"));
        QCOMPARE(toastMade.opacities, QList<double>{0.0});
        QTRY_COMPARE_WITH_TIMEOUT(toast->opacity(), 1.0, 3000);
        QCOMPARE(readElsewhere(), copied);
        QVERIFY(m_app.keepPicture(QStringLiteral("search-copied")));

        QQuickItem* send = named(panel(), QStringLiteral("shareSend"), hit);
        QVERIFY(send);
        clickAt(centreOf(send));
        QQuickItem* picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picker = madeIn(pickerLayer)), 3000);
        QCOMPARE(pickerMade.opacities, QList<double>{0.0});
        QTRY_COMPARE_WITH_TIMEOUT(picker->opacity(), 1.0, 3000);
        // The share took the announcement's place: the toast goes once it has faded out.
        QTRY_VERIFY_WITH_TIMEOUT(!madeIn(toastLayer), 3000);
        QQuickItem* cancel = named(panel(), QStringLiteral("pickerCancel"), picker);
        QVERIFY(cancel);
        clickAt(centreOf(cancel));
        QTRY_VERIFY_WITH_TIMEOUT(!madeIn(pickerLayer), 3000);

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
        QVERIFY(showPills());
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

    // Click the loupe, rest the pointer on the row where the field is, type, Escape once the bar has
    // gone, then down onto the cards and away off the panel: a pill shown again under the resting
    // pointer stayed lit, its tip ("Garder la barre ouverte", the focus's, the edge's) floating over
    // the cards while the pointer moved there, and came back with it at each reveal, however far the
    // pointer was. Which pill depends on where the pointer rests: on each pill's place in turn.
    void thePillsLetGoOnceTheSearchClosesAndThePointerLeaves_data()
    {
        QTest::addColumn<QString>("restingOn");
        for (const char* pill : {"searchLoupe", "pinButton", "languageMenu", "focusPill", "capturePill",
                 "notePill", "edgePill", "arrangePill"})
            QTest::newRow(pill) << QString::fromLatin1(pill);
    }

    void thePillsLetGoOnceTheSearchClosesAndThePointerLeaves()
    {
        QFETCH(QString, restingOn);
        QVERIFY(showPills());
        SidebarPresentation& presentation = m_app.delegate().panelController().presentation();
        QQuickItem* pill = named(panel(), restingOn);
        QVERIFY(pill);
        const QPointF onTheRow = centreOf(pill);
        QQuickItem* bar = named(panel(), QStringLiteral("pillBar"));
        QVERIFY(bar);

        QVERIFY(m_app.openSearch());
        xdotool({"mousemove", "--sync", QString::number(qRound(onTheRow.x())), QString::number(qRound(onTheRow.y()))});
        xdotool({"type", "--delay", "20", "rendez"});
        SearchCenter& search = m_app.delegate().panelController().search();
        QTRY_COMPARE_WITH_TIMEOUT(search.query(), QStringLiteral("rendez"), 3000);
        // The field has taken the whole row: the bar is gone, as when the hits are read.
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 3000);
        xdotool({"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(!presentation.isSearchOpen() && !search.isSearching(), 3000);
        // The bar back and its pills at rest in their places.
        QVERIFY(m_app.settle());
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && qFuzzyCompare(bar->opacity(), 1.0), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(pillsRest(), 3000);
        // Down onto the cards, the pointer staying in the panel.
        QQuickItem* grid = named(panel(), QStringLiteral("homeGrid"));
        QVERIFY(grid);
        const QPointF onTheCards = centreOf(grid);
        PointerSeen seen(panel());
        for (int step = 1; step <= 4; ++step) {
            const QPointF at = onTheRow + (onTheCards - onTheRow) * step / 4;
            xdotool({"mousemove", "--sync", QString::number(qRound(at.x())), QString::number(qRound(at.y()))});
            QTest::qWait(50);
        }
        // Judged once the panel has had the pointer's last move; the tips then fade out.
        QTRY_VERIFY_WITH_TIMEOUT((seen.at - onTheCards).manhattanLength() <= 2, 3000);
        QVERIFY2(litPills().isEmpty(), qPrintable(litPills().join(QStringLiteral(", "))));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("hoverTipText")), 3000);
        // Off the panel in one move, as a hand leaves it: the window sees the pointer go and no
        // move on its way out.
        xdotool({"mousemove", "--sync", "960", "5"});
        // Longer than a tip takes to open.
        QTest::qWait(1200);
        QVERIFY2(litPills().isEmpty(), qPrintable(litPills().join(QStringLiteral(", "))));
        QVERIFY(!named(panel(), QStringLiteral("hoverTipText")));
        // The pointer left: the panel hid. Revealed again from the keyboard, the pointer far away.
        if (presentation.isRevealed()) {
            xdotool({"key", "alt+space"});
            QTRY_VERIFY_WITH_TIMEOUT(!presentation.isRevealed(), 5000);
        }
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(presentation.isRevealed(), 5000);
        QVERIFY(m_app.settle());
        QTest::qWait(1200);
        QVERIFY(m_app.keepPicture(QStringLiteral("pills-after-escape-") + restingOn));
        QVERIFY2(litPills().isEmpty(), qPrintable(litPills().join(QStringLiteral(", "))));
        QVERIFY(!named(panel(), QStringLiteral("hoverTipText")));
    }

private:
    // The panel revealed at rest on the home, its top row showing its pills: what an earlier test
    // searched and opened goes.
    bool showPills()
    {
        SidebarPresentation& presentation = m_app.delegate().panelController().presentation();
        if (!presentation.isRevealed()) {
            xdotool({"key", "alt+space"});
            if (!QTest::qWaitFor([&] { return presentation.isRevealed(); }, 10000))
                return false;
        }
        presentation.setOpenModuleID(QString());
        m_app.delegate().panelController().search().clear();
        presentation.setSearchOpen(false);
        return m_app.settle();
    }

    // Every pill of the top row in its place: none still sliding.
    bool pillsRest()
    {
        QQuickItem* row = named(panel(), QStringLiteral("pillRow"));
        if (!row)
            return false;
        const QList<QObject*> slides = row->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
        return std::none_of(slides.begin(), slides.end(), [](const QObject* slide) {
            return slide->property("running").toBool();
        });
    }

    // The top row's controls that say the pointer is on them.
    QStringList litPills()
    {
        QStringList lit;
        QQuickItem* row = named(panel(), QStringLiteral("pillRow"));
        if (!row)
            return {QStringLiteral("no row")};
        for (QQuickItem* item : itemsOf(panel())) {
            bool inRow = false;
            for (QQuickItem* up = item; up && !inRow; up = up->parentItem())
                inRow = up == row;
            if (inRow && item->isVisible() && item->property("hovered").toBool())
                lit << QStringLiteral("%1 (%2)").arg(item->objectName(), QString::fromLatin1(item->metaObject()->className()));
        }
        return lit;
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestSearchApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchapp.moc"
