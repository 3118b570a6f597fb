// The lamp and the tools strip in the real application on the private X server: the lamp switched
// on over a keyboard whose device node is a file of the test's own, typing lights its LED (the
// file receives the LED events), the strip sits on the home's top row, and the lamp's page and the
// note page open by their identifiers. Pictures of each are kept.
#include "modules/tools/ToolsModule.h"
#include "platform/LampHardware.h"
#include "registry/ModuleRegistry.h"
#include "services/SignalLamp.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <linux/input.h>

using namespace zarn;
using namespace zarn::test;

class TestLampApp : public QObject {
    Q_OBJECT

    QTemporaryDir m_devices;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    QString node() const { return m_devices.filePath(QStringLiteral("dev/event5")); }

    // LED values written to the keyboard's node so far.
    QList<int> ledValues() const
    {
        QFile file(node());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QList<int> values;
        for (qsizetype at = 0; at + qsizetype(sizeof(input_event)) <= bytes.size(); at += sizeof(input_event)) {
            const auto* event = reinterpret_cast<const input_event*>(bytes.constData() + at);
            if (event->type == EV_LED && event->code == LED_CAPSL)
                values << event->value;
        }
        return values;
    }

private slots:
    void initTestCase()
    {
        const QString sys = m_devices.filePath(QStringLiteral("sys/event5/device/capabilities"));
        QVERIFY(QDir().mkpath(sys) && QDir().mkpath(m_devices.filePath(QStringLiteral("dev"))));
        const auto put = [](const QString& path, const QByteArray& data) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
        };
        QVERIFY(put(sys + QStringLiteral("/key"), "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n"));
        QVERIFY(put(sys + QStringLiteral("/led"), "7\n"));
        QVERIFY(put(node(), {}));
        const QString sysRoot = m_devices.filePath(QStringLiteral("sys"));
        const QString devRoot = m_devices.filePath(QStringLiteral("dev"));
        m_app.adjust = [sysRoot, devRoot](AppFacilities& facilities) {
            facilities.makeLedDevices = [sysRoot, devRoot] { return std::make_unique<EvdevLedDevices>(sysRoot, devRoot); };
        };
        QVERIFY(m_app.launch(QJsonObject{{QStringLiteral("lamp.enabled"), true}}));
    }

    void typingLightsTheLED()
    {
        SignalLamp& lamp = m_app.delegate().lamp();
        QVERIFY(lamp.isEnabled());
        QCOMPARE(lamp.statusName(), QStringLiteral("ready"));
        xdotool({"key", "a"});
        QTRY_VERIFY_WITH_TIMEOUT(ledValues().contains(1), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!ledValues().isEmpty() && ledValues().last() == 0, 2000); // dark 35 ms later
    }

    void theStripAndThePages()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* lampPill = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lampPill = named(panel(), QStringLiteral("lampPill"))), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(lampPill->opacity() > 0.99, 3000);
        QVERIFY(lampPill->property("isLit").toBool());
        QVERIFY(m_app.keepPicture(QStringLiteral("tools-strip")));

        ViewEnvironment::instance().openModule(QStringLiteral("phare"));
        QQuickItem* caption = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((caption = named(panel(), QStringLiteral("lampCaption"))), 5000);
        QCOMPARE(caption->property("text").toString(), QStringLiteral("La frappe éclaire"));
        QVERIFY(m_app.keepPicture(QStringLiteral("phare-page")));

        ViewEnvironment::instance().openModule(QStringLiteral("notes"));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("noteEditor")), 5000);
        QVERIFY(m_app.keepPicture(QStringLiteral("notes-page")));
    }
};

QTEST_MAIN(TestLampApp)
#include "tst_lampapp.moc"
