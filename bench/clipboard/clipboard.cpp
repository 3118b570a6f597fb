// The clipboard history and the recent files: a search of 600 entries of 2 KB per keystroke with
// the folded cache warm, the load and the save of those 600 entries, and the parse of a
// recently-used list of 5,000 bookmarks. Prints the medians over several runs.
#include "BenchFigures.h"
#include "modules/clipboard/ClipboardFile.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/recents/RecentSource.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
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

    std::printf("clipboard search, 600 entries of 2 KB, per keystroke (warm): %.3f ms (target 0.5 ms)\n", median(searches));
    std::printf("clipboard save of 600 entries: %.2f ms (target 20 ms)\n", median(saves));
    std::printf("clipboard load of 600 entries: %.2f ms (target 20 ms)\n", median(loads));
    std::printf("recently-used list of 5,000 bookmarks, parse: %.2f ms (target 30 ms)\n", median(parses));
    return 0;
}
