#pragma once

#include <QString>

#include <opencv2/core.hpp>

#include <expected>
#include <vector>

namespace zarn {

// A trained cascade of boosted Haar features, read from the XML files OpenCV's training writes
// (Debian's opencv-data ships them), and run on grey pictures. It answers whether a window of the
// picture looks like what it was trained on: the eye cascade finds open eyes and, but for a few,
// not shut ones. Features turned by 45° (the cascades trained on eyes with glasses and on each eye
// apart use them) are summed over a rotated integral image.
class EyeCascade {
public:
    // The cascade in the file at path, or why it cannot be used (the texts a missing or unreadable
    // model gives).
    static std::expected<EyeCascade, QString> load(const QString& path);

    // The cascade's window, in pixels.
    int windowWidth() const { return m_width; }
    int windowHeight() const { return m_height; }

    // How many windows of a 8-bit grey picture the cascade accepts among those whose side runs
    // from minSide to maxSide pixels (in steps of a tenth) and whose centre lies within reach
    // pixels of the picture's centre. A flat window (a spread of its grey under 10 levels) is never
    // accepted, as the trained cascades expect.
    int acceptedWindows(const cv::Mat& grey, double minSide, double maxSide, double reach) const;

private:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        float weight = 0;
    };
    struct Feature {
        std::vector<Rect> rects;
        // Each rectangle turned by 45° about its top corner (x, y): its sides run down and to the
        // right for width pixels and down and to the left for height pixels.
        bool tilted = false;
    };
    struct Node {
        int left = 0, right = 0, feature = 0;
        float threshold = 0;
    };
    struct Tree {
        std::vector<Node> nodes;
        std::vector<float> leaves;
    };
    struct Stage {
        float threshold = 0;
        std::vector<Tree> trees;
    };

    // Whether the window of the cascade's size at (x, y) of the integral images (plain, of squares
    // and rotated) passes every stage.
    bool accepts(const cv::Mat& sum, const cv::Mat& squares, const cv::Mat& tilted, int x, int y) const;

    int m_width = 0, m_height = 0;
    std::vector<Stage> m_stages;
    std::vector<Feature> m_features;
    bool m_anyTilted = false;
};

} // namespace zarn
