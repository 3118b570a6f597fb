// Median frame time of a view of 100 animated pressable rows with sheens, in software rendering.
#include "ui/Motion.h"
#include "ui/ReduceMotion.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    zarn::FixedReduceMotion reduceMotion(false);
    zarn::MotionEnvironment::instance().setSource(&reduceMotion);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/bench/Rows.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setColor(Qt::black);
    root->setParentItem(window.contentItem());
    window.resize(int(root->width()), 1000);
    window.show();

    // A frame's work: from the animations' step (springs, sheens) through polish, sync and
    // rendering to the swap. Each swap asks for the next frame at once.
    std::vector<double> frames;
    std::vector<double> intervals;
    QElapsedTimer work;
    QElapsedTimer sinceSwap;
    QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&] { work.start(); }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (work.isValid())
            frames.push_back(work.nsecsElapsed() / 1e6);
        if (sinceSwap.isValid())
            intervals.push_back(sinceSwap.nsecsElapsed() / 1e6);
        sinceSwap.start();
        window.update();
    }, Qt::DirectConnection);
    // One second to warm up, then four of measuring.
    QTimer::singleShot(1000, &app, [&] {
        frames.clear();
        intervals.clear();
    });
    QTimer::singleShot(5000, &app, [&] { app.quit(); });
    app.exec();

    if (frames.empty()) {
        std::fprintf(stderr, "no frame was rendered\n");
        return 1;
    }
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    std::printf("100 animated rows with sheens, software rendering: %zu frames; frame work median %.2f ms; "
                "frame-to-frame median %.2f ms\n",
                frames.size(), median(frames), median(intervals));
    return 0;
}
