// Mail's card, page, rows and lines offscreen over the controller: the card's texts, symbols and
// badge, both layouts, the page's three blocks and its action bar, and the actions they call.
#include "MailWorld.h"
#include "modules/mail/MailModule.h"
#include "support/AppDriving.h"
#include "support/HomeSlots.h"
#include "support/QmlFixture.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// QML compiled into the program's resources, so these pages load without a source folder. Every
// view below gets its data through the single "module" property, plus "tileSize" for the card.
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Mail/MailCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Mail/MailDetail.qml"));

// Finds items through the view's window rather than its root. The order of the list matters: the
// tests compare it with the expected order of rows, card lines and buttons.
QList<QQuickItem*> shownItems(QmlFixture& view, const char* name)
{
    return shownNamed(view.window(), QString::fromLatin1(name));
}

// Reads the "text" property of each shown item by name. An item without that property would give
// an empty string but still take a place in the list, so the sizes of the two lists agree.
QStringList texts(QmlFixture& view, const char* name)
{
    QStringList found;
    for (QQuickItem* item : shownItems(view, name))
        found.append(item->property("text").toString());
    return found;
}

// Joins the texts so that one comparison also checks the count: an item shown twice gives "3|3",
// not "3". No item at all gives an empty string, the same as one item with an empty text.
QString text(QmlFixture& view, const char* name) { return texts(view, name).join(u'|'); }

// Handed over with an Unavailable reading, then expected word for word as the second line of the
// page's missing notice.
const QString kReason = QStringLiteral("Ce bureau ne permet pas de piloter d'autres applications.");

// The Mail module over the gated controller, the wall clock on 12 December 2026 at noon.
struct Views : MailWorld {
    // Held by pointer because it is built in the constructor's body, once the clock is set. As a
    // member of the derived struct it is destroyed before the controller and clock of MailWorld
    // that it was given.
    std::unique_ptr<MailModule> module;
    QStringList openedModules;
    Views()
    {
        // The fixed day makes the row times predictable: rows() expects "3 nov." for a message of
        // 3 November 2026.
        clock.setWallTime(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        module = std::make_unique<MailModule>(controller, clock);
        // The environment is one shared instance and the callback holds this object's address, so
        // only one Views may live at a time: a second would take over the callback, and its end
        // would clear it for the first.
        ViewEnvironment::instance().onOpenModule = [this](const QString& id) { openedModules.append(id); };
    }
    // The body runs before the members are destroyed, so the callback is gone before openedModules
    // is. Without it, a later card click would write into a dead list.
    ~Views() { ViewEnvironment::instance().onOpenModule = nullptr; }
};

// Messages 1, 3 and 4 are unread, which matches the count of 3 the tests apply with the full list.
// The first two carry the senders the card shows: one with a quoted display name, one a bare
// address. Taking the first three messages leaves two unread, 1 and 3.
const QList<MailMessage> kSeven{
    mailMessage(1, true, QStringLiteral("\"Léa Martin\" <lea@example.org>")),
    mailMessage(2, false, QStringLiteral("bob@example.org")),
    mailMessage(3, true), mailMessage(4, true), mailMessage(5, false), mailMessage(6, false), mailMessage(7, false),
};

} // namespace

