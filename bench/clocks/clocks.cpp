// The world clocks' city index: building it in French over the system's zones (once cold, then
// again), one search per keystroke of typed queries over it, and the heap the index holds.
// Prints medians.
#include "BenchFigures.h"
#include "modules/clocks/ClockAtlas.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QLocale french(QStringLiteral("fr_FR"));
    QLocale::setDefault(french);

    // The first build also reads the zone table and ICU's zone and country names.
    QElapsedTimer cold;
    cold.start();
    const QList<ClockAtlas::Searchable> index = ClockAtlas::buildIndex(french);
    const double first = double(cold.nsecsElapsed()) / 1e6;

    std::vector<double> builds;
    for (int round = 0; round < 15; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QList<ClockAtlas::Searchable> again = ClockAtlas::buildIndex(french);
        builds.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (again.size() != index.size())
            return 1;
    }

    // The heap one more index takes, once every cache is warm.
    const size_t before = mallinfo2().uordblks;
    auto held = std::make_unique<QList<ClockAtlas::Searchable>>(ClockAtlas::buildIndex(french));
    const size_t after = mallinfo2().uordblks;

    // Every keystroke of a few typed queries, with two zones chosen.
    const QStringList queries{QStringLiteral("tokyo"), QStringLiteral("new york"), QStringLiteral("são paulo"),
                              QStringLiteral("japon"), QStringLiteral("buenos"), QStringLiteral("heure de l"),
                              QStringLiteral("argentina"), QStringLiteral("lima")};
    const QSet<QString> chosen{QStringLiteral("Europe/London"), QStringLiteral("Asia/Tokyo")};
    std::vector<double> searches;
    qsizetype found = 0;
    for (int round = 0; round < 50; ++round) {
        for (const QString& query : queries) {
            for (qsizetype typed = 1; typed <= query.size(); ++typed) {
                QElapsedTimer timer;
                timer.start();
                found += ClockAtlas::search(query.left(typed), *held, french, chosen, 4).size();
                searches.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
    }

    std::printf("city index in French, %lld places: first build %.1f ms, then %.1f ms (median of %zu; target under 150 ms)\n",
                qlonglong(index.size()), first, median(builds), builds.size());
    std::printf("one search per keystroke: %.3f ms (median of %zu, %lld places found; target under 1 ms)\n",
                median(searches), searches.size(), qlonglong(found));
    std::printf("the index's heap: %.2f MB (target under 2 MB)\n", double(after - before) / (1024.0 * 1024.0));
    return 0;
}
