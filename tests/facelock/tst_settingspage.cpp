#include "facelock/views/FaceLockKey.h"
#include "support/FakeFaceLockController.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The settings page and the account row as the account page hosts them.
const QByteArray kSettingsHost = R"(
import QtQuick
import Zarn.FaceLockViews
Item {
    id: host
    width: 480; height: 260
    property int backs: 0
    property int opens: 0
    FaceLockAccountRow { objectName: "accountRow"; x: 10; y: 4; width: 460; height: 30; onOpen: host.opens += 1 }
    FaceLockSettingsPage { objectName: "settings"; x: 10; y: 44; width: 460; height: 200; onBack: host.backs += 1 }
}
)";

QVariantList storedProfiles(int count)
{
    QVariantList profiles;
    for (int i = 0; i < count; ++i)
        profiles << QVariantMap{{"id", QStringLiteral("{00000000-0000-0000-0000-%1}").arg(i + 1, 12, 10, QLatin1Char('0'))},
            {"name", QStringLiteral("Visage %1").arg(i + 1)}, {"createdAt", QDateTime(QDate(2026, 3, 9), QTime(12, 0))}};
    return profiles;
}

void keepPicture(QmlFixture& view, const QString& name)
{
    std::ignore = waitUntilStill(view.window());
    QVERIFY(keepViewPicture(view, QStringLiteral("facelock-") + name + QStringLiteral(".png")));
}

} // namespace

