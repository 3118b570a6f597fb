// The to-do page with 200 tasks: the time from loading the page into a window already on screen to
// its first frame (creating its items, laying them out, drawing) in an engine that has loaded what
// the panel's home imports, then the frame intervals while the first task row is dragged down and
// back up by the pointer, a move every 8 ms. The views are drawn as the application draws them on
// this machine (the software renderer without a graphics card). Run it on a real X server
// (tools/dev bench runs it under Xvfb).
#include "BenchFigures.h"
#include "BenchMouse.h"
#include "modules/todo/TodoModule.h"
#include "modules/todo/TodoStore.h"
#include "panel/FramePacing.h"
#include "platform/Clock.h"
#include "ui/ViewEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;
using namespace std::chrono_literals;
using zarn::bench::percentile;
using zarn::bench::send;

namespace {

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    setUpRendering(&app);
    ManualClock clock;
    ViewEnvironment::instance().setClock(&clock);
    TodoModule module(std::make_unique<TodoStore>(clock, std::nullopt), clock);
    QStringList titles;
    for (int i = 1; i <= 200; ++i)
        titles << QStringLiteral("Tâche numéro %1").arg(i);
    module.store().addTasks(titles.join(u'\n'));

    QElapsedTimer sinceLoad;
    std::optional<double> firstFrame;
    std::optional<double> created;
    std::optional<double> synchronizing;
    std::vector<double> frames;
    QElapsedTimer sinceFrame;
    bool measuring = false;

    // The window is already on screen, as the panel's is when a page opens in it.
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.resize(520, 320);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // The scene graph is synchronized once the items are polished and laid out; drawing follows.
    QObject::connect(&view, &QQuickWindow::beforeSynchronizing, &app, [&] {
        if (created && !synchronizing)
            synchronizing = double(sinceLoad.nsecsElapsed()) / 1e6;
    }, Qt::DirectConnection);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&] {
        if (created && !firstFrame)
            firstFrame = double(sinceLoad.nsecsElapsed()) / 1e6;
        if (measuring && sinceFrame.isValid())
            frames.push_back(double(sinceFrame.nsecsElapsed()) / 1e6);
        sinceFrame.restart();
    });
    // A page opens in the panel after its home: the engine has loaded the modules the home imports.
    QQmlComponent home(view.engine());
    home.setData("import QtQuick\nimport QtQuick.Controls.Basic\nimport Zarn.Ui\nimport Zarn.Panel\nimport Zarn.Home\n"
                 "Item {}\n",
                 QUrl(QStringLiteral("qrc:/bench/home.qml")));
    delete home.create();
    view.show();
    bool failed = false;
    QTimer::singleShot(500, &app, [&] {
        sinceLoad.start();
        view.setInitialProperties({{"module", QVariant::fromValue<QObject*>(&module)}});
        view.setSource(module.pageView());
        created = double(sinceLoad.nsecsElapsed()) / 1e6;
        if (view.status() != QQuickView::Ready) {
            for (const QQmlError& error : view.errors())
                std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            failed = true;
            app.exit(1);
        }
    });

    constexpr int kSteps = 60;
    int step = -2;
    QPointF from;
    QTimer driver;
    driver.setTimerType(Qt::PreciseTimer);
    QObject::connect(&driver, &QTimer::timeout, &app, [&] {
        clock.advance(8ms);
        if (step == -2) {
            QQuickItem* row = findItem(view.rootObject(), QStringLiteral("rowArea"));
            if (!row) {
                std::fprintf(stderr, "no task row\n");
                app.exit(1);
                return;
            }
            from = row->mapToScene(QPointF(row->width() - 80, 15));
            send(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
            measuring = true;
            ++step;
            return;
        }
        if (step >= 2 * kSteps) {
            send(view, QEvent::MouseButtonRelease, from, Qt::NoButton);
            driver.stop();
            QTimer::singleShot(300, &app, &QGuiApplication::quit);
            return;
        }
        // Down by 2 points a move for 120 points, then back up.
        const int s = std::max(step, 0);
        const double dy = s < kSteps ? 2.0 * s : 2.0 * (2 * kSteps - s);
        send(view, QEvent::MouseMove, from + QPointF(0, dy), Qt::LeftButton);
        ++step;
    });
    QTimer::singleShot(1300, &app, [&] { driver.start(8); });
    const int status = app.exec();
    if (status != 0 || failed)
        return 1;

    std::printf("to-do page with 200 tasks (%s): first frame %.1f ms after loading (target 50 ms): %.1f ms "
                "creating the page's items, %.1f ms laying them out, %.1f ms drawing\n",
                view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software renderer"
                                                                                          : "graphics API",
                firstFrame.value_or(-1), created.value_or(-1), synchronizing.value_or(-1) - created.value_or(0),
                firstFrame.value_or(-1) - synchronizing.value_or(0));
    std::printf("dragging a task row: %zu frames, median %.2f ms (target under 16 ms), worst %.2f ms\n", frames.size(),
                percentile(frames, 0.5), percentile(frames, 1.0));
    return 0;
}
