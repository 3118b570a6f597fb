// The lock views offscreen over a fake controller: gates that cover and uncover their content,
// veils, the overlay's buttons, the count of lock views on screen, the panel's hold, and the
// glyph's reactions to changes of look.
#include "support/FakeFaceLockController.h"
#include "support/LoadedQmlFiles.h"
#include "facelock/views/FaceLockKey.h"
#include "panel/SidebarPresentation.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// A gate, with some properties, over a button that counts its clicks.
QByteArray gateOver(const QByteArray& gate, const QByteArray& properties = {})
{
    // The root counts clicks in its own property, so a test can tell whether a click got through
    // the gate to the MouseArea behind. The properties land inside the gate's braces and may hold
    // several, separated by semicolons.
    return "import QtQuick\nimport Zarn.FaceLockViews\n"
           "Item {\n    width: 640; height: 420\n    property int clicks: 0\n"
           "    " + gate + " {\n        objectName: \"gate\"\n        anchors.fill: parent\n"
           "        " + properties + "\n"
           "        Rectangle {\n            objectName: \"behind\"\n            anchors.fill: parent\n"
           "            color: \"steelblue\"\n"
           "            MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: clicks++ }\n"
           "        }\n    }\n}\n";
}

// The item in which the gate holds its content. Its opacity, scale and enabled state are what the
// gate changes to cover and uncover.
QQuickItem* gatedContent(QmlFixture& view)
{
    return view.find("gatedContent");
}

// All three signs are needed: an item with opacity 0 still takes clicks in Qt Quick, so it must be
// disabled too, and the overlay must be there. A false result means that one sign is missing, not
// that the content is fully back.
bool isCovered(QmlFixture& view)
{
    QQuickItem* content = gatedContent(view);
    return content->opacity() == 0 && !content->isEnabled() && view.find("lockOverlay") != nullptr;
}

// Near the edge of the window and far from the overlay's texts and buttons in the middle, so the
// click meets either the cover itself or the content.
void clickCorner(QmlFixture& view)
{
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(12, 12));
}

void keepPicture(QmlFixture& view, const QString& name)
{
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but its caller
    // runs on.
    QVERIFY(keepViewPicture(view, QStringLiteral("facelock-") + name + QStringLiteral(".png")));
}

} // namespace

// The views reach the controller through the FaceLockKey singleton, so each test gets a fresh fake
// there and takes it out again. Tests set the fake's state, then look at the items or at the calls
// the fake has counted.
class TestLockViews : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeFaceLockController> controller;

