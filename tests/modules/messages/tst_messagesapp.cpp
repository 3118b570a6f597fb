// The messages controller in the real application on the private X server, reading a chat
// database made by the test: the notch has the unread count from launch on, and while the panel
// is shown a message that arrives is counted within one poll.
#include "modules/messages/MessagesController.h"
#include "notch/EdgeNotchPresentation.h"
#include "support/AppDriving.h"
#include "support/ChatDatabases.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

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
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestMessagesApp test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_messagesapp.moc"
