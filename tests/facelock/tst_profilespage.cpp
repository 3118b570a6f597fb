/*
 * Drives the profiles page and its entry row in a small QML host, with a fake controller standing
 * behind them. A test puts profiles into the fake and announces them, then finds the shown items
 * by object name and acts on them by clicks, keys or the rows' own signals. Results are read in
 * three places: the page's `renaming` and `confirmation` properties, the host's counters, and the
 * list of calls the fake recorded. The fake must be injected before the QML is loaded, since the
 * host binds to the controller, and it must outlive the view.
 */
#include "facelock/views/FaceLockKey.h"
#include "support/FakeFaceLockController.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The page and its entry row as the settings page hosts them, with the panel's shown flag and
// editing link in the test's hands.
const QByteArray kPageHost = R"(
import QtQuick
import Zarn.FaceLockViews
Item {
    id: host
    width: 400; height: 260
    property bool revealed: true
    property var editing: []
    property int backs: 0
    property int opens: 0
    FaceProfilesEntry {
        objectName: "entry"; x: 20; y: 4; width: 180; height: 48
        profiles: FaceLockKey.controller.profiles
        onOpen: host.opens += 1
    }
    FaceProfilesPage {
        objectName: "page"; x: 20; y: 64; width: 360; height: 170
        isRevealed: host.revealed
        panelEditing: (on, until) => host.editing = host.editing.concat([on + " " + until])
        onBack: host.backs += 1
    }
}
)";

// Pads the number to twelve digits, so 3 ends in 000000000003. The rows carry the same text in
// their object names, which is how a test finds them.
QString profileID(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// The table holds seven names, so `count` may be at most 7. Numbers given to profileID start at 1:
// the first name belongs to profile 1.
QVariantList someProfiles(int count)
{
    static const char* const names[] = {"Léa Martin", "Tom", "Zoé", "Ana", "Jo", "Max", "Eva"};
    QVariantList profiles;
    for (int i = 0; i < count; ++i)
        profiles << QVariantMap{{"id", profileID(i + 1)}, {"name", QString::fromUtf8(names[i])},
            {"createdAt", QDateTime(QDate(2026, 3, 9 + i), QTime(12, 0))}};
    return profiles;
}

// What each of the six cells shows: a profile's name, "add", the limit text or "-".
QStringList cells(QmlFixture& view)
{
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        // The grid is read by position, so the result also proves the order of the cells and not
        // only what they hold.
        QQuickItem* cell = findItem(view.root(), QStringLiteral("profilesCell-%1").arg(i));
        QString what = QStringLiteral("-");
        // A cell that is not found has no children to go through and reads "-", the same as an
        // empty one. Hidden children are skipped, as a cell may hold an item it does not show at
        // the moment.
        for (QQuickItem* child : cell ? cell->childItems() : QList<QQuickItem*>{}) {
            if (!isShown(child))
                continue;
            if (child->objectName() == u"profilesAdd")
                what = QStringLiteral("add");
            else if (child->objectName() == u"profilesFull")
                what = child->property("text").toString();
            else
                what = child->property("profile").toMap().value("name").toString();
        }
        shown << what;
    }
    return shown;
}

// The wait lets animations finish before the picture is taken; its result is dropped, so a view
// that keeps moving is still saved. A failing QVERIFY marks the test as failed but leaves only
// this helper, and the calling slot goes on.
void keepPicture(QmlFixture& view, const QString& name)
{
    std::ignore = waitUntilStill(view.window());
    QVERIFY(keepViewPicture(view, QStringLiteral("facelock-") + name + QStringLiteral(".png")));
}

} // namespace

