#pragma once

#include "facelock/FaceFrameAnalyzer.h"

#include <QString>

#include <expected>
#include <memory>

namespace zarn {

// The entry the analyzer's library exports as "zarnMakeFaceAnalyzer": the analyzer with the model
// at *modelPath, or null and the reason in *problem.
using FaceAnalyzerEntry = FaceFrameAnalyzer* (*)(const QString* modelPath, QString* problem);

// The dlib analyzer lives in a library of its own: dlib, OpenCV and the numeric libraries they
// bring are some 5 MB resident and a share of every launch's relocations, for a face lock that
// most launches never use. These open it on first use and keep it open for the process's life.
namespace faceAnalyzerLibrary {

// Where the library lies: beside the application, or where this build made it.
QString defaultPath();
// Why the library at path cannot be opened, in a short text for the views, checked without opening
// it; empty when it can be tried.
QString problem(const QString& path);
// Opens the library at path (once) and makes an analyzer with the model at modelPath; an error
// says what failed, the loader's own text included.
std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString> makeAnalyzer(const QString& path, const QString& modelPath);

} // namespace faceAnalyzerLibrary

} // namespace zarn
