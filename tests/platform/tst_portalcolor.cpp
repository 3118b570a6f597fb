// The colour pick of a Wayland session through the desktop portal's Screenshot interface, against a
// portal of the test's own on a private session bus: the colour the portal answers, a pick cancelled
// or ended, answers that carry no readable colour, a desktop whose portal is missing or can't pick,
// and the portal coming or going while the picker waits.
#include "platform/wayland/PortalColorSampler.h"
#include "support/FakePortal.h"
#include "support/PrivateSession.h"

#include <QTest>

#include <cmath>
#include <optional>

using namespace zarn;
using namespace zarn::test;

namespace {

// What a pick hands back: unset until done runs, then the colour's name or "none"; and how often.
struct Outcome {
    std::optional<QString> colour;
    int calls = 0;
    std::function<void(std::optional<QColor>)> recorder()
    {
        return [this](std::optional<QColor> picked) {
            ++calls;
            colour = picked ? picked->name().toUpper() : QStringLiteral("none");
        };
    }
};

QVariantMap twoComponents()
{
    QDBusArgument colour;
    colour.beginStructure();
    colour << 1.0 << 0.0;
    colour.endStructure();
    return {{QStringLiteral("color"), QVariant::fromValue(colour)}};
}

} // namespace

class TestPortalColor : public QObject {
    Q_OBJECT
    PrivateSession m_session{PrivateSession::Activation::None};
    int m_connections = 0;

    QDBusConnection appBus()
    {
        return QDBusConnection::connectToBus(m_session.address(), QStringLiteral("app-%1").arg(++m_connections));
    }
    QString portalName() { return QStringLiteral("portal-%1").arg(++m_connections); }

private slots:
    void initTestCase() { QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString())); }

    void picks_data()
    {
        QTest::addColumn<uint>("answer");
        QTest::addColumn<QVariantMap>("results");
        QTest::addColumn<QString>("colour");
        QTest::newRow("picked") << 0u << FakeScreenshotPortal::picked(30 / 255.0, 144 / 255.0, 1.0) << "#1E90FF";
        QTest::newRow("cancelled by the user") << 1u << FakeScreenshotPortal::picked(1, 0, 0) << "none";
        QTest::newRow("ended otherwise") << 2u << QVariantMap() << "none";
        // A portal's answer is outside input: what can't be read is no colour, not black.
        QTest::newRow("no colour in the answer") << 0u << QVariantMap() << "none";
        QTest::newRow("a colour as text")
            << 0u << QVariantMap{{QStringLiteral("color"), QStringLiteral("#FF0000")}} << "none";
        QTest::newRow("two components") << 0u << twoComponents() << "none";
        QTest::newRow("not a number") << 0u << FakeScreenshotPortal::picked(std::nan(""), 0, 0) << "none";
        QTest::newRow("beyond the range, clamped") << 0u << FakeScreenshotPortal::picked(1.5, -0.2, 0.6) << "#FF0099";
    }
    void picks()
    {
        QFETCH(uint, answer);
        QFETCH(QVariantMap, results);
        FakeScreenshotPortal portal;
        portal.answer = answer;
        portal.results = results;
        PortalOnBus serving(m_session.address(), portalName(), portal);
        QVERIFY(serving.isValid());
        PortalColorSampler sampler(appBus());
        Outcome outcome;
        sampler.sample(outcome.recorder());
        QTRY_VERIFY(outcome.colour);
        QTEST(*outcome.colour, "colour");
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(portal.picks, 1);
        QVERIFY(!sampler.isSampling());
        QCOMPARE(sampler.unavailableReason(), QString());
    }

    // Where the desktop can't pick, the sampler says why before anyone clicks, and a pick asked for
    // all the same ends at once with nothing.
    void desktopsThatCantPick_data()
    {
        QTest::addColumn<int>("version"); // -1: no portal at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("no portal") << -1 << PortalColorSampler::noPortalReason();
        QTest::newRow("a portal without screenshots") << 0 << PortalColorSampler::noPickReason();
        QTest::newRow("screenshots without the colour pick") << 1 << PortalColorSampler::noPickReason();
    }
    void desktopsThatCantPick()
    {
        QFETCH(int, version);
        QFETCH(QString, reason);
        FakeScreenshotPortal portal;
        portal.version = uint(std::max(version, 0));
        std::optional<PortalOnBus> serving;
        if (version >= 0)
            QVERIFY(serving.emplace(m_session.address(), portalName(), portal).isValid());
        PortalColorSampler sampler(appBus());
        int changes = 0;
        sampler.onAvailabilityChanged = [&changes] { ++changes; };
        QTRY_COMPARE(sampler.unavailableReason(), reason);
        QCOMPARE(changes, 1);
        Outcome outcome;
        sampler.sample(outcome.recorder());
        QTRY_COMPARE(outcome.colour, std::optional(QStringLiteral("none")));
        QCOMPARE(portal.picks, 0);
        QCOMPARE(sampler.unavailableReason(), reason);
    }

    // The portal starts after the application, then goes away while the user is still picking: the
    // reason follows it, and the pick it dropped ends as cancelled, once, instead of holding the
    // picker forever.
    void thePortalComingAndGoing()
    {
        PortalColorSampler sampler(appBus());
        QTRY_COMPARE(sampler.unavailableReason(), PortalColorSampler::noPortalReason());
        FakeScreenshotPortal portal;
        portal.answers = false;
        auto serving = std::make_unique<PortalOnBus>(m_session.address(), portalName(), portal);
        QVERIFY(serving->isValid());
        QTRY_COMPARE(sampler.unavailableReason(), QString());
        Outcome outcome;
        sampler.sample(outcome.recorder());
        QTRY_COMPARE(portal.picks, 1);
        // One pick at a time: a second one while the first waits ends at once.
        Outcome second;
        sampler.sample(second.recorder());
        QCOMPARE(second.colour, std::optional(QStringLiteral("none")));
        QVERIFY(sampler.isSampling());
        serving.reset();
        QTRY_COMPARE(outcome.colour, std::optional(QStringLiteral("none")));
        QTRY_COMPARE(sampler.unavailableReason(), PortalColorSampler::noPortalReason());
        QTest::qWait(50);
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(portal.picks, 1);
    }
};

QTEST_GUILESS_MAIN(TestPortalColor)
#include "tst_portalcolor.moc"