// Each test that shows a view or calls a module builds its own Views, so readings, clicks and
// recorded actions don't pass from one test or data row to the next. The world is declared before
// the view, and so outlives the QML that points to its module.
class TestMailViews : public QObject {
    Q_OBJECT

private slots:
    // The default locale holds for the whole process, so it is set once, before any view formats a
    // date such as "3 nov.".
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void cardTexts_data()
    {
        // The availability travels as an int and is cast back in the test. The two loading rows
        // show that loading decides the text but not the symbol: a closed Mail being read says
        // "Lecture du courrier…" beside the envelope, since hintSymbol is not told about loading.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("availability");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        const int ready = int(MailAvailability::Ready);
        QTest::newRow("loading") << true << ready << "Lecture du courrier…" << "checkmark.circle";
        QTest::newRow("loading, closed") << true << int(MailAvailability::NotRunning) << "Lecture du courrier…" << "envelope";
        QTest::newRow("not installed") << false << int(MailAvailability::NotInstalled) << "Mail n'est pas installé."
                                       << "envelope";
        QTest::newRow("closed") << false << int(MailAvailability::NotRunning) << "Mail est fermé." << "envelope";
        QTest::newRow("refused") << false << int(MailAvailability::PermissionDenied) << "Autoriser Zarn+ à lire Mail"
                                 << "envelope";
        QTest::newRow("ready") << false << ready << "Rien de nouveau" << "checkmark.circle";
        QTest::newRow("no scripting here") << false << int(MailAvailability::Unavailable)
                                           << "Cet ordinateur ne peut pas lire Mail." << "envelope";
    }
    void cardTexts()
    {
        QFETCH(bool, loading);
        QFETCH(int, availability);
        // This local hides the helper text() inside the function, which has no view to read from
        // anyway.
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QCOMPARE(MailModule::statusText(loading, MailAvailability(availability)), text);
        QCOMPARE(MailModule::hintSymbol(MailAvailability(availability)), symbol);
    }

    void badgeAndBlock()
    {
        // Zero and negative counts both give an empty badge. Large counts are written out in full,
        // with neither a cap nor the French thousands space: 1234 stays "1234".
        QCOMPARE(MailModule::badgeText(0), QString());
        QCOMPARE(MailModule::badgeText(-1), QString());
        QCOMPARE(MailModule::badgeText(3), QStringLiteral("3"));
        QCOMPARE(MailModule::badgeText(1234), QStringLiteral("1234"));
        // The second argument says whether there are messages to list. A refused permission is
        // treated like a ready inbox here: messages already held are still listed, and without
        // them the page is "empty".
        for (auto availability : {MailAvailability::PermissionDenied, MailAvailability::Ready}) {
            QCOMPARE(MailModule::pageBlock(availability, false), QStringLiteral("empty"));
            QCOMPARE(MailModule::pageBlock(availability, true), QStringLiteral("list"));
        }
        // Nothing was read: no "Rien de nouveau." with its check mark.
        for (auto availability : {MailAvailability::NotInstalled, MailAvailability::Unavailable}) {
            QCOMPARE(MailModule::pageBlock(availability, false), QStringLiteral("missing"));
            QCOMPARE(MailModule::pageBlock(availability, true), QStringLiteral("missing"));
        }
        // Closed wins over held messages: both values of the second argument give the same block.
        QCOMPARE(MailModule::pageBlock(MailAvailability::NotRunning, true), QStringLiteral("closed"));
        QCOMPARE(MailModule::pageBlock(MailAvailability::NotRunning, false), QStringLiteral("closed"));
    }

