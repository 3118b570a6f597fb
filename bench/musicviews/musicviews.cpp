// The music page on the display it is given (a private Xvfb under `tools/dev bench`), playing a
// title too long for its room, so the title and the artist scroll and the cover's equalizer
// dances: the work of each frame, from the scene's synchronisation to the swap, for 5 s. Prints
// the median and the worst.
#include "BenchFigures.h"
#include "modules/music/FakeMusicBridge.h"
#include "modules/music/MusicController.h"
#include "modules/music/MusicModule.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);

    ManualClock clock;
    test::TestDefaults defaults;
    defaults->set("music.source", toRaw(MusicSource::Spotify));
    auto fake = std::make_unique<test::FakeMusicBridge>(clock);
    MusicState state = MusicState::idle();
    state.availability = MusicAvailability::Ready;
    state.playback = MusicPlayback::Playing;
    state.track = QStringLiteral("Les Feuilles mortes, version longue enregistrée en public à l'Olympia");
    state.artist = QStringLiteral("Yves Montand, avec l'orchestre de Bob Castella et les chœurs");
    state.album = QStringLiteral("Récital");
    state.duration = 215;
    state.position = 42;
    state.volume = 60;
    fake->player = state;
    MusicController controller(MusicController::Dependencies{.clock = clock, .defaults = *defaults, .bridge = std::move(fake)});
    MusicModule module(controller);
    controller.start(MusicController::Cadence::Foreground);
    // Alternates the clock's timers and Qt's events, since work done by one may leave work for the
    // other. The clock stands still after these 30 ms: it is not advanced again while the frames
    // are measured.
    for (int i = 0; i < 3; ++i) {
        clock.advance(10ms);
        QCoreApplication::processEvents();
        clock.runDue();
    }

    test::QmlFixture host(QByteArray("import QtQuick\nItem { width: 468; height: 170 }"));
    QQmlComponent component(&host.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Music/MusicPage.qml")));
    // The module is handed over at creation, so the page's bindings find it from their first
    // evaluation. The cast gives null both when the page fails to load and when its root is not an
    // item.
    auto* page = qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"module", QVariant::fromValue(&module)}}));
    if (!page) {
        std::printf("the page did not load: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    // This sets the visual parent only. The page has no owner through it, hence the delete at the
    // end.
    page->setParentItem(host.root());
    page->setSize({468, 170});

    QQuickWindow& window = host.window();
    std::vector<double> frames;
    QElapsedTimer frame;
    // With a threaded render loop both signals come from the render thread. Direct connections run
    // the handlers there, at the moment itself; a queued one would measure the wait for the main
    // thread's event loop too.
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] { frame.start(); }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        // The timer is not valid before its first start, so a swap with no synchronisation seen
        // before it is left out.
        if (frame.isValid())
            frames.push_back(frame.nsecsElapsed() / 1e6);
    }, Qt::DirectConnection);
    QTimer::singleShot(5000, &app, &QCoreApplication::quit);
    app.exec();
    controller.shutDown();
    // Deleted while the module it is bound to and the engine that made it are still alive.
    delete page;

    // Too few frames mean the page was not animating, and a median would say nothing. The check
    // also keeps max_element below from an empty list.
    if (frames.size() < 10) {
        std::printf("music page: only %zu frames drawn in 5 s\n", frames.size());
        return 1;
    }
    std::printf("music page, title scrolling and equalizer dancing: median %.2f ms, worst %.2f ms (%zu frames in 5 s)\n",
                bench::median(frames), *std::max_element(frames.begin(), frames.end()), frames.size());
    return 0;
}
