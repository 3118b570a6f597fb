// The lamp and the tools strip in the real application on the private X server: the lamp switched
// on over a keyboard whose device node is a file of the test's own, typing lights its LED (the
// file receives the LED events), the strip sits on the home's top row, and the lamp's page and the
// note page open by their identifiers. A keyboard plugged in again that refuses to open (as for a
// user outside the group "input") makes the pill call for attention and open the page, which says
// why. Pictures of each are kept.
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

namespace {

// The evdev keyboards of the test's folders, whose opens the system can be made to refuse for lack
// of permission: root opens any file, whatever its mode.
class RefusingLedDevices final : public LedDevices {
public:
    RefusingLedDevices(QString sysRoot, QString devRoot, std::shared_ptr<bool> refuses)
        : m_devices(std::move(sysRoot), std::move(devRoot)), m_refuses(std::move(refuses))
    {
    }
    QList<Keyboard> keyboards() const override { return m_devices.keyboards(); }
    std::expected<int, int> open(const QString& node) override
    {
        if (*m_refuses)
            return std::unexpected(EACCES);
        return m_devices.open(node);
    }
    void close(int handle) override { m_devices.close(handle); }
    void write(int handle, bool on) override { m_devices.write(handle, on); }
    void watch(std::function<void()> onChange) override { m_devices.watch(std::move(onChange)); }
    void unwatch() override { m_devices.unwatch(); }

private:
    EvdevLedDevices m_devices;
    std::shared_ptr<bool> m_refuses;
};

} // namespace

class TestLampApp : public QObject {
    Q_OBJECT

    QTemporaryDir m_devices;
    std::shared_ptr<bool> m_refuses = std::make_shared<bool>(false);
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
        m_app.adjust = [sysRoot, devRoot, refuses = m_refuses](AppFacilities& facilities) {
            facilities.makeLedDevices = [sysRoot, devRoot, refuses] {
                return std::make_unique<RefusingLedDevices>(sysRoot, devRoot, refuses);
            };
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
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }

    // It used to read as a keyboard without a lamp, with a lit pill and no word of the permission.
    void aKeyboardThatRefusesToOpenSaysWhy()
    {
        SignalLamp& lamp = m_app.delegate().lamp();
        *m_refuses = true;
        // Unplugged (its device leaves the system's list, then its node goes), then plugged in again:
        // the new open is refused.
        QDir sys(m_devices.filePath(QStringLiteral("sys")));
        QVERIFY(sys.rename(QStringLiteral("event5"), QStringLiteral("unplugged5")));
        QVERIFY(QFile::remove(node()));
        QTRY_VERIFY_WITH_TIMEOUT(!lamp.ledReason().isEmpty(), 5000);
        QVERIFY(sys.rename(QStringLiteral("unplugged5"), QStringLiteral("event5")));
        QFile plugged(node());
        QVERIFY(plugged.open(QIODevice::WriteOnly));
        plugged.close();
        QTRY_VERIFY_WITH_TIMEOUT(lamp.ledReason().contains(u"« input »"), 5000);

        m_app.delegate().panelController().presentation().setOpenModuleID(QString());
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        // The panel's activation refreshes the lamp.
        QTRY_COMPARE_WITH_TIMEOUT(lamp.statusName(), QStringLiteral("ledRefused"), 5000);
        QQuickItem* lampPill = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lampPill = named(panel(), QStringLiteral("lampPill"))), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(lampPill->property("needsAttention").toBool(), 3000);
        QVERIFY(!lampPill->property("isLit").toBool());
        QVERIFY(m_app.settle());
        clickAt(centreOf(lampPill));
        QQuickItem* message = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((message = named(panel(), QStringLiteral("statusMessage"))), 5000);
        QVERIFY(lamp.isEnabled()); // the click opened the page, it did not switch the lamp off
        QTRY_COMPARE_WITH_TIMEOUT(message->property("text").toString(), lamp.ledReason(), 3000);
        QVERIFY(shownNamed(panel(), QStringLiteral("remedy")).isEmpty()); // no relaunch offered: none would help
        QVERIFY(m_app.keepPicture(QStringLiteral("phare-refused")));

        // Given the permission, the watch finds the keyboard without a relaunch.
        *m_refuses = false;
        QVERIFY(QFile::setPermissions(node(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
        QTRY_COMPARE_WITH_TIMEOUT(lamp.statusName(), QStringLiteral("ready"), 5000);
    }
};

QTEST_MAIN(TestLampApp)
#include "tst_lampapp.moc"