class TestSettingsPage : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeFaceLockController> controller;

    // The lock's settings as stored; unlocked, so the page gate stays open.
    void settle(bool on, bool pages, int profiles, bool outdated = false)
    {
        controller->enabled = on;
        controller->scopeIsPages = pages;
        controller->profiles = storedProfiles(profiles);
        if (outdated) {
            for (QVariant& row : controller->profiles) {
                QVariantMap fields = row.toMap();
                fields.insert(QStringLiteral("needsEnrolment"), true);
                row = fields;
            }
        }
        controller->relockDelay = 1;
        controller->set(FaceLockPhase::unlocked());
        controller->settingsUpdated();
        controller->storeUpdated();
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        controller = std::make_unique<FakeFaceLockController>();
        controller->pages = {QStringLiteral("mail"), QStringLiteral("messages")};
        FaceLockKey::instance().setInjected(controller.get());
    }
    void cleanup()
    {
        FaceLockKey::instance().setInjected(nullptr);
        controller.reset();
    }

    // The header, the row and the left and right columns for each state of the lock.
    void sectionByState_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<int>("profiles");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<QString>("addButton"); // symbol, "!" when prominent; "" for the limit text
        QTest::addColumn<bool>("chips");
        QTest::addColumn<bool>("outdated");
        QTest::newRow("no profile, off") << false << false << 0 << "Aucun profil de visage" << false << "faceid!" << false << false;
        QTest::newRow("one profile, off") << false << false << 1 << "Désactivé" << true << "plus" << false << false;
        QTest::newRow("on, pages") << true << true << 2 << "Activé · pages choisies" << true << "plus" << true << false;
        QTest::newRow("on, panel") << true << false << 4 << "Activé · tout le panneau" << true << "plus" << false << false;
        QTest::newRow("on without profiles") << true << false << 0 << "Visage à réenregistrer" << true << "faceid!" << false << false;
        // Profiles of the older prints match no face: they don't count for the switch.
        QTest::newRow("old prints only, off") << false << false << 1 << "Visage à réenregistrer" << false << "plus" << false << true;
        QTest::newRow("old prints only, on") << true << false << 1 << "Visage à réenregistrer" << true << "plus" << false << true;
        QTest::newRow("five: the limit") << false << false << 5 << "Désactivé" << true << "" << false << false;
    }
    void sectionByState()
    {
        QFETCH(bool, on);
        QFETCH(bool, pages);
        QFETCH(int, profiles);
        QFETCH(QString, addButton);
        QFETCH(bool, chips);
        QFETCH(bool, outdated);
        settle(on, pages, profiles, outdated);
        QmlFixture view(kSettingsHost);
        QVERIFY2(view.isReady(), view.errors());
        QTRY_VERIFY(shownItem(view.window(), "settingsSummary"));
        QTEST(shownText(view.window(), "settingsSummary"), "summary");
        QTEST(shownText(view.window(), "accountRowSummary"), "summary");
        QTEST(shownItem(view.window(), "settingsSwitch")->property("isEnabled").toBool(), "switchEnabled");
        QCOMPARE(bool(shownItem(view.window(), "settingsRestingGlyph")), profiles == 0);
        QCOMPARE(bool(shownItem(view.window(), "settingsProfilesEntry")), profiles > 0);
        QQuickItem* add = shownItem(view.window(), "settingsAddProfile");
        QCOMPARE(add ? add->property("symbol").toString()
                + (add->property("isProminent").toBool() ? QStringLiteral("!") : QString()) : QString(), addButton);
        QCOMPARE(bool(shownItem(view.window(), "settingsLimit")), addButton.isEmpty());
        if (addButton.isEmpty())
            QCOMPARE(shownText(view.window(), "settingsLimit"), QStringLiteral("5 profils au maximum"));
        QTRY_COMPARE(bool(shownItem(view.window(), "settingsChips")), chips);
        QTRY_COMPARE(bool(shownItem(view.window(), "settingsPanelScope")), !chips);
        // The privacy paragraph whole, down to where the faces are erased, inside the page: cut
        // at two lines, it used to stop short of it.
        QQuickItem* privacy = shownItem(view.window(), "settingsPrivacy");
        QVERIFY(privacy);
        QVERIFY(!privacy->property("truncated").toBool());
        QVERIFY(privacy->height() >= privacy->implicitHeight());
        QQuickItem* page = view.find("settings");
        QVERIFY(privacy->mapToItem(page, QPointF(0, privacy->height())).y() <= page->height());
        if (QByteArray(QTest::currentDataTag()) == "on, pages")
            keepPicture(view, QStringLiteral("settings-page"));
    }

    // Every control calls the controller; a selected segment calls again.
    void controlsCallTheController()
    {
        settle(false, true, 2);
        QmlFixture view(kSettingsHost);
        QVERIFY2(view.isReady(), view.errors());
        QTRY_VERIFY(shownItem(view.window(), "settingsSwitch"));
        clickCentre(view, shownItem(view.window(), "settingsSwitch"));
        clickCentre(view, shownItem(view.window(), "segment-Pages choisies"));
        clickCentre(view, shownItem(view.window(), "segment-Tout le panneau"));
        clickCentre(view, shownItem(view.window(), "segment-1 min"));
        clickCentre(view, shownItem(view.window(), "segment-15 min"));
        clickCentre(view, shownItem(view.window(), "chip-clipboard"));
        clickCentre(view, shownItem(view.window(), "settingsAddProfile"));
        clickCentre(view, shownItem(view.window(), "settingsBack"));
        clickCentre(view, shownItem(view.window(), "accountRow"));
        QCOMPARE(controller->calls, (QStringList{"enabled 1", "scope 1", "scope 0", "relock 1", "relock 3",
                                        "toggle clipboard", "start"}));
        QCOMPARE(view.root()->property("backs").toInt(), 1);
        QCOMPARE(view.root()->property("opens").toInt(), 1);
        // The switch shows the stored value, not the click.
        QVERIFY(!shownItem(view.window(), "settingsSwitch")->property("isOn").toBool());
    }

    // The chips light with their lock; the highlight slides to the selected segment.
    void chipsAndSegments()
    {
        settle(true, true, 1);
        QmlFixture view(kSettingsHost);
        QVERIFY2(view.isReady(), view.errors());
        QTRY_VERIFY(shownItem(view.window(), "chip-mail"));
        QVERIFY(findItem(shownItem(view.window(), "chip-mail"), "chipLock")->isVisible());
        QVERIFY(!findItem(shownItem(view.window(), "chip-clipboard"), "chipLock")->isVisible());
        controller->pages = {QStringLiteral("clipboard")};
        controller->settingsUpdated();
        QTRY_VERIFY(findItem(shownItem(view.window(), "chip-clipboard"), "chipLock")->isVisible());
        QTRY_VERIFY(!findItem(shownItem(view.window(), "chip-mail"), "chipLock")->isVisible());

        QQuickItem* relock = shownItem(view.window(), "settingsRelock");
        QQuickItem* highlight = findItem(relock, "segmentsHighlight");
        const auto segmentX = [&](const char* name) { return shownItem(view.window(), name)->mapToItem(relock, QPointF()).x(); };
        QTRY_COMPARE(highlight->x(), segmentX("segment-1 min"));
        controller->relockDelay = 3;
        controller->settingsUpdated();
        QVERIFY(highlight->x() < segmentX("segment-15 min"));
        QTRY_COMPARE(highlight->x(), segmentX("segment-15 min"));
    }

    // A long title ("Inmediatamente" in Spanish, in segments as wide as the page gives the relock
    // delays) is drawn at the size of its short neighbours: shared equally, its segment shrank it
    // alone to three quarters. The segments still fill the capsule and no more.
    void aLongSegmentKeepsItsTypeSize()
    {
        QmlFixture view(R"(
import QtQuick
import Zarn.Ui
import Zarn.FaceLockViews
Item {
    width: 260; height: 60
    FaceLockSegments {
        objectName: "segments"
        width: 226; height: 22
        options: [{value: 0, title: "Inmediatamente"}, {value: 1, title: "1 min"}, {value: 2, title: "5 min"},
                  {value: 3, title: "15 min"}]
        selection: 1
    }
    Text { objectName: "natural"; y: 30; text: "Inmediatamente"; font: Fonts.system(10.5, Font.Medium) }
    Text { objectName: "naturalShort"; y: 30; x: 120; text: "15 min"; font: Fonts.system(10.5, Font.Medium) }
}
)");
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* segments = shownItem(view.window(), "segments");
        QQuickItem* segment = shownItem(view.window(), "segment-Inmediatamente");
        QQuickItem* last = shownItem(view.window(), "segment-15 min");
        QVERIFY(segments && segment && last);
        // The scale each title is drawn at: what it takes over what it takes at full size.
        const auto scaleOf = [&](QQuickItem* segment, const char* natural) {
            std::vector<QQuickItem*> items{segment};
            while (!items.empty()) {
                QQuickItem* item = items.back();
                items.pop_back();
                if (item->inherits("QQuickText"))
                    return item->property("contentWidth").toDouble() / shownItem(view.window(), natural)->implicitWidth();
                for (QQuickItem* child : item->childItems())
                    items.push_back(child);
            }
            return 0.0;
        };
        QTRY_VERIFY(scaleOf(last, "naturalShort") > 0.9);
        const double longScale = scaleOf(segment, "natural"), shortScale = scaleOf(last, "naturalShort");
        QVERIFY2(std::abs(longScale - shortScale) <= 0.06, qPrintable(QStringLiteral("%1 against %2").arg(longScale).arg(shortScale)));
        const double end = last->mapToItem(segments, QPointF(last->width(), 0)).x();
        QVERIFY2(std::abs(end - (segments->width() - 2)) <= 1, qPrintable(QString::number(end)));
        QVERIFY(last->width() > 0);
    }

    // The entry opens the profiles; their back clears the notice; an enrolment takes over whatever
    // the section and gives it back when it ends.
    void sections()
    {
        settle(true, false, 2);
        QmlFixture view(kSettingsHost);
        QVERIFY2(view.isReady(), view.errors());
        QTRY_VERIFY(shownItem(view.window(), "settingsProfilesEntry"));
        clickCentre(view, shownItem(view.window(), "settingsProfilesEntry"));
        QTRY_VERIFY(shownItem(view.window(), "profilesTitle"));
        // The section that leaves fades out, answering nothing meanwhile.
        QQuickItem* leaving = findItem(view.window().contentItem(), QStringLiteral("settingsSection"));
        QVERIFY(leaving && !leaving->isEnabled());
        QTRY_VERIFY(!shownItem(view.window(), "settingsSummary"));

        controller->hasEnrollment = true;
        controller->enrollmentStatus = 2;
        controller->enrollmentUpdated();
        QTRY_VERIFY(shownItem(view.window(), "enrollmentTitle"));
        QTRY_VERIFY(!shownItem(view.window(), "profilesTitle"));
        // The enrolment leaves showing what it was, not an enrolment that never began.
        const QString title = shownItem(view.window(), "enrollmentTitle")->property("text").toString();
        controller->hasEnrollment = false;
        controller->enrollmentStatus = 0;
        controller->enrollmentUpdated();
        QCOMPARE(shownItem(view.window(), "enrollmentTitle")->property("text").toString(), title);
        QTRY_VERIFY(shownItem(view.window(), "profilesTitle"));
        QTRY_VERIFY(!shownItem(view.window(), "enrollmentTitle"));

        clickCentre(view, shownItem(view.window(), "profilesBack"));
        QCOMPARE(controller->calls, QStringList{"clear notice"});
        QTRY_VERIFY(shownItem(view.window(), "settingsSummary"));
    }

    // While the lock keeps pages, a compact overlay covers the page and nothing under it answers;
    // under the panel scope this page puts up no gate of its own.
    void pageGate()
    {
        settle(true, true, 1);
        controller->set(FaceLockPhase::locked());
        QmlFixture view(kSettingsHost);
        QVERIFY2(view.isReady(), view.errors());
        QTRY_COMPARE(shownText(view.window(), "overlayTitle"), QStringLiteral("Réglages verrouillés"));
        QVERIFY(!shownItem(view.window(), "settingsSwitch"));
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(controller->calls.isEmpty());
        keepPicture(view, QStringLiteral("settings-locked"));

        controller->scopeIsPages = false;
        controller->settingsUpdated();
        controller->changed();
        QTRY_VERIFY(shownItem(view.window(), "settingsSwitch"));
        QTRY_VERIFY(!shownItem(view.window(), "overlayTitle"));
    }
};

QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
