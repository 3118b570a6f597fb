// The trash of the quick settings: measuring and emptying a trash of 10,000 files in 1,000 folders
// (plus their records), each on a worker thread as the controller runs them. Prints medians of a
// few rounds; the tree is rebuilt before each emptying, outside the timing.
#include "BenchFigures.h"
#include "modules/system/SystemBridge.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 10;
constexpr int kRounds = 5;

void fill(const QString& trash)
{
    const QByteArray content(1500, 'x');
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString dir = QStringLiteral("%1/files/dossier-%2").arg(trash).arg(folder);
        QDir().mkpath(dir);
        for (int file = 0; file < kFilesPerFolder; ++file) {
            QFile out(QStringLiteral("%1/fichier-%2.txt").arg(dir).arg(file));
            if (out.open(QIODevice::WriteOnly))
                out.write(content);
        }
        QDir().mkpath(trash + QStringLiteral("/info"));
        QFile record(QStringLiteral("%1/info/dossier-%2.trashinfo").arg(trash).arg(folder));
        if (record.open(QIODevice::WriteOnly))
            record.write("[Trash Info]\nPath=/home/x\nDeletionDate=2026-01-01T00:00:00\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir root;
    const QString trash = root.filePath(QStringLiteral("Trash"));
    const QStringList folders = SystemBridge::trashFolders({root.path(), {}, 0});

    std::vector<double> measure;
    std::vector<double> empty;
    qint64 size = 0;
    for (int round = 0; round < kRounds; ++round) {
        fill(trash);
        QElapsedTimer timer;
        timer.start();
        size = QtConcurrent::run([&folders] { return SystemBridge::trashSize(folders); }).result();
        measure.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        QtConcurrent::run([&folders] { SystemBridge::removeTrashContents(folders); }).waitForFinished();
        empty.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (SystemBridge::trashSize(folders) != 0)
            std::printf("the trash was not emptied\n");
    }
    std::printf("trash of %d files in %d folders, %lld bytes on disk\n", kFolders * kFilesPerFolder, kFolders,
                static_cast<long long>(size));
    std::printf("measure: median %.1f ms (target under 150 ms)\n", median(measure));
    std::printf("empty:   median %.1f ms (target under 1000 ms)\n", median(empty));
    return 0;
}
