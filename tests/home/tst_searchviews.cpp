// The search's views and the quick actions' views offscreen, on a search centre over test lists:
// the field's keys and focus rules and its trailing glyphs, the results and their empty state, the
// pin, the recipient picker and the toast that lets clicks through.
#include "facelock/views/FaceLockKey.h"
#include "home/HomeEnvironment.h"
#include "panel/QuickActionCenter.h"
#include "panel/SearchCenter.h"
#include "panel/ShareActions.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "services/MessagesBridge.h"
#include "support/FakeFaceLockController.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeSearchSources.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"
#include "ui/Motion.h"
#include "ui/ReduceMotion.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

FixedReduceMotion& fullMotion()
{
    static FixedReduceMotion source(false);
    return source;
}

// A panel's worth of search and quick actions over test lists, and what its actions were asked.
struct World {
    ManualClock clock;
    FakeReminders reminders;
    FakeConversations messages;
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    MessagesBridge bridge{engine};
    QuickActionCenter actions{clock, &messages, &bridge};
    SearchCenter search{{.messages = &messages, .reminders = &reminders}};
    SidebarPresentation presentation;
    HomeEnvironment environment;
    QStringList opened;
    QList<bool> editing;

    World()
    {
        MotionEnvironment::instance().setSource(&fullMotion());
        ViewEnvironment::instance().setClock(&clock);
        ShareEnvironment::instance().setCenter(&actions);
        presentation.setSearch(&search);
        presentation.setQuickActions(&actions);
        environment.onOpenModule = [this](const QString& id) { opened << id; };
        environment.onEditing = [this](bool on) { editing << on; };
        reminders.set({{QStringLiteral("r1"), QStringLiteral("Acheter du pain"),
                           QStringLiteral("Courses"), {}},
            {QStringLiteral("r2"), QStringLiteral("Appeler le plombier"), QStringLiteral("Maison"),
                {}},
            {QStringLiteral("r3"), QStringLiteral("Arroser"), QStringLiteral("Maison"), {}}});
        messages.set(
            {{7, QStringLiteral("+33612345678"), {}, QStringLiteral("Pain ou croissants ?")}});
    }
    ~World()
    {
        ShareEnvironment::instance().setCenter(nullptr);
        ViewEnvironment::instance().setClock(nullptr);
    }
    QVariantMap properties()
    {
        return {{QStringLiteral("presentation"), QVariant::fromValue(&presentation)},
            {QStringLiteral("environment"), QVariant::fromValue(&environment)},
            {QStringLiteral("actions"), QVariant::fromValue(&actions)}};
    }
};

const QByteArray kField = R"(
import QtQuick
import Zarn.Home
import Zarn.Panel
Item {
    width: 420; height: 300
    required property SidebarPresentation presentation
    required property HomeEnvironment environment
    required property QuickActionCenter actions
    property int closes: 0
    UniversalSearchField {
        objectName: "field"
        width: 420
        presentation: parent.presentation
        environment: parent.environment
        closable: true
        onCloseRequested: parent.closes++
    }
    SearchResults {
        objectName: "results"
        y: 40; width: 420; height: 260
        visible: parent.presentation.search.isSearching
        search: parent.presentation.search
        environment: parent.environment
    }
    Item { objectName: "elsewhere"; y: 280; width: 10; height: 10; activeFocusOnTab: true }
}
)";

// Types the text into the window, one key at a time.
void type(QQuickWindow& window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(&window, c.toLatin1());
}

bool isShown(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    }
    return item != nullptr;
}

QList<QQuickItem*> named(QQuickItem* root, const QString& name)
{
    // The visual tree: a list's rows have no object parent to be found by.
    QList<QQuickItem*> found;
    QList<QQuickItem*> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (item->objectName() == name && isShown(item))
            found << item;
        queue += item->childItems();
    }
    return found;
}

} // namespace

