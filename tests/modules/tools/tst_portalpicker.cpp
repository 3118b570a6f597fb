// The colour picker of a Wayland session, from the strip's pill down to the desktop portal: the
// real strip in a window, clicked; the desktop's screen tools over the portal's colour pick, against
// a portal of the test's own on a private session bus. A picked colour reaches the pasteboard and is
// announced; a cancelled pick leaves the earlier one; without a portal the pill says why.
#include "ToolsRig.h"
#include "platform/wayland/PortalColorSampler.h"
#include "support/FakePortal.h"
#include "support/PrivateSession.h"
#include "support/ViewDriving.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kStrip(QStringLiteral("qrc:/qt/qml/Zarn/Tools/ToolStrip.qml"));

// The strip over the desktop's screen tools, their colours picked through the portal on `bus`.
struct PortalStrip {
    PortalColorSampler sampler;
    FakePasteboard pasteboard;
    DesktopScreenTools tools{{.sampler = sampler, .pasteboard = pasteboard}};
    ToolsRig rig{&tools};
    std::unique_ptr<QmlFixture> view;
    QQuickItem* colour = nullptr;

    explicit PortalStrip(QDBusConnection bus) : sampler(std::move(bus))
    {
        pasteboard.text = QStringLiteral("avant");
        view = std::make_unique<QmlFixture>(kStrip, QVariantMap{{"module", QVariant::fromValue(rig.module.get())}});
        colour = view->find(QStringLiteral("colourPill"));
    }
    bool isBusy() const { return view->find<QObject>(QStringLiteral("toolRunner"))->property("isBusy").toBool(); }
};

} // namespace

class TestPortalPicker : public QObject {
    Q_OBJECT
    PrivateSession m_session{PrivateSession::Activation::None};

private slots:
    void initTestCase() { QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString())); }

    void aClickPicksThroughThePortal()
    {
        FakeScreenshotPortal portal;
        PortalOnBus serving(m_session.address(), QStringLiteral("portal"), portal);
        QVERIFY(serving.isValid());
        PortalStrip strip(QDBusConnection::connectToBus(m_session.address(), QStringLiteral("strip")));
        QVERIFY2(strip.view->isReady(), strip.view->errors());
        QTRY_COMPARE(strip.colour->opacity(), 1.0);
        QCOMPARE(strip.colour->property("unavailableReason").toString(), QString());

        clickCentre(*strip.view, strip.colour);
        QTRY_COMPARE(strip.pasteboard.text, std::optional(QStringLiteral("#1E90FF")));
        QCOMPARE(strip.rig.actions.lastResult(), std::optional(QStringLiteral("#1E90FF copié")));
        QTRY_VERIFY(!strip.isBusy());
        QCOMPARE(portal.picks, 1);

        // The user cancels the next pick: the earlier colour stays and nothing is announced.
        strip.rig.clock.advance(std::chrono::seconds(5));
        QCOMPARE(strip.rig.actions.lastResult(), std::nullopt);
        portal.answer = 1;
        portal.results = FakeScreenshotPortal::picked(1, 0, 0);
        QTRY_COMPARE(strip.colour->opacity(), 1.0);
        clickCentre(*strip.view, strip.colour);
        QTRY_COMPARE(portal.picks, 2);
        QTRY_VERIFY(!strip.isBusy());
        QCOMPARE(strip.pasteboard.text, std::optional(QStringLiteral("#1E90FF")));
        QCOMPARE(strip.rig.actions.lastResult(), std::nullopt);
    }

    // No portal on the desktop's bus (a wlroots desktop without xdg-desktop-portal): the pill is
    // dimmed, its tip and a click say why, and nothing is asked of anyone.
    void withoutAPortalThePillSaysWhy()
    {
        PortalStrip strip(QDBusConnection::connectToBus(m_session.address(), QStringLiteral("lonely-strip")));
        QVERIFY2(strip.view->isReady(), strip.view->errors());
        const QString reason = PortalColorSampler::noPortalReason();
        QTRY_COMPARE(strip.colour->property("unavailableReason").toString(), reason);
        QTRY_COMPARE(strip.colour->opacity(), 0.5);
        QTRY_COMPARE(strip.view->find(QStringLiteral("capturePill"))->opacity(), 1.0);

        strip.view->window().resize(420, 110);
        const QPoint centre = strip.colour->mapToScene({13, 13}).toPoint();
        QTest::mouseMove(&strip.view->window(), centre);
        QTRY_COMPARE(shownText(*strip.view, "hoverTipText"), reason);
        QVERIFY(waitUntilStill(strip.view->window()));
        QVERIFY(keepViewPicture(*strip.view, QStringLiteral("tools-picker-no-portal.png")));

        clickCentre(*strip.view, strip.colour);
        QTRY_COMPARE(strip.rig.actions.lastResult(), std::optional(reason));
        QVERIFY(!strip.isBusy());
        QCOMPARE(strip.pasteboard.text, std::optional(QStringLiteral("avant")));
    }
};

QTEST_MAIN(TestPortalPicker)
#include "tst_portalpicker.moc"
