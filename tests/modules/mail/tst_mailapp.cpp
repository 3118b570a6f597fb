// Mail in the real application on the private X server, over the fake script engine and fake
// applications handed in through the desktop's facilities: the card shows the unread count and the
// first message, a click opens the page, and "Tout lire" clears the dots and tells Mail.
#include "modules/mail/MailReader.h"
#include "support/AppDriving.h"
#include "support/FakeMail.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeScriptedApplications.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

// Launches the application once in initTestCase, over an inbox filled beforehand, then follows one
// path through it with real keys and clicks: panel, card, page, "Tout lire", panel hidden. The
// test keeps its share of the engine and the applications it hands over, so it can ask the engine
// afterwards what was run. Results are mostly polled, because the application answers through the
// event loop. The fakes are declared before m_app, so the application is destroyed before them.
class TestMailApp : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeScriptEngine> m_engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> m_applications = std::make_shared<FakeScriptedApplications>();
    FakeMail m_mail{*m_engine};
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    // QVERIFY returns from this helper only: a picture that can't be kept fails the test, but the
    // calling slot carries on.
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }
    QString textOf(const char* name)
    {
        // Null until the item is shown; the empty text then lets a polled comparison try again.
        QQuickItem* item = named(panel(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    // Cast because QCOMPARE wants the same type on both sides, and the expected counts are int
    // literals.
    int shownCount(const char* name) { return int(shownNamed(panel(), QString::fromLatin1(name)).size()); }

private slots:
    void initTestCase()
    {
        m_applications->setInstalled(MailReader::kMailIdentifier, true);
        m_applications->setRunning(MailReader::kMailIdentifier, true);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The second field is the read mark: false on 41 and 40 gives the badge "2" and two dots,
        // while all three messages make rows. 41 is dated today, and the card shows its time,
        // 08:15.
        m_mail.setInbox({
            {41, false, QStringLiteral("Devis du toit"), QStringLiteral("\"Léa Martin\" <lea@example.org>"),
             today + QStringLiteral(" 08:15")},
            {40, false, QStringLiteral("Réunion de jeudi"), QStringLiteral("Bob <bob@example.org>"),
             QStringLiteral("2026-11-03 17:40")},
            {39, true, QStringLiteral("Facture"), QStringLiteral("factures@example.org"), QStringLiteral("2026-11-02 10:00")},
        });
        m_app.adjust = [this](AppFacilities& facilities) {
            facilities.scriptEngine = m_engine;
            facilities.scriptedApplications = m_applications;
            facilities.mailClient = nullptr;
        };
        QVERIFY(m_app.launch());
    }

    void theCardAndThePageReadMail()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* card = nullptr;
        // The assignment is inside the polled condition, so the lookup repeats until it finds a
        // tile, and card is set for the click below.
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), QStringLiteral("mail"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf("firstSender"), QStringLiteral("Léa Martin"), 10000);
        QCOMPARE(textOf("cardBadge"), QStringLiteral("2"));
        QCOMPARE(textOf("firstTime"), QStringLiteral("08:15"));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("mail-card"));

        clickAt(centreOf(card));
        QTRY_COMPARE_WITH_TIMEOUT(shownCount("rowSender"), 3, 5000);
        QCOMPARE(shownCount("rowDot"), 2);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("mail-page"));

        QQuickItem* markAll = named(panel(), QStringLiteral("markAllButton"));
        QVERIFY(markAll);
        clickAt(centreOf(markAll));
        QTRY_COMPARE_WITH_TIMEOUT(shownCount("rowDot"), 0, 5000);
        // The page clearing its dots doesn't prove that Mail was told, so the script run and the
        // action the fake Mail recorded are checked as well.
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->ran().contains(MailReader::markAllReadScript()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m_mail.actions().contains(QStringLiteral("mark all read")), 5000);
        // The read that follows finds Mail's inbox read: the dots stay away.
        const int reads = m_mail.inboxReads();
        // The count was taken after the mark was recorded, so a higher one means a later read, not
        // the one that filled the page.
        QTRY_VERIFY_WITH_TIMEOUT(m_mail.inboxReads() > reads, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(shownCount("rowDot"), 0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("markAllButton")), 5000);

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

// The QGuiApplication is built before the test object, whose members include the running
// application, and as locals go in reverse order it also outlives them.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestMailApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mailapp.moc"