class SearchViewsTest : public QObject {
    Q_OBJECT
private slots:
    // Opened with a close action, the field takes the keyboard at once; the arrows move the
    // selection, Return opens the selected hit's page and Escape empties and closes.
    void fieldKeys()
    {
        World world;
        QmlFixture view(kField, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        auto* input = view.find("searchInput");
        QTRY_VERIFY(input->hasActiveFocus());
        QCOMPARE(world.editing, QList<bool>{true});

        type(view.window(), QStringLiteral("a"));
        QCOMPARE(world.search.query(), QStringLiteral("a"));
        QCOMPARE(world.search.results().size(), 4);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&view.window(), Qt::Key_Down);
        QCOMPARE(world.search.selection(), 3);
        QTest::keyClick(&view.window(), Qt::Key_Up);
        QCOMPARE(world.search.selection(), 2);
        QTest::keyClick(&view.window(), Qt::Key_Return);
        QCOMPARE(world.opened, QStringList{"reminders"});
        // Return neither clears nor closes.
        QCOMPARE(world.search.query(), QStringLiteral("a"));
        QCOMPARE(view.root()->property("closes").toInt(), 0);

        // A store change leaves the selection past the end: Return does nothing.
        world.search.moveSelection(1);
        world.reminders.set({});
        QTest::keyClick(&view.window(), Qt::Key_Return);
        QCOMPARE(world.opened, QStringList{"reminders"});

        type(view.window(), QStringLiteral("bc"));
        QTest::keyClick(&view.window(), Qt::Key_Escape);
        QCOMPARE(world.search.query(), QString());
        QVERIFY(!world.search.isSearching());
        QCOMPARE(view.root()->property("closes").toInt(), 1);
        QVERIFY(!input->hasActiveFocus());
        QCOMPARE(world.editing.last(), false);
    }

