// The dictionary's answers as the page asks for them after a pause in typing: a conversion, a
// calculation of 256 characters, and a pasted text of 100,000 characters that gets no answer. No
// definition source: none of these reaches the dictionary. Prints medians.
#include "BenchFigures.h"
#include "modules/dictionary/DictionaryAnswer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

// The median time of `rounds` resolutions of the query, in milliseconds; -1 when an answer
// differs from `expected` (a null text: no answer).
double timeResolving(const QString& query, const QString& expected, int rounds)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<DictionaryAnswer> answer = DictionaryAnswer::resolve(query, nullptr);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if ((answer ? answer->title : QString()) != expected) {
            std::fprintf(stderr, "unexpected answer to a query of %lld characters: %s\n", qlonglong(query.size()),
                         qPrintable(answer ? answer->title : QStringLiteral("none")));
            return -1;
        }
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));

    // 2 + 127 × 2 = 256 characters once normalised: 11 + 1 + 1 + … = 138.
    const QString calculation = QStringLiteral("11") + QStringLiteral("+1").repeated(127);
    // A long number pasted by mistake: the worst case for the patterns' backtracking.
    const QString pasted = QString(100000, u'7');

    const double conversion = timeResolving(QStringLiteral("10 km en m"), QStringLiteral("10\u202F000 m"), 2000);
    const double arithmetic = timeResolving(calculation, QStringLiteral("138"), 1000);
    const double paste = timeResolving(pasted, QString(), 200);
    if (conversion < 0 || arithmetic < 0 || paste < 0)
        return 1;
    std::printf("\"10 km en m\": %.4f ms (median of 2000; target under 0.2 ms)\n", conversion);
    std::printf("a calculation of 256 characters: %.4f ms (median of 1000; target under 1 ms)\n", arithmetic);
    std::printf("a pasted text of 100,000 characters: %.4f ms (median of 200; target under 1 ms)\n", paste);
    return 0;
}
