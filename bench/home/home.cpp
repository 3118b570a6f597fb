// The home engines: planning a full home of 27 modules (as the grid and the panel height do on every
// update), and one drag retarget with the preview it applies. Prints the medians per operation.
#include "BenchFigures.h"
#include "home/HomeDrag.h"
#include "home/HomeGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// 13 card slots, 10 dock glyphs and 4 modules in the reserve: 27 modules.
HomeArrangement fullHome()
{
    constexpr TileSize L = TileSize::Large, S = TileSize::Small;
    return {{"spotify", "messages", "calendar", "mail", "clipboard", "shelf", "clocks", "countdown",
             "month", "github", "weather", "monitor", "todo"},
            {L, L, S, S, S, S, S, S, S, L, S, S, L},
            {"focus", "nimbo", "safari", "reminders", "recents", "controls", "contacts", "shortcuts",
             "dictionary", "phare"},
            {"googleCalendar", "notes", "applenotes", "account"}};
}

// Runs `operation` in batches and answers the median time of one call, in microseconds.
template<typename Operation>
double measure(int batches, int perBatch, Operation&& operation)
{
    std::vector<double> samples;
    samples.reserve(batches);
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perBatch; ++i)
            operation(i);
        samples.push_back(double(timer.nsecsElapsed()) / perBatch / 1000.0);
    }
    return median(samples);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const HomeArrangement home = fullHome();
    const QSet<QString> hidden{"mail", "shelf", "phare"};
    double sink = 0;

    const double plan = measure(201, 2000, [&](int) {
        sink += HomeGrid::plan(home.cards, home.slotSizes, home.dock, HomeGrid::kColumns, 400,
                               HomeGrid::kGap, HomeGrid::homeVisibility(hidden, false))
                    .height;
    });
    const double panelHeights = measure(201, 2000, [&](int) {
        sink += HomeGrid::planAllForPanelHeight(home.cards, home.slotSizes, home.dock, 4, 1000, 4).height
            - HomeGrid::planForPanelHeight(home.cards, home.slotSizes, home.dock, 4, hidden, false, 1000, 4)
                  .height;
    });

    // A card drag that retargets to another slot on every step: the pointer moves, the dwell
    // completes, and the grid plans the previewed arrangement.
    ManualClock clock;
    HomeDragSession session(clock);
    const HomeGrid::Plan basePlan =
        HomeGrid::planAll(home.cards, home.slotSizes, home.dock, HomeGrid::kColumns, 400, HomeGrid::kGap);
    session.begin(basePlan.slotFrames.value(2).center(), basePlan, home);
    const double retarget = measure(201, 1000, [&](int i) {
        const QPointF over = basePlan.slotFrames.value(3 + i % 8).center();
        session.move(over, basePlan);
        clock.advance(HomeDragSession::kDwell);
        const HomeArrangement preview = session.drag()->appliedArrangement();
        sink += HomeGrid::planAll(preview.cards, preview.slotSizes, preview.dock, HomeGrid::kColumns, 400,
                                  HomeGrid::kGap)
                    .height;
    });

    std::printf("plan of the full home (27 modules, 3 hidden): %.2f us (target < 20 us)\n", plan);
    std::printf("panel height, both plans: %.2f us\n", panelHeights);
    std::printf("drag retarget with its previewed plan: %.2f us\n", retarget);
    return sink < 0; // keeps the work from being optimised away
}
