// Renders the home page to PNG files for a person to look at: the home as it opens, arrange mode
// with a hidden card and a card being dragged, and the widget gallery open on a slot.
//     home_shots <folder>
#include "HomeFixture.h"

#include "home/HomeGallery.h"
#include "home/HomeGridModel.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace zarn;
using namespace std::chrono_literals;

// Loads the home view on a black backdrop, then lets the event loop run a timed script that
// changes the world's state and grabs the window after each change has had time to settle.
// Everything the script touches is a local here, which stays alive until exec returns.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    test::HomeWorld world;
    world.environment.setLanguageCode(QStringLiteral("fr"));
    world.environment.setPendingUpdate(UpdateWatch::Pending{QStringLiteral("2.4"), UpdateWatch::Stage::Ready, 0});

    // The backdrop leaves a 24 margin on both sides of the view: 24 + 436 + 24 = 484. Its four
    // required properties are filled from the map below, and creation fails if one of them is
    // missing.
    test::QmlFixture view(QByteArray(R"(
import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry
Rectangle {
    required property ModuleRegistry registry
    required property SidebarPresentation presentation
    required property PanelLayout layout
    required property HomeEnvironment environment
    readonly property HomeView home: homeView
    width: 484
    height: 470
    color: "black"
    ContinuousRect { anchors.fill: parent; fillGradient: PanelPalette.panelSheen }
    HomeView {
        id: homeView
        objectName: "home"
        x: 24; y: 24; width: 436
        registry: parent.registry
        presentation: parent.presentation
        layout: parent.layout
        environment: parent.environment
    }
})"),
                          QVariantMap{{"registry", QVariant::fromValue(&world.registry)},
                                      {"presentation", QVariant::fromValue(&world.presentation)},
                                      {"layout", QVariant::fromValue(&world.layout)},
                                      {"environment", QVariant::fromValue(&world.environment)}});
    if (!view.isReady()) {
        std::fprintf(stderr, "%s\n", view.errors());
        return 1;
    }
    auto* home = view.find("home");
    auto* model = home->property("gridModel").value<HomeGridModel*>();
    auto* gallery = home->property("gallery").value<HomeGallery*>();

    // The views' clock runs in step with the frames.
    QTimer ticker;
    // The world's clock is manual and moves only when advanced. Without this tick, timers that run
    // on it would never fire, and the shots would catch views still waiting.
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] { world.clock.advance(16ms); });
    ticker.start(16);

    const auto shoot = [&](const char* name) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        const bool saved = view.window().grabWindow().save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        return saved;
    };
    // Each wait counts from the step before it, not from the start. A wait of 0 marks a change
    // that follows directly on the previous shot, and the longer waits give the view time to reach
    // its new state before it is grabbed.
    const QList<std::pair<int, std::function<void()>>> steps{
        {100, [&] { world.presentation.setRevealed(true); }},
        {1200, [&] { shoot("home.png"); }},
        {0, [&] {
             world.layout.setHidden(QStringLiteral("mail"), true);
             world.presentation.setArranging(true);
         }},
        {1000, [&] {
             // The frame is read from the current plan, after arranging has had a second to take
             // effect. The drag goes from the card's centre to a point 40 right and 22 down, and
             // is not dropped, so the next shot shows the card in mid-drag.
             const QRectF card = model->plan().frames.value(QStringLiteral("calendar"));
             model->dragTo(card.center(), card.center() + QPointF(40, 22));
         }},
        {700, [&] { shoot("arrange.png"); }},
        {0, [&] {
             // The drag is dropped before the base arrangement is read and the gallery opens, so
             // the last shot has no card in the air. The gallery's slot is the index of the hidden
             // mail card among the cards.
             model->cancelDrag();
             gallery->setSlot(int(model->base().cards.indexOf(QStringLiteral("mail"))));
         }},
        {1200, [&] { shoot("gallery.png"); }},
        {0, [&] { app.quit(); }},
    };
    int at = 0;
    for (const auto& [wait, step] : steps) {
        // Turns the relative waits into times from the start: 100, 1300, 1300, 2300, 3000, 3000,
        // 4200, 4200.
        at += wait;
        QTimer::singleShot(at, &app, step);
    }
    return app.exec();
}
