// The messages controller in the real application on the private X server, reading a chat
// database made by the test: the notch has the unread count from launch on, and while the panel
// is shown a message that arrives is counted within one poll. The home card shows the two latest
// conversations and the badge, a row opens the page on its thread, and a reply that this desktop
// cannot send shows the engine's reason and keeps the text.
#include "modules/messages/MessagesController.h"
#include "notch/EdgeNotchPresentation.h"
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

constexpr qint64 kSecond = 1'000'000'000;

} // namespace

class TestMessagesApp : public QObject {
    Q_OBJECT
    PrivateSession m_session;
    ChatHome m_home;
    std::unique_ptr<IMessageDatabase> m_db;
    qint64 m_alice = 0;
    RunningApp m_app;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_db = std::make_unique<IMessageDatabase>(m_home.iMessagePath());
        m_alice = m_db->addChat("iMessage;-;+33611", "+33611");
        const qint64 group = m_db->addChat("iMessage;+;chat9", "chat9", QStringLiteral("Les voisins"));
        for (int i = 0; i < 3; ++i)
            m_db->addMessage(m_alice, {.text = QStringLiteral("coucou %1").arg(i), .date = (10 + i) * kSecond, .isRead = false});
        m_db->addMessage(group, {.text = QStringLiteral("à table"), .date = 20 * kSecond, .isRead = false});
        m_db->addMessage(group, {.text = QStringLiteral("j'arrive"), .date = 21 * kSecond, .fromMe = true, .isRead = false});
        m_app.adjust = [this](AppFacilities& facilities) { facilities.messagesHome = m_home.path(); };
        QVERIFY(m_app.launch());
    }

    void theNotchCountsTheUnreadMessages()
    {
        MessagesController& messages = m_app.delegate().messages();
        // The launch loads once, before the panel is first shown.
        QTRY_COMPARE_WITH_TIMEOUT(m_app.delegate().notch().unreadCount(), 4, 10000);
        QCOMPARE(messages.availability(), MessagesAvailability::Ready);
        QCOMPARE(messages.conversations().size(), 2);
        QCOMPARE(messages.displayName(messages.conversations().first()), QStringLiteral("Les voisins"));
        QVERIFY(!messages.isPolling());

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(m_app.panel().isVisible() && m_app.panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(messages.isPolling(), 5000);
        m_db->addMessage(m_alice, {.text = QStringLiteral("tu es là ?"), .date = 30 * kSecond, .isRead = false});
        QTRY_COMPARE_WITH_TIMEOUT(m_app.delegate().notch().unreadCount(), 5, 10000);
        QCOMPARE(messages.conversations().first().preview, QStringLiteral("tu es là ?"));

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!messages.isPolling(), 3000);
    }

    // On this desktop nothing drives Messages: the thread's composer says so before anything is
    // typed, where it used to take a reply and fail after Return.
    void theCardOpensAThreadThatSaysItCannotSend()
    {
        MessagesController& messages = m_app.delegate().messages();
        QQuickWindow& panel = m_app.panel();
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel.isVisible() && panel.isExposed(), 10000);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel, QStringLiteral("messages"))), 5000);
        // The page has changed face and its animation has ended.
        const auto facesAtRest = [&panel] {
            QQuickItem* faces = named(panel, QStringLiteral("messagesFaces"));
            return faces && qFuzzyCompare(faces->opacity(), 1.0) && qFuzzyCompare(faces->scale(), 1.0);
        };
        // From the top down: rows moved by a poll keep their place in the item tree.
        const auto shownTexts = [&panel](const char* name) {
            QList<QQuickItem*> items = shownNamed(panel, QString::fromLatin1(name));
            std::sort(items.begin(), items.end(),
                      [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
            QStringList texts;
            for (QQuickItem* item : items)
                texts.append(item->property("text").toString());
            return texts;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("miniName"), (QStringList{"+33611", "Les voisins"}), 10000);
        QCOMPARE(shownTexts("badgeText"), QStringList{"5"});
        QCOMPARE(shownTexts("miniPreview").value(0), QStringLiteral("tu es là ?"));
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("messages-card")));

        // The second row opens the page on the group's thread.
        clickAt(centreOf(namedWhere(panel, QStringLiteral("miniName"), [](QQuickItem* item) {
            return item->isVisible() && item->property("text").toString() == QLatin1String("Les voisins");
        })));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("threadName"), QStringList{"Les voisins"}, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("bubbleText"), (QStringList{"à table", "j'arrive"}), 5000);
        QVERIFY(messages.openConversation());
        QTRY_VERIFY_WITH_TIMEOUT(facesAtRest(), 5000);
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("messages-thread")));

        QCOMPARE(shownTexts("composerUnavailable"),
                 QStringList{QStringLiteral("Messages ne peut pas envoyer de message depuis cet ordinateur.")});
        QVERIFY(shownNamed(panel, QStringLiteral("composerInput")).isEmpty());
        QVERIFY(shownNamed(panel, QStringLiteral("sendButton")).isEmpty());

        // The page's list, after the back button.
        clickAt(centreOf(named(panel, QStringLiteral("threadBack"))));
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts("rowName").size(), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(facesAtRest(), 5000);
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("messages-page")));

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isVisible(), 10000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestMessagesApp test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_messagesapp.moc"
