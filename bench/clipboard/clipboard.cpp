// The clipboard history and the recent files: a search of 600 entries of 2 KB per keystroke with
// the folded cache warm, the load and the save of those 600 entries, the parse of a recently-used
// list of 5,000 bookmarks, and the page's first frame over 60, 300 and 600 entries (the history's
// cap), its types loaded once before: the wall time from making the page to the first frame that shows
// its rows and the main thread's CPU time in it, which must not grow with the entries. Prints the medians over several
// runs. Run it on an X server (tools/dev bench runs it under Xvfb); without one it draws offscreen.
#include "BenchFigures.h"
#include "modules/clipboard/ClipboardFile.h"
#include "modules/clipboard/ClipboardModule.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/recents/RecentSource.h"
#include "platform/Files.h"
#include "ui/ViewEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

double milliseconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Texts of about 2 KB: words, accents and line breaks, each one different.
QString sampleText(int n)
{
    QString text;
    const QStringList words{"café", "Straße", "naïve", "fenêtre", "commit", "https://example.org/path", "déjà",
                            "lorem", "ipsum", "Zürich", "piñata", "données"};
    quint32 i = quint32(n);
    while (text.size() < 2000) {
        text += words[qsizetype(i % quint32(words.size()))] + QLatin1Char(i % 11 == 0 ? '\n' : ' ');
        i = i * 7 + 3;
    }
    return text + QString::number(n);
}

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct FirstFrame {
    double wall = 0;
    double cpu = 0;
};

// Whether the page shows a row's text among its items: a frame may come before the list has laid
// out its rows, and counting it would time an empty page.
bool showsARow(const QQuickItem* item)
{
    if (item->objectName() == QLatin1String("rowText") && item->isVisible() && item->height() > 0)
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return showsARow(child); });
}