private slots:
    // Qt Test calls this before each test and each data row, so counts of calls start afresh and
    // no row sees the phase left by another.
    void init()
    {
        controller = std::make_unique<FakeFaceLockController>();
        FaceLockKey::instance().setInjected(controller.get());
    }
    // Also runs after a failed test. The singleton outlives the tests, so it has to let go of the
    // fake before the fake is destroyed; the other way round it would hold a dangling pointer for
    // a moment.
    void cleanup()
    {
        FaceLockKey::instance().setInjected(nullptr);
        controller.reset();
    }

    void panelGateCoversAtOnceAndUncoversAnimated()
    {
        // Declared before the view, so it is destroyed after it and the gate's pointer stays valid
        // for as long as the gate lives.
        SidebarPresentation presentation;
        presentation.setRevealed(true);
        QmlFixture view(gateOver("FaceLockPanelGate"));
        QVERIFY2(view.isReady(), view.errors());
        // Handed over as a plain QObject pointer, the form in which a QML property can hold it.
        view.find("gate")->setProperty("presentation", QVariant::fromValue<QObject*>(&presentation));

        // No phase has been set: the fake starts out locked, and the gate covers from its creation
        // without an event loop turn in between.
        QVERIFY(isCovered(view));
        QCOMPARE(shownText(view, "overlayTitle"), QStringLiteral("Zarn+ est verrouillé"));
        QCOMPARE(shownText(view, "overlayStatus"), QStringLiteral("Regardez l'écran pour déverrouiller."));
        // Neither the overlay's empty corner nor its middle lets a click through.
        clickCorner(view);
        clickCentre(view, view.root());
        QCOMPARE(view.root()->property("clicks").toInt(), 0);

        controller->set(FaceLockPhase::unlocked());
        // Unlocking animates: the content is still on its way in right after the change.
        QVERIFY(gatedContent(view)->opacity() < 1);
        // Input comes back at once, before the fade has ended, so the user need not wait for the
        // animation.
        QVERIFY(gatedContent(view)->isEnabled());
        QTRY_COMPARE(gatedContent(view)->opacity(), 1.0);
        // The overlay has to stay for its own fade and is removed afterwards, hence the wait.
        QTRY_VERIFY(view.find("lockOverlay") == nullptr);
        QTRY_COMPARE(gatedContent(view)->scale(), 1.0);
        clickCorner(view);
        // The same click in the corner that was swallowed above now counts, which shows that it
        // really lands on the content.
        QCOMPARE(view.root()->property("clicks").toInt(), 1);

        // Locking takes effect in the same turn.
        controller->set(FaceLockPhase::locked());
        // Deliberately without waiting: a fade here would leave the content readable for a few
        // frames after locking.
        QVERIFY(isCovered(view));
        // The scale jumps as well, to the value from which the next uncovering grows back to 1.
        QCOMPARE(gatedContent(view)->scale(), 0.97);
        clickCorner(view);
        QCOMPARE(view.root()->property("clicks").toInt(), 1);
    }

    // The overlay is loaded the first time a gate covers, not with the gate: the panel's gate is made
    // at every launch, and most launches never lock. Each kind of gate, made unlocked, then locked.
    void aGateLoadsTheOverlayOnlyOnceItCovers_data()
    {
        QTest::addColumn<QByteArray>("gate");
        QTest::addColumn<QString>("style");
        QTest::newRow("panel") << QByteArray("FaceLockPanelGate") << QStringLiteral("panel");
        QTest::newRow("page") << QByteArray("FaceLockPageGate") << QStringLiteral("page");
    }
    void aGateLoadsTheOverlayOnlyOnceItCovers()
    {
        QFETCH(QByteArray, gate);
        QFETCH(QString, style);
        // The panel gate covers when the scope is not pages, the page gate when it is. Without
        // this the page gate would not cover after locking and the test could not see it load its
        // overlay.
        controller->scopeIsPages = gate == "FaceLockPageGate";
        // Set before the gate exists, so it is created uncovered and has had no cause to load the
        // overlay.
        controller->set(FaceLockPhase::unlocked());
        // An empty window first, so that the engine is watched before the gate's file is read.
        QmlFixture view("import QtQuick\nItem { width: 640; height: 420 }\n");
        QVERIFY2(view.isReady(), view.errors());
        // Has to exist before the component below is read, otherwise the gate's file would be
        // missing from its list.
        LoadedQmlFiles loaded(view.engine());
        QQmlComponent component(&view.engine());
        // The source is given as text, so the URL only names it for error messages and as the base
        // for relative paths.
        component.setData(gateOver(gate), QUrl(QStringLiteral("qrc:/tests/gate.qml")));
        // The test owns the created item. It is declared after the view, so it goes first, while
        // the engine is still there. A root that is not a QQuickItem would give null here.
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(item, qPrintable(component.errorString()));
        // Sets the visual parent, which puts the item into the window. Ownership stays with the
        // unique_ptr.
        item->setParentItem(view.root());
        QObject* gateItem = item->findChild<QObject*>(QStringLiteral("gate"));
        // Looks the overlay up anew on each call, because it is destroyed and made again in the
        // course of the test and a kept pointer would dangle.
        const auto overlay = [&] { return item->findChild<QQuickItem*>(QStringLiteral("lockOverlay")); };
        // The gate's own file was read through this engine: the watch sees what the gate loads.
        QVERIFY2(loaded.contains(QString::fromLatin1(gate + ".qml")), qPrintable(loaded.files().join(' ')));
        // Means something only because the check above found the gate's own file: an empty list
        // would pass this one too.
        QVERIFY2(!loaded.contains(QStringLiteral("FaceLockOverlay.qml")), qPrintable(loaded.files().join(' ')));
        QVERIFY(!overlay());

        controller->set(FaceLockPhase::locked());
        // No waiting here either: the overlay is read and built in the same turn as the lock, so
        // there is no moment without a cover.
        QVERIFY(loaded.contains(QStringLiteral("FaceLockOverlay.qml")));
        QVERIFY(overlay());
        // Both gates load the same overlay file and differ in the style they pass to it.
        QCOMPARE(overlay()->property("style").toString(), style);
        QCOMPARE(overlay()->property("controller").value<QObject*>(), controller.get());
        QCOMPARE(shownText(view, "overlayTitle"), QStringLiteral("Zarn+ est verrouillé"));
        QCOMPARE(item->findChild<QQuickItem*>(QStringLiteral("gatedContent"))->opacity(), 0.0);

        // Uncovered, the overlay goes; covered again, it is made again and follows the gate.
        controller->set(FaceLockPhase::unlocked());
        // The overlay fades out before it goes, so its removal is waited for. Locking again
        // earlier would test one that is still there, not one made afresh.
        QTRY_VERIFY(!overlay());
        controller->set(FaceLockPhase::locked());
        QVERIFY(overlay());
        // Changed after the overlay was made for the second time: the title has to follow through
        // a live binding and not a value copied at creation.
        gateItem->setProperty("subject", QStringLiteral("Presse-papiers"));
        QCOMPARE(shownText(view, "overlayTitle"), QStringLiteral("Presse-papiers est verrouillé"));
    }

    // The first row meets the conditions for a cover, and each other row takes away one of them.
    void panelGateCoversOnlyWhenActiveAndLocked_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::addColumn<bool>("isActive");
        QTest::addColumn<bool>("scopeIsPages");
        QTest::addColumn<bool>("covered");
        QTest::newRow("locked panel") << true << true << false << true;
        QTest::newRow("inactive gate") << true << false << false << false;
        QTest::newRow("pages scope") << true << true << true << false;
        QTest::newRow("no controller") << false << true << false << false;
    }
    void panelGateCoversOnlyWhenActiveAndLocked()
    {
        QFETCH(bool, injected);
        QFETCH(bool, isActive);
        controller->scopeIsPages = QTest::currentDataTag() == QByteArray("pages scope");
        // Taken out before the view is built, so the gate never meets the fake. The cleanup does
        // the same again without harm.
        if (!injected)
            FaceLockKey::instance().setInjected(nullptr);
        QmlFixture view(gateOver("FaceLockPanelGate", isActive ? "" : "isActive: false"));
        QVERIFY2(view.isReady(), view.errors());
        QTEST(isCovered(view), "covered");
        // The fake still exists but is not injected, so neither a viewer nor a reveal may reach
        // it.
        if (!injected) {
            QCOMPARE(controller->viewers, 0);
            QVERIFY(controller->revealedCalls.isEmpty());
        }
    }

    // A gate with a module covers when the scope is pages, the module is among the chosen ones and
    // the phase is locked. A gate without a module looks at the lock being on and the scope, not
    // at the list.
    void pageGateCovers_data()
    {
        QTest::addColumn<QString>("moduleID");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("scopeIsPages");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("covered");
        QTest::addColumn<QString>("title");
        const QStringList mail{QStringLiteral("mail")};
        QTest::newRow("locked module") << "mail" << true << true << mail << false << true << "Mail est verrouillé";
        // Another module is locked, so this covers the case of a list that is not empty but lacks
        // the gate's own module.
        QTest::newRow("module not chosen") << "weather" << true << true << mail << false << false << "";
        QTest::newRow("module under the panel scope") << "mail" << true << false << mail << false << false << "";
        QTest::newRow("module unlocked") << "mail" << true << true << mail << true << false << "";
        // Covers although the list is empty: the gate without a module does not depend on which
        // pages are chosen.
        QTest::newRow("no module, no page chosen") << "" << true << true << QStringList() << false << true
                                                   << "Réglages verrouillés";
        QTest::newRow("no module, lock off") << "" << false << true << QStringList() << false << false << "";
        QTest::newRow("no module, panel scope") << "" << true << false << QStringList() << false << false << "";
    }
    void pageGateCovers()
    {
        QFETCH(QString, moduleID);
        QFETCH(bool, unlocked);
        QFETCH(bool, covered);
        QFETCH(bool, enabled);
        // The fake's fields are filled in before the view exists, so the gate finds them at
        // creation and no change signal is needed.
        controller->enabled = enabled;
        controller->scopeIsPages = QTest::currentDataTag() != QByteArray("module under the panel scope")
                                   && QTest::currentDataTag() != QByteArray("no module, panel scope");
        QFETCH(QStringList, modules);
        controller->lockedModules = modules;
        if (unlocked)
            controller->set(FaceLockPhase::unlocked());
        // A row without a module uses a heading and the compact style; the others name their
        // module and give a subject. This is why the expected titles take two forms.
        const QByteArray properties = moduleID.isEmpty()
            ? QByteArray("heading: \"Réglages verrouillés\"; style: \"compact\"")
            : "moduleID: \"" + moduleID.toUtf8() + "\"; subject: \"Mail\"";
        QmlFixture view(gateOver("FaceLockPageGate", properties));
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(isCovered(view), covered);
        // An uncovered gate has no overlay whose title could be read, so the title is left empty
        // in those rows and is not compared.
        if (covered)
            QTEST(shownText(view, "overlayTitle"), "title");
    }

    void pageGateFollowsTheChosenPages()
    {
        controller->scopeIsPages = true;
        QmlFixture view(gateOver("FaceLockPageGate", "moduleID: \"clipboard\"; subject: \"Presse-papiers\""));
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(!isCovered(view));
        // Writing the field tells nobody. The signal on the next line makes the gate ask again,
        // and without it the cover would not appear.
        controller->lockedModules = {QStringLiteral("clipboard")};
        controller->changed();
        QVERIFY(isCovered(view));
        QCOMPARE(shownText(view, "overlayTitle"), QStringLiteral("Presse-papiers est verrouillé"));
    }

    void overlayButtonsCallTheController()
    {
        controller->set(FaceLockPhase::failure(FaceScanFailure::NoMatch));
        // The overlay stands alone here, without a gate, and gets its controller from the same key
        // that the gates use.
        QmlFixture view("import QtQuick\nimport Zarn.FaceLockViews\n"
                        "FaceLockOverlay { width: 560; height: 300; controller: FaceLockKey.controller; "
                        "isRevealed: true; style: \"panel\" }\n");
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(shownText(view, "overlayStatus"), QStringLiteral("Visage non reconnu."));
        // Looked up as shown items: a button that exists but is hidden counts as missing.
        QQuickItem* retry = shownItem(view.window(), "retryButton");
        QQuickItem* password = shownItem(view.window(), "passwordButton");
        QVERIFY(retry && password);
        // One button at a time is prominent. Retry is when it is there, and the password takes
        // over when it stands alone.
        QVERIFY(retry->property("isProminent").toBool());
        QVERIFY(!password->property("isProminent").toBool());
        QCOMPARE(retry->height(), 24.0);
        clickCentre(view, retry);
        QCOMPARE(controller->retries, 1);
        clickCentre(view, password);
        QCOMPARE(controller->passwordRequests, 1);

        // Retrying cannot help without a camera: the password alone, prominent.
        controller->set(FaceLockPhase::failure(FaceScanFailure::CameraDenied));
        // The buttons may take a moment to change, so the old one's absence is waited for before
        // the new state is read.
        QTRY_VERIFY(shownItem(view.window(), "retryButton") == nullptr);
        QVERIFY(shownItem(view.window(), "passwordButton")->property("isProminent").toBool());

        // While the password is asked for, nothing to press.
        controller->set(FaceLockPhase::authenticating(FaceScanFailure::CameraDenied));
        // The password button is gone, and the check after it makes sure that the one used during
        // scans has not taken its place.
        QTRY_VERIFY(shownItem(view.window(), "passwordButton") == nullptr);
        QVERIFY(shownItem(view.window(), "scanPasswordButton") == nullptr);

        // During a scan, only once the controller offers it.
        controller->set(FaceLockPhase::scanning(0.2));
        // Checking for absence at once would prove little, as a button might still be on its way
        // in. The pause gives it time to appear.
        QTest::qWait(50);
        QVERIFY(shownItem(view.window(), "scanPasswordButton") == nullptr);
        // The second argument is the controller's offer of the password. The progress alone, here
        // or above, does not bring the button.
        controller->set(FaceLockPhase::scanning(0.3), true);
        QTRY_VERIFY(shownItem(view.window(), "scanPasswordButton") != nullptr);
        // Waits for the fade to end, so the click goes to a button that is fully there.
        QTRY_COMPARE(view.find("scanPasswordButton")->opacity(), 1.0);
        clickCentre(view, view.find("scanPasswordButton"));
        // The count runs on from the password click after the first failure, hence two.
        QCOMPARE(controller->passwordRequests, 2);
    }

    void overlaysAreCountedWhileOnScreenInARevealedPanel()
    {
        // Two overlays in Loaders, switched by properties of the root, so the test can create,
        // reveal and destroy them separately. Both follow the same revealed property.
        QmlFixture view("import QtQuick\nimport Zarn.FaceLockViews\n"
                        "Item { width: 400; height: 300\n"
                        "  property bool revealed: false\n  property bool first: true\n  property bool second: false\n"
                        "  Loader { active: first; sourceComponent: FaceLockOverlay { controller: FaceLockKey.controller; "
                        "isRevealed: revealed } }\n"
                        "  Loader { active: second; sourceComponent: FaceLockOverlay { controller: FaceLockKey.controller; "
                        "isRevealed: revealed } }\n}\n");
        QVERIFY2(view.isReady(), view.errors());
        QObject* root = view.root();
        // Shown while the panel is hidden: not counted.
        QCOMPARE(controller->viewers, 0);
        root->setProperty("revealed", true);
        // Being revealed is what turns an existing overlay into a viewer, and the first viewer
        // asks for a scan.
        QCOMPARE(controller->viewers, 1);
        QCOMPARE(controller->scanRequests, 1);
        root->setProperty("revealed", false);
        // Hiding the panel releases the viewer although the overlay still exists.
        QCOMPARE(controller->viewers, 0);
        root->setProperty("revealed", true);
        // The count went from none to one again, so a new scan is asked for. Revealing a second
        // time is not covered by the first request.
        QCOMPARE(controller->scanRequests, 2);
        // A second overlay: two viewers, still the one scan request.
        root->setProperty("second", true);
        QCOMPARE(controller->viewers, 2);
        QCOMPARE(controller->scanRequests, 2);
        // Removed while counted: released.
        root->setProperty("first", false);
        // The other overlay still counts, so removing one leaves the scan a viewer.
        QCOMPARE(controller->viewers, 1);
        root->setProperty("second", false);
        QCOMPARE(controller->viewers, 0);
        // One ending for each release: hiding the panel, removing the first overlay and removing
        // the second. The ending that leaves another viewer behind is counted too.
        QCOMPARE(controller->endings, 3);
        // Removed uncounted: nothing to release.
        root->setProperty("revealed", false);
        // Made and removed while the panel is hidden, so it never became a viewer. An unpaired
        // release would show as a fourth ending.
        root->setProperty("first", true);
        root->setProperty("first", false);
        QCOMPARE(controller->endings, 3);
        QCOMPARE(controller->scanRequests, 2);
    }

    void panelGateTellsTheControllerAndHoldsThePanel()
    {
        SidebarPresentation presentation;
        QList<bool> holds;
        // Records each change of the hold in order. The list and the presentation come before the
        // view, so they are still there when the gate is destroyed.
        presentation.onFaceLockHoldChanged = [&](bool held) { holds << held; };
        controller->enabled = false;
        QmlFixture view(gateOver("FaceLockPanelGate"));
        QVERIFY2(view.isReady(), view.errors());
        view.find("gate")->setProperty("presentation", QVariant::fromValue<QObject*>(&presentation));
        // Changes only, even with the lock off.
        QVERIFY(controller->revealedCalls.isEmpty());
        // No event loop turn is needed between the two changes: each is passed to the controller
        // as it happens.
        presentation.setRevealed(true);
        presentation.setRevealed(false);
        QCOMPARE(controller->revealedCalls, (QList<bool>{true, false}));

        controller->set(FaceLockPhase::authenticating());
        // While the password is being asked for, the gate holds the panel, and it lets go as soon
        // as the phase moves on.
        QVERIFY(presentation.isHeldByFaceLock());
        controller->set(FaceLockPhase::unlocked());
        QVERIFY(!presentation.isHeldByFaceLock());
        // Enrolling holds the panel on its own, although the phase is unlocked by now.
        controller->setEnrolling(true);
        QVERIFY(presentation.isHeldByFaceLock());
        controller->setEnrolling(false);
        // Four entries for two holds: the callback reports changes only, so a repeated state would
        // show up as an extra entry.
        QCOMPARE(holds, (QList<bool>{true, false, true, false}));
    }

    void veilOpensItsModuleUnlessArranging()
    {
        controller->scopeIsPages = true;
        controller->lockedModules = {QStringLiteral("clipboard")};
        // The array is replaced by a longer one and not appended to in place, since QML notices an
        // assignment to a var property but not a change inside it.
        QmlFixture view("import QtQuick\nimport Zarn.Home\n"
                        "Item { width: 300; height: 160\n  property bool arranging: false\n  property var opened: []\n"
                        "  property int clicks: 0\n"
                        "  FaceLockVeil { objectName: \"veil\"; anchors.fill: parent; moduleID: \"clipboard\"; "
                        "title: \"Presse-papiers\"; isArranging: arranging; openModule: id => opened = opened.concat([id])\n"
                        "    MouseArea { anchors.fill: parent; onClicked: clicks++ } }\n}\n");
        QVERIFY2(view.isReady(), view.errors());
        // The content belongs to the veil for as long as the veil lives, so this pointer can be
        // kept across the unlock. The veil's face, by contrast, goes away and is looked up again.
        QQuickItem* content = view.find("veiledContent");
        QCOMPARE(content->opacity(), 0.0);
        QVERIFY(!content->isEnabled());
        QVERIFY(shownItem(view.window(), "veilTall"));
        // The veil takes the click and opens its module, and the MouseArea underneath must not
        // receive it as well.
        clickCentre(view, view.root());
        QCOMPARE(view.root()->property("opened").toStringList(), QStringList{QStringLiteral("clipboard")});
        QCOMPARE(view.root()->property("clicks").toInt(), 0);

        // While cards are being arranged a click must not open the module, so the list stays at
        // the one entry from before.
        view.root()->setProperty("arranging", true);
        clickCentre(view, view.root());
        QCOMPARE(view.root()->property("opened").toStringList().size(), 1);

        controller->set(FaceLockPhase::unlocked());
        QTRY_COMPARE(content->opacity(), 1.0);
        // The face is removed once the content is back, so it does not lie over the content and
        // take its clicks.
        QTRY_VERIFY(view.find("veilFace") == nullptr);
    }

    // At the sizes the home planner gives cards (a small one is 116 × 47 points, a large one
    // 236 × 90) and a search row has: the column at 47 points was cut by the card, hiding
    // "Verrouillé". Whatever the form, what it shows lies inside the face, "Verrouillé" included
    // where the row keeps it.
    void veilFaceForms_data()
    {
        // A row names the shape asked for, the size, the form that should be chosen and whether
        // that form still says "Verrouillé".
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saysLocked");
        QTest::newRow("large card") << "card" << QSizeF(236, 90) << "veilTall" << true;
        QTest::newRow("small card") << "card" << QSizeF(116, 47) << "veilStacked" << true;
        // As high as the small card but wider: at 47 points the width decides between stacked
        // texts and a single row.
        QTest::newRow("wide and 47 high") << "card" << QSizeF(300, 47) << "veilRowFull" << true;
        QTest::newRow("search row") << "row" << QSizeF(300, 32) << "veilRowFull" << true;
        // At 120 points there is no room for both texts, so the title stays and "Verrouillé" is
        // dropped whole instead of being cut.
        QTest::newRow("narrow search row") << "row" << QSizeF(120, 32) << "veilRowTitle" << false;
    }
    void veilFaceForms()
    {
        QFETCH(QString, shape);
        QFETCH(QSizeF, size);
        QFETCH(QString, shown);
        QFETCH(bool, saysLocked);
        QmlFixture view(QStringLiteral("import QtQuick\nimport Zarn.FaceLockViews\n"
                                       "FaceLockVeilFace { width: %1; height: %2; title: \"Presse-papiers\"; shape: \"%3\" }\n")
                            .arg(size.width()).arg(size.height()).arg(shape).toUtf8());
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* form = shownItem(view.window(), qPrintable(shown));
        QVERIFY(form);
        const QRectF face(0, 0, size.width(), size.height());
        bool locked = false;
        // Walks through the descendants of the chosen form and keeps the visible ones that have a
        // text property, so texts added to a form later are checked without a change here.
        for (QQuickItem* text : form->findChildren<QQuickItem*>()) {
            if (!text->isVisible() || !text->metaObject()->className() || !text->property("text").isValid())
                continue;
            // The texts may sit inside nested rows or columns, so their rectangles are mapped to
            // the root, which is the face itself, before they are compared with its bounds.
            const QRectF at = text->mapRectToItem(view.root(), QRectF(0, 0, text->width(), text->height()));
            QVERIFY2(face.contains(at), qPrintable(text->property("text").toString()));
            // A long title may be shortened, but "Verrouillé" has to be readable in full wherever
            // it appears.
            QVERIFY(!text->property("truncated").toBool() || text->property("text") != QStringLiteral("Verrouillé"));
            locked = locked || text->property("text") == QStringLiteral("Verrouillé");
        }
        // Compares both ways: the text must be there where it is expected and must be gone in the
        // narrow row.
        QCOMPARE(locked, saysLocked);
        if (QByteArray(QTest::currentDataTag()) == "small card")
            keepPicture(view, QStringLiteral("veil-small-card"));
    }

    void glyphAnimatesChangesOfKind()
    {
        // The parentheses round the braces make QML read the look as an object and not as a block
        // of code.
        QmlFixture view("import QtQuick\nimport Zarn.FaceLockViews\n"
                        "FaceLockGlyph { size: 92; look: ({ kind: \"scanning\", progress: 0.3 }); isRevealed: true; "
                        "reduceMotion: false }\n");
        QVERIFY2(view.isReady(), view.errors());
        QObject* glyph = view.root();
        // Finds one of the glyph's animations by its object name, so the names used below have to
        // match those in the glyph's QML.
        auto motion = [&](const char* name) { return glyph->findChild<QObject*>(QLatin1String(name)); };
        QVERIFY(motion("breathing")->property("running").toBool());

        // A new progress is not a change of kind: nothing starts.
        glyph->setProperty("look", QVariantMap{{"kind", "scanning"}, {"progress", 0.6}});
        QCOMPARE(motion("shakeMotion")->property("target").toDouble(), 0.0);

        glyph->setProperty("look", QVariantMap{{"kind", "failure"}});
        // The target changes as soon as the motion starts, while the value follows over time.
        // Testing the target keeps this free of timing.
        QCOMPARE(motion("shakeMotion")->property("target").toDouble(), 1.0);
        QVERIFY(motion("shakeMotion")->property("running").toBool());
        QCOMPARE(motion("pulseMotion")->property("target").toDouble(), 1.0);
        // Breathing belongs to a glyph that waits or scans, so it has to stop when the failure
        // starts.
        QVERIFY(!motion("breathing")->property("running").toBool());

        glyph->setProperty("look", QVariantMap{{"kind", "success"}});
        QCOMPARE(motion("closureMotion")->property("target").toDouble(), 1.0);
        // The check mark follows the circle a moment later.
        QCOMPARE(motion("checkMotion")->property("target").toDouble(), 0.0);
        // The check's start is delayed by a timer, so this one target has to be waited for. Its
        // pop starts together with it, which is why the next line need not wait.
        QTRY_COMPARE(motion("checkMotion")->property("target").toDouble(), 1.0);
        QCOMPARE(motion("checkPopMotion")->property("target").toDouble(), 1.0);

        // With reduced motion a failure pulses without shaking.
        glyph->setProperty("reduceMotion", true);
        // The change comes from success, so it also has to undo the closed circle.
        glyph->setProperty("look", QVariantMap{{"kind", "failure"}});
        // The value itself is back at zero at once: the circle opens without an animation, so a
        // failure never shows a closing circle.
        QCOMPARE(motion("closureMotion")->property("value").toDouble(), 0.0);
        QCOMPARE(motion("shakeMotion")->property("target").toDouble(), 0.0);
        QCOMPARE(motion("pulseMotion")->property("target").toDouble(), 1.0);
    }

    // These looks are present from creation, so there is no change to animate. The glyph has to
    // start in the final state of its look.
    void glyphStartsAsItsLookSays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("revealed");
        QTest::addColumn<double>("closure");
        QTest::addColumn<double>("shake");
        QTest::addColumn<bool>("breathes");
        // An overlay made after the unlock must show the closed circle and not play the closing
        // again.
        QTest::newRow("success: closed at once") << "success" << true << 1.0 << 0.0 << false;
        QTest::newRow("failure: no shake") << "failure" << true << 0.0 << 0.0 << false;
        QTest::newRow("waiting on a revealed panel") << "waiting" << true << 0.0 << 0.0 << true;
        // Scanning would breathe on a revealed panel. Hidden, it must not, so no animation runs
        // that nobody sees.
        QTest::newRow("scanning on a hidden panel") << "scanning" << false << 0.0 << 0.0 << false;
    }
    void glyphStartsAsItsLookSays()
    {
        QFETCH(QString, kind);
        QFETCH(bool, revealed);
        QmlFixture view("import QtQuick\nimport Zarn.FaceLockViews\n"
                        "FaceLockGlyph { size: 40; reduceMotion: false; look: ({ kind: \"" + kind.toUtf8()
                        + "\" }); isRevealed: " + (revealed ? "true" : "false") + " }\n");
        QVERIFY2(view.isReady(), view.errors());
        QObject* glyph = view.root();
        // The closure is read as a value, since it has to be there already. For the shake the
        // target is enough, as it shows whether one was started.
        QTEST(glyph->findChild<QObject*>(QStringLiteral("closureMotion"))->property("value").toDouble(), "closure");
        QTEST(glyph->findChild<QObject*>(QStringLiteral("shakeMotion"))->property("target").toDouble(), "shake");
        QTEST(glyph->findChild<QObject*>(QStringLiteral("breathing"))->property("running").toBool(), "breathes");
        // The check mark is complete from the start too, without the delay it has after a change
        // of look.
        if (kind == QLatin1String("success"))
            QCOMPARE(glyph->findChild<QObject*>(QStringLiteral("checkMotion"))->property("value").toDouble(), 1.0);
        // Not only stopped but at rest: the breath is at zero and not held halfway.
        if (!revealed)
            QCOMPARE(glyph->property("breath").toDouble(), 0.0);
    }

    // While enrolling, a given preview takes the centre in place of the face drawing; without one,
    // the drawing stays.
    void glyphShowsThePreviewWhileEnrolling()
    {
        // Two glyphs with the same look, one with a preview and one without, so the difference
        // between them comes from the preview alone.
        QmlFixture view("import QtQuick\nimport Zarn.FaceLockViews\n"
                        "Item { width: 200; height: 100\n"
                        "  FaceLockGlyph { objectName: \"with\"; size: 92; look: ({ kind: \"enrolling\", sectors: [2] }); "
                        "preview: Rectangle { objectName: \"camera\"; color: \"grey\" } }\n"
                        "  FaceLockGlyph { objectName: \"without\"; x: 100; size: 92; look: ({ kind: \"enrolling\", sectors: [2] }) }\n"
                        "}\n");
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* with = view.find("with");
        QQuickItem* without = view.find("without");
        // Searches inside one glyph. Both hold parts of the same names, so a search through the
        // whole view could return a part of the wrong one.
        auto part = [](QQuickItem* glyph, const char* name) { return findItem(glyph, QString::fromLatin1(name)); };
        QTRY_COMPARE(part(with, "glyphPreview")->opacity(), 1.0);
        QCOMPARE(part(with, "glyphFace")->opacity(), 0.0);
        // The glyph takes the given item as a child of its own preview part, which lets that part
        // place it and fade it.
        QCOMPARE(view.find("camera")->parentItem(), part(with, "glyphPreview"));
        // The preview fills 0.6 of the glyph's size: 0.6 × 92 = 55.2 points.
        QCOMPARE(view.find("camera")->width(), 0.6 * 92);
        // Without a given item the preview part is hidden altogether, and the drawing keeps its
        // full opacity.
        QVERIFY(!part(without, "glyphPreview")->isVisible());
        QCOMPARE(part(without, "glyphFace")->opacity(), 1.0);
    }

    // For a person to look at: the overlay over the panel after a failed scan, over a page during a
    // scan, the glyph in each look, and a veiled card and search row.
    void keepsPictures()
    {
        controller->scopeIsPages = true;
        controller->lockedModules = {QStringLiteral("clipboard")};
        controller->set(FaceLockPhase::failure(FaceScanFailure::NoMatch));
        // The overlays and glyphs are given isRevealed false, so none of them breathes and the
        // window can come to rest for the picture. The overlays are not counted as viewers either.
        QmlFixture view("import QtQuick\nimport Zarn.FaceLockViews\nimport Zarn.Home\n"
                        "Column { spacing: 24; padding: 20\n"
                        "  FaceLockOverlay { width: 560; height: 170; style: \"panel\"; isRevealed: false; "
                        "controller: FaceLockKey.controller }\n"
                        "  FaceLockOverlay { width: 560; height: 150; style: \"compact\"; heading: \"Réglages verrouillés\"; "
                        "isRevealed: false; controller: FaceLockKey.controller }\n"
                        "  Row { spacing: 16\n"
                        "    Repeater { model: [{ kind: \"waiting\" }, { kind: \"scanning\", progress: 0.45 }, "
                        "{ kind: \"enrolling\", sectors: [1, 2, 3], pointer: 6 }, { kind: \"success\" }, "
                        "{ kind: \"failure\" }, { kind: \"password\" }]\n"
                        "      FaceLockGlyph { required property var modelData; size: 76; look: modelData; isRevealed: false } } }\n"
                        "  Row { spacing: 16\n"
                        "    FaceLockVeil { width: 160; height: 110; moduleID: \"clipboard\"; title: \"Presse-papiers\" }\n"
                        "    FaceLockVeil { width: 300; height: 40; moduleID: \"clipboard\"; title: \"Copié\"; shape: \"row\" } }\n"
                        "}\n");
        QVERIFY2(view.isReady(), view.errors());
        // The column takes its size from its children, so the window is fitted to it afterwards;
        // otherwise the lower rows could be cut off.
        resizeView(view, view.root()->width(), view.root()->height());
        // The result is dropped on purpose: the picture is for a person to look at and is kept
        // even if something still moves.
        std::ignore = waitUntilStill(view.window());
        keepPicture(view, QStringLiteral("views"));
    }
};

// These tests need windows, mouse events and QML, so they run with a GUI application, unlike the
// tests of the plain functions.
QTEST_MAIN(TestLockViews)
#include "tst_lockviews.moc"