// QTest calls init and cleanup around every slot and every data row, so each starts with a new
// fake whose list of calls is empty.
class TestProfilesPage : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeFaceLockController> controller;

    // The list is set before the announcement, so that whatever reads it in response finds the new
    // profiles. The views may take a moment to follow, which is why most checks after it wait with
    // QTRY.
    void store(int count)
    {
        controller->profiles = someProfiles(count);
        controller->storeUpdated();
    }
    // Looked up at each use instead of kept, so that no test holds a row across a change of the
    // profiles. The result is null when the row does not exist.
    QQuickItem* row(QmlFixture& view, int n)
    {
        return findItem(view.root(), QStringLiteral("profileRow-") + profileID(n));
    }
    // Emits the row's signal directly, without a click on its button, so a test of the page does
    // not depend on where the row places its buttons.
    static void send(QQuickItem* row, const char* signal)
    {
        QVERIFY(row);
        QVERIFY(QMetaObject::invokeMethod(row, signal));
    }
    // `renaming` holds a profile ID or nothing; `confirmation` holds a profile ID, "all" or
    // nothing. Nothing reads as an empty string, which compares equal to QString().
    static QString page(QmlFixture& view, const char* property)
    {
        return view.find<QQuickItem>("page")->property(property).toString();
    }

private slots:
    void init()
    {
        // The default locale is fixed so that text formatted by it does not change with the
        // machine running the test.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        controller = std::make_unique<FakeFaceLockController>();
        // FaceLockKey receives a plain pointer; the test class remains the owner.
        FaceLockKey::instance().setInjected(controller.get());
    }
    void cleanup()
    {
        // The pointer is withdrawn before the fake is destroyed, or FaceLockKey would be left
        // pointing at freed memory. The view is a local of the slot and is already gone by now.
        FaceLockKey::instance().setInjected(nullptr);
        controller.reset();
    }

    // The header, the grid and the entry's monograms for each number of profiles.
    void layoutByCount_data()
    {
        QTest::addColumn<int>("count");
        // An empty text stands for no count at all, not for a count that reads as nothing.
        QTest::addColumn<QString>("countLine");
        QTest::addColumn<bool>("deleteAll");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("monograms");
        // With no profile the grid does not offer its add cell either; the empty state takes its
        // place.
        QTest::newRow("none: the empty state") << 0 << "" << false << QStringList{"-", "-", "-", "-", "-", "-"} << 0;
        QTest::newRow("one") << 1 << "1 sur 5" << false
                             << QStringList{"Léa Martin", "add", "-", "-", "-", "-"} << 1;
        // Deleting everything is offered from two profiles on, as one profile has its own delete
        // action.
        QTest::newRow("two") << 2 << "2 sur 5" << true
                             << QStringList{"Léa Martin", "Tom", "add", "-", "-", "-"} << 2;
        QTest::newRow("four") << 4 << "4 sur 5" << true
                              << QStringList{"Léa Martin", "Tom", "Zoé", "Ana", "add", "-"} << 4;
        // At five the cell that would offer to add one shows the limit instead.
        QTest::newRow("five: the limit") << 5 << "5 sur 5" << true
                                         << QStringList{"Léa Martin", "Tom", "Zoé", "Ana", "Jo", "5 profils au maximum"} << 5;
        // A store may hold more than the limit. The profiles then fill all six cells, leaving no
        // room for the limit text, "Eva" is not shown, and the entry stops at five monograms while
        // the count still says seven.
        QTest::newRow("seven: the first six") << 7 << "7 sur 5" << true
                                              << QStringList{"Léa Martin", "Tom", "Zoé", "Ana", "Jo", "Max"} << 5;
    }
    void layoutByCount()
    {
        QFETCH(int, count);
        QFETCH(QString, countLine);
        QFETCH(bool, deleteAll);
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        store(count);
        // QFETCH declares a local named `cells`, which would hide the helper of that name; the
        // lambda keeps it in a scope of its own.
        QTRY_COMPARE(cells(view), [] { QFETCH(QStringList, cells); return cells; }());
        // Without an expected count there is no text to look up, so this line compares nothing,
        // and the next one checks that the count is absent.
        QCOMPARE(countLine.isEmpty() ? QString() : shownText(view.window(), "rollingCurrent"), countLine);
        QCOMPARE(bool(shownItem(view.window(), "profilesCount")), !countLine.isEmpty());
        QTRY_COMPARE(bool(shownItem(view.window(), "profilesDeleteAll")), deleteAll);
        QTRY_COMPARE(bool(shownItem(view.window(), "emptyStateTitle")), count == 0);
        // QTEST compares with the named column directly, which needs no local variable.
        QTEST(int(shownItems(view.window(), "profilesEntryMonogram").size()), "monograms");
    }

    // The way back and the entry's way in.
    void backAndEntry()
    {
        // Entry and page are siblings in the host and do not overlap: the entry ends at y = 52 and
        // the page starts at 64. One click on each must therefore raise each counter to exactly 1.
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        store(2);
        clickCentre(view, view.find<QQuickItem>("profilesBack"));
        clickCentre(view, view.find<QQuickItem>("entry"));
        QCOMPARE(view.root()->property("backs").toInt(), 1);
        QCOMPARE(view.root()->property("opens").toInt(), 1);
    }

    // The card for each deletion: title, message with its second sentence, and what confirming sends.
    void confirmations_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("lockOn");
        QTest::addColumn<int>("target"); // 0: every profile
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("call");
        // The sentence common to each single deletion. The one about the lock follows only if the
        // deletion leaves no profile and the lock is on.
        const QString one = QStringLiteral(
            "Ses empreintes, y compris celles apprises à vos déverrouillages, sont effacées de cet ordinateur.");
        QTest::newRow("the last profile, lock on") << 1 << true << 1 << "Supprimer « Léa Martin » ?"
            << one + " C'est le dernier profil : le verrou sera désactivé." << "delete " + profileID(1);
        QTest::newRow("the last profile, lock off") << 1 << false << 1 << "Supprimer « Léa Martin » ?"
            << one << "delete " + profileID(1);
        // The lock is on, but Léa Martin remains, so the message says nothing of it.
        QTest::newRow("one of two, lock on") << 2 << true << 2 << "Supprimer « Tom » ?" << one
            << "delete " + profileID(2);
        // The title gives the number of profiles stored, 3 here and 2 in the next row.
        QTest::newRow("all three, lock off") << 3 << false << 0 << "Supprimer les 3 profils ?"
            << "Toutes leurs empreintes sont effacées de cet ordinateur." << "delete all";
        QTest::newRow("all two, lock on") << 2 << true << 0 << "Supprimer les 2 profils ?"
            << "Toutes leurs empreintes sont effacées de cet ordinateur. Le verrou sera désactivé."
            << "delete all";
    }
    void confirmations()
    {
        QFETCH(int, count);
        QFETCH(bool, lockOn);
        QFETCH(int, target);
        // Set before the view is loaded, so the page sees the lock's state from the start.
        controller->enabled = lockOn;
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        store(count);
        // Deleting all goes through the visible button, which has to appear first once the
        // profiles are in; a single deletion starts from the row's signal.
        if (target == 0) {
            QTRY_VERIFY(shownItem(view.window(), "profilesDeleteAll"));
            clickCentre(view, shownItem(view.window(), "profilesDeleteAll"));
        }
        else
            send(row(view, target), "deleteProfile");
        QTRY_VERIFY(shownItem(view.window(), "profilesDimmer"));
        QTRY_VERIFY(shownItem(view.window(), "confirmationConfirm"));
        QTEST(shownText(view.window(), "confirmationTitle"), "title");
        QTEST(shownText(view.window(), "confirmationMessage"), "message");
        if (count == 2 && target == 0)
            keepPicture(view, QStringLiteral("profiles-confirmation"));
        // Opening the card must not reach the controller: only the confirming click below may
        // delete.
        QVERIFY(controller->calls.isEmpty());
        clickCentre(view, shownItem(view.window(), "confirmationConfirm"));
        QFETCH(QString, call);
        QCOMPARE(controller->calls, QStringList{call});
        // The card's state is cleared at the click itself, so this is compared without waiting.
        QCOMPARE(page(view, "confirmation"), QString());
    }

    // While a card is up the page takes no click; the dimmer and the card's cancel close it
    // without deleting.
    void dimmerAndCancel()
    {
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        store(3);
        send(row(view, 2), "deleteProfile");
        // The card has to be up before the click, or the click would reach the header and count as
        // a way back.
        QTRY_VERIFY(shownItem(view.window(), "profilesConfirmation"));
        // A click on the header lands on the dimmer: it closes the card, and goes no further.
        clickCentre(view, view.find<QQuickItem>("profilesBack"));
        QCOMPARE(view.root()->property("backs").toInt(), 0);
        QCOMPARE(page(view, "confirmation"), QString());
        // Opening the card for the same profile again also shows that closing it left nothing
        // behind that blocks a second try.
        send(row(view, 2), "deleteProfile");
        QTRY_VERIFY(shownItem(view.window(), "confirmationCancel"));
        clickCentre(view, shownItem(view.window(), "confirmationCancel"));
        QCOMPARE(page(view, "confirmation"), QString());
        QVERIFY(controller->calls.isEmpty());
    }

    // A pending deletion whose profile went away shows no card, yet holds the page until the panel
    // hides.
    void pendingDeletionOfAProfileGone()
    {
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        store(3);
        send(row(view, 3), "deleteProfile");
        // The list shrinks to profiles 1 and 2 while the deletion of profile 3 is still pending.
        store(2);
        QTRY_VERIFY(!shownItem(view.window(), "profilesDimmer"));
        QVERIFY(!shownItem(view.window(), "profilesConfirmation"));
        // The content is disabled by the pending deletion and not by the card, so it stays so
        // although no card is shown.
        QVERIFY(!view.find<QQuickItem>("profilesContent")->isEnabled());
        // Hiding the panel drops the pending deletion, and the content takes input again at once.
        view.root()->setProperty("revealed", false);
        QCOMPARE(page(view, "confirmation"), QString());
        QVERIFY(view.find<QQuickItem>("profilesContent")->isEnabled());
    }

    // One rename at a time, moved by another row's rename, ended by a delete before its card, by
    // an added appearance, by "Tout supprimer" and by the panel hiding; a commit renames once.
    void renaming()
    {
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        store(3);
        send(row(view, 1), "rename");
        QCOMPARE(page(view, "renaming"), profileID(1));
        // The host records each panelEditing call as its two arguments joined by a space. value(0)
        // gives an empty string if no call came, so the comparison fails instead of reading past
        // the end.
        QCOMPARE(view.root()->property("editing").toStringList().value(0), QStringLiteral("true true"));
        send(row(view, 2), "rename");
        QCOMPARE(page(view, "renaming"), profileID(2));
        // The page's single `renaming` ID decides which row is in rename, so moving it to row 2
        // takes row 1 out.
        QVERIFY(row(view, 2)->property("isRenaming").toBool());
        QVERIFY(!row(view, 1)->property("isRenaming").toBool());

        // A commit from a row not in rename leaves the rename where it is; the field that moved
        // away handed on what it held.
        QVERIFY(QMetaObject::invokeMethod(row(view, 1), "commitName", Q_ARG(QString, QStringLiteral("Léa"))));
        QCOMPARE(page(view, "renaming"), profileID(2));
        QQuickItem* input = findItem(row(view, 2), QStringLiteral("renameInput"));
        QVERIFY(input);
        // Keys are sent to the window and land in whichever item has the focus, so typing has to
        // wait for the field.
        QTRY_VERIFY(input->hasActiveFocus());
        typeText(view, QStringLiteral(" B"));
        QTest::keyClick(&view.window(), Qt::Key_Return);
        QCOMPARE(page(view, "renaming"), QString());
        // Three renames in order: row 1's field hands on its unchanged name when the rename moves
        // to row 2, the direct commit sends "Léa", and Return sends "Tom" with " B" typed after
        // it. Return followed by the loss of focus must not send the last one twice.
        QCOMPARE(controller->calls, (QStringList{"rename " + profileID(1) + " Léa Martin",
                                        "rename " + profileID(1) + " Léa", "rename " + profileID(2) + " Tom B"}));
        controller->calls.clear();

        send(row(view, 1), "rename");
        send(row(view, 3), "deleteProfile");
        QCOMPARE(page(view, "renaming"), QString());
        // The page is never in both states: the rename is over by the time the deletion asks for
        // its card.
        QCOMPARE(page(view, "confirmation"), profileID(3));
        view.root()->setProperty("revealed", false);
        QCOMPARE(page(view, "confirmation"), QString());
        view.root()->setProperty("revealed", true);
        // The panel is shown again, but the dimmer may still be fading and would take the clicks
        // that follow.
        QTRY_VERIFY(!shownItem(view.window(), "profilesDimmer"));

        send(row(view, 1), "rename");
        send(row(view, 2), "addAppearance");
        QCOMPARE(page(view, "renaming"), QString());
        // The rename ends first: its field hands on its name before the appearance starts.
        QCOMPARE(controller->calls.mid(controller->calls.size() - 2),
            (QStringList{"rename " + profileID(1) + " Léa Martin", "appearance " + profileID(2)}));

        send(row(view, 1), "rename");
        QTRY_VERIFY(shownItem(view.window(), "profilesDeleteAll"));
        clickCentre(view, shownItem(view.window(), "profilesDeleteAll"));
        QCOMPARE(page(view, "renaming"), QString());
        QCOMPARE(page(view, "confirmation"), QStringLiteral("all"));
        QTRY_VERIFY(shownItem(view.window(), "confirmationCancel"));
        // The card is closed so that the renames below start from a page with nothing pending.
        clickCentre(view, shownItem(view.window(), "confirmationCancel"));

        send(row(view, 3), "rename");
        // Giving up a rename clears the page's state just as a commit does.
        QVERIFY(QMetaObject::invokeMethod(row(view, 3), "cancelRename"));
        QCOMPARE(page(view, "renaming"), QString());
        send(row(view, 3), "rename");
        view.root()->setProperty("revealed", false);
        QCOMPARE(page(view, "renaming"), QString());
    }

    // A profile of the older prints: its line used to be cut to "À réenregistrer : ajou…" beside
    // three buttons. As wide as the panel gives the page, the line is whole and the row keeps the
    // glasses, lit, and the bin; the others keep their date and their three buttons.
    void aProfileToEnrolAgainSaysSoWhole()
    {
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(504);
        // 464 is the host's 504 less a margin of 20 on either side, the page standing at x = 20.
        view.find<QQuickItem>("page")->setWidth(464);
        QVariantList profiles = someProfiles(2);
        QVariantMap outdated = profiles[0].toMap();
        outdated.insert(QStringLiteral("needsEnrolment"), true);
        // toMap returned a copy, so the changed map has to be put back into the list.
        profiles[0] = outdated;
        // Done by hand, because store() would fill in its own list without the flag.
        controller->profiles = profiles;
        controller->storeUpdated();
        QTRY_VERIFY(row(view, 1) && isShown(row(view, 1)));
        // Null for an item that is hidden as well as for one that does not exist, so both count as
        // not shown.
        const auto shownIn = [](QQuickItem* row, const char* name) {
            QQuickItem* found = findItem(row, QString::fromLatin1(name));
            return found && isShown(found) ? found : nullptr;
        };
        QQuickItem* line = shownIn(row(view, 1), "creationLine");
        QVERIFY(line);
        QCOMPARE(line->property("text").toString(), QStringLiteral("À réenregistrer"));
        // `truncated` is true when a Text had to cut its content, which the full `text` property
        // would not reveal.
        QVERIFY(!line->property("truncated").toBool());
        QVERIFY(!shownIn(row(view, 1), "renameAction"));
        QVERIFY(shownIn(row(view, 1), "appearanceAction") && shownIn(row(view, 1), "deleteAction"));
        // The second profile lacks the flag and serves as the comparison: the same width, with the
        // usual line and the rename button. Only the beginning of its line is compared, as the
        // date follows.
        QVERIFY(shownIn(row(view, 2), "renameAction"));
        QVERIFY(shownIn(row(view, 2), "creationLine")->property("text").toString().startsWith(QStringLiteral("Créé le")));
        keepPicture(view, QStringLiteral("profiles-to-enrol-again"));
    }

    void addSlotStartsANewProfile()
    {
        QmlFixture view(kPageHost);
        QVERIFY2(view.isReady(), view.errors());
        store(1);
        QTRY_VERIFY(shownItem(view.window(), "profilesAdd"));
        // The picture is taken before the click, while the page shows one profile with the add
        // cell beside it.
        keepPicture(view, QStringLiteral("profiles-page"));
        clickCentre(view, shownItem(view.window(), "profilesAdd"));
        // A single "start" and no other call: the click neither renames nor deletes anything.
        QCOMPARE(controller->calls, QStringList{"start"});
    }
};

// A real window is shown and clicked here, so this needs the GUI application that QTEST_MAIN sets
// up.
QTEST_MAIN(TestProfilesPage)
#include "tst_profilespage.moc"
