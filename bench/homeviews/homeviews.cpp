// Frame times of the home page while a card is dragged across the grid in arrange mode: the pointer
// moves every 8 ms from the first card slot to the last and back, three times, so the dwell
// reshuffles the preview on the way. Prints the median and the worst frame interval and the median
// and worst time spent handling one pointer move. Run it on a real X server (tools/dev bench runs
// it under Xvfb).
#include "BenchFigures.h"
#include "BenchMouse.h"
#include "HomeFixture.h"

#include "home/HomeGridModel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;
using namespace std::chrono_literals;
using zarn::bench::percentile;
using zarn::bench::send;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    test::HomeWorld world;
    auto view = world.loadHome(436);
    if (!view->isReady()) {
        std::fprintf(stderr, "%s\n", view->errors());
        return 1;
    }
    QQuickWindow& window = view->window();
    auto* model = view->root()->property("gridModel").value<HomeGridModel*>();
    auto* grid = view->find("homeGrid");
    world.presentation.setRevealed(true);
    world.presentation.setArranging(true);

    std::vector<double> frames;
    std::vector<double> moves;
    QElapsedTimer sinceFrame;
    bool measuring = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        if (measuring && sinceFrame.isValid())
            frames.push_back(double(sinceFrame.nsecsElapsed()) / 1e6);
        sinceFrame.restart();
    });

    const HomeArrangement base = model->base();
    const QPointF from = grid->mapToScene(model->plan().frames.value(base.cards.first()).center());
    const QPointF to = grid->mapToScene(model->plan().frames.value(base.cards.last()).center());
    constexpr int kStepsPerLeg = 120;
    constexpr int kLegs = 6;
    int step = -1;

    QTimer driver;
    driver.setTimerType(Qt::PreciseTimer);
    QObject::connect(&driver, &QTimer::timeout, &app, [&] {
        world.clock.advance(8ms);
        if (step < 0) {
            send(window, QEvent::MouseButtonPress, from, Qt::LeftButton);
            measuring = true;
            step = 0;
            return;
        }
        if (step >= kStepsPerLeg * kLegs) {
            send(window, QEvent::MouseButtonRelease, from, Qt::NoButton);
            driver.stop();
            QTimer::singleShot(300, &app, &QGuiApplication::quit);
            return;
        }
        const int leg = step / kStepsPerLeg;
        double t = double(step % kStepsPerLeg + 1) / kStepsPerLeg;
        if (leg % 2)
            t = 1 - t;
        const QPointF at = from + (to - from) * t;
        QElapsedTimer handling;
        handling.start();
        send(window, QEvent::MouseMove, at, Qt::LeftButton);
        moves.push_back(double(handling.nsecsElapsed()) / 1e6);
        ++step;
    });
    // Let the arrange mode's entrance settle before the drag starts.
    QTimer::singleShot(1000, &app, [&] { driver.start(8); });
    app.exec();

    if (model->dragID().isEmpty() && frames.empty()) {
        std::fprintf(stderr, "the drag never started\n");
        return 1;
    }
    std::printf("home drag across the grid: %zu frames, median %.2f ms, worst %.2f ms; "
                "pointer move handled in median %.3f ms, worst %.3f ms\n",
                frames.size(), percentile(frames, 0.5), percentile(frames, 1.0), percentile(moves, 0.5),
                percentile(moves, 1.0));
    return 0;
}
