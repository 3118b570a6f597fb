// The quick actions in fake time: announcements and their 2.5 s, copies to the desktop's clipboard,
// a share waiting for a conversation, and a send through the script engine with each of its
// outcomes.
#include "panel/QuickActionCenter.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "services/MessagesBridge.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeSearchSources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// A centre whose conversations come from a test list and whose sends go to a fake engine.
struct Sharing {
    ManualClock clock;
    FakeConversations messages;
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    MessagesBridge bridge{engine};
    QuickActionCenter center{clock, &messages, &bridge};

    Sharing()
    {
        messages.names.insert(QStringLiteral("+33612345678"), QStringLiteral("Alice"));
        messages.set({{1, QStringLiteral("+33612345678"), {}, {}},
            {2, QStringLiteral("bob@example.org"), {}, {}},
            {3, QStringLiteral("chat77"), QStringLiteral("Les voisins"), {}},
            {4, QStringLiteral("+33 7 00"), {}, {}}});
    }
};

} // namespace

class QuickActionsTest : public QObject {
    Q_OBJECT
private slots:
    void announcementClearsAfterItsTime()
    {
        ManualClock clock;
        QuickActionCenter center(clock);
        QStringList announced;
        center.onAnnounce = [&](const QString& text) { announced << text; };
        QSignalSpy changes(&center, &QuickActionCenter::lastResultChanged);

        center.announce(QStringLiteral("Copié"));
        QCOMPARE(center.lastResult(), QStringLiteral("Copié"));
        QCOMPARE(announced, QStringList{QStringLiteral("Copié")});
        clock.advance(2499ms);
        QCOMPARE(center.lastResult(), QStringLiteral("Copié"));
        clock.advance(1ms);
        QCOMPARE(center.lastResult(), std::nullopt);
        QVERIFY(center.lastResultValue().isNull());
        QCOMPARE(changes.count(), 2);
        QCOMPARE(clock.pendingCount(), 0);
    }

    void newerAnnouncementKeepsItsOwnTime()
    {
        ManualClock clock;
        QuickActionCenter center(clock);
        int acknowledgements = 0;
        center.onAnnounce = [&](const QString&) { ++acknowledgements; };
        QSignalSpy changes(&center, &QuickActionCenter::lastResultChanged);
        center.announce(QStringLiteral("Copié"));
        clock.advance(2s);
        // The same text again still counts as an announcement and restarts the time, but changes
        // nothing the toast shows.
        center.announce(QStringLiteral("Copié"));
        QCOMPARE(changes.count(), 1);
        clock.advance(1s);
        QCOMPARE(center.lastResult(), QStringLiteral("Copié"));
        // A second one 1 s later replaces it at once; the first one's time clears nothing.
        center.announce(QStringLiteral("Note copiée"));
        clock.advance(2400ms);
        QCOMPARE(center.lastResult(), QStringLiteral("Note copiée"));
        clock.advance(100ms);
        QCOMPARE(center.lastResult(), std::nullopt);
        QCOMPARE(acknowledgements, 3);
    }

    void pendingShareNotifiesOnChange()
    {
        ManualClock clock;
        QuickActionCenter center(clock);
        QSignalSpy changes(&center, &QuickActionCenter::pendingShareChanged);
        center.setPendingShare(Shareable::text(QStringLiteral("bonjour")));
        center.setPendingShare(Shareable::text(QStringLiteral("bonjour")));
        QCOMPARE(changes.count(), 1);
        // A text never equals a file, even with the same words.
        center.setPendingShare(Shareable::file(QUrl(QStringLiteral("bonjour"))));
        QCOMPARE(changes.count(), 2);
        center.setPendingShare(std::nullopt);
        QVERIFY(!center.hasPendingShare());
        QCOMPARE(changes.count(), 3);
    }

