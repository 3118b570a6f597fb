/*
 * Checks and opens the shared library that makes face analyzers, then calls its exported entry for
 * a new one. makeAnalyzer runs problem first, so a missing or unreadable file is reported without
 * reaching the loader. It then looks the entry up in a map shared by its callers, and opens the
 * library only for a path the map lacks.
 */
#include "facelock/FaceAnalyzerLibrary.h"

#include "platform/LoadableLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <map>
#include <mutex>

namespace zarn::faceAnalyzerLibrary {

namespace {

constexpr char kLibraryFile[] = "libzarn_faceanalyzer.so";
constexpr char kEntryName[] = "zarnMakeFaceAnalyzer";

QString libraryMissingText() { return QCoreApplication::translate("FaceLock", "module d'analyse introuvable"); }
QString libraryBrokenText() { return QCoreApplication::translate("FaceLock", "module d'analyse illisible"); }

} // namespace

QString defaultPath()
{
    return loadableLibraryPath(QLatin1String(kLibraryFile), QStringLiteral(ZARN_FACE_ANALYZER_LIBRARY));
}

QString problem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return libraryMissingText();
    if (!info.isReadable())
        return libraryBrokenText();
    return {};
}

std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString> makeAnalyzer(const QString& path, const QString& modelPath)
{
    if (const QString text = problem(path); !text.isEmpty())
        return std::unexpected(text);
    // Opened once per path and never closed: dlib keeps state of its own for the process's life.
    static std::mutex mutex;
    // Keyed by the path's text. A failed opening adds nothing, so the next call tries again.
    static std::map<QString, FaceAnalyzerEntry> entries;
    FaceAnalyzerEntry entry = nullptr;
    {
        std::lock_guard lock(mutex);
        if (const auto found = entries.find(path); found != entries.end()) {
            entry = found->second;
        } else {
            const auto opened = openLoadableEntry(path, kEntryName);
            if (!opened)
                return std::unexpected(libraryBrokenText() + QStringLiteral(" : ") + opened.error());
            // The cast cannot check the signature; the static_assert beside the entry's definition
            // holds it to this type.
            entry = reinterpret_cast<FaceAnalyzerEntry>(*opened);
            entries.emplace(path, entry);
        }
    }
    QString why;
    // Called after the lock is released, so one slow model load does not hold up other callers.
    std::unique_ptr<FaceFrameAnalyzer> analyzer(entry(&modelPath, &why));
    if (!analyzer)
        return std::unexpected(why.isEmpty() ? libraryBrokenText() : why);
    return analyzer;
}

} // namespace zarn::faceAnalyzerLibrary
