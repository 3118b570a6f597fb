// The one rule for the temperature unit, shared by the weather and the monitor: the setting when
// there is one, whatever the locale; the measurement system otherwise.
#include "platform/TemperatureUnit.h"
#include "support/TestDefaults.h"

#include <QTest>

using namespace zarn;

class TestTemperatureUnit : public QObject {
    Q_OBJECT
private slots:
    void settingThenMeasurementSystem_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QLocale::MeasurementSystem>("system");
        QTest::addColumn<bool>("fahrenheit");
        const QVariant none;
        QTest::newRow("Fahrenheit, metric locale") << QVariant("Fahrenheit") << QLocale::MetricSystem << true;
        QTest::newRow("lower-case f") << QVariant("fahrenheit") << QLocale::MetricSystem << true;
        QTest::newRow("just F") << QVariant("F") << QLocale::MetricSystem << true;
        QTest::newRow("Celsius in a US locale") << QVariant("Celsius") << QLocale::ImperialUSSystem << false;
        QTest::newRow("empty text in a US locale") << QVariant("") << QLocale::ImperialUSSystem << false;
        QTest::newRow("none, US locale") << none << QLocale::ImperialUSSystem << true;
        QTest::newRow("none, UK locale") << none << QLocale::ImperialUKSystem << false;
        QTest::newRow("none, metric locale") << none << QLocale::MetricSystem << false;
        // A value of another type is no setting: the locale decides.
        QTest::newRow("a number, US locale") << QVariant(1) << QLocale::ImperialUSSystem << true;
    }
    void settingThenMeasurementSystem()
    {
        QFETCH(QVariant, setting);
        QFETCH(QLocale::MeasurementSystem, system);
        QFETCH(bool, fahrenheit);
        test::TestDefaults defaults;
        if (setting.isValid())
            defaults->set(QStringLiteral("AppleTemperatureUnit"), setting);
        QCOMPARE(prefersFahrenheit(*defaults, system), fahrenheit);
    }
};

QTEST_GUILESS_MAIN(TestTemperatureUnit)
#include "tst_temperatureunit.moc"