    // A copy replaces everything the clipboard held: a file leaves only itself, in the forms file
    // managers paste, and a text only itself.
    void copiesReplaceTheClipboard()
    {
        ManualClock clock;
        QuickActionCenter center(clock);
        QtPasteboard pasteboard;
        QClipboard* clipboard = QGuiApplication::clipboard();
        auto* held = new QMimeData;
        held->setText(QStringLiteral("avant"));
        held->setHtml(QStringLiteral("<b>avant</b>"));
        clipboard->setMimeData(held);

        const QUrl report = QUrl::fromLocalFile(QStringLiteral("/home/léa/Documents/report.pdf"));
        QCOMPARE(center.copy(Shareable::file(report), pasteboard),
            QStringLiteral("« report.pdf » copié"));
        const QMimeData* data = clipboard->mimeData();
        QCOMPARE(data->urls(), QList<QUrl>{report});
        QCOMPARE(data->data(QStringLiteral("x-special/gnome-copied-files")),
            QByteArray("copy\nfile:///home/l%C3%A9a/Documents/report.pdf"));
        QVERIFY(!data->hasHtml());
        QVERIFY(center.lastResult() == std::nullopt);

        QCOMPARE(center.copy(Shareable::text(QStringLiteral("après")), pasteboard),
            QStringLiteral("Copié"));
        data = clipboard->mimeData();
        QCOMPARE(data->text(), QStringLiteral("après"));
        QVERIFY(!data->hasUrls());
    }

    // A share that begins while a toast shows: the toast goes at once, its time is cancelled, and
    // the conversations are loaded for the picker.
    void shareClearsTheToastAndLoadsTheConversations()
    {
        Sharing s;
        s.center.announce(QStringLiteral("Copié"));
        s.center.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        QCOMPARE(s.center.lastResult(), std::nullopt);
        QVERIFY(!s.center.isAnnouncing());
        QCOMPARE(s.clock.pendingCount(), 0);
        QVERIFY(s.center.hasPendingShare());
        QCOMPARE(s.messages.foregroundStarts, 1);
        // Another share replaces the waiting item without passing through none.
        QSignalSpy pending(&s.center, &QuickActionCenter::pendingShareChanged);
        s.center.beginShare(Shareable::file(QUrl::fromLocalFile(QStringLiteral("/tmp/plan.png"))));
        QCOMPARE(pending.count(), 1);
        QCOMPARE(s.center.pendingPreview(), QStringLiteral("plan.png"));
    }

    void sendsAnnounceTheirOutcome_data()
    {
        QTest::addColumn<qint64>("conversation");
        QTest::addColumn<QString>("item"); // a text, or "file:" and a path
        QTest::addColumn<std::optional<ScriptError>>("error");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("script"); // a piece the script holds
        const std::optional<ScriptError> none;
        QTest::newRow("sent to a contact")
            << qint64(1) << "Bonjour" << none << "Envoyé à Alice"
            << "participant \"+33612345678\" of targetService\n    send \"Bonjour\"";
        QTest::newRow("sent to an unknown handle")
            << qint64(2) << "Salut" << none << "Envoyé à bob@example.org"
            << "participant \"bob@example.org\"";
        QTest::newRow("sent to a group") << qint64(3) << "Salut" << none << "Envoyé à Les voisins"
                                         << "\"chat77\"";
        QTest::newRow("a file") << qint64(1) << "file:/tmp/report.pdf" << none << "Envoyé à Alice"
                                << "send POSIX file \"/tmp/report.pdf\" to targetBuddy";
        QTest::newRow("quotes and lines escaped")
            << qint64(1) << "Il a dit \"oui\"\\\nfin" << none << "Envoyé à Alice"
            << "send \"Il a dit \\\"oui\\\"\\\\ fin\" to targetBuddy";
        QTest::newRow("refused") << qint64(
            1) << "Bonjour" << std::optional(ScriptError{-1743, QStringLiteral("Not authorized")})
                                 << "Le système empêche Zarn+ de piloter Messages."
                                 << "Bonjour";
        QTest::newRow("failed with a message")
            << qint64(1) << "Bonjour"
            << std::optional(ScriptError{-1728, QStringLiteral("Can't get participant")})
            << "Can't get participant"
            << "Bonjour";
        QTest::newRow("failed without a message")
            << qint64(1) << "Bonjour" << std::optional(ScriptError{-2700, {}})
            << "L'envoi a échoué."
            << "Bonjour";
        QTest::newRow("unavailable here")
            << qint64(1) << "Bonjour" << std::optional(UnavailableScriptEngine::error())
            << "Ce bureau ne permet pas de piloter d'autres applications." << "Bonjour";
    }
    void sendsAnnounceTheirOutcome()
    {
        QFETCH(qint64, conversation);
        QFETCH(QString, item);
        QFETCH(std::optional<ScriptError>, error);
        QFETCH(QString, announced);
        QFETCH(QString, script);
        Sharing s;
        s.engine->answer(error);
        QStringList heard;
        s.center.onAnnounce = [&](const QString& text) { heard << text; };
        s.center.beginShare(item.startsWith(QLatin1String("file:"))
                ? Shareable::file(QUrl::fromLocalFile(item.mid(5)))
                : Shareable::text(item));
        s.center.sendTo(conversation);
        // The picker closes before anything is sent.
        QVERIFY(!s.center.hasPendingShare());
        QTRY_COMPARE(heard, QStringList{announced});
        QCOMPARE(s.center.lastResult(), announced);
        QCOMPARE(s.engine->ran().size(), 1);
        QVERIFY2(s.engine->ran().first().contains(script), qPrintable(s.engine->ran().first()));
        QVERIFY(
            s.engine->ran().first().startsWith(QStringLiteral("tell application \"Messages\"\n")));
    }

