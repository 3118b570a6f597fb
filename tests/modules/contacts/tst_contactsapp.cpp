// The contacts page in the real application on the private X server, over a real Evolution Data
// Server: the dock glyph opens the page, part of a name finds the contact once the search has
// waited, and the row's menu, drawn within the screen, copies its number onto the X clipboard.
#include "../clipboard/ClipboardOwner.h"
#include "modules/contacts/ContactsModule.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestContactsApp : public QObject {
    Q_OBJECT

    PrivateSession m_session;
    std::unique_ptr<PrivateEds> m_eds;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

    static bool hasText(QQuickItem* item, const QString& text) { return item->property("text").toString() == text; }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        m_eds = std::make_unique<PrivateEds>(m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        const QString book = m_eds->addAddressBook(QStringLiteral("Personnel"));
        QVERIFY2(!book.isEmpty(), qPrintable(m_eds->errorString()));
        for (const char* card : {"FN:Zoé Lambert\r\nN:Lambert;Zoé;;;\r\nTEL;TYPE=CELL:+33 6 98 76 54 32\r\n"
                                 "TEL;TYPE=WORK:+33 1 40 20 30 10\r\nEMAIL:zoe.lambert@exemple-assez-long.fr\r\n"
                                 "EMAIL:z.lambert@bureau.example.org\r\n",
                                 "FN:Marc Petit\r\nN:Petit;Marc;;;\r\nEMAIL:marc@example.org\r\n"}) {
            const QString vcard = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + QString::fromUtf8(card)
                                  + QStringLiteral("END:VCARD\r\n");
            QVERIFY2(!m_eds->addContact(book, vcard).isEmpty(), qPrintable(m_eds->errorString()));
        }
        QVERIFY(m_app.launch());
    }

    void findAContactAndCopyItsNumber()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* glyph = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((glyph = tileOf(panel(), QStringLiteral("contacts"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));

        QQuickItem* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = named(panel(), QStringLiteral("searchInput"))), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("contactName"),
                                            [](QQuickItem* item) { return hasText(item, QStringLiteral("Marc Petit")); }),
                                 15000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(field));
        QTRY_VERIFY_WITH_TIMEOUT(field->hasActiveFocus(), 3000);
        xdotool({"type", "--delay", "30", "lamb"});
        auto& contacts = *qobject_cast<ContactsModule*>(m_app.delegate().registry().moduleWithID(QStringLiteral("contacts")));
        QTRY_COMPARE_WITH_TIMEOUT(contacts.store().query(), QStringLiteral("lamb"), 3000);
        // The list makes its new rows when it is next laid out: until then the rows of both
        // contacts still stand, Zoé Lambert's where the filtered list no longer has her.
        QQuickItem* name = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(contacts.store().visible().size() == 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QList<QQuickItem*> shown = shownNamed(panel(), QStringLiteral("contactName"));
            name = shown.size() == 1 && hasText(shown.first(), QStringLiteral("Zoé Lambert")) ? shown.first() : nullptr;
            return name != nullptr;
        }(), 3000);
        // The row has cascaded in.
        QQuickItem* row = name->parentItem()->parentItem()->parentItem();
        QTRY_COMPARE_WITH_TIMEOUT(row->opacity(), 1.0, 3000);
        QVERIFY(m_app.keepPicture(QStringLiteral("contacts-page")));

        clickAt(centreOf(name), 3);
        QQuickItem* copy = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((copy = namedWhere(panel(), QStringLiteral("contactMenuEntry"), [](QQuickItem* item) {
                                      return hasText(item, QStringLiteral("Copier +33 6 98 76 54 32"));
                                  })),
                                 3000);
        QTRY_VERIFY_WITH_TIMEOUT(copy->opacity() > 0.99 && copy->parentItem()->isVisible(), 3000);
        // Two numbers and two addresses: the whole menu on the screen, within the panel.
        QQuickItem* menu = named(panel(), QStringLiteral("contactMenu"));
        QVERIFY(menu);
        QTRY_COMPARE_WITH_TIMEOUT(menu->opacity(), 1.0, 3000);
        const QRectF onScreen = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()))
                                    .translated(panel().position());
        QVERIFY2(QRectF(panel().screen()->geometry()).contains(onScreen),
                 qPrintable(QStringLiteral("%1,%2 %3×%4").arg(onScreen.x()).arg(onScreen.y()).arg(onScreen.width())
                                .arg(onScreen.height())));
        QVERIFY(m_app.keepPicture(QStringLiteral("contacts-menu")));
        clickAt(centreOf(copy));
        QTRY_COMPARE_WITH_TIMEOUT(readElsewhere(), QStringLiteral("+33 6 98 76 54 32"), 3000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestContactsApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contactsapp.moc"