// The page over a history of `count` entries, made `runs` times in a shown window: from making the
// page to the first frame on screen that shows its rows.
std::optional<std::pair<FirstFrame, FirstFrame>> pageFirstFrame(QQmlEngine& engine, QQuickWindow& window, int count,
                                                                int runs)
{
    ManualClock clock;
    clock.setWallTime(QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC).addSecs(count));
    ViewEnvironment::instance().setClock(&clock);
    ClipboardStore store(clock, std::nullopt);
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);
    for (int i = 0; i < count; ++i) {
        store.add(sampleText(i), start.addSecs(i));
        if (i < count / 3)
            store.togglePin(store.items().at(i).id);
    }
    ClipboardModule module(store, clock);
    QQmlComponent component(&engine, module.pageView());
    std::vector<double> walls, cpus;
    for (int run = 0; run < runs; ++run) {
        bool drawn = false;
        QQuickItem* page = nullptr;
        const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped,
                                                 [&] { drawn = drawn || (page && showsARow(page)); });
        QElapsedTimer wall;
        wall.start();
        const double cpu = threadMilliseconds();
        QObject* made = component.createWithInitialProperties({{"module", QVariant::fromValue<QObject*>(&module)}});
        page = qobject_cast<QQuickItem*>(made);
        if (!page) {
            std::fprintf(stderr, "clipboard page: %s\n", qPrintable(component.errorString()));
            delete made;
            return std::nullopt;
        }
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(360, 320));
        while (!drawn && wall.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double spent = threadMilliseconds() - cpu;
        const double elapsed = double(wall.nsecsElapsed()) / 1e6;
        QObject::disconnect(connection);
        if (!drawn) {
            std::fprintf(stderr, "clipboard page: no frame showed its rows\n");
            delete page;
            return std::nullopt;
        }
        // The first run loads what the page's types need; it is not counted.
        if (run > 0) {
            walls.push_back(elapsed);
            cpus.push_back(spent);
        }
        delete page;
        QCoreApplication::processEvents();
    }
    ViewEnvironment::instance().setClock(nullptr);
    return std::pair{FirstFrame{median(walls), median(cpus)}, FirstFrame{*std::max_element(walls.begin(), walls.end()),
                                                                          *std::max_element(cpus.begin(), cpus.end())}};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clipboard.json"));
    ManualClock clock;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);

    // A full history: 200 pinned entries and 400 others.
    ClipboardStore store(clock, path);
    for (int i = 0; i < 600; ++i) {
        store.add(sampleText(i), start.addSecs(i));
        if (i < 200)
            store.togglePin(store.items().at(i).id);
    }

    // Typing "fenêtre" one key at a time, the cache warm from a first pass.
    const QStringList keystrokes{"f", "fe", "fen", "fenê", "fenêt", "fenêtr", "fenêtre"};
    store.search(QStringLiteral("x"));
    std::vector<double> searches;
    for (int run = 0; run < 30; ++run) {
        for (const QString& query : keystrokes) {
            QElapsedTimer timer;
            timer.start();
            const auto found = store.search(query);
            searches.push_back(milliseconds(timer));
            Q_UNUSED(found);
        }
    }

    std::vector<double> saves;
    std::vector<double> loads;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer timer;
        timer.start();
        store.saveNow();
        saves.push_back(milliseconds(timer));
        timer.restart();
        ClipboardStore loaded(clock, path);
        loads.push_back(milliseconds(timer));
        if (loaded.items().size() != 600) {
            std::fprintf(stderr, "loaded %lld entries of 600\n", qlonglong(loaded.items().size()));
            return 1;
        }
    }

    // A recently-used list of 5,000 bookmarks under the home folder.
    QByteArray xbel = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
                      "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
                      "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (int i = 0; i < 5000; ++i) {
        const QString href = QUrl::fromLocalFile(QStringLiteral("/home/ada/Documents/projet %1/fichier é %2.pdf").arg(i % 40).arg(i)).toString();
        xbel += "  <bookmark href=\"" + href.toUtf8() + "\" added=\"2026-01-01T10:00:00Z\" modified=\"2026-02-0"
                + QByteArray::number(1 + i % 9) + "T10:00:00.123456Z\" visited=\"2026-02-01T10:00:00Z\">\n"
                "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"application/pdf\"/>"
                "<bookmark:applications><bookmark:application name=\"Evince\" exec=\"evince %u\" "
                "modified=\"2026-02-01T10:00:00Z\" count=\"3\"/></bookmark:applications></metadata></info>\n"
                "  </bookmark>\n";
    }
    xbel += "</xbel>\n";
    std::vector<double> parses;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        const auto entries = recentFiles::parseXbel(xbel, QStringLiteral("/home/ada"));
        parses.push_back(milliseconds(timer));
        if (!entries || entries->size() != 5000) {
            std::fprintf(stderr, "parsed %s\n", entries ? qPrintable(QString::number(entries->size())) : qPrintable(entries.error()));
            return 1;
        }
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(360, 320);
    window.show();
    std::vector<std::pair<int, std::pair<FirstFrame, FirstFrame>>> pages;
    for (const int count : {60, 300, 600}) {
        const auto figures = pageFirstFrame(engine, window, count, 12);
        if (!figures)
            return 1;
        pages.push_back({count, *figures});
    }

    std::printf("clipboard search, 600 entries of 2 KB, per keystroke (warm): %.3f ms (target 0.5 ms)\n", median(searches));
    std::printf("clipboard save of 600 entries: %.2f ms (target 20 ms)\n", median(saves));
    std::printf("clipboard load of 600 entries: %.2f ms (target 20 ms)\n", median(loads));
    std::printf("recently-used list of 5,000 bookmarks, parse: %.2f ms (target 30 ms)\n", median(parses));
    for (const auto& [count, figures] : pages)
        std::printf("clipboard page over %d entries, to its first frame: %.1f ms (worst %.1f), main thread's CPU %.1f ms "
                    "(worst %.1f) (target 20 ms, flat in the entries)\n",
                    count, figures.first.wall, figures.second.wall, figures.first.cpu, figures.second.cpu);
    return 0;
}
