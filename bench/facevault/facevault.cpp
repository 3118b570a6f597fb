// The face profile file and the matching: save and load of 5 profiles × 21 signatures × 1024
// values, and one scan frame considered against them. Prints the medians and the file's size.
#include "BenchFigures.h"
#include "facelock/FaceScanEvidence.h"
#include "facelock/FaceVault.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

using namespace zarn;
using zarn::bench::median;

namespace {

constexpr int kProfiles = 5, kSignatures = 21, kLength = 1024;

std::mt19937 randomness(47);

FaceSignature randomSignature()
{
    std::normal_distribution<float> normal;
    std::vector<float> values(kLength);
    for (float& v : values)
        v = normal(randomness);
    return FaceSignature::normalized(std::move(values));
}

std::vector<FaceSignature> randomSignatures(int count)
{
    std::vector<FaceSignature> list;
    for (int i = 0; i < count; ++i)
        list.push_back(randomSignature());
    return list;
}

// Five enrolled people; with `full`, each also has the most learned and vouched signatures.
FaceProfileStore sampleStore(bool full)
{
    FaceProfileStore store;
    for (int p = 0; p < kProfiles; ++p) {
        FaceProfile profile;
        profile.id = QUuid::createUuid();
        profile.name = FaceProfile::defaultName(p + 1);
        profile.createdAt = QDateTime::currentDateTimeUtc();
        profile.faceTemplate = FaceTemplate{1, 2, randomSignatures(kSignatures), 0.3f, profile.createdAt, 8};
        if (full) {
            profile.learned = randomSignatures(int(FaceProfile::kMaxLearned));
            profile.vouched = randomSignatures(int(FaceProfile::kMaxVouched));
        }
        store.profiles.push_back(std::move(profile));
    }
    return store;
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The processor time of this thread, in milliseconds: apart from the wall time, it shows what
// waiting (for the disk, or for a busy machine) adds.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One frame after another, 0.2 s apart: no frame decides, and each one also tries the fused match
// with the frame before it, the dearest path.
double considerMedianMs(const FaceProfileStore& store, int frames)
{
    const std::vector<FaceSignature> probes = randomSignatures(frames);
    FaceScanEvidence evidence(store.profiles);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool decided = evidence.consider(probes[size_t(i)], i * 200ms);
        ms.push_back(msSince(timer));
        if (decided)
            std::printf("unexpected decision at frame %d\n", i);
    }
    return median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    FaceVault vault(root.filePath(QStringLiteral("Zarn+/FaceLock")), FaceVaultFiles::system(), [](const QString&) {});
    const FaceProfileStore store = sampleStore(false);
    constexpr int kRuns = 40;
    std::vector<double> saveMs, loadMs, encodeMs, decodeMs, saveCpuMs, loadCpuMs;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        double cpu = cpuMs();
        if (!vault.save(store)) {
            std::printf("save failed\n");
            return 1;
        }
        saveMs.push_back(msSince(timer));
        saveCpuMs.push_back(cpuMs() - cpu);
        timer.start();
        cpu = cpuMs();
        const FaceProfileStore loaded = vault.load();
        loadMs.push_back(msSince(timer));
        loadCpuMs.push_back(cpuMs() - cpu);
        if (!(loaded == store)) {
            std::printf("the store did not load back\n");
            return 1;
        }
        timer.start();
        const QByteArray bytes = FaceVault::encode(store);
        encodeMs.push_back(msSince(timer));
        timer.start();
        (void)FaceVault::decode(bytes);
        decodeMs.push_back(msSince(timer));
    }
    const qint64 size = QFileInfo(vault.storeFile()).size();
    std::printf("profiles.plist, %d profiles x %d signatures x %d values: %lld bytes (%.2f MB)\n", kProfiles,
                kSignatures, kLength, size, double(size) / 1e6);
    std::printf("save median: %.2f ms (target 15 ms; processor %.2f ms), of which encoding %.2f ms\n", median(saveMs),
                median(saveCpuMs), median(encodeMs));
    std::printf("load median: %.2f ms (target 15 ms; processor %.2f ms), of which decoding %.2f ms\n", median(loadMs),
                median(loadCpuMs), median(decodeMs));
    std::printf("consider median, %d template signatures per profile: %.3f ms (target 0.2 ms)\n", kSignatures,
                considerMedianMs(store, 400));
    std::printf("consider median, with 6 learned and 4 vouched per profile too: %.3f ms\n",
                considerMedianMs(sampleStore(true), 400));
    return 0;
}
