/*
 * Drives the monitor's QML card, page and activity button against a real module and store, with
 * only the source and the clock replaced. World builds that chain: the scripted source hands out
 * figures, the store samples them as the manual clock advances, the module turns them into a face,
 * and the QML shows it. Tests set the figures first, then load a view, call sample() and read
 * items by object name. Time in the store moves only through the manual clock, while QML
 * animations run in real time, hence the retrying checks and waits.
 */
#include "modules/system/MonitorModule.h"
#include "modules/system/MonitorProbe.h"
#include "support/QmlFixture.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace zarn;
using zarn::test::QmlFixture;

namespace {

// A machine whose processors are all busy at `load` between any two samples; every other figure is
// taken from `figures`.
class ScriptedSource final : public MonitorSource {
public:
    // Only a reference to the clock is kept, so the clock must outlive the source.
    explicit ScriptedSource(const Clock& clock) : m_clock(clock) {}

    MonitorReading figures;
    int cores = 4;
    double load = 0.25;

    QCoro::Task<MonitorReading> sample() override
    {
        // Counters add up over time, as a system's do, and a load is the difference between two
        // samples. Each sample adds 1000 ticks per core: at 0.25 that is 250 busy and 750 idle, so
        // any later pair gives 25 %.
        m_busy += load * 1000;
        m_idle += (1 - load) * 1000;
        MonitorReading reading = figures;
        // The date comes from the manual clock, so whatever date a test put into figures is
        // overwritten.
        reading.date = m_clock.wallNow();
        // All cores get the same counters. With cores set to 0 the list stays empty, and no load
        // can be worked out.
        for (int core = 0; core < cores; ++core)
            reading.ticks.append({quint64(m_busy), 0, quint64(m_idle), 0});
        // Nothing is awaited before this, so the sample is complete without any time passing on
        // the clock.
        co_return reading;
    }
    QCoro::Task<> suspend() override { co_return; }

private:
    const Clock& m_clock;
    double m_busy = 0;
    double m_idle = 0;
};

// The order of the members matters: they are destroyed in reverse, so the module, with its store
// and source, goes before the clock they refer to.
struct World {
    ManualClock clock;
    // Not owned. The store holds the source, so this pointer is good for as long as the module
    // lives.
    ScriptedSource* source = nullptr;
    bool fahrenheit = false;
    std::unique_ptr<MonitorModule> module;

    World()
    {
        auto scripted = std::make_unique<ScriptedSource>(clock);
        // The pointer has to be taken before the source is moved into the store's dependencies
        // below.
        source = scripted.get();
        // The lambda captures this World, so a test can switch the unit later, but the World must
        // stay where it was built. The launcher knows a single made-up entry, so no real process
        // viewer is ever started.
        module = std::make_unique<MonitorModule>(std::make_unique<MonitorStore>(MonitorStore::Dependencies{
                                                     .clock = clock,
                                                     .source = std::move(scripted),
                                                     .prefersFahrenheit = [this] { return fahrenheit; },
                                                 }),
                                                 ProcessViewerLauncher({QStringLiteral("zarn-test-viewer")}));
    }

