#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"
#include "ui/ViewEnvironment.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Stands in for the face-lock controller and the panel's editing link at once: every call the
// views make lands in one log, in order.
class FakeFaceLock : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant notice READ notice NOTIFY noticeChanged)
public:
    QStringList log;

    QVariant notice() const { return m_notice; }
    void setNotice(const QVariant& notice)
    {
        m_notice = notice;
        emit noticeChanged();
    }

    Q_INVOKABLE void note(const QString& entry) { log << entry; }
    Q_INVOKABLE void editing(bool on, bool untilPointerLeaves)
    {
        log << QStringLiteral("%1 %2").arg(
            on ? "on" : "off", untilPointerLeaves ? "untilPointerLeaves" : "whileFocused");
    }
    Q_INVOKABLE void finishEnrollment(const QString& name)
    {
        log << QStringLiteral("finish ") + name;
    }
    Q_INVOKABLE void startEnrollment() { log << QStringLiteral("start"); }

signals:
    void noticeChanged();

private:
    QVariant m_notice;
};

const QString kOn = QStringLiteral("on untilPointerLeaves");
const QString kOff = QStringLiteral("off whileFocused");

// A rename field as its row shows it, in a host that takes the keyboard on a click elsewhere (as
// the panel's pages do) and that can remove the field.
const QByteArray kRenameHost = R"(
import QtQuick
import Zarn.FaceLock
import Zarn.FaceLockViews
Item {
    id: host
    width: 300; height: 120
    required property QtObject fake
    property bool open: true
    TapHandler { onTapped: host.forceActiveFocus() }
    Loader {
        y: 10; width: 200; height: 18
        active: host.open
        sourceComponent: FaceProfileRenameField {
            objectName: "field"
            initial: "Léa"
            panelEditing: (on, until) => host.fake.editing(on, until)
            onCommit: (text) => host.fake.note("commit " + text)
            onCancel: host.fake.note("cancel")
        }
    }
}
)";

// The naming row under a freshly enrolled "Visage 1", with the host's leave counter and the
// panel's shown flag in the test's hands.
const QByteArray kNamingHost = R"(
import QtQuick
import Zarn.FaceLock
import Zarn.FaceLockViews
Item {
    id: host
    width: 360; height: 100
    required property QtObject fake
    property bool open: true
    property bool revealed: true
    property int leave: 0
    TapHandler { onTapped: host.forceActiveFocus() }
    Loader {
        x: 10; y: 10; width: 320; height: 24
        active: host.open
        sourceComponent: FaceProfileNamingRow {
            objectName: "naming"
            controller: host.fake
            profile: ({ name: "Visage 1" })
            leaveRequest: host.leave
            isRevealed: host.revealed
            panelEditing: (on, until) => host.fake.editing(on, until)
        }
    }
}
)";

// Two rows in the page's hands: the page's rename state, and its rule that a delete or an added
// appearance first ends any rename.
const QByteArray kRowsHost = R"(
import QtQuick
import Zarn.FaceLock
import Zarn.FaceLockViews
Item {
    id: host
    width: 320; height: 90
    required property QtObject fake
    property string renaming: ""
    Column {
        x: 10; y: 10; spacing: 6
        Repeater {
            model: [
                { id: "a", name: "Léa Martin", createdAt: new Date(2026, 2, 9, 12, 0) },
                { id: "b", name: "Tom", createdAt: new Date(2024, 10, 28, 12, 0) }
            ]
            FaceProfileRow {
                required property var modelData
                objectName: "row-" + modelData.id
                width: 300; height: 34
                profile: modelData
                isRenaming: host.renaming === modelData.id
                panelEditing: (on, until) => host.fake.editing(on, until)
                onRename: { host.fake.note("rename " + modelData.id); host.renaming = modelData.id }
                onCommitName: (name) => {
                    host.fake.note("commit " + modelData.id + " " + name)
                    if (host.renaming === modelData.id) host.renaming = ""
                }
                onCancelRename: {
                    host.fake.note("cancel " + modelData.id)
                    if (host.renaming === modelData.id) host.renaming = ""
                }
                onAddAppearance: { host.renaming = ""; host.fake.note("appearance " + modelData.id) }
                onDeleteProfile: { host.renaming = ""; host.fake.note("delete " + modelData.id) }
            }
        }
    }
}
)";

