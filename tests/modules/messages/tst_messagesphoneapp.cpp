// Messages in the real application on the private X server, on a desktop with no chat database,
// as every desktop of this system is, with a phone paired in KDE Connect: a stand-in of KDE
// Connect's daemon on the application's session bus speaks its D-Bus interface. The home card
// shows the phone's threads, a row opens the page on the thread's messages, a reply typed in the
// composer reaches the phone, and the daemon stopped, the phone out of reach and no phone paired
// are each said on the card or the page, never shown as an empty list; each time the phone comes
// back its conversations do too.
#include "FakeKdeConnect.h"
#include "modules/messages/MessagesController.h"
#include "support/AppDriving.h"
#include "support/ChatDatabases.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kFriend = QStringLiteral("+33612345678");
const QString kGroup = QStringLiteral("+33611111111, +33622222222");

const QString kNotRunning = QStringLiteral("KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.");
const QString kUnreachable = QStringLiteral("Votre téléphone n'est pas joignable : il est éteint ou hors du réseau.");
const QString kNoPhone = QStringLiteral("Aucun téléphone n'est associé à KDE Connect.");

} // namespace

class TestMessagesPhoneApp : public QObject {
    Q_OBJECT
    PrivateSession m_session;
    // No chat database in it.
    ChatHome m_home;
    std::unique_ptr<FakeKdeConnect> m_kdeConnect;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    // The texts of the shown items of that name, from the top down.
    QStringList shownTexts(const char* name)
    {
        QList<QQuickItem*> items = shownNamed(panel(), QString::fromLatin1(name));
        std::sort(items.begin(), items.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
        QStringList texts;
        for (QQuickItem* item : items)
            texts.append(item->property("text").toString());
        return texts;
    }
    // The page has changed face and its animation has ended.
    bool facesAtRest()
    {
        QQuickItem* faces = named(panel(), QStringLiteral("messagesFaces"));
        return faces && qFuzzyCompare(faces->opacity(), 1.0) && qFuzzyCompare(faces->scale(), 1.0);
    }
    void keepPicture(const QString& name)
    {
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("messages-phone-") + name));
    }
    void showPanel()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
    }
    void hidePanel()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_kdeConnect = std::make_unique<FakeKdeConnect>(m_session.address());
        m_kdeConnect->phone.setMessages({
            sms(7, 70, 0, KdeConnectMessage::kReceived, QStringLiteral("Tu passes ce soir ?")),
            sms(7, 71, 5, KdeConnectMessage::kSent, QStringLiteral("Oui, vers 19 h")),
            sms(7, 72, 9, KdeConnectMessage::kReceived, QStringLiteral("Parfait, à tout à l'heure"), {kFriend}, 0),
            sms(9, 90, 1, KdeConnectMessage::kSent, QStringLiteral("Rendez-vous devant la gare"),
                {QStringLiteral("+33611111111"), QStringLiteral("+33622222222")}),
        });
        m_app.adjust = [this](AppFacilities& facilities) { facilities.messagesHome = m_home.path(); };
        QVERIFY(m_app.launch());
    }

    // The card shows the phone's threads and their unread message; with the daemon stopped it
    // says so, and the threads come back with it.
    void theCardShowsThePhonesConversations()
    {
        MessagesController& messages = m_app.delegate().messages();
        showPanel();
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), QStringLiteral("messages"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("miniName"), (QStringList{kFriend, kGroup}), 10000);
        QCOMPARE(messages.conversations().size(), 2);
        QCOMPARE(messages.conversations().at(0).preview, QStringLiteral("Parfait, à tout à l'heure"));
        QVERIFY(messages.conversations().at(1).isFromMe);
        QCOMPARE(shownTexts("badgeText"), QStringList{"1"});
        QVERIFY(shownNamed(panel(), QStringLiteral("largeNotice")).isEmpty());
        QCOMPARE(messages.availability(), MessagesAvailability::Ready);
        keepPicture(QStringLiteral("card"));

        m_kdeConnect->stop();
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("largeNotice"), QStringList{kNotRunning}, 10000);
        QVERIFY(shownTexts("miniName").isEmpty());
        keepPicture(QStringLiteral("card-not-running"));

        QVERIFY(m_kdeConnect->start());
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("miniName"), (QStringList{kFriend, kGroup}), 10000);
        QVERIFY(shownNamed(panel(), QStringLiteral("largeNotice")).isEmpty());
    }

    // A row opens the thread; a reply typed there goes to the phone's thread through the daemon.
    void aReplyReachesThePhone()
    {
        clickAt(centreOf(namedWhere(panel(), QStringLiteral("miniName"), [](QQuickItem* item) {
            return item->isVisible() && item->property("text").toString() == kFriend;
        })));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("threadName"), QStringList{kFriend}, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("bubbleText"),
                                  (QStringList{QStringLiteral("Tu passes ce soir ?"), QStringLiteral("Oui, vers 19 h"),
                                               QStringLiteral("Parfait, à tout à l'heure")}),
                                  5000);
        QTRY_VERIFY_WITH_TIMEOUT(facesAtRest(), 5000);
        // The phone can answer: no notice where the composer is.
        QVERIFY(shownNamed(panel(), QStringLiteral("composerUnavailable")).isEmpty());
        QQuickItem* input = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((input = named(panel(), QStringLiteral("composerInput"))) && input->isVisible(), 5000);
        keepPicture(QStringLiteral("thread"));

        clickAt(centreOf(input));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", "J'arrive"});
        xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(m_kdeConnect->phone.sent(),
                                  (QList<FakeConversations::Sent>{{7, {}, QStringLiteral("J'arrive")}}), 10000);
        // Sent: nothing is given back to the composer, no error shows.
        QTRY_COMPARE_WITH_TIMEOUT(input->property("text").toString(), QString(), 3000);
        QVERIFY(shownNamed(panel(), QStringLiteral("sendError")).isEmpty());

        clickAt(centreOf(named(panel(), QStringLiteral("threadBack"))));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowName"), (QStringList{kFriend, kGroup}), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(facesAtRest(), 5000);
        keepPicture(QStringLiteral("page"));
    }

    // On the page: the phone out of reach, then no phone paired, each said in place of the list.
    void thePageSaysWhereThePhoneIs()
    {
        m_kdeConnect->daemon.setDevices({FakeKdeConnect::kPhone}, {});
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("troubleText"), QStringList{kUnreachable}, 10000);
        QVERIFY(shownTexts("rowName").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(facesAtRest(), 5000);
        keepPicture(QStringLiteral("page-unreachable"));

        m_kdeConnect->daemon.setDevices({}, {});
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("troubleText"), QStringList{kNoPhone}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(facesAtRest(), 5000);
        keepPicture(QStringLiteral("page-no-phone"));

        m_kdeConnect->daemon.setDevices({FakeKdeConnect::kPhone}, {FakeKdeConnect::kPhone});
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowName"), (QStringList{kFriend, kGroup}), 10000);
        QVERIFY(shownTexts("troubleText").isEmpty());
        hidePanel();
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestMessagesPhoneApp test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_messagesphoneapp.moc"