    void cardLayouts_data()
    {
        QTest::addColumn<int>("tile"); // -1: no tile size
        QTest::addColumn<int>("state"); // 0 loading, 1 closed, 2 empty, 3 seven messages
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("senders");
        QTest::addColumn<QString>("badge");
        const int large = int(TileSize::Large), small = int(TileSize::Small);
        // State 0 applies no reading, so the card shows the controller as it stands before its
        // first one.
        QTest::newRow("large, loading") << large << 0 << "Lecture du courrier…" << QStringList() << "";
        QTest::newRow("small, loading") << small << 0 << "Lecture du courrier…" << QStringList() << "";
        QTest::newRow("large, closed") << large << 1 << "Mail est fermé." << QStringList() << "";
        QTest::newRow("none, closed") << -1 << 1 << "Mail est fermé." << QStringList() << "";
        QTest::newRow("small, empty") << small << 2 << "Rien de nouveau" << QStringList() << "";
        // From the same seven messages the large card shows two senders and the small one a single
        // sender, while the badge gives the unread count, 3, and not the number of lines. The
        // empty hint means that no hint text is shown beside messages.
        QTest::newRow("large, seven") << large << 3 << "" << QStringList{"Léa Martin", "bob@example.org"} << "3";
        QTest::newRow("small, seven") << small << 3 << "" << QStringList{"Léa Martin"} << "3";
        QTest::newRow("no tile size is compact") << -1 << 3 << "" << QStringList{"Léa Martin"} << "3";
    }
    void cardLayouts()
    {
        QFETCH(int, tile);
        QFETCH(int, state);
        QFETCH(QString, hint);
        QFETCH(QStringList, senders);
        QFETCH(QString, badge);
        // Must stay above the view: locals are destroyed in reverse order, and the card uses the
        // module until it goes.
        Views world;
        if (state == 1)
            world.controller.apply({MailAvailability::NotRunning, 0, QList<MailMessage>()});
        else if (state == 2)
            world.controller.apply(readyReading(0, {}));
        else if (state == 3)
            world.controller.apply(readyReading(3, kSeven));
        QVariantMap properties{{"module", QVariant::fromValue(world.module.get())}};
        // With -1 the property is left out instead of being passed, so the card's own default is
        // what gets tested. The checks below then look for the small face's items.
        if (tile >= 0)
            properties.insert(QStringLiteral("tileSize"), tile);
        QmlFixture view(kCard, properties);
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(tile == int(TileSize::Large) ? 260 : 160);
        const bool large = tile == int(TileSize::Large);
        QCOMPARE(text(view, large ? "largeHint" : "smallHint"), hint);
        QCOMPARE(texts(view, large ? "lineSender" : "firstSender"), senders);
        QCOMPARE(text(view, "cardBadge"), badge);

        QQuickItem* face = view.find(large ? "largeFace" : "smallFace");
        QVERIFY(face);
        // A mouse event takes window coordinates, hence the mapping from the face's own point (40,
        // 20).
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, face->mapToScene(QPointF(40, 20)).toPoint());
        QTRY_COMPARE(world.openedModules, QStringList{"mail"});
        // Opening the module from the card must stay inside the application: no action may reach
        // Mail.
        QVERIFY(world.mail.actions().isEmpty());
    }

    // At the home's slot widths the card's one line is never cut: "Mail n'est pas installé." used
    // to show as "Mail n'est pas…" in the small slot; there the short form stands in.
    void hintsFitTheHomeSlots_data()
    {
        QTest::addColumn<int>("availability"); // -1: loading
        QTest::newRow("loading") << -1;
        // The enum's key names the row, and the tag ends up in the picture's file name, so each
        // availability keeps its own picture in each size.
        for (auto availability : {MailAvailability::NotInstalled, MailAvailability::NotRunning,
                                  MailAvailability::PermissionDenied, MailAvailability::Ready, MailAvailability::Unavailable})
            QTest::newRow(QMetaEnum::fromType<MailAvailability>().valueToKey(int(availability))) << int(availability);
    }
    void hintsFitTheHomeSlots()
    {
        QFETCH(int, availability);
        const HomeSlotWidths widths = homeSlotWidths();
        for (const auto& [tile, width, height] : {std::tuple{TileSize::Small, widths.small, 47.0},
                                                  std::tuple{TileSize::Large, widths.large, 90.0}}) {
            // A new world for each size: the reading applied for the small card would otherwise
            // carry over, and the loading row relies on a controller that has had none.
            Views world;
            if (availability >= 0)
                world.controller.apply({MailAvailability(availability), 0, QList<MailMessage>(),
                                        availability == int(MailAvailability::Unavailable) ? kReason : QString()});
            QmlFixture view(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(tile)}});
            QVERIFY2(view.isReady(), view.errors());
            // Root and window both take the slot's size, so the text is laid out at the real width
            // and the picture saved below covers just the slot.
            view.root()->setSize({width, height});
            view.window().resize(int(width), int(height));
            // Waits for exactly one shown hint. On failure the macro leaves the test, so first()
            // below is not reached with an empty list.
            QTRY_COMPARE(shownItems(view, "hintText").size(), 1);
            QQuickItem* hint = shownItems(view, "hintText").first();
            QTRY_VERIFY2(!hint->property("truncated").toBool(),
                         qPrintable(QStringLiteral("\"%1\" cut at %2").arg(hint->property("text").toString()).arg(width)));
            // An empty text is never truncated and would pass the check above without showing
            // anything.
            QVERIFY(!hint->property("text").toString().isEmpty());
            // For people to look at: screenshots/ in the build folder.
            const QString folder = screenshotFolder();
            view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
            QVERIFY(view.window().grabWindow().save(QStringLiteral("%1/mail-slot-%2-%3.png")
                                                        .arg(folder, tile == TileSize::Small ? u"small" : u"large",
                                                             QString::fromLatin1(QTest::currentDataTag()))));
        }
    }

    void dotsKeepTheirPlace()
    {
        Views world;
        // One unread and one read message, in that order, so that the two lines differ only in the
        // dot's state and the sender.
        world.controller.apply(readyReading(1, {mailMessage(1, true), mailMessage(2, false)}));
        QmlFixture large(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(TileSize::Large)}});
        QVERIFY2(large.isReady(), large.errors());
        large.root()->setWidth(260);
        const QList<QQuickItem*> senders = shownItems(large, "lineSender");
        QCOMPARE(senders.size(), 2);
        // The read message's dot is transparent, not gone: both senders start at the same place.
        QCOMPARE(senders.at(0)->x(), senders.at(1)->x());
        // Two lines but one shown dot: the lookup leaves out the transparent one, which still
        // takes its width in the line.
        QCOMPARE(shownItems(large, "lineDot").size(), 1);

        QmlFixture small(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(TileSize::Small)}});
        QVERIFY2(small.isReady(), small.errors());
        QCOMPARE(shownItems(small, "firstDot").size(), 1);
        // Applied while the card is on screen: the first message is now a read one, and the dot
        // must go by the change alone, without the card being built again.
        world.controller.apply(readyReading(0, {mailMessage(2, false)}));
        QCOMPARE(shownItems(small, "firstDot").size(), 0);
    }

    void pageBlocks_data()
    {
        QTest::addColumn<int>("availability");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("buttons");
        const QStringList all{"Tout lire", "Écrire", "Ouvrir Mail"};
        const QStringList two{"Écrire", "Ouvrir Mail"};
        QTest::newRow("closed, messages still held") << int(MailAvailability::NotRunning) << 3 << "closedFace"
                                                     << QStringList{"Ouvrir Mail"};
        // "Ouvrir Mail" used to stay without a Mail to open, and do nothing.
        QTest::newRow("not installed") << int(MailAvailability::NotInstalled) << 0 << "missingFace"
                                       << QStringList{"Écrire"};
        QTest::newRow("no scripting here") << int(MailAvailability::Unavailable) << 0 << "missingFace" << two;
        QTest::newRow("refused") << int(MailAvailability::PermissionDenied) << 0 << "emptyFace" << two;
        QTest::newRow("empty inbox") << int(MailAvailability::Ready) << 0 << "emptyFace" << two;
        // The count applied here is 0 although message 1 of the list is marked unread. "Tout lire"
        // is still absent, so the button follows the count and not the rows' own marks.
        QTest::newRow("nothing unread") << int(MailAvailability::Ready) << 2 << "listFace" << two;
        QTest::newRow("unread") << int(MailAvailability::Ready) << 3 << "listFace" << all;
    }
    void pageBlocks()
    {
        QFETCH(int, availability);
        QFETCH(int, messages);
        QFETCH(QString, block);
        QFETCH(QStringList, buttons);
        Views world;
        // First fills the controller: three messages come with a count of 2, fewer with 0. The
        // reading after it leaves count and messages unset, which keeps these values while the
        // availability changes. In the other order the closed row would have nothing held to hide.
        world.controller.apply(readyReading(messages == 3 ? 2 : 0, kSeven.mid(0, messages)));
        // A closed Mail keeps what was shown when the test sets it so.
        world.controller.apply({MailAvailability(availability), std::nullopt, std::nullopt,
                                availability == int(MailAvailability::Unavailable) ? kReason : QString()});
        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 320);
        page.root()->setSize({420, 320});
        // Checks all four faces, not just the expected one, so two blocks shown together fail as
        // well.
        for (const char* name : {"closedFace", "missingFace", "emptyFace", "listFace"})
            QCOMPARE(!shownItems(page, name).isEmpty(), block == QLatin1String(name));
        QTRY_COMPARE(texts(page, "title"), buttons);
        if (block == u"closedFace")
            QCOMPARE(text(page, "closedTitle"), QStringLiteral("Mail est fermé."));
        if (block == u"emptyFace")
            QCOMPARE(text(page, "emptyText"), QStringLiteral("Rien de nouveau."));
        // Title and text are joined into one list to catch extra lines: a Mail that is not
        // installed has a single line, while the unavailable case has its title followed by the
        // reason.
        if (availability == int(MailAvailability::NotInstalled))
            QCOMPARE(texts(page, "missingTitle") + texts(page, "missingText"), QStringList{"Mail n'est pas installé."});
        if (availability == int(MailAvailability::Unavailable))
            QCOMPARE(texts(page, "missingTitle") + texts(page, "missingText"),
                     (QStringList{"Cet ordinateur ne peut pas lire Mail.", kReason}));
        // The rows may be created after the page itself, so the count is waited for.
        if (block == u"listFace")
            QTRY_COMPARE(texts(page, "rowSender").size(), messages);
    }

    void rows()
    {
        Views world;
        // The second message is written out field by field to reach the edge cases: a display name
        // made of digits, an address without letters, and a date before the current day.
        world.controller.apply(readyReading(1, {mailMessage(1, true, QStringLiteral("\"élodie\" <e@example.org>")),
                                                {QStringLiteral("9"), QStringLiteral("Vieux"), QStringLiteral("12 <1@2.3>"),
                                                 QStringLiteral("2026-11-03 08:00"), false}}));
        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 320);
        page.root()->setSize({420, 320});
        QTRY_COMPARE(texts(page, "rowSender"), (QStringList{"élodie", "12"}));
        // The initial is put in upper case, accent included: "élodie" gives "É". The sender "12"
        // has no letter to offer and gets "@" instead.
        QCOMPARE(texts(page, "rowInitial"), (QStringList{"É", "@"}));
        QCOMPARE(texts(page, "rowTime"), (QStringList{"09:01", "3 nov."}));
        QCOMPARE(texts(page, "rowSubject"), (QStringList{"Sujet 1", "Vieux"}));
        QCOMPARE(shownItems(page, "rowDot").size(), 1);
    }

    void theHoverGlyphOpensOnce()
    {
        Views world;
        world.controller.apply(readyReading(1, {mailMessage(42, true)}));
        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 320);
        page.root()->setSize({420, 320});
        QTRY_COMPARE(shownItems(page, "rowFill").size(), 1);
        QVERIFY(shownItems(page, "openGlyph").isEmpty());
        QQuickItem* fill = shownItems(page, "rowFill").first();
        // The glyph exists for the user only while the pointer is over the row, so the move has to
        // come before the search for it.
        QTest::mouseMove(&page.window(), fill->mapToScene(QPointF(100, 20)).toPoint());
        QQuickItem* glyph = nullptr;
        // The assignment is part of the condition and is run again at each try: value(0) gives
        // null while no glyph is shown, and the loop ends with the pointer set.
        QTRY_VERIFY((glyph = shownItems(page, "openGlyph").value(0)));
        QTest::mouseMove(&page.window(), glyph->mapToScene(QPointF(11, 11)).toPoint());
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, glyph->mapToScene(QPointF(11, 11)).toPoint());
        // Exactly one entry: the glyph lies on the row, which opens the message too, and one click
        // must not trigger both.
        QTRY_COMPARE(world.mail.actions(), QStringList{"open 42"});
        // The row opens the same message.
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, fill->mapToScene(QPointF(100, 40)).toPoint());
        QTRY_COMPARE(world.mail.actions(), (QStringList{"open 42", "open 42"}));
        QCOMPARE(world.applications->opened().size(), 2);
    }

    void actionBar()
    {
        Views world;
        world.controller.apply(readyReading(2, {mailMessage(1, true), mailMessage(2, true)}));
        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 320);
        page.root()->setSize({420, 320});
        // QVERIFY returns only from this lambda. If a button is missing the test is marked as
        // failed, but the lines after the call still run.
        const auto click = [&](const char* name) {
            QQuickItem* button = shownItems(page, name).value(0);
            QVERIFY(button);
            QTest::mouseClick(&page.window(), Qt::LeftButton, {}, button->mapToScene(QPointF(20, 10)).toPoint());
        };
        click("composeButton");
        QCOMPARE(world.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:"))});
        click("openMailButton");
        // The list holds "activate" alone, which also shows that "Écrire" just before went through
        // the mailto link and asked nothing of Mail.
        QTRY_COMPARE(world.mail.actions(), QStringList{"activate"});
        click("markAllButton");
        QTRY_COMPARE(world.mail.actions(), (QStringList{"activate", "mark all read"}));
        // The test applies no new reading after the click: the controller brings its own count to
        // 0, and the dots and the "Tout lire" button follow from that.
        QCOMPARE(world.controller.unread(), 0);
        QTRY_COMPARE(shownItems(page, "rowDot").size(), 0);
        QTRY_COMPARE(texts(page, "title"), (QStringList{"Écrire", "Ouvrir Mail"}));

        QCOMPARE(text(page, "actionProblem"), QString());
        // The closed notice's button only starts Mail.
        world.controller.apply({MailAvailability::NotRunning, 0, QList<MailMessage>()});
        click("launchButton");
        // The list counts from the start of the test, so Mail's identifier is there twice once
        // both buttons that open Mail have been clicked.
        QCOMPARE(world.applications->opened(), QStringList(2, MailReader::kMailIdentifier));
        // Waiting for a condition can't show that something does not happen, so a fixed pause
        // gives a late action time to arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(world.mail.actions().size(), 2);
    }

    // "Écrire" on a desktop with no application for "mailto:" links says so over the action bar,
    // and the line goes once a try opens a message (or the page is shown again).
    void composeWithoutAMailClientSaysSo()
    {
        Views world;
        // Makes the attempt to open the mailto link fail in this world. The flag is read at each
        // try, so the test can switch it back and forth on the same page.
        world.hasMailClient = false;
        world.controller.apply(readyReading(0, {mailMessage(1, false), mailMessage(2, false)}));
        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 320);
        page.root()->setSize({420, 320});
        QQuickItem* button = shownItems(page, "composeButton").value(0);
        QVERIFY(button);
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, button->mapToScene(QPointF(20, 10)).toPoint());
        QTRY_COMPARE(text(page, "actionProblem"),
                     QStringLiteral("Aucune application de courriel n'ouvre les liens mailto : choisissez-en une dans "
                                    "les applications par défaut du bureau."));
        QVERIFY(world.opened.isEmpty());
        QQuickItem* problem = shownItems(page, "actionProblem").first();
        // The message is much longer than the bar's labels, so it has to wrap rather than be cut.
        QVERIFY(!problem->property("truncated").toBool());
        // Drawn over the bar, under the last row.
        QVERIFY(problem->mapToScene({0, problem->height()}).y() <= button->mapToScene({0, 0}).y());
        const QString folder = screenshotFolder();
        page.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
        QVERIFY(page.window().grabWindow().save(folder + QStringLiteral("/mail-compose-no-client.png")));

        world.hasMailClient = true;
        // The same button on the same page: a successful try clears the line by itself. The single
        // link recorded afterwards shows that the failed try left none.
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, button->mapToScene(QPointF(20, 10)).toPoint());
        QTRY_COMPARE(text(page, "actionProblem"), QString());
        QCOMPARE(world.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:"))});
        world.hasMailClient = false;
        // From here the module is called directly and its face() map read, without going through
        // the page. The problem is set again first, so that activate() has something to clear.
        world.module->compose();
        QVERIFY(!world.module->face().value("actionProblem").toString().isEmpty());
        world.module->activate();
        QCOMPARE(world.module->face().value("actionProblem").toString(), QString());
        // Ends what activate() began while the controller and clock are still alive.
        world.module->deactivate();
    }
};

// Creates the application object before the first slot runs, which the windows need. The moc
// output is included below because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestMailViews)
#include "tst_mailviews.moc"