    // Opens the panel and lets the store take its first two samples, so that there is a load.
    void sample()
    {
        module->activate();
        // The first sample has to be finished before the clock moves; otherwise the priming delay
        // would pass before the store is waiting for it.
        settle();
        clock.advance(MonitorStore::kPrimingDelay);
        settle();
    }
    void settle()
    {
        // Work resumed by the clock can post events, and events can start new work for the clock,
        // so the two take turns. Advancing by 0 s leaves the time unchanged.
        for (int i = 0; i < 5; ++i) {
            clock.advance(0s);
            QCoreApplication::processEvents();
        }
    }
};

// The module is passed as a bare pointer, so a view must be destroyed before its World. The tests
// ensure this by declaring the World first.
QVariantMap cardProperties(World& world, TileSize size)
{
    return {{"module", QVariant::fromValue(world.module.get())}, {"tileSize", int(size)}};
}

// Searches the visual tree, where a repeater's items hang.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    // The search goes depth first and stops at the first match, so when a name occurs twice the
    // earlier branch wins.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}
QQuickItem* findItem(const QmlFixture& view, const char* name)
{
    QQuickItem* item = findItem(view.root(), QString::fromLatin1(name));
    // The warning puts the name into the log, which a null pointer in a failed check would not
    // show.
    if (!item)
        qWarning("no item named %s", name);
    return item;
}

// A missing item comes back as a text with its name in it, so the comparison fails with a readable
// message instead of a crash.
QString textOf(const QmlFixture& view, const char* name)
{
    QQuickItem* item = findItem(view, name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/System/MonitorCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/System/MonitorPage.qml"));

} // namespace

class TestMonitorViews : public QObject {
    Q_OBJECT
private slots:
    void cardBeforeTheFirstSample()
    {
        World world;
        QmlFixture view(kCard, cardProperties(world, TileSize::Large));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(260);

        QCOMPARE(textOf(view, "percentDigits"), QStringLiteral("—"));
        // Without a load the dash stands alone; a percent sign beside it would look like a figure.
        QVERIFY(!findItem(view, "percentSign")->isVisible());
        QCOMPARE(textOf(view, "memoryNumber"), QStringLiteral("—"));
        QVERIFY(!findItem(view, "memorySegments")->isVisible());
        QVERIFY(!findItem(view, "temperatureBadge")->isVisible());
        // The card on screen counts as a viewer: opening the panel starts sampling.
        QVERIFY(world.module->store().demand().viewers.contains(WidgetViewer::Card));
        world.module->activate();
        QVERIFY(world.module->store().isSampling());
    }

    void cardWithALoad()
    {
        World world;
        world.source->figures.memory
            = MemoryUsage{.total = 17'179'869'184, .app = 5'000'000'000, .wired = 2'000'000'000, .compressed = 0};
        // The three values are the temperature shown on the badge, the hottest sensor and the
        // number of sensors.
        world.source->figures.sensors = SensorSummary{50, 61, 3};
        QmlFixture view(kCard, cardProperties(world, TileSize::Large));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(260);
        world.sample();

        QCOMPARE(textOf(view, "percentDigits"), QStringLiteral("25"));
        QVERIFY(findItem(view, "percentSign")->isVisible());
        QCOMPARE(findItem(view, "percentDigits")->property("value").toDouble(), 25.0);
        // The widths move towards their target in real time, so the check retries. The default in
        // value(0) covers a list that is still empty.
        QTRY_VERIFY(findItem(view, "memorySegments")->property("widths").value<QList<double>>().value(0) > 0);
        QCOMPARE(textOf(view, "badgeTemperature"), QStringLiteral("50°"));
        // Two samples were taken but they make one difference, so the history holds one load.
        QCOMPARE(world.module->history().size(), 1);
    }

    // The segments used to be cut by a rectangular clip: the first one's end stood square inside the
    // round track. Both ends of the row are round, as drawn by the software renderer.
    void memoryRowHasRoundEnds()
    {
        World world;
        world.source->figures.memory
            = MemoryUsage{.total = 16'000'000'000, .app = 8'000'000'000, .wired = 2'000'000'000, .compressed = 1'000'000'000};
        QmlFixture view(kCard, cardProperties(world, TileSize::Large));
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setWidth(260);
        // The grabbed picture is the window's, so the window must be as large as the card or the
        // row could be cut off.
        view.window().resize(260, 90);
        world.sample();
        auto* segments = findItem(view, "memorySegments");
        QTRY_VERIFY(segments->property("widths").value<QList<double>>().value(0) > 10);
        QTRY_VERIFY(segments->isVisible() && segments->height() >= 4);
        QTest::qWait(600); // the widths' motion comes to rest
        view.window().setColor(Qt::black);
        const QImage picture = view.window().grabWindow();
        // The picture counts device pixels while items are laid out in scene points, so each
        // position is scaled before a pixel is read.
        const qreal dpr = view.window().devicePixelRatio();
        const QPointF origin = segments->mapToScene(QPointF(0, 0));
        const auto pixel = [&](double x, double y) {
            return picture.pixelColor(QPointF((origin.x() + x) * dpr, (origin.y() + y) * dpr).toPoint());
        };
        const double h = segments->height();
        double end = 0;
        // Adds up the row as drawn: the widths plus a gap of 1 before each segment after the
        // first. Segments of width 0 take neither room nor gap.
        for (const double width : segments->property("widths").value<QList<double>>())
            end += width > 0 ? width + (end > 0 ? 1 : 0) : 0;
        // The middle of each end is the segment's colour; its corners are not.
        for (const double x : {0.0, end - 1}) {
            // The reference pixel lies at half height, 2 points in from the left end or 1 from the
            // right, where the rounding leaves the colour alone. The corner is read from the top
            // edge at the very end.
            const QColor middle = pixel(x + (x == 0 ? 2 : -1), h / 2);
            const QColor corner = pixel(x, 0);
            QVERIFY2(corner != middle, qPrintable(QStringLiteral("corner at %1 drawn %2").arg(x).arg(corner.name())));
        }
    }

    void fahrenheitRollsByCelsius()
    {
        World world;
        world.fahrenheit = true;
        world.source->figures.sensors = SensorSummary{50, 70, 1};
        // No view is loaded here, so the test registers a viewer itself to create the demand.
        world.module->store().viewerAppeared(WidgetViewer::Page);
        world.sample();
        const QVariantMap face = world.module->face();
        QCOMPARE(face["temperatureText"].toString(), QStringLiteral("122°"));
        // Only the texts are converted, 50 × 9 ÷ 5 + 32 = 122 and 70 to 158. The number behind
        // them stays in Celsius.
        QCOMPARE(face["temperatureValue"].toDouble(), 50.0);
        QCOMPARE(face["hottestText"].toString(), QStringLiteral("158° au plus chaud · Un seul capteur"));
    }

    void headerGivesWayInOrder_data()
    {
        QTest::addColumn<bool>("sensors");
        QTest::newRow("temperature") << true;
        QTest::newRow("thermal state") << false;
    }
    void headerGivesWayInOrder()
    {
        QFETCH(bool, sensors);
        World world;
        if (sensors)
            world.source->figures.sensors = SensorSummary{48, 52, 4};
        // The thermal level is set for both rows; without sensors it is all the header has to show
        // about heat.
        world.source->figures.thermal = ThermalLevel::Fair;
        QmlFixture view(kCard, cardProperties(world, TileSize::Large));
        QVERIFY2(view.isReady(), view.errors());
        world.sample();

        QQuickItem* header = findItem(view, "header");
        QList<int> seen;
        for (int width = 320; width >= 0; width -= 2) {
            view.root()->setWidth(width + 24);
            // The header picks its form while items are polished. Reading current before that
            // would give the answer for the previous width.
            QVERIFY(QQuickTest::qWaitForPolish(&view.window()));
            const int current = header->property("current").toInt();
            // Only changes are recorded, so a form that came back after being left would appear
            // twice. The list 0 to 4 therefore proves that each form is used and none returns as
            // the width shrinks.
            if (seen.isEmpty() || seen.last() != current) {
                seen.append(current);
            }
        }
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4}));
    }

