// The reminders on the real application and the private X server, over a real Evolution Data Server
// with one task list as the default: a reminder already there is found by the search from the first
// reveal, before the page was ever opened; the dock glyph opens the page, a title typed in the
// field lands in the list once however quickly Return is pressed again, and shows under "SANS
// DATE", and its check completes it in the list.
#include "modules/reminders/RemindersStore.h"
#include "support/AppDriving.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestRemindersApp : public QObject {
    Q_OBJECT

    PrivateSession m_session;
    std::unique_ptr<PrivateEds> m_eds;
    QString m_list;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }

    // How many stored tasks have this title.
    qsizetype storedCount(const QString& title)
    {
        qsizetype count = 0;
        for (const QString& text : m_eds->tasks(m_list))
            count += text.contains(QStringLiteral("SUMMARY:") + title) ? 1 : 0;
        return count;
    }

    // The stored task with this title, as its VTODO text; empty when there is none.
    QString stored(const QString& title)
    {
        for (const QString& text : m_eds->tasks(m_list)) {
            if (text.contains(QStringLiteral("SUMMARY:") + title))
                return text;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_eds = std::make_unique<PrivateEds>(m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        m_list = m_eds->addTaskList(QStringLiteral("Maison"), QColor(QStringLiteral("#cc6633")));
        QVERIFY2(!m_list.isEmpty() && m_eds->setDefaultTaskList(m_list), qPrintable(m_eds->errorString()));
        QVERIFY2(m_eds->addTask(m_list, PrivateEds::todo(QStringLiteral("plombier"),
                                                         QStringLiteral("Rappeler le plombier Kowalczyk"))),
                 qPrintable(m_eds->errorString()));
        QVERIFY(m_app.launch());
    }

    void aReminderIsFoundFromTheFirstReveal()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QVERIFY(m_app.openSearch());
        xdotool({"type", "--delay", "20", "kowal"});
        QQuickItem* hit = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hit = named(panel(), QStringLiteral("searchHit"))), 10000);
        const QVariantMap found = hit->property("hit").toMap();
        QCOMPARE(found.value(QStringLiteral("title")).toString(), QStringLiteral("Rappeler le plombier Kowalczyk"));
        QCOMPARE(found.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Maison"));
        QCOMPARE(found.value(QStringLiteral("moduleID")).toString(), QStringLiteral("reminders"));
        QVERIFY(m_app.keepPicture(QStringLiteral("reminders-search")));

        // Done with it, so that the page below starts empty.
        RemindersStore& store = m_app.delegate().reminders();
        store.complete(store.items().first());
        QTRY_VERIFY_WITH_TIMEOUT(stored(QStringLiteral("Rappeler le plombier")).contains(u"STATUS:COMPLETED"), 15000);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!store.isObserving(), 3000);
    }

    void addAndCompleteFromThePage()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* glyph = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((glyph = dockGlyph(panel(), QStringLiteral("Rappels"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));

        QQuickItem* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = named(panel(), QStringLiteral("reminderDraft"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("emptyText")), 5000);
        QVERIFY(m_app.delegate().reminders().isAuthorized());
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("reminders-empty"));

        clickAt(centreOf(field));
        // The field's editing hold gives the panel the keyboard before anything is typed.
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "20", "Acheter du pain"});
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QStringLiteral("Acheter du pain"), 3000);
        // A quick second and third Return while the first is being saved.
        xdotool({"key", "Return", "Return", "Return"});

        QTRY_VERIFY2_WITH_TIMEOUT(!stored(QStringLiteral("Acheter du pain")).isEmpty(),
                                  qPrintable(QStringLiteral("draft \"%1\", %2 reminders listed, list holds: %3 (%4)")
                                                 .arg(field->property("text").toString())
                                                 .arg(m_app.delegate().reminders().items().size())
                                                 .arg(m_eds->tasks(m_list).join(u'|'), m_eds->errorString())),
                                  15000);
        QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), QString(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.delegate().reminders().isLoading(), 5000);
        // Time for a second save to land in the list, had one been sent.
        QTest::qWait(1000);
        QCOMPARE(storedCount(QStringLiteral("Acheter du pain")), 1);
        QQuickItem* title = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((title = named(panel(), QStringLiteral("reminderTitle"))), 10000);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Acheter du pain"));
        QCOMPARE(named(panel(), QStringLiteral("sectionHeader"))->property("text").toString(), QStringLiteral("SANS DATE"));
        QCOMPARE(named(panel(), QStringLiteral("listName"))->property("text").toString(), QStringLiteral("Maison"));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("reminders-page"));

        clickAt(centreOf(named(panel(), QStringLiteral("checkButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("reminderTitle")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(stored(QStringLiteral("Acheter du pain")).contains(QStringLiteral("STATUS:COMPLETED")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("emptyText")), 5000);

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.delegate().reminders().isObserving(), 3000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestRemindersApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_remindersapp.moc"
