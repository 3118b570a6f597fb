// Reading and writing back property lists shaped to cost the most per byte: nesting as deep as the
// reader allows with values at every level, and one long string referenced from everywhere. The
// times should grow with the file's size, never with its square.
#include "BenchFigures.h"
#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace zarn;

namespace {

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// `depth` arrays one inside the other, each holding `width` small integers beside the next.
plist::Value deepNesting(int depth, int width)
{
    plist::Array innermost;
    for (int i = 0; i < width; ++i)
        innermost.emplace_back(i % 14);
    plist::Value value(std::move(innermost));
    for (int level = 1; level < depth; ++level) {
        plist::Array array;
        array.push_back(std::move(value));
        for (int i = 0; i < width; ++i)
            array.emplace_back(i % 14);
        value = plist::Value(std::move(array));
    }
    return value;
}

// One string of `length` characters referenced `count` times, as values and as keys.
plist::Value sharedString(int length, int count)
{
    const QString text(length, u'x');
    plist::Array array;
    for (int i = 0; i < count; ++i)
        array.emplace_back(i % 2 ? plist::Value(text) : plist::Value(plist::Dictionary{{text, plist::Value(i)}}));
    return plist::Value(std::move(array));
}

struct Shape {
    const char* name;
    std::function<plist::Value(int scale)> make;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Shape shapes[] = {
        {"deep nesting", [](int scale) { return deepNesting(500, 50 * scale); }},
        {"shared string", [](int scale) { return sharedString(50'000, 12'000 * scale); }},
    };
    for (const Shape& shape : shapes) {
        for (int scale : {1, 2, 4}) {
            // The file as a crafted one would be: written once, then read.
            const QByteArray file = plist::writeBinary(shape.make(scale));
            std::vector<double> readMs, writeMs;
            for (int run = 0; run < 5; ++run) {
                QElapsedTimer timer;
                timer.start();
                const auto value = plist::read(file);
                readMs.push_back(msSince(timer));
                if (!value) {
                    std::printf("%s: could not read back: %s\n", shape.name, qPrintable(value.error()));
                    return 1;
                }
                timer.start();
                const QByteArray again = plist::writeBinary(*value);
                writeMs.push_back(msSince(timer));
                if (again.size() != file.size()) {
                    std::printf("%s: written back at another size\n", shape.name);
                    return 1;
                }
            }
            std::printf("%-14s %8lld bytes: read %8.2f ms, write back %8.2f ms (medians of 5)\n", shape.name,
                        qint64(file.size()), bench::median(readMs), bench::median(writeMs));
        }
    }
    return 0;
}
