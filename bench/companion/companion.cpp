// The companion module's views: the cost of painting one scene preview at the tiles' size (56 × 34,
// twice for a high-density screen), and the page's first frame (15 previews and 44 chips) offscreen
// with the software renderer. Prints medians.
#include "BenchFigures.h"
#include "modules/nimboplus/NimboPlusModule.h"
#include "modules/nimboplus/ScenePreview.h"
#include "platform/CompanionLink.h"
#include "platform/SuiteDefaults.h"
#include "support/QmlFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

// A companion that is installed and runs, and hears nothing.
class QuietLink final : public CompanionLink {
public:
    QString identifier() const override { return QStringLiteral("com.skyloom.app"); }
    bool isRunning() const override { return true; }
    bool launch() override { return true; }
    void post(const QString&) override {}
    Token observe(const QString&, std::function<void()>) override { return 1; }
    Token observeLaunches(NameHandler) override { return 2; }
    Token observeTerminations(NameHandler) override { return 3; }
    void removeObserver(Token) override {}
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    // One preview's paint, each family in turn, into a cleared image of the tile's size at 2×.
    const QList<QColor> colours = NimboPlusPalette::all().at(7).swatches();
    QImage image(112, 68, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> paints;
    for (int run = 0; run < 3000; ++run) {
        const auto scene = NimboPlusScene(run % kNimboPlusSceneCount);
        QElapsedTimer timer;
        timer.start();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(2, 2);
        paintScenePreview(painter, QSizeF(56, 34), scene, colours);
        painter.end();
        paints.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("one scene preview's paint, 56 x 34 at 2x: %.3f ms (median of %zu)\n", median(paints), paints.size());

    QTemporaryDir folder;
    ManualClock clock;
    NimboPlusModule module(std::make_unique<NimboPlusBridge>(NimboPlusBridge::Dependencies{
        .clock = clock,
        .defaults = std::make_shared<SuiteDefaults>(folder.filePath(QStringLiteral("defaults.json"))),
        .isInstalledProbe = [] { return true; },
        .link = std::make_shared<QuietLink>(),
    }));
    module.bridge()->selectScene(NimboPlusScene::lave);

    // One engine and window, as in the panel: only the page's creation and its frame are timed.
    test::QmlFixture host(QByteArray("import QtQuick\nItem { width: 560; height: 158 }"));
    QQmlComponent component(&host.engine(), module.pageView());
    std::vector<double> frames;
    double sink = 0;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer timer;
        timer.start();
        QObject* object = component.createWithInitialProperties({{"module", QVariant::fromValue(&module)}});
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            std::printf("the page did not load: %s\n", qPrintable(component.errorString()));
            return 1;
        }
        item->setParentItem(host.root());
        item->setSize({560, 158});
        const QImage frame = host.window().grabWindow();
        frames.push_back(timer.nsecsElapsed() / 1e6);
        sink += frame.width();
        delete item;
    }
    std::printf("companion page, first frame (15 previews, 44 chips): %.1f ms (median of %zu; the first run %.1f ms)\n",
                median(frames), frames.size(), frames.front());
    return sink > 0 ? 0 : 1;
}