    void smallTileDropsTheLabelFirst()
    {
        World world;
        QmlFixture view(kCard, cardProperties(world, TileSize::Small));
        QVERIFY2(view.isReady(), view.errors());
        world.sample();
        QVERIFY(findItem(view, "smallTile")->isVisible());
        QVERIFY(!findItem(view, "largeTile")->isVisible());

        QQuickItem* rows = findItem(view, "smallRows");
        view.root()->setWidth(200);
        QCOMPARE(rows->property("current").toInt(), 0);
        const double bare = findItem(view, "smallRowBare")->implicitWidth();
        // One point more than the bare row needs with its 20 points of margin: the row without a
        // label fits, the labelled one does not.
        view.root()->setWidth(bare + 20 + 1);
        QCOMPARE(rows->property("current").toInt(), 1);
    }

    void pageLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("layout");
        // The rows 439 and 440 sit on either side of the switch; layout 0 is the wide one.
        QTest::newRow("439: narrow") << 439 << 1;
        QTest::newRow("440: wide") << 440 << 0;
        QTest::newRow("700: wide") << 700 << 0;
    }
    void pageLayouts()
    {
        QFETCH(int, width);
        QFETCH(int, layout);
        World world;
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({double(width), 320});
        QCOMPARE(findItem(view, "pageLayouts")->property("current").toInt(), layout);
        if (layout == 0) {
            QCOMPARE(findItem(view, "processorBlock")->width(), 186.0);
            // The left block keeps its 186 points and the right column takes the rest: at 440 that
            // is 440 − 8 − 186 − 14 = 232.
            QCOMPARE(findItem(view, "wideRightColumn")->width(), width - 8 - 186 - 14.0);
        }
        QVERIFY(world.module->store().demand().viewers.contains(WidgetViewer::Page));
    }

    void readingOnlyWithoutASnapshot()
    {
        World world;
        // With no counters the store still gets a snapshot, but never a load, which separates
        // having been read from having a percentage.
        world.source->cores = 0;
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({480, 320});
        QQuickItem* line = findItem(view, "fullExtras");
        QVERIFY(line->implicitWidth() > 0);
        // The one extra is the reading placeholder. It must go once a snapshot exists, even though
        // this machine has no extras to put in its place.
        QCOMPARE(world.module->face()["extras"].toList().size(), 1);

        world.sample();
        QVERIFY(world.module->store().snapshot());
        QCOMPARE(world.module->face()["extras"].toList().size(), 0);
        QTRY_COMPARE(line->implicitWidth(), 0.0);
        QCOMPARE(textOf(view, "percentDigits"), QStringLiteral("—")); // no processor counters, no load
        QCOMPARE(textOf(view, "temperatureDetail"), QStringLiteral("État thermique du système"));
    }

    void extrasFallBackToCompactTexts()
    {
        World world;
        world.source->figures.disk = DiskUsage{245'000'000'000, 500'000'000'000};
        world.source->figures.uptime = 3 * 86400 + 4 * 3600;
        world.source->figures.battery = BatteryReading{80, BatteryReading::State::OnBattery};
        world.source->figures.fans = {1234, 2001};
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        world.sample();
        QQuickItem* extras = findItem(view, "lineExtras");
        view.root()->setSize({900, 320});
        QCOMPARE(extras->property("current").toInt(), 0);
        // Both widths are above 440, so the page keeps its wide layout and only the form of the
        // extras changes.
        view.root()->setSize({460, 320});
        QCOMPARE(extras->property("current").toInt(), 1);
    }

    void coresBlock()
    {
        World world;
        world.source->cores = 8;
        world.source->figures.coreKinds = {CoreKind::Efficiency, CoreKind::Efficiency, CoreKind::Efficiency,
                                           CoreKind::Efficiency, CoreKind::Performance, CoreKind::Performance,
                                           CoreKind::Performance, CoreKind::Performance};
        QmlFixture view(kPage, {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        world.sample();
        view.root()->setSize({480, 320});
        QVERIFY(findItem(view, "coresLegend")->isVisible());
        // Performance cores stand on the left, 9 points before the efficiency cores.
        QQuickItem* first = findItem(view, "coreBar4");
        // Cores 4 to 7 are the performance cores, so bar 7 ends the left group and bar 0 begins
        // the right one.
        QQuickItem* efficient = findItem(view, "coreBar0");
        QVERIFY(first && efficient);
        QQuickItem* lastPerformance = findItem(view, "coreBar7");
        const auto gap = [&] {
            // Scene coordinates make the two bars comparable whichever items hold them.
            return efficient->mapToScene({0, 0}).x() - lastPerformance->mapToScene({lastPerformance->width(), 0}).x();
        };
        QTRY_COMPARE(gap(), 9.0);
        QVERIFY(first->mapToScene({0, 0}).x() < efficient->mapToScene({0, 0}).x());
        // Seven commas separate eight values, one for each core.
        QCOMPARE(findItem(view, "coreBars")->property("valueText").toString().count(QLatin1Char(',')), 7);
    }

    void activityButtonStartsTheViewer()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString marker = folder.filePath(QStringLiteral("started"));
        QDir(folder.path()).mkpath(QStringLiteral("data/applications"));
        QFile entry(folder.filePath(QStringLiteral("data/applications/zarn-test-viewer.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // The command writes a marker file, the only trace the test looks for. Its quoted argument
        // and the %U also send the launcher's parsing through a real start.
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/sh -c \"echo ok > '%1'\" %U\n")
                        .arg(marker)
                        .toUtf8());
        entry.close();
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // This folder does not exist, so entries in the user's own data folder cannot interfere.
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("home")).toUtf8());

        World world;
        qputenv("XDG_DATA_DIRS", folder.filePath(QStringLiteral("empty")).toUtf8());
        world.module->openActivityMonitor();
        // A process starts in the background, so its absence can only be judged after a wait.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker));

        // The module already exists when the path changes, so the launcher has to look for the
        // entry at each press and not once at construction.
        qputenv("XDG_DATA_DIRS", folder.filePath(QStringLiteral("data")).toUtf8());
        QmlFixture button(QUrl(QStringLiteral("qrc:/qt/qml/Zarn/System/MonitorActivityButton.qml")),
                          {{"module", QVariant::fromValue(world.module.get())}});
        QVERIFY2(button.isReady(), button.errors());
        QVERIFY(button.root()->width() > 60); // as wide as its title
        QTest::mouseClick(&button.window(), Qt::LeftButton, {}, button.root()->mapToScene({button.root()->width() / 2, button.root()->height() / 2}).toPoint());
        QTRY_VERIFY(QFile::exists(marker));

        // The environment belongs to the whole process, so the earlier values are put back for the
        // tests that follow.
        qputenv("XDG_DATA_DIRS", dataDirs);
        qputenv("XDG_DATA_HOME", dataHome);
    }

    // The card in both sizes and the page in both layouts on a busy machine, for people to look at.
    void pictures()
    {
        World world;
        MonitorReading& figures = world.source->figures;
        world.source->cores = 8;
        world.source->load = 0.37;
        figures.coreKinds = {CoreKind::Efficiency, CoreKind::Efficiency, CoreKind::Efficiency, CoreKind::Efficiency,
                             CoreKind::Performance, CoreKind::Performance, CoreKind::Performance, CoreKind::Performance};
        figures.memory = MemoryUsage{.total = 17'179'869'184, .app = 5'000'000'000, .wired = 1'800'000'000,
                                     .compressed = 700'000'000, .cached = 3'000'000'000};
        figures.pressure = MemoryPressure::Warning;
        figures.swap = SwapUsage{.used = 300'000'000, .total = 2'000'000'000};
        figures.sensors = SensorSummary{52.4, 68, 6};
        figures.battery = BatteryReading{72, BatteryReading::State::OnBattery};
        figures.disk = DiskUsage{245'000'000'000, 500'000'000'000};
        figures.uptime = 3 * 86400 + 5 * 3600;
        figures.fans = {1234};
        world.module->store().viewerAppeared(WidgetViewer::Page);
        world.sample();
        for (int step = 0; step < 8; ++step) {
            // The load runs through 0.20, 0.28, 0.36 and 0.44 twice, which gives the curve a
            // shape. It is set before the clock advances because the source reads it at the moment
            // of sampling.
            world.source->load = 0.2 + 0.08 * (step % 4);
            world.clock.advance(MonitorStore::kBaseInterval);
            world.settle();
        }
        const QString folder = zarn::test::screenshotFolder();
        const auto keep = [&](const QUrl& url, QVariantMap properties, QSizeF size, const QString& name) {
            QmlFixture view(url, properties);
            // A failed check inside the lambda leaves only the lambda: the test counts as failed,
            // but the remaining pictures are still made.
            QVERIFY2(view.isReady(), view.errors());
            view.root()->setSize(size);
            view.window().resize(size.toSize());
            view.window().setColor(QColor(22, 22, 24));
            QTest::qWait(700); // the figures settle
            QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/monitor-") + name + QStringLiteral(".png")));
        };
        const QVariantMap module{{"module", QVariant::fromValue(world.module.get())}};
        keep(kCard, cardProperties(world, TileSize::Large), {260, 90}, QStringLiteral("card-large"));
        keep(kCard, cardProperties(world, TileSize::Small), {130, 47}, QStringLiteral("card-small"));
        keep(kPage, module, {560, 300}, QStringLiteral("page-wide"));
        keep(kPage, module, {360, 420}, QStringLiteral("page-narrow"));
    }

    void execLines_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("plain") << "gnome-system-monitor" << QStringList{"gnome-system-monitor"};
        // The field code %U disappears without leaving an empty argument. A doubled percent sign
        // becomes a single one, and the f after it is then plain text, not a second field code.
        QTest::newRow("field codes") << "lxtask %U --x %%f" << QStringList{"lxtask", "--x", "%f"};
        QTest::newRow("quoted") << "sh -c \"a b\"" << QStringList{"sh", "-c", "a b"};
        // A blank line gives an empty list, so there is no program name to start.
        QTest::newRow("blank") << "  " << QStringList{};
    }
    void execLines()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, command);
        QCOMPARE(ProcessViewerLauncher::commandOf(exec), command);
    }
};

// The views need windows and input, so this file takes the main function that creates a graphical
// application.
QTEST_MAIN(TestMonitorViews)
#include "tst_monitorviews.moc"