    // The script always goes out over Messages' own account: a WhatsApp chat's handle must not
    // receive the item there. It used to be sent and announced as "Envoyé à …".
    void whatsAppConversationsAreNeverSentOverMessages()
    {
        Sharing s;
        s.messages.chosen = ConversationSource::Service::WhatsApp;
        s.center.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        s.center.sendTo(1);
        QCOMPARE(s.center.lastResult(), QStringLiteral("L'envoi a échoué."));
        QVERIFY(!s.center.hasPendingShare());
        QTest::qWait(0);
        QVERIFY(s.engine->ran().isEmpty());
    }

    void cancelledOrUnknownSendsNothing()
    {
        Sharing s;
        QStringList heard;
        s.center.onAnnounce = [&](const QString& text) { heard << text; };
        // Nothing waits: a send is a no-op.
        s.center.sendTo(1);
        s.center.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        s.center.cancelShare();
        QVERIFY(!s.center.hasPendingShare());
        s.center.sendTo(1);
        // A conversation the list no longer holds is not sent to either.
        s.center.beginShare(Shareable::text(QStringLiteral("Bonjour")));
        s.center.sendTo(99);
        QVERIFY(s.center.hasPendingShare());
        QTest::qWait(0);
        QVERIFY(heard.isEmpty());
        QVERIFY(s.engine->ran().isEmpty());
    }

    void previewsFitOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        const QString fortyTwo = QString(41, QLatin1Char('a')) + QStringLiteral("é");
        QTest::newRow("42 characters") << fortyTwo << fortyTwo;
        QTest::newRow("43 characters")
            << fortyTwo + QStringLiteral("b") << fortyTwo + QStringLiteral("…");
        // A letter with a combining accent is one character.
        const QString combined = QString(41, QLatin1Char('a')) + QStringLiteral("e\u0301");
        QTest::newRow("combining accent at the end")
            << combined + QStringLiteral("xyz") << combined + QStringLiteral("…");
        QTest::newRow("several lines") << "une\ndeux\ntrois"
                                       << "une deux trois";
    }
    void previewsFitOneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QCOMPARE(QuickActionCenter::preview(Shareable::text(text)), preview);
    }

    void recipientsAreNamedAsTheListShowsThem()
    {
        Sharing s;
        QVariantList names;
        QVariantList initials;
        for (const QVariant& row : s.center.recipients()) {
            names << row.toMap().value(QStringLiteral("name"));
            initials << row.toMap().value(QStringLiteral("initial"));
        }
        QCOMPARE(names, (QVariantList{"Alice", "bob@example.org", "Les voisins", "+33 7 00"}));
        QCOMPARE(initials, (QVariantList{"A", "B", "L", "#"}));
        QSignalSpy changes(&s.center, &QuickActionCenter::recipientsChanged);
        s.messages.set({});
        QCOMPARE(changes.count(), 1);
        QVERIFY(s.center.recipients().isEmpty());
    }
};

QTEST_MAIN(QuickActionsTest)
#include "tst_quickactions.moc"
