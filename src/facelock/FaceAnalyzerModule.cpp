// The entry of the analyzer's library: dlib, OpenCV and their numeric libraries come with it, and
// the application opens it only when a first face analysis is needed.
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceAnalyzerLibrary.h"
#include "facelock/FaceFrameAnalyzer.h"

namespace {

class LandmarkFrameAnalyzer final : public zarn::FaceFrameAnalyzer {
public:
    explicit LandmarkFrameAnalyzer(std::unique_ptr<zarn::FaceAnalyzer> analyzer) : m_analyzer(std::move(analyzer)) {}
    void warmUp() override { m_analyzer->warmUp(); }
    zarn::FaceReading analyze(const QImage& frame, const zarn::FaceQualityGates& gates) override
    {
        return m_analyzer->analyze(frame, gates);
    }

private:
    std::unique_ptr<zarn::FaceAnalyzer> m_analyzer;
};

} // namespace

extern "C" Q_DECL_EXPORT zarn::FaceFrameAnalyzer* zarnMakeFaceAnalyzer(const QString* modelPath, QString* problem)
{
    auto made = zarn::FaceAnalyzer::create(*modelPath);
    if (!made) {
        *problem = made.error();
        return nullptr;
    }
    return new LandmarkFrameAnalyzer(std::move(*made));
}

static_assert(std::is_same_v<decltype(&zarnMakeFaceAnalyzer), zarn::FaceAnalyzerEntry>);