    // The trailing glyph reads "Effacer" once something is searched; with blanks only, the hot
    // key's hint and "Fermer la recherche". Losing the keyboard closes an empty search only.
    void trailingGlyphsAndFocusLoss_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("searching");
        QTest::newRow("a word") << "pain" << true;
        QTest::newRow("blanks") << "   " << false;
    }
    void trailingGlyphsAndFocusLoss()
    {
        QFETCH(QString, typed);
        QFETCH(bool, searching);
        World world;
        QmlFixture view(kField, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        auto* input = view.find("searchInput");
        QTRY_VERIFY(input->hasActiveFocus());
        type(view.window(), typed);
        QCOMPARE(world.search.query(), typed);
        QCOMPARE(isShown(view.find("searchClear")), searching);
        QCOMPARE(isShown(view.find("hotKeyHint")), !searching);
        QCOMPARE(isShown(view.find("searchClose")), !searching);
        QCOMPARE(view.find("hotKeyHint")->property("text").toString(), QStringLiteral("Alt+Espace"));
        QCOMPARE(view.find("searchClear")->property("help").toString(), QStringLiteral("Effacer"));

        view.find("elsewhere")->forceActiveFocus();
        QVERIFY(!input->hasActiveFocus());
        QCOMPARE(view.root()->property("closes").toInt(), searching ? 0 : 1);
        // Blanks stay typed: only the close glyphs and Escape empty the query.
        QCOMPARE(world.search.query(), typed);
        QCOMPARE(world.editing, (QList<bool>{true, false}));
    }

    // The results: rows by store, copy and send glyphs only where there is something to share, the
    // highlight under the selected row, and the empty state quoting the query as typed.
    void resultsAndTheirEmptyState()
    {
        World world;
        QmlFixture view(kField, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        world.search.setQuery(QStringLiteral("pain"));
        QList<QQuickItem*> rows;
        QTRY_COMPARE((rows = named(view.root(), QStringLiteral("searchHit"))).size(), 2);
        QCOMPARE(rows.at(0)->property("hit").toMap().value("title").toString(),
            QStringLiteral("Acheter du pain"));
        QCOMPARE(named(rows.at(0), QStringLiteral("shareCopy")).size(), 1);
        QCOMPARE(named(rows.at(0), QStringLiteral("shareSend")).size(), 1);
        // A conversation has nothing to share.
        QCOMPARE(named(rows.at(1), QStringLiteral("shareCopy")).size(), 0);

        auto* highlight = view.find("selectionHighlight");
        QVERIFY(highlight);
        QCOMPARE(highlight->y(), rows.at(0)->mapToItem(highlight->parentItem(), QPointF()).y());
        world.search.moveSelection(1);
        // It slides there.
        QTRY_VERIFY(highlight->y() > 0);
        QTRY_COMPARE(highlight->y(), rows.at(1)->mapToItem(highlight->parentItem(), QPointF()).y());

        // A click on a row opens its module and leaves the search as it is.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
            rows.at(1)->mapToScene(QPointF(40, rows.at(1)->height() / 2)).toPoint());
        QCOMPARE(world.opened, QStringList{"messages"});

        // The send glyph removes a showing toast and stages the item.
        world.actions.announce(QStringLiteral("Copié"));
        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
            named(rows.at(0), QStringLiteral("shareSend"))
                .first()
                ->mapToScene(QPointF(11, 11))
                .toPoint());
        QVERIFY(!world.actions.lastResult());
        QCOMPARE(world.actions.pendingShare(), Shareable::text(QStringLiteral("Acheter du pain")));

        world.search.setQuery(QStringLiteral("  zzz "));
        QTRY_VERIFY(named(view.root(), QStringLiteral("searchHit")).isEmpty());
        QVERIFY(isShown(view.find("searchEmpty")));
        QCOMPARE(view.find("emptyQuery")->property("text").toString(),
            QStringLiteral("Rien ne correspond à «   zzz  »"));
    }

    // A conversation row is veiled while messages are locked, under the hit kind's own title; the
    // reminder row beside it is not. The veil opens the conversation's module.
    void aLockedModulesRowsAreVeiled()
    {
        World world;
        FakeFaceLockController controller;
        controller.scopeIsPages = true;
        controller.lockedModules = {QStringLiteral("messages")};
        FaceLockKey::instance().setInjected(&controller);
        auto uninject = qScopeGuard([] { FaceLockKey::instance().setInjected(nullptr); });
        QmlFixture view(kField, world.properties());
        QVERIFY2(view.isReady(), view.errors());
        world.search.setQuery(QStringLiteral("pain"));
        QTRY_COMPARE(named(view.root(), QStringLiteral("veilFace")).size(), 1);
        QList<QQuickItem*> rows = named(view.root(), QStringLiteral("searchHit"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0)->property("hit").toMap().value("title").toString(), QStringLiteral("Acheter du pain"));
        QQuickItem* face = named(view.root(), QStringLiteral("veilFace")).first();
        QCOMPARE(face->property("title").toString(), QStringLiteral("Message"));
        QCOMPARE(face->property("shape").toString(), QStringLiteral("row"));
        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
            face->mapToScene(QPointF(face->width() / 2, face->height() / 2)).toPoint());
        QCOMPARE(world.opened, QStringList{"messages"});
    }

    // The pin, as a pill and at the end of the field: tilted and light while off, upright and dark
    // on a light disc while on, with the tooltip saying what a click does.
    void pinShowsItsState_data()
    {
        QTest::addColumn<bool>("pill");
        QTest::newRow("pill") << true;
        QTest::newRow("field") << false;
    }
    void pinShowsItsState()
    {
        QFETCH(bool, pill);
        World world;
        QmlFixture view(QByteArray("import QtQuick\nimport Zarn.Home\nimport Zarn.Panel\nItem {\n"
                                   "width: 100; height: 60\n"
                                   "required property SidebarPresentation presentation\n"
                                   "PinButton { objectName: \"pin\"; presentation: parent.presentation; isPill: ")
                            + (pill ? "true" : "false") + " } }",
                        {{QStringLiteral("presentation"), QVariant::fromValue(&world.presentation)}});
        QVERIFY2(view.isReady(), view.errors());
        auto* pin = view.find("pin");
        QCOMPARE(pin->width(), pill ? 26.0 : 22.0);
        // The pointer away from it.
        QTest::mouseMove(&view.window(), QPoint(90, 50));
        QTRY_VERIFY(!pin->property("hovered").toBool());
        auto* symbol = view.find("pinSymbol");
        QCOMPARE(symbol->rotation(), 32.0);
        QCOMPARE(symbol->property("name").toString(), QStringLiteral("pin"));
        QCOMPARE(
            pin->property("label").toString(), QStringLiteral("Garder la barre ouverte"));
        QCOMPARE(symbol->property("color").value<QColor>(),
            pill ? QColor::fromRgbF(1, 1, 1, 0.45f) : QColor::fromRgbF(1, 1, 1, 0.3f));

        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
            pin->mapToScene(QPointF(pin->width() / 2, pin->height() / 2)).toPoint());
        QVERIFY(world.presentation.isPinned());
        QTRY_COMPARE(symbol->rotation(), 0.0);
        QCOMPARE(symbol->property("name").toString(), QStringLiteral("pin.fill"));
        QCOMPARE(symbol->property("color").value<QColor>(), QColor::fromRgbF(0.08f, 0.08f, 0.08f));
        QCOMPARE(pin->property("label").toString(), QStringLiteral("Détacher la barre"));
    }

    // The picker lists the conversations by name, previews the waiting item, and cancels or sends.
    void pickerListsCancelsAndSends()
    {
        World world;
        world.messages.names.insert(QStringLiteral("+33612345678"), QStringLiteral("Alice"));
        world.messages.set(
            {{7, QStringLiteral("+33612345678"), {}, {}}, {8, QStringLiteral("+1 (555)"), {}, {}}});
        QmlFixture view(
            QByteArray(
                "import QtQuick\nimport Zarn.Panel\nRecipientPicker { width: 420; height: 260 }"),
            {{QStringLiteral("actions"), QVariant::fromValue(&world.actions)}});
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(!view.root()->isVisible());
        world.actions.beginShare(Shareable::text(QStringLiteral("ligne un\nligne deux")));
        QTRY_VERIFY(view.root()->isVisible());
        QCOMPARE(view.find("pickerPreview")->property("text").toString(),
            QStringLiteral("ligne un ligne deux"));
        const QList<QQuickItem*> rows = named(view.root(), QStringLiteral("recipientRow"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(
            named(rows.at(0), QStringLiteral("recipientName")).first()->property("text").toString(),
            QStringLiteral("Alice"));
        QCOMPARE(named(rows.at(1), QStringLiteral("recipientInitial"))
                     .first()
                     ->property("text")
                     .toString(),
            QStringLiteral("#"));

        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
            view.find("pickerCancel")->mapToScene(QPointF(20, 10)).toPoint());
        QVERIFY(!world.actions.hasPendingShare());
        QTRY_VERIFY(!view.root()->isVisible());

        world.actions.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        QTRY_VERIFY(view.root()->opacity() > 0.99);
        QTest::mouseClick(
            &view.window(), Qt::LeftButton, {}, rows.at(0)->mapToScene(QPointF(60, 15)).toPoint());
        QVERIFY(!world.actions.hasPendingShare());
        QTRY_COMPARE(world.actions.lastResult(), QStringLiteral("Envoyé à Alice"));
        QCOMPARE(world.engine->ran().size(), 1);

        // With no conversation listed, the picker says so.
        world.messages.set({});
        world.actions.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        QTRY_VERIFY(isShown(view.find("pickerEmpty")));
        QCOMPARE(view.find("pickerEmpty")->property("text").toString(),
            QStringLiteral("Aucune conversation à proposer."));
    }

    // Where no script can reach Messages, the picker says so before a recipient is chosen and
    // offers none; the item stays until "Annuler".
    void pickerSaysWhenNothingCanBeSent()
    {
        World world;
        world.engine->setUnavailable(UnavailableScriptEngine::error());
        QmlFixture view(
            QByteArray(
                "import QtQuick\nimport Zarn.Panel\nRecipientPicker { width: 420; height: 260 }"),
            {{QStringLiteral("actions"), QVariant::fromValue(&world.actions)}});
        QVERIFY2(view.isReady(), view.errors());
        world.actions.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        QTRY_VERIFY(view.root()->opacity() > 0.99);
        QQuickItem* reason = view.find("pickerCannotSend");
        QVERIFY(reason && isShown(reason));
        QCOMPARE(reason->property("text").toString(),
            QStringLiteral("Messages ne peut pas envoyer de message depuis cet ordinateur."));
        QVERIFY(named(view.root(), QStringLiteral("recipientRow")).isEmpty());
        QVERIFY(!isShown(view.find("pickerEmpty")));
        // A click where the conversation was listed sends nothing.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(80, 60));
        QVERIFY(world.actions.hasPendingShare());
        QVERIFY(world.engine->ran().isEmpty());
        view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
        const QString folder = screenshotFolder();
        QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/quickactions-picker-cannot-send.png")));
        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
            view.find("pickerCancel")->mapToScene(QPointF(20, 10)).toPoint());
        QVERIFY(!world.actions.hasPendingShare());

        // Where scripts run, the conversations are offered as before.
        world.engine->setUnavailable(std::nullopt);
        world.actions.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        QTRY_COMPARE(named(view.root(), QStringLiteral("recipientRow")).size(), 1);
        QVERIFY(!isShown(view.find("pickerCannotSend")));
    }

    // Clicks under the toast reach what lies beneath it.
    void toastLetsClicksThrough()
    {
        World world;
        QmlFixture view(QByteArray(R"(
import QtQuick
import Zarn.Panel
Item {
    width: 300; height: 100
    required property QuickActionCenter actions
    property int clicks: 0
    MouseArea { anchors.fill: parent; onClicked: parent.clicks++ }
    ActionToast { objectName: "toast"; anchors.centerIn: parent; message: parent.actions.lastResult }
}
)"),
            {{QStringLiteral("actions"), QVariant::fromValue(&world.actions)}});
        QVERIFY2(view.isReady(), view.errors());
        world.actions.announce(QStringLiteral("Copié"));
        QTRY_VERIFY(isShown(view.find("toast")));
        QCOMPARE(view.find("toastText")->property("text").toString(), QStringLiteral("Copié"));
        QVERIFY(isShown(view.find("toast")));
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(150, 50));
        QCOMPARE(view.root()->property("clicks").toInt(), 1);
        world.clock.advance(2500ms);
        QTRY_VERIFY(!isShown(view.find("toast")));
    }

    // A phase-end message used to be a translucent capsule over the focus page's start button: it
    // could not be read there, and it hid the button. It is opaque now, and steps aside while the
    // pointer moves over it; a pointer resting where it appears does not hide it.
    void toastReadsOverAnyPageAndStepsAside()
    {
        World world;
        QmlFixture view(QByteArray(R"(
import QtQuick
import Zarn.Panel
Item {
    width: 300; height: 100
    required property QuickActionCenter actions
    ActionToast { objectName: "toast"; anchors.centerIn: parent; message: parent.actions.lastResult }
}
)"),
            {{QStringLiteral("actions"), QVariant::fromValue(&world.actions)}});
        QVERIFY2(view.isReady(), view.errors());
        QQuickWindow& window = view.window();
        QQuickItem* toast = view.find("toast");
        const QPoint middle = toast->mapToScene(QPointF(toast->width() / 2, toast->height() / 2)).toPoint();
        QTest::mouseMove(&window, middle);
        world.actions.announce(QStringLiteral("Pause terminée, à vous de reprendre."));
        QTRY_COMPARE(toast->opacity(), 1.0);

        // The capsule's fill, left of its text, is the same over a black and a white page.
        window.setColor(Qt::black);
        const QImage overBlack = window.grabWindow();
        window.setColor(Qt::white);
        const QImage overWhite = window.grabWindow();
        const QPoint fill = toast->mapToScene(QPointF(8, toast->height() / 2)).toPoint()
                            * (overBlack.width() / window.width());
        QCOMPARE(QColor(overWhite.pixel(fill)), QColor(overBlack.pixel(fill)));

        // The pointer rested there when it appeared: the message stays to be read.
        QTest::qWait(300);
        QCOMPARE(toast->opacity(), 1.0);
        // It moves over the capsule: the capsule steps aside, and comes back once the pointer has
        // left while the announcement lasts.
        QTest::mouseMove(&window, middle + QPoint(6, 0));
        QTRY_VERIFY(toast->opacity() < 0.02);
        QTest::mouseMove(&window, QPoint(2, 2));
        QTRY_COMPARE(toast->opacity(), 1.0);
        // A pointer that comes onto it steps it aside too.
        QTest::mouseMove(&window, middle);
        QTest::mouseMove(&window, middle + QPoint(-6, 0));
        QTRY_VERIFY(toast->opacity() < 0.02);
        world.clock.advance(2500ms);
        QTRY_VERIFY(!isShown(toast));
    }
};

QTEST_MAIN(SearchViewsTest)
#include "tst_searchviews.moc"
