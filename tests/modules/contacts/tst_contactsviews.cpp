// The contacts page and rows offscreen over a scripted address book: the page's faces, the hover
// buttons and the context menu built from a contact, the links the actions open and the copies
// they make.
#include "modules/contacts/ContactsModule.h"
#include "panel/PageActivity.h"
#include "support/AppDriving.h"
#include "support/FakeAddressBook.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>

using namespace zarn;
using namespace zarn::test;

namespace {

// Receives the links the views open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kSchemes[] = {"tel", "sms", "facetime", "facetime-audio", "mailto", "addressbook"};
    LinkCatcher()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "handle");
    }
    ~LinkCatcher() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList opened;
public slots:
    void handle(const QUrl& url) { opened.append(url.toString()); }
};

// The row's menu has come to rest: shown whole, its entries laid out. They take their places at the
// window's next polish, and a menu opened again at once may still be at full opacity from before.
// The first item of this name drawn under `item`, looked for in the visual tree: a repeater's lines
// are not the QObject children of the item that draws them.
const QQuickItem* drawnUnder(const QQuickItem* item, QLatin1String name)
{
    for (const QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (const QQuickItem* found = drawnUnder(child, name))
            return found;
    }
    return nullptr;
}

bool menuAtRest(const QQuickItem* menu)
{
    if (!menu->isVisible() || menu->opacity() != 1 || menu->height() <= 2 * menu->property("padding").toReal())
        return false;
    // Its lines laid out one under another: a menu just filled places them at its next polish, and a
    // busy machine clicked "Copier" where "Appeler" was about to go.
    const QQuickItem* first = drawnUnder(menu, QLatin1String("contactMenuEntry"));
    if (!first)
        return false;
    QList<double> tops;
    for (const QQuickItem* line : first->parentItem()->childItems())
        if (line->objectName().startsWith(QLatin1String("contactMenu")))
            tops << line->y();
    std::sort(tops.begin(), tops.end());
    return std::adjacent_find(tops.cbegin(), tops.cend()) == tops.cend();
}

ContactItem contact(const QStringList& phones, const QStringList& emails)
{
    return ContactItem{.id = QStringLiteral("book/1"), .givenName = QStringLiteral("Anne"), .phones = phones, .emails = emails};
}

QStringList describeGlyphs(const QVariantList& glyphs)
{
    QStringList out;
    for (const QVariant& glyph : glyphs) {
        const QVariantMap map = glyph.toMap();
        out << map[QStringLiteral("symbol")].toString() + u' ' + map[QStringLiteral("help")].toString() + u' '
                   + map[QStringLiteral("action")].toString() + u' ' + map[QStringLiteral("value")].toString();
    }
    return out;
}

struct World {
    ManualClock clock;
    std::shared_ptr<FakeAddressBook> book = std::make_shared<FakeAddressBook>();
    ContactsModule module{std::make_unique<ContactsStore>(ContactsStore::Dependencies{.clock = clock, .addressBook = book})};
    ContactsStore& store() { return module.store(); }
};

} // namespace

class TestContactsViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // A book that could not be read said "Personne à ce nom." under an empty field. With nothing
    // read it says the book could not be read; with contacts read before, they stay under a line
    // that says so.
    void unreadableBookSaysSo()
    {
        // The failure line made a binding loop on its height.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
        World world;
        world.book->setContacts({person("1", "Anne", "Martin", {"+33 6 12 34 56 78"})});
        world.book->failAfter(0);
        QmlFixture page(world.module.pageView(), {{"module", QVariant::fromValue<QObject*>(&world.module)}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        QTRY_COMPARE(shownText(page, "emptyText"), QStringLiteral("Le carnet d'adresses n'a pas pu être lu."));
        QVERIFY(shownItems(page, "readProblem").isEmpty());
        QVERIFY(waitUntilStill(page.window()));
        QVERIFY(keepViewPicture(page, QStringLiteral("contacts-unreadable.png")));

        world.book->failAfter(-1);
        world.store().refresh();
        QTRY_COMPARE(shownTexts(page, "contactName"), QStringList{"Anne Martin"});
        QVERIFY(shownItems(page, "readProblem").isEmpty());
        world.book->failAfter(0);
        world.store().refresh();
        QTRY_COMPARE(shownText(page, "readProblem"),
                     QStringLiteral("Le carnet d'adresses n'a pas pu être lu : voici les derniers contacts lus."));
        QCOMPARE(shownTexts(page, "contactName"), QStringList{"Anne Martin"});
        QVERIFY(waitUntilStill(page.window()));
        QVERIFY(keepViewPicture(page, QStringLiteral("contacts-kept-after-failed-read.png")));
    }

    // Unchecked, unavailable, reading, no match, list: what the page shows of each.
    void faces()
    {
        World world;
        world.book->setAccess(AccessStatus::Unavailable);
        // Before the first check: the notice with "Autoriser" alone.
        QCOMPARE(world.module.face()[QStringLiteral("pageFace")].toString(), QStringLiteral("access"));
        QVariantMap access = world.module.face()[QStringLiteral("access")].toMap();
        QVERIFY(access[QStringLiteral("showsAllow")].toBool());
        QVERIFY(!access[QStringLiteral("showsSettings")].toBool());

        QmlFixture page(world.module.pageView(), {{"module", QVariant::fromValue<QObject*>(&world.module)}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        // Shown outside a panel, the page activates the store at once.
        QTRY_VERIFY(world.store().hasChecked());
        QVERIFY(world.store().isActive());
        QCOMPARE(shownText(page, "accessTitle"), QStringLiteral("Zarn+ n'a pas accès à vos contacts."));
        QCOMPARE(shownText(page, "accessExplanation"), QStringLiteral("Aucun carnet de contacts n'est accessible ici."));
        QVERIFY(shownItems(page, "allowButton").isEmpty());
        QVERIFY(shownItems(page, "settingsButton").isEmpty());
        QVERIFY(shownItems(page, "contactsSearch").isEmpty());

        // Granted: the field over the reading state.
        QList<AddressBookContact> people{person("1", "Anne", "Martin", {"+33 6 12 34 56 78"}, {"anne@x.fr"}),
                                         person("2", "bruno", "", {}, {"bruno@x.fr"})};
        world.book->setContacts(people);
        world.book->setAccess(AccessStatus::Authorized);
        world.book->hold();
        world.store().refresh();
        QTRY_COMPARE(shownText(page, "emptyText"), QStringLiteral("Lecture du carnet…"));
        QCOMPARE(shownItems(page, "emptySymbol").value(0)->property("name").toString(), QStringLiteral("person.crop.circle.dashed"));
        QCOMPARE(shownItems(page, "contactsSearch").size(), 1);
        world.book->release();
        QTRY_COMPARE(shownTexts(page, "contactName"), (QStringList{"Anne Martin", "bruno"}));
        QCOMPARE(shownTexts(page, "contactHandle"), (QStringList{"+33 6 12 34 56 78", "bruno@x.fr"}));
        QCOMPARE(shownTexts(page, "initials"), (QStringList{"AM", "B"}));
        // The rows cascade in and rest in place.
        QTRY_VERIFY(shownItems(page, "contactName").last()->parentItem()->parentItem()->parentItem()->opacity() == 1);

        // Typing in the field asks for the panel's typing hold and searches after the wait.
        QList<std::pair<bool, PanelEditingHold>> editing;
        world.module.panelEditing.handler = [&editing](bool on, PanelEditingHold hold) { editing.append({on, hold}); };
        QQuickItem* input = shownItems(page, "searchInput").value(0);
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY(editing == (QList<std::pair<bool, PanelEditingHold>>{{true, PanelEditingHold::WhileFocused}}));
        QTest::keyClick(&page.window(), 'z');
        QTest::keyClick(&page.window(), 'z');
        QCOMPARE(world.store().query(), QStringLiteral("zz"));
        world.clock.advance(ContactsStore::kSearchDelay);
        QTRY_COMPARE(shownText(page, "emptyText"), QStringLiteral("Personne à ce nom."));
        QCOMPARE(shownItems(page, "emptySymbol").value(0)->property("name").toString(),
                 QStringLiteral("person.crop.circle.badge.questionmark"));
        QVERIFY(input->hasActiveFocus());
        input->setFocus(false);
        QTRY_VERIFY(editing.size() == 2
                    && editing.last() == (std::pair<bool, PanelEditingHold>{false, PanelEditingHold::WhileFocused}));

        // The panel hiding deactivates the store; the list stays for the next reveal.
        auto* activity = page.root()->findChild<PageActivity*>();
        QVERIFY(activity);
        activity->setRevealed(false);
        QVERIFY(!world.store().isActive());
        QCOMPARE(world.store().all().size(), 2);
    }

    // The search outlives the page that typed it: a page opened again shows it in its field, over
    // the list it filters, and clearing that field brings the contacts back. (A new page's field
    // used to start empty over "Personne à ce nom.".)
    void searchOutlivesPage()
    {
        World world;
        world.book->setContacts({person("1", "Anne", "", {"1"}), person("2", "Bruno", "", {"2"})});
        {
            QmlFixture page(world.module.pageView(), {{"module", QVariant::fromValue<QObject*>(&world.module)}});
            QVERIFY2(page.isReady(), page.errors());
            page.window().resize(360, 320);
            QTRY_COMPARE(shownTexts(page, "contactName"), (QStringList{"Anne", "Bruno"}));
            QQuickItem* input = shownItems(page, "searchInput").value(0);
            QVERIFY(input);
            input->forceActiveFocus();
            QTest::keyClick(&page.window(), 'z');
            world.clock.advance(ContactsStore::kSearchDelay);
            QTRY_COMPARE(shownText(page, "emptyText"), QStringLiteral("Personne à ce nom."));
        }
        QVERIFY(!world.store().isActive());

        QmlFixture again(world.module.pageView(), {{"module", QVariant::fromValue<QObject*>(&world.module)}});
        QVERIFY2(again.isReady(), again.errors());
        again.window().resize(360, 320);
        QTRY_VERIFY(world.store().isActive() && !world.store().isLoading());
        world.clock.advance(ContactsStore::kSearchDelay);
        QQuickItem* input = shownItems(again, "searchInput").value(0);
        QVERIFY(input);
        QCOMPARE(input->property("text").toString(), QStringLiteral("z"));
        QCOMPARE(shownText(again, "emptyText"), QStringLiteral("Personne à ce nom."));
        input->forceActiveFocus();
        QTest::keyClick(&again.window(), Qt::Key_End);
        QTest::keyClick(&again.window(), Qt::Key_Backspace);
        QCOMPARE(world.store().query(), QString());
        world.clock.advance(ContactsStore::kSearchDelay);
        QTRY_COMPARE(shownTexts(again, "contactName"), (QStringList{"Anne", "Bruno"}));

        // The store's query, whoever writes it, is what the field shows.
        world.store().setQuery(QStringLiteral("bru"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("bru"));
        world.clock.advance(ContactsStore::kSearchDelay);
        QTRY_COMPARE(shownTexts(again, "contactName"), QStringList{"Bruno"});
    }

    void glyphs_data()
    {
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QStringList>("emails");
        QTest::addColumn<QStringList>("glyphs");
        QTest::newRow("numbers and addresses")
            << QStringList{"06 1", "06 2"} << QStringList{"a@x.fr", "b@x.fr"}
            << QStringList{"phone.fill Appeler call 06 1", "video.fill FaceTime faceTime 06 1",
                           "message.fill Message message 06 1", "envelope.fill Écrire un e-mail mail a@x.fr"};
        QTest::newRow("addresses only")
            << QStringList{} << QStringList{"a@x.fr"}
            << QStringList{"video.fill FaceTime faceTime a@x.fr", "message.fill Message message a@x.fr",
                           "envelope.fill Écrire un e-mail mail a@x.fr"};
        QTest::newRow("numbers only") << QStringList{"06 1"} << QStringList{}
                                      << QStringList{"phone.fill Appeler call 06 1", "video.fill FaceTime faceTime 06 1",
                                                     "message.fill Message message 06 1"};
        QTest::newRow("neither") << QStringList{} << QStringList{} << QStringList{};
    }
    void glyphs()
    {
        QFETCH(QStringList, phones);
        QFETCH(QStringList, emails);
        QFETCH(QStringList, glyphs);
        QCOMPARE(describeGlyphs(ContactsModule::hoverGlyphs(contact(phones, emails))), glyphs);
    }

    // Two numbers and an address: three entries a number, two for the address, a divider, then
    // the contact itself; the row's secondary click shows them.
    void menu()
    {
        const QVariantList entries = ContactsModule::menuEntries(contact({"06 1", "+33 2"}, {"a@x.fr"}));
        QStringList described;
        for (const QVariant& entry : entries) {
            const QVariantMap map = entry.toMap();
            described << (map.contains(QStringLiteral("divider")) ? QStringLiteral("—")
                                                                  : map[QStringLiteral("title")].toString() + QStringLiteral(" → ")
                                                                        + map[QStringLiteral("action")].toString());
        }
        QCOMPARE(described, (QStringList{"Appeler 06 1 → call", "FaceTime audio 06 1 → faceTimeAudio", "Copier 06 1 → copy",
                                         "Appeler +33 2 → call", "FaceTime audio +33 2 → faceTimeAudio",
                                         "Copier +33 2 → copy", "Écrire à a@x.fr → mail", "Copier a@x.fr → copy", "—",
                                         "Ouvrir dans Contacts → open"}));

        // The row's secondary click opens the menu over the page, drawn as the panel's menus are:
        // every entry whole, the menu inside the page wherever the click was; an entry runs its action
        // and closes the menu, as a press beside it does.
        World world;
        AddressBookContact anne = person("1", "Anne", "", {"+33 6 12 34 56 78", "+33 1 98 76 54 32"},
                                         {"anne.martin@exemple-long.fr", "a.martin@travail.example.org"});
        world.book->setContacts({anne});
        QmlFixture page(world.module.pageView(), {{"module", QVariant::fromValue<QObject*>(&world.module)}});
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 340);
        QTRY_COMPARE(shownTexts(page, "contactName"), QStringList{"Anne"});
        QQuickItem* name = shownItems(page, "contactName").first();
        QQuickItem* row = name->parentItem()->parentItem()->parentItem();
        QTRY_COMPARE(row->opacity(), 1.0);
        QQuickItem* menu = page.root()->findChild<QQuickItem*>(QStringLiteral("contactMenu"));
        QVERIFY(menu);
        const QRectF pageRect(0, 0, 360, 340);
        for (const QPointF at : {QPointF(10, 10), QPointF(row->width() - 10, 30)}) {
            QTest::mouseClick(&page.window(), Qt::RightButton, {}, row->mapToScene(at).toPoint());
            QTRY_VERIFY(menuAtRest(menu));
            QCOMPARE(shownItems(page, "contactMenuEntry").size(), 11);
            QCOMPARE(shownItems(page, "contactMenuDivider").size(), 1);
            const QRectF placed = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
            QVERIFY2(pageRect.contains(placed), qPrintable(QStringLiteral("%1,%2 %3×%4").arg(placed.x()).arg(placed.y())
                                                                .arg(placed.width()).arg(placed.height())));
            for (QQuickItem* entry : shownItems(page, "contactMenuEntry")) {
                for (QQuickItem* child : entry->findChildren<QQuickItem*>())
                    if (child->property("truncated").isValid())
                        QVERIFY2(!child->property("truncated").toBool(), qPrintable(entry->property("text").toString()));
            }
            QVERIFY(keepViewPicture(page, QStringLiteral("contacts-menu.png")));
            QTest::mouseClick(&page.window(), Qt::LeftButton, {}, QPoint(2, 338));
            QTRY_VERIFY(!menu->isVisible());
        }

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(&page.window(), Qt::RightButton, {}, name->mapToScene(QPointF(5, 5)).toPoint());
        QTRY_VERIFY(menuAtRest(menu));
        QQuickItem* copy = nullptr;
        for (QQuickItem* entry : shownItems(page, "contactMenuEntry"))
            if (entry->property("text").toString() == QStringLiteral("Copier +33 1 98 76 54 32"))
                copy = entry;
        QVERIFY(copy);
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, copy->mapToScene(QPointF(20, 12)).toPoint());
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+33 1 98 76 54 32"));
        QTRY_VERIFY(!menu->isVisible());
    }

    // The menu opens from the pointer rightwards and downwards, the other way where that would
    // pass the page's edge, and is cut to a page too small for it; always 6 points inside.
    void menuPlacement_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QSizeF>("wanted");
        QTest::addColumn<QRectF>("placed");
        QTest::newRow("room enough") << QPointF(20, 30) << QSizeF(200, 100) << QRectF(20, 30, 200, 100);
        QTest::newRow("leftwards at the right edge") << QPointF(300, 30) << QSizeF(200, 100) << QRectF(100, 30, 200, 100);
        QTest::newRow("upwards at the bottom") << QPointF(20, 300) << QSizeF(200, 100) << QRectF(20, 200, 200, 100);
        QTest::newRow("neither way fits: inside the margin") << QPointF(150, 150) << QSizeF(300, 250)
                                                             << QRectF(6, 6, 300, 250);
        QTest::newRow("taller than the page: cut") << QPointF(20, 30) << QSizeF(200, 500) << QRectF(20, 6, 200, 328);
        QTest::newRow("wider than the page: cut") << QPointF(20, 30) << QSizeF(500, 100) << QRectF(6, 30, 348, 100);
    }
    void menuPlacement()
    {
        QFETCH(QPointF, at);
        QFETCH(QSizeF, wanted);
        QFETCH(QRectF, placed);
        QCOMPARE(ContactsModule::menuRect(at, wanted, QSizeF(360, 340)), placed);
    }

    // The links each action opens, through the desktop's handlers: a number as its dial string
    // (even for calling a text with an at sign), an address as it is.
    void links_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("link");
        QTest::newRow("call") << "call" << "+33 (0)6 12-34" << "tel:+33061234";
        QTest::newRow("call an address") << "call" << "a1@x.fr" << "tel:1";
        QTest::newRow("FaceTime a number") << "faceTime" << "+33 6 12 34" << "facetime:+3361234";
        QTest::newRow("FaceTime an address") << "faceTime" << "Anne@X.fr" << "facetime:Anne@X.fr";
        QTest::newRow("FaceTime audio") << "faceTimeAudio" << "06 12" << "facetime-audio:0612";
        QTest::newRow("message a number") << "message" << " +1 415 " << "sms:+1415";
        QTest::newRow("message an address") << "message" << "a@x.fr" << "sms:a@x.fr";
        QTest::newRow("mail") << "mail" << "a@x.fr" << "mailto:a@x.fr";
        QTest::newRow("open the contact") << "open" << "" << "addressbook://book/1";
        QTest::newRow("a text that makes no link") << "mail" << "a b@x.fr" << "";
    }
    void links()
    {
        QFETCH(QString, action);
        QFETCH(QString, value);
        QFETCH(QString, link);
        LinkCatcher catcher;
        World world;
        world.module.perform(action, value, QStringLiteral("book/1"));
        QCOMPARE(catcher.opened.join(u' '), link);
    }

    // A hover button opens its link; "Copier" leaves the number as stored on the clipboard.
    void rowActions()
    {
        LinkCatcher catcher;
        World world;
        world.book->setContacts({person("1", "Anne", "", {"+33 6 12"}, {"a@x.fr"})});
        QmlFixture page(world.module.pageView(), {{"module", QVariant::fromValue<QObject*>(&world.module)}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(360, 320);
        QTRY_COMPARE(shownItems(page, "hoverGlyph").size(), 4);
        QQuickItem* phone = shownItems(page, "hoverGlyph").first();
        QTest::mouseMove(&page.window(), phone->mapToScene(QPointF(11, 11)).toPoint());
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, phone->mapToScene(QPointF(11, 11)).toPoint());
        QTRY_COMPARE(catcher.opened, QStringList{"tel:+33612"});

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        world.module.perform(QStringLiteral("copy"), QStringLiteral("+33 6 12"), QStringLiteral("book/1"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+33 6 12"));
    }
};

QTEST_MAIN(TestContactsViews)
#include "tst_contactsviews.moc"
