#pragma once

// A face for the face lock's camera that turns on cue, for enrolling in the running application:
// a still photo cannot turn its head. The analyzer reads no image: it answers every frame with a
// face looking straight ahead until the test lets the head turn, then sweeps the circle
// counter-clockwise, 15° a frame, through as many of the eight directions as the test allows, and
// holds there. Every reading carries the signature of the script's current face, so that two
// enrolments of different faces make different profiles and a scan of one face matches it.
#include "facelock/FaceCamera.h"
#include "facelock/FaceEnrollmentPlan.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>

namespace zarn::test {

class FaceTurnScript {
public:
    // How many of the eight directions the head may sweep; 0 keeps it looking straight ahead.
    void turnThrough(int sectors) { m_sectors = sectors; }
    // Which face the camera shows from now on.
    void showFace(int face) { m_face = face; }

    // The analyzers of this script, for AppFacilities::faceAnalyzer.
    FaceCamera::AnalyzerFactory factory()
    {
        return [this]() -> std::expected<std::unique_ptr<FaceFrameAnalyzer>, QString> {
            return std::make_unique<Analyzer>(*this);
        };
    }

    // A unit signature of face `face`, nudged a little by `variation` as a turned head would be.
    static FaceSignature signature(int face, int variation)
    {
        std::vector<float> values(1024);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = float(std::sin(0.37 * double(i) * (face + 1) + 0.6 * face) + 0.02 * std::cos(double(i + variation)));
        return FaceSignature::normalized(std::move(values));
    }

private:
    class Analyzer final : public FaceFrameAnalyzer {
    public:
        explicit Analyzer(const FaceTurnScript& script) : m_script(script) {}
        void warmUp() override {}
        FaceReading analyze(const QImage&, const FaceQualityGates&) override
        {
            const int allowed = m_script.m_sectors;
            const int face = m_script.m_face;
            if (allowed <= 0) {
                m_degrees = 0;
                return reading({0, 0}, face, 0);
            }
            m_degrees = std::min(m_degrees + 15, (std::min(allowed, 8) - 1) * 45);
            const double radians = m_degrees * std::numbers::pi / 180;
            // Past the sector radius in turn units, on either axis's own scale.
            const double reach = 1.3;
            const FaceVector direction{FaceEnrollmentPlan::turnScale.x * reach * std::cos(radians),
                                       FaceEnrollmentPlan::turnScale.y * reach * std::sin(radians)};
            return reading(direction, face, 1 + m_degrees / 15);
        }

    private:
        static FaceReading reading(FaceVector direction, int face, int variation)
        {
            return FaceReading{std::nullopt, direction, signature(face, variation), 0};
        }

        const FaceTurnScript& m_script;
        int m_degrees = 0;
    };

    std::atomic<int> m_sectors{0};
    std::atomic<int> m_face{0};
};

} // namespace zarn::test