QVariantMap withFake(FakeFaceLock& fake)
{
    return {{"fake", QVariant::fromValue<QObject*>(&fake)}};
}

QQuickItem* item(QmlFixture& view, const char* name)
{
    return findItem(view.root(), QString::fromLatin1(name));
}

void paste(QmlFixture& view, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&view.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view.window(), Qt::Key_V, Qt::ControlModifier);
}

// The size of a text's font in pixels (points at the panel's 96 dpi).
double fontPixels(const QQuickItem* text)
{
    const QFont font = text->property("font").value<QFont>();
    return font.pointSizeF() > 0 ? font.pointSizeF() / 0.75 : font.pixelSize();
}

// The opacity of an item's colour, in hundredths.
int opacityPercent(const QQuickItem* item)
{
    return qRound(item->property("color").value<QColor>().alphaF() * 100);
}

// The view as it is now, for people to look at.
void keepPicture(QmlFixture& view, const QString& name)
{
    QVERIFY(keepViewPicture(view, QStringLiteral("facelock-") + name + QStringLiteral(".png")));
}

} // namespace

class TestProfileViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_clock.setWallTime(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        ViewEnvironment::instance().setClock(&m_clock);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void cleanupTestCase() { ViewEnvironment::instance().setClock(nullptr); }

    // Each step of the rename field, then what it told the panel and its row, in order.
    void renameFieldEventOrders_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("opened: it has the keyboard") << QStringList{} << QStringList{kOn};
        QTest::newRow("escape, then focus loss and removal") << QStringList{
            "type:x", "escape", "elsewhere", "remove"} << QStringList{kOn, kOff, "cancel"};
        QTest::newRow("return, then focus loss and removal") << QStringList{
            "type:x", "return", "elsewhere", "remove"} << QStringList{kOn, kOff, "commit Léax"};
        QTest::newRow("a click elsewhere commits") << QStringList{"type:!", "elsewhere", "return",
            "remove"} << QStringList{kOn, kOff, "commit Léa!"};
        QTest::newRow("removed while open commits what it holds")
            << QStringList{"type:h", "remove"} << QStringList{kOn, kOff, "commit Léah"};
        QTest::newRow("an emptied name is still handed on")
            << QStringList{"clear", "return"} << QStringList{kOn, kOff, "commit "};
        QTest::newRow("a 40-character paste commits its first 32")
            << QStringList{"paste:" + QString(40, u'n'), "return"}
            << QStringList{kOn, kOff, "commit " + QString(32, u'n')};
    }
    void renameFieldEventOrders()
    {
        QFETCH(QStringList, steps);
        FakeFaceLock fake;
        QmlFixture view(kRenameHost, withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* input = item(view, "renameInput");
        QVERIFY(input);
        QTRY_VERIFY(input->hasActiveFocus());
        for (const QString& step : steps) {
            if (step.startsWith(u"type:"))
                typeText(view, step.mid(5));
            else if (step == u"escape")
                QTest::keyClick(&view.window(), Qt::Key_Escape);
            else if (step == u"return")
                QTest::keyClick(&view.window(), Qt::Key_Return);
            else if (step == u"clear")
                input->setProperty("text", QString());
            else if (step.startsWith(u"paste:"))
                paste(view, step.mid(6));
            else if (step == u"elsewhere")
                QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(250, 100));
            else if (step == u"remove")
                view.root()->setProperty("open", false);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QTEST(fake.log, "expected");
    }

    // The pasted text is cut as it arrives, the cursor staying at its end.
    void renameFieldClampsAPaste()
    {
        FakeFaceLock fake;
        QmlFixture view(kRenameHost, withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* input = item(view, "renameInput");
        QTRY_VERIFY(input->hasActiveFocus());
        paste(view, QStringLiteral("👍🏽").repeated(40));
        QCOMPARE(input->property("text").toString(), QStringLiteral("👍🏽").repeated(32));
        QCOMPARE(input->property("cursorPosition").toInt(),
            QStringLiteral("👍🏽").repeated(32).size());
        typeText(view, QStringLiteral("z"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("👍🏽").repeated(32));
    }

    void namingRowEventOrders_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("name");
        // A click takes the keyboard at once, and the focus it gives asks again.
        const QStringList clicked{kOn, kOn};
        QTest::newRow("escape keeps the name and sends nothing") << QStringList{"click", "type: B",
            "escape"} << clicked + QStringList{kOff} << "Visage 1 B";
        QTest::newRow("terminé after escape sends the kept name")
            << QStringList{"click", "type: B", "escape", "done"}
            << clicked + QStringList{kOff, "finish Visage 1 B"} << "Visage 1 B";
        QTest::newRow("terminé twice finishes once")
            << QStringList{"done", "done"} << QStringList{"finish Visage 1"} << "Visage 1";
        QTest::newRow("return, then terminé")
            << QStringList{"click", "type:x", "return", "done", "hide"}
            << clicked + QStringList{kOff, "finish Visage 1x"} << "Visage 1x";
        QTest::newRow("hiding untouched sends nothing")
            << QStringList{"hide"} << QStringList{} << "Visage 1";
        // Focus that came without a click: the hold is given back, the name not sent.
        QTest::newRow("hiding untouched gives back a held hold")
            << QStringList{"focus", "hide"} << QStringList{kOn, kOff} << "Visage 1";
        QTest::newRow("hiding after a click finishes")
            << QStringList{"click", "hide", "show", "hide"}
            << clicked + QStringList{kOff, "finish Visage 1"} << "Visage 1";
        QTest::newRow("the host's leave request gives up the keyboard only")
            << QStringList{"click", "type:!", "leave", "leave", "hide"}
            << clicked + QStringList{kOff, "finish Visage 1!"} << "Visage 1!";
        QTest::newRow("a click elsewhere gives back the keyboard")
            << QStringList{"click", "elsewhere"} << clicked + QStringList{kOff} << "Visage 1";
        QTest::newRow("removed: the hold goes back, nothing to the controller")
            << QStringList{"click", "type:x", "remove"} << clicked + QStringList{kOff} << "";
        QTest::newRow("a 40-character paste leaves 32")
            << QStringList{"click", "paste:" + QString(40, u'p'), "return"}
            << clicked + QStringList{kOff, "finish " + QString(32, u'p')} << QString(32, u'p');
    }
    void namingRowEventOrders()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, name);
        FakeFaceLock fake;
        QmlFixture view(kNamingHost, withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* row = item(view, "naming");
        QQuickItem* input = item(view, "namingInput");
        QVERIFY(row && input);
        // Shown, it waits for a click.
        QVERIFY(!input->hasActiveFocus());
        for (const QString& step : steps) {
            if (step == u"click")
                clickCentre(view, item(view, "namingField"));
            else if (step == u"focus")
                input->forceActiveFocus();
            else if (step.startsWith(u"type:"))
                typeText(view, step.mid(5));
            else if (step.startsWith(u"paste:"))
                paste(view, step.mid(6));
            else if (step == u"escape")
                QTest::keyClick(&view.window(), Qt::Key_Escape);
            else if (step == u"return")
                QTest::keyClick(&view.window(), Qt::Key_Return);
            else if (step == u"done")
                clickCentre(view, item(view, "namingDone"));
            else if (step == u"elsewhere")
                QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(200, 80));
            else if (step == u"hide" || step == u"show")
                view.root()->setProperty("revealed", step == u"show");
            else if (step == u"leave")
                view.root()->setProperty("leave", view.root()->property("leave").toInt() + 1);
            else if (step == u"remove")
                view.root()->setProperty("open", false);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTEST(fake.log, "expected");
        if (!name.isEmpty())
            QCOMPARE(row->property("name").toString(), name);
    }

    // Through the panel's own editing link: each field keeps the panel open until the pointer
    // leaves while it edits, and lets it go when the edit ends.
    void fieldsHoldThePanel()
    {
        SidebarPresentation presentation;
        const QVariantMap link{{"presentation", QVariant::fromValue<QObject*>(&presentation)}};
        const QByteArray wiring
            = "required property QtObject presentation\n"
              "panelEditing: (on, until) => presentation.setEditingFromView(on, until)\n";

        QmlFixture rename("import QtQuick\nimport Zarn.FaceLock\nimport Zarn.FaceLockViews\nFaceProfileRenameField { width: "
                          "200; height: 18; initial: 'Léa'\n"
                + wiring + "}",
            link);
        QVERIFY2(rename.isReady(), rename.errors());
        QTRY_VERIFY(presentation.isEditing());
        QCOMPARE(presentation.editingHold(), PanelEditingHold::UntilPointerLeaves);
        QTest::keyClick(&rename.window(), Qt::Key_Escape);
        QVERIFY(!presentation.isEditing());

        QmlFixture naming(
            "import QtQuick\nimport Zarn.FaceLock\nimport Zarn.FaceLockViews\nFaceProfileNamingRow { width: 300; height: 24\n"
                + wiring + "}",
            link);
        QVERIFY2(naming.isReady(), naming.errors());
        QVERIFY(!presentation.isEditing());
        clickCentre(naming, item(naming, "namingField"));
        QVERIFY(presentation.isEditing());
        QCOMPARE(presentation.editingHold(), PanelEditingHold::UntilPointerLeaves);
        QTest::keyClick(&naming.window(), Qt::Key_Escape);
        QVERIFY(!presentation.isEditing());
    }

    void rowShowsNameDateAndActions()
    {
        FakeFaceLock fake;
        QmlFixture view(kRowsHost, withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(shownTexts(view, "profileName"), (QStringList{"Léa Martin", "Tom"}));
        QCOMPARE(shownTexts(view, "creationLine"),
            (QStringList{"Créé le 9 mars", "Créé le 28 nov. 2024"}));
        QCOMPARE(shownItems(view, "profileActions").size(), 2);

        // The pointer over one of its buttons is still over the row.
        QQuickItem* rowA = item(view, "row-a");
        QTest::mouseMove(
            &view.window(), centreInWindow(rowA->findChild<QQuickItem*>("renameAction")));
        QTRY_COMPARE(opacityPercent(rowA->findChild<QQuickItem*>("rowBackground")), 10);
        QTest::mouseMove(&view.window(), QPoint(5, 85));
        QTRY_COMPARE(opacityPercent(rowA->findChild<QQuickItem*>("rowBackground")), 6);

        clickCentre(view, item(view, "row-b")->findChild<QQuickItem*>("appearanceAction"));
        clickCentre(view, item(view, "row-a")->findChild<QQuickItem*>("deleteAction"));
        QCOMPARE(fake.log, (QStringList{"appearance b", "delete a"}));
    }

    // Renaming: the name gives way to a focused field and the buttons go; the row stays lit with
    // the pointer elsewhere. Moving the rename to another row commits the first one's text once,
    // and a delete on another row ends the rename before anything else happens.
    void rowRenames()
    {
        FakeFaceLock fake;
        QmlFixture view(kRowsHost, withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* rowA = item(view, "row-a");
        QQuickItem* rowB = item(view, "row-b");
        clickCentre(view, rowA->findChild<QQuickItem*>("renameAction"));
        QTRY_COMPARE(shownItems(view, "profileActions").size(), 1);
        QTRY_COMPARE(shownTexts(view, "profileName"), QStringList{"Tom"});
        QQuickItem* field = rowA->findChild<QQuickItem*>("renameInput");
        QVERIFY(field);
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), "Léa Martin");
        QTest::mouseMove(&view.window(), QPoint(5, 85));
        QTRY_COMPARE(opacityPercent(rowA->findChild<QQuickItem*>("rowBackground")), 10);

        typeText(view, QStringLiteral("e"));
        clickCentre(view, rowB->findChild<QQuickItem*>("renameAction"));
        QCoreApplication::processEvents();
        QCOMPARE(fake.log,
            (QStringList{"rename a", kOn, "rename b", kOff, "commit a Léa Martine", kOn}));
        QCOMPARE(view.root()->property("renaming").toString(), "b");

        fake.log.clear();
        QTRY_VERIFY(isShown(rowA->findChild<QQuickItem*>("deleteAction")));
        clickCentre(view, rowA->findChild<QQuickItem*>("deleteAction"));
        QCoreApplication::processEvents();
        QCOMPARE(fake.log, (QStringList{kOff, "commit b Tom", "delete a"}));
        QTRY_COMPARE(shownItems(view, "profileActions").size(), 2);
    }

    void emptyStateFollowsTheNotice()
    {
        FakeFaceLock fake;
        fake.setNotice(QStringLiteral("lockDisabledNoProfiles"));
        QmlFixture view("import QtQuick\nimport Zarn.FaceLock\nimport Zarn.FaceLockViews\n"
                        "FaceProfilesEmptyState { width: 400; height: 114; required property "
                        "QtObject fake; controller: fake }",
            withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* message = item(view, "emptyStateMessage");
        QCOMPARE(message->property("text").toString(),
            "Le verrou s'est désactivé : il n'a plus de visage à reconnaître.");
        QCOMPARE(opacityPercent(message), 92);
        fake.setNotice({});
        QCOMPARE(message->property("text").toString(),
            "Ajoutez un profil pour que le verrou reconnaisse votre visage.");
        QCOMPARE(opacityPercent(message), 45);
        clickCentre(view, item(view, "emptyStateAdd"));
        QCOMPARE(fake.log, QStringList{"start"});
    }

    // The card keeps its width whatever its texts, and each button answers once.
    void confirmationCard()
    {
        FakeFaceLock fake;
        QmlFixture view(
            "import QtQuick\nimport Zarn.FaceLock\nimport Zarn.FaceLockViews\n"
            "Item { width: 400; height: 220; required property QtObject fake\n"
            "  FaceProfileConfirmation { objectName: 'card'; x: 35; y: 30\n"
            "    title: 'Supprimer « Une personne au nom vraiment très long pour une carte » ?'\n"
            "    message: 'Ses empreintes sont effacées. '.repeat(12); confirmTitle: 'Supprimer'\n"
            "    onConfirm: fake.note('confirm'); onCancel: fake.note('cancel') } }",
            withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* card = item(view, "card");
        QCOMPARE(card->width(), 330.0);
        // Too long for three lines: it shrinks to 0.9 before it is cut; a short one keeps its size.
        QQuickItem* message = item(view, "confirmationMessage");
        QCOMPARE(message->property("lineCount").toInt(), 3);
        QCOMPARE(fontPixels(message), 9.9);
        card->setProperty(
            "message", QStringLiteral("Toutes leurs empreintes sont effacées de cet ordinateur."));
        QCOMPARE(fontPixels(message), 11.0);
        QCOMPARE(card->width(), 330.0);
        clickCentre(view, item(view, "confirmationCancel"));
        clickCentre(view, item(view, "confirmationConfirm"));
        QCOMPARE(fake.log, (QStringList{"cancel", "confirm"}));
        QVERIFY(item(view, "confirmationConfirm")->x() > item(view, "confirmationCancel")->x());
    }

    void monogramLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<double>("pixels");
        QTest::newRow("row") << "léa martin" << 24.0 << "LM" << 9.6;
        QTest::newRow("entry") << "Tom" << 20.0 << "T" << 8.0;
        QTest::newRow("no word") << "  -  " << 24.0 << "?" << 9.6;
    }
    void monogramLetters()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QmlFixture view("import QtQuick\nimport Zarn.FaceLock\nimport Zarn.FaceLockViews\nFaceProfileMonogram {}",
            {{"name", name}, {"size", size}});
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* letters = item(view, "monogramLetters");
        QTEST(letters->property("text").toString(), "letters");
        QTEST(fontPixels(letters), "pixels");
    }

    // Rows, the add slot, the empty state, the naming row and a card, for people to look at.
    void picture()
    {
        FakeFaceLock fake;
        QmlFixture view(R"(
import QtQuick
import Zarn.FaceLock
import Zarn.FaceLockViews
Item {
    width: 400; height: 420
    required property QtObject fake
    Column {
        x: 20; y: 16; spacing: 8
        FaceProfileRow { width: 170; height: 34; profile: ({ name: "Léa Martin", createdAt: new Date(2026, 2, 9) }) }
        FaceProfileRow { width: 170; height: 34; isRenaming: true; profile: ({ name: "Tom", createdAt: new Date(2024, 10, 28) }) }
        FaceProfileAddSlot { width: 170; height: 34 }
        FaceProfileNamingRow { width: 300; height: 24; controller: fake; profile: ({ name: "Visage 1" }) }
        FaceProfilesEmptyState { width: 360; height: 114; controller: fake }
    }
    FaceProfileConfirmation {
        x: 35; y: 300; title: "Supprimer « Tom » ?"; confirmTitle: "Supprimer"
        message: "Ses empreintes, y compris celles apprises à vos déverrouillages, sont effacées de cet ordinateur."
    }
}
)",
            withFake(fake));
        QVERIFY2(view.isReady(), view.errors());
        keepPicture(view, QStringLiteral("profile-components"));
    }

private:
    ManualClock m_clock;
};

QTEST_MAIN(TestProfileViews)
#include "tst_profileviews.moc"
