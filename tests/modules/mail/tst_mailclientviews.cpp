// Mail over the desktop's own mail client, through the real reader: an Evolution store and a
// Thunderbird profile written by the test, read into the card and the page (pictures kept for
// people to look at), a row, "Écrire" and "Ouvrir Mail" clicked through to the client's command
// line, "Tout lire" saying why it can't (with Evolution, and with Thunderbird before its extension
// is added), "Tout lire" through Thunderbird's extension, played by the test on the real companion
// host, and a change of the summary read again once it settles.
#include "HostProcess.h"
#include "support/ViewDriving.h"
#include "modules/mail/MailModule.h"
#include "support/FakeMail.h"
#include "support/HomeSlots.h"
#include "ui/ViewEnvironment.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Mail/MailCard.qml"));
const QString kExtension = QStringLiteral("/opt/zarnplus/share/zarnplus/mail-extension/zarnplus-thunderbird.xpi");
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Mail/MailDetail.qml"));

// The module over a real reader of the client the desktop names, in a home of the test's, the
// wall clock on 21 November 2026 at noon.
struct ClientWorld {
    QTemporaryDir home;
    ManualClock clock;
    std::shared_ptr<DesktopMailClient> client;
    std::unique_ptr<MailController> controller;
    std::unique_ptr<MailModule> module;

    // `companionFolder`: where Thunderbird's companion host listens; none: a folder where none does.
    explicit ClientWorld(const QString& handler, std::function<bool(const QString&)> isInstalled = DesktopMailClient::standardIsInstalled,
                         QString companionFolder = {})
    {
        clock.setWallTime(QDateTime(QDate(2026, 11, 21), QTime(12, 0)));
        client = std::make_shared<DesktopMailClient>(DesktopMailClient::Dependencies{
            .home = home.path(), .configHome = home.filePath(QStringLiteral(".config")),
            .dataHome = home.filePath(QStringLiteral("data")), .cacheHome = home.filePath(QStringLiteral("cache")),
            .mailtoHandler = [handler] { return std::optional(handler); },
            .isInstalled = std::move(isInstalled),
            .isRunning = [](const QString&) { return true; },
            .companionFolder = companionFolder.isEmpty() ? home.filePath(QStringLiteral("no-companion")) : companionFolder,
            .thunderbirdExtension = kExtension});
        controller = std::make_unique<MailController>(clock, std::make_unique<MailReader>(MailReader::Dependencies{.client = client}));
        module = std::make_unique<MailModule>(*controller, clock);
    }
    ~ClientWorld() { module->deactivate(); }
};

} // namespace

class TestMailClientViews : public QObject {
    Q_OBJECT

