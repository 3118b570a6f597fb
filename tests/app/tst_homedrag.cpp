// The home page of the real application on the private X server, driven with the pointer through
// the X server as a user would: the panel opens on the default cards, and in arrange mode a card
// dragged onto another card's slot swaps with it and the new order is saved; a card hidden in
// arrange mode leaves the grid when arranging ends.
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace zarn;
using namespace zarn::test;

namespace {

// What the application has written to its settings file.
QJsonObject savedSettings(const QString& configHome)
{
    QFile file(configHome + QStringLiteral("/Zarn+/Zarn+.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList savedList(const QString& configHome, const QString& key)
{
    QStringList list;
    for (const QJsonValue& value : savedSettings(configHome).value(key).toArray())
        list << value.toString();
    return list;
}

} // namespace

class TestHomeDrag : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QString configHome() const { return m_app.configHome(); }
    QQuickWindow& panel() { return m_app.panel(); }

    QList<QString> cardsInReadingOrder()
    {
        QList<QQuickItem*> tiles;
        for (QQuickItem* item : itemsOf(panel())) {
            if (item->property("present").toBool() && item->property("moduleID").isValid()
                && item->property("place").toMap().value("isCard").toBool())
                tiles << item;
        }
        std::sort(tiles.begin(), tiles.end(), [](QQuickItem* a, QQuickItem* b) {
            return std::pair(qRound(a->y()), a->x()) < std::pair(qRound(b->y()), b->x());
        });
        QList<QString> ids;
        for (QQuickItem* tile : tiles)
            ids << tile->property("moduleID").toString();
        return ids;
    }

    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    void opensOnTheDefaultCards()
    {
        // Alt+Space opens the panel wherever the pointer is, and keeps it open.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("homeGrid"))->opacity() > 0.99, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(cardsInReadingOrder(),
                                  (QList<QString>{"spotify", "messages", "calendar", "mail", "clipboard", "shelf"}),
                                  5000);
        // The two large cards side by side, the four small ones below them, the dock below those.
        QQuickItem* music = tileOf(panel(), "spotify");
        QQuickItem* calendar = tileOf(panel(), "calendar");
        QQuickItem* plate = named(panel(), QStringLiteral("dockPlate"));
        QVERIFY(music && calendar && plate);
        QCOMPARE(music->height(), 90.0);
        QCOMPARE(calendar->height(), 47.0);
        QVERIFY(calendar->mapToGlobal(QPointF(0, calendar->height())).y() <= plate->mapToGlobal(QPointF(0, 0)).y());
        // Nothing of the grid falls outside the panel's window once the panel has slid in.
        QTRY_VERIFY_WITH_TIMEOUT(plate->mapToScene(QPointF(0, plate->height())).y() <= panel().height(), 3000);
        // The picture once the content has settled and the reveal's sheen has passed.
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("contentBlock"))->scale(), 1.0, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("revealSheen"))->property("progress").toDouble(), 1.0, 3000);
        keepPicture(QStringLiteral("home"));
    }

    void arrangeModeDragSwapsTwoCardsAndSavesTheOrder()
    {
        // The home's own menu, from a right click on its top row, enters arrange mode.
        QVERIFY(m_app.arrangeFromHomeMenu());
        QVERIFY(savedList(configHome(), "panel.layout.order").isEmpty());
        // The tiles have taken their arrange-mode look before the pointer takes one.
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("arrangeBarLoader"))->opacity(), 1.0, 3000);

        // The music card taken by the pointer and let go over the messages card's slot.
        const QPointF from = centreOf(tileOf(panel(), "spotify"));
        const QPointF to = centreOf(tileOf(panel(), "messages"));
        pointerTo(from);
        QTest::qWait(100);
        xdotool({"mousedown", "1"});
        QTest::qWait(50);
        for (int step = 1; step <= 12; ++step) {
            pointerTo(from + (to - from) * step / 12);
            QTest::qWait(25);
        }
        // Resting over the slot: the preview already shows the swap before the drop.
        QTest::qWait(300);
        QCOMPARE(cardsInReadingOrder().mid(0, 2), (QList<QString>{"messages", "spotify"}));
        keepPicture(QStringLiteral("home-arranging"));
        xdotool({"mouseup", "1"});

        QTRY_COMPARE_WITH_TIMEOUT(savedList(configHome(), "panel.layout.order").mid(0, 2),
                                  (QStringList{"messages", "spotify"}), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(cardsInReadingOrder().mid(0, 2), (QList<QString>{"messages", "spotify"}), 3000);
    }

    void aCardHiddenInArrangeModeLeavesWhenArrangingEnds()
    {
        QQuickItem* mail = tileOf(panel(), "mail");
        QVERIFY(mail);
        QQuickItem* badge = named(panel(), QStringLiteral("chromeBadge"), mail);
        QVERIFY(badge);
        clickAt(centreOf(badge));
        QTRY_COMPARE_WITH_TIMEOUT(savedList(configHome(), "panel.layout.hidden"), QStringList{"mail"}, 5000);
        // Still shown while arranging, so that it can be brought back.
        QVERIFY(tileOf(panel(), "mail"));

        // Its slot is free now: the bar's add button opens the widget gallery on it.
        clickAt(centreOf(named(panel(), QStringLiteral("addButton"))));
        QQuickItem* gallery = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((gallery = named(panel(), QStringLiteral("galleryPanel"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(gallery->opacity(), 1.0, 3000);
        keepPicture(QStringLiteral("home-gallery"));
        clickAt(centreOf(named(panel(), QStringLiteral("galleryClose"))));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("galleryPanel")), 5000);

        QQuickItem* done = named(panel(), QStringLiteral("doneButton"));
        QVERIFY(done);
        clickAt(centreOf(done));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("arrangeBar")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!tileOf(panel(), "mail"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(cardsInReadingOrder(),
                                  (QList<QString>{"messages", "spotify", "calendar", "clipboard", "shelf"}), 5000);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestHomeDrag test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_homedrag.moc"