    StandInMailClients m_clients;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        QVERIFY(m_clients.isReady());
    }
    void init() { m_clients.clear(); }

    void theInboxOfEachClient_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QStringList>("senders");
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QString>("opened");
        QTest::newRow("evolution") << "org.gnome.Evolution.desktop" << 2 << QStringList{"Zélie", "Léa Martin", "Bob"}
                                   << QStringList{"Sujet\tavec tabulation", "Devis du toit", "Sans objet"}
                                   << "evolution mid:devis.42@example.org";
        QTest::newRow("thunderbird") << "thunderbird.desktop" << 4
                                     << QStringList{"Zélie", "Dr 日本", "Léa Martin", "François", "Bob", "Chloé"}
                                     << QStringList{"Café à midi", "=?x-unknown?Q?abc?= et fin", "Devis du toit", "Re: Été à Paris",
                                                    "Réunion de jeudi", "Une ligne continuée ) entre parenthèses"}
                                     << "thunderbird mid:roof@example.org";
    }

    void theInboxOfEachClient()
    {
        QFETCH(QString, handler);
        QFETCH(int, unread);
        QFETCH(QStringList, senders);
        QFETCH(QStringList, subjects);
        QFETCH(QString, opened);
        ClientWorld world(handler);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == u"evolution") {
            const QString local = world.home.filePath(QStringLiteral("data/evolution/mail/local"));
            QVERIFY(writeEvolutionStore(local + QStringLiteral("/folders.db"), QStringLiteral("Inbox")));
            QVERIFY(writeFile(local + QStringLiteral("/cur/1718000001.1_1.host:2,S"),
                              "From: Léa <lea@example.org>\r\nMessage-ID: <devis.42@example.org>\r\n\r\nCorps.\r\n"));
        } else {
            QVERIFY(lockThunderbirdProfile(writeThunderbirdHome(world.home.path()), ::getpid()));
        }
        world.module->activate();
        QTRY_VERIFY(!world.controller->isLoading());
        QCOMPARE(world.controller->availability(), MailAvailability::Ready);
        QCOMPARE(world.controller->unread(), unread);

        const HomeSlotWidths widths = homeSlotWidths();
        for (const auto& [tile, width, height] : {std::tuple{TileSize::Small, widths.small, 47.0},
                                                  std::tuple{TileSize::Large, widths.large, 90.0}}) {
            QmlFixture card(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(tile)}});
            QVERIFY2(card.isReady(), card.errors());
            card.root()->setSize({width, height});
            card.window().resize(int(width), int(height));
            QTRY_COMPARE(shownTexts(card, "cardBadge"), QStringList{QString::number(unread)});
            QCOMPARE(shownTexts(card, tile == TileSize::Small ? "firstSender" : "lineSender"),
                     tile == TileSize::Small ? senders.mid(0, 1) : senders.mid(0, 2));
            QVERIFY(keepViewPicture(card, QStringLiteral("mail-%1-card-%2.png").arg(tag, tile == TileSize::Small ? u"small" : u"large")));
        }

        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 560);
        page.root()->setSize({420, 560});
        QTRY_COMPARE(shownTexts(page, "rowSender"), senders);
        QCOMPARE(shownTexts(page, "rowSubject"), subjects);
        QVERIFY(keepViewPicture(page, QStringLiteral("mail-%1-page.png").arg(tag)));

        // The row of Léa Martin's message opens it in the client.
        QQuickItem* row = shownItems(page, "rowPress").value(senders.indexOf(QStringLiteral("Léa Martin")));
        QVERIFY(row);
        clickCentre(page, row);
        QTRY_COMPARE(m_clients.recorded(), QStringList{opened});
        clickCentre(page, shownItems(page, "composeButton").value(0));
        QTRY_COMPARE(m_clients.recorded().size(), 2);
        clickCentre(page, shownItems(page, "openMailButton").value(0));
        const QString program = opened.section(u' ', 0, 0);
        QTRY_COMPARE(m_clients.recorded(),
                     (QStringList{opened, program + QStringLiteral(" mailto:"),
                                  program + (program == u"evolution" ? QStringLiteral(" -c mail") : QStringLiteral(" -mail"))}));

        // "Tout lire" says why the client can't be asked, and changes nothing that the next read
        // would take back.
        QCOMPARE(shownTexts(page, "actionProblem"), QStringList());
        clickCentre(page, shownItems(page, "markAllButton").value(0));
        QTRY_COMPARE(shownTexts(page, "actionProblem").size(), 1);
        QVERIFY(shownTexts(page, "actionProblem").first().contains(world.client->name()));
        // Thunderbird's says how to add the extension that would do it.
        QCOMPARE(shownTexts(page, "actionProblem").first().contains(kExtension), tag == u"thunderbird");
        QCOMPARE(world.controller->unread(), unread);
        QCOMPARE(shownItems(page, "rowDot").size(), unread == 2 ? 2 : 4);
        QVERIFY(keepViewPicture(page, QStringLiteral("mail-%1-mark-all.png").arg(tag)));
        QCOMPARE(m_clients.recorded().size(), 3);
    }

    // With the extension added, Thunderbird starts our host for it: "Tout lire" asks it through the
    // host, and the rows lose their marks at once. The test plays Thunderbird with the extension:
    // it answers the host's request as the extension does, with counts only.
    void thunderbirdMarksReadThroughItsExtension()
    {
        HostProcess thunderbird;
        QList<QJsonObject> asked;
        thunderbird.onMessage = [&](const QJsonObject& request) {
            asked << request;
            thunderbird.send({{"id", request.value("id")}, {"ok", true}, {"marked", 4}});
        };
        QVERIFY(thunderbird.start(HostProcess::thunderbirdCaller()));
        QVERIFY(!thunderbird.socket().isEmpty());
        ClientWorld world(QStringLiteral("thunderbird.desktop"), DesktopMailClient::standardIsInstalled,
                          thunderbird.socketFolder());
        QVERIFY(lockThunderbirdProfile(writeThunderbirdHome(world.home.path()), ::getpid()));
        world.module->activate();
        QTRY_VERIFY(!world.controller->isLoading());
        QCOMPARE(world.controller->unread(), 4);

        QmlFixture page(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 560);
        page.root()->setSize({420, 560});
        QTRY_COMPARE(shownItems(page, "rowDot").size(), 4);
        clickCentre(page, shownItems(page, "markAllButton").value(0));
        QTRY_COMPARE(asked.size(), 1);
        // Only the request: nothing of the mail goes to Thunderbird either.
        QCOMPARE(asked.first().keys(), (QStringList{"id", "type"}));
        QCOMPARE(asked.first().value("type"), QJsonValue("markInboxRead"));
        QCOMPARE(world.controller->unread(), 0);
        QTRY_COMPARE(shownItems(page, "rowDot").size(), 0);
        QTRY_COMPARE(shownItems(page, "markAllButton").size(), 0);
        QCOMPARE(shownTexts(page, "actionProblem"), QStringList());
        QVERIFY(keepViewPicture(page, QStringLiteral("mail-thunderbird-marked-through-extension.png")));
        // Nothing was handed to Thunderbird's command line.
        QCOMPARE(m_clients.recorded(), QStringList());

        // Thunderbird quits: its host goes, and "Tout lire" says again how to add the extension.
        thunderbird.process.closeWriteChannel();
        QCOMPARE(thunderbird.exitStatus(), 0);
        QVERIFY(!world.client->markAllReadProblem().value_or(QString()).isEmpty());
    }

    // The card and the page name the client that is closed, and say which are missing when
    // neither is installed.
    void closedAndMissing_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("page");
        QTest::newRow("closed") << true << "Thunderbird est fermé."
                                << QStringList{"Thunderbird est fermé.", "Ouvrir Thunderbird"};
        QTest::newRow("missing") << false << "Ni Thunderbird ni Evolution n'est installé."
                                 << QStringList{"Ni Thunderbird ni Evolution n'est installé.", "Écrire"};
    }

    void closedAndMissing()
    {
        QFETCH(bool, installed);
        QFETCH(QString, card);
        QFETCH(QStringList, page);
        ClientWorld world(QStringLiteral("thunderbird.desktop"), [installed](const QString&) { return installed; });
        writeThunderbirdHome(world.home.path());
        world.module->activate();
        QTRY_VERIFY(!world.controller->isLoading());
        QCOMPARE(world.module->face().value("statusText").toString(), card);
        // At the home's slot widths the card's line is never cut (a shorter form stands in).
        const HomeSlotWidths widths = homeSlotWidths();
        for (const auto& [tile, width, height] : {std::tuple{TileSize::Small, widths.small, 47.0},
                                                  std::tuple{TileSize::Large, widths.large, 90.0}}) {
            QmlFixture view(kCard, {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(tile)}});
            QVERIFY2(view.isReady(), view.errors());
            view.root()->setSize({width, height});
            view.window().resize(int(width), int(height));
            QTRY_COMPARE(shownItems(view, "hintText").size(), 1);
            QTRY_VERIFY(!shownItems(view, "hintText").first()->property("truncated").toBool());
            QVERIFY(keepViewPicture(view, QStringLiteral("mail-thunderbird-%1-card-%2.png")
                                              .arg(QString::fromLatin1(QTest::currentDataTag()),
                                                   tile == TileSize::Small ? u"small" : u"large")));
        }

        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.window().resize(420, 360);
        view.root()->setSize({420, 360});
        QTRY_COMPARE(shownTexts(view, installed ? "closedTitle" : "missingTitle") + shownTexts(view, "title"), page);
        QVERIFY(keepViewPicture(view, QStringLiteral("mail-thunderbird-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
        if (installed) {
            clickCentre(view, shownItems(view, "launchButton").value(0));
            QTRY_COMPARE(m_clients.recorded(), QStringList{"thunderbird -mail"});
        }
    }

    // A change of the client's summary is read once the client has stopped writing, before the
    // poll's turn; nothing is read when nothing changed, nor once the panel is hidden.
    void summaryChangesAreReadOnceSettled()
    {
        QTemporaryDir folder;
        const QString summary = folder.filePath(QStringLiteral("Inbox.msf"));
        QVERIFY(writeFile(summary, "one"));
        auto client = std::make_shared<FakeMailClient>();
        client->setInbox({MailInbox::State::Ready, 0, QList<MailSummaryMessage>()});
        client->setWatched({summary});
        ManualClock clock;
        MailController controller(clock, std::make_unique<MailReader>(MailReader::Dependencies{.client = client}));
        const Instant start = clock.now();
        controller.activate();
        QTRY_COMPARE(client->reads(), 1);
        QTRY_COMPARE(controller.watchedPaths(), QStringList{summary});
        clock.advance(MailController::kWatchSettle * 3);
        QTest::qWait(100);
        QCOMPARE(client->reads(), 1);

        client->setInbox({MailInbox::State::Ready, 1, QList<MailSummaryMessage>{{"a@b", "Sujet", "A <a@b>", {}, true}}});
        QVERIFY(writeFile(summary, "two"));
        // The watch's news arrives through the event loop; the read waits for the settling time.
        QTRY_VERIFY((clock.advance(MailController::kWatchSettle / 3), client->reads() == 2));
        QTRY_COMPARE(controller.unread(), 1);
        QVERIFY(clock.now() - start < MailController::kPollInterval);

        controller.deactivate();
        QCOMPARE(controller.watchedPaths(), QStringList());
        QVERIFY(writeFile(summary, "three"));
        QTest::qWait(200);
        clock.advance(MailController::kWatchSettle * 2);
        QTest::qWait(100);
        QCOMPARE(client->reads(), 2);
    }
};

QTEST_MAIN(TestMailClientViews)
#include "tst_mailclientviews.moc"
