#include "facelock/EyeCascade.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <optional>

namespace zarn {

namespace {

QString missingText() { return QCoreApplication::translate("FaceLock", "modèle introuvable"); }
QString unreadableText() { return QCoreApplication::translate("FaceLock", "modèle illisible"); }

// The numbers of an element's text, separated by white space; none when one is not a number.
std::optional<std::vector<double>> numbersOf(const QString& text)
{
    std::vector<double> numbers;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& word : text.split(space, Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = word.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

// Whether each run of `run` numbers holds whole numbers of a reasonable size but at `except`.
bool whole(const std::vector<double>& numbers, size_t run, size_t except)
{
    for (size_t i = 0; i < numbers.size(); ++i)
        if (i % run != except && (std::abs(numbers[i]) > 1e6 || numbers[i] != std::trunc(numbers[i])))
            return false;
    return true;
}

// The cascades' own size limits, far above any trained file's: a damaged file must not make the
// reader allocate without end.
constexpr int kMostWindow = 256;

} // namespace

std::expected<EyeCascade, QString> EyeCascade::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::unexpected(missingText());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(unreadableText());

    EyeCascade cascade;
    QXmlStreamReader xml(&file);
    QStringList path_;
    QString text;
    QString stageType, featureType;
    // The element names from the innermost, for matching a path's end.
    const auto endsWith = [&](std::initializer_list<const char*> names) {
        if (qsizetype(names.size()) > path_.size())
            return false;
        qsizetype i = path_.size() - qsizetype(names.size());
        for (const char* name : names)
            if (path_[i++] != QLatin1String(name))
                return false;
        return true;
    };
    bool broken = false;
    while (!xml.atEnd() && !broken) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            path_.push_back(xml.name().toString());
            text.clear();
            if (endsWith({"stages", "_"}))
                cascade.m_stages.emplace_back();
            else if (endsWith({"weakClassifiers", "_"}) && !cascade.m_stages.empty())
                cascade.m_stages.back().trees.emplace_back();
            else if (endsWith({"features", "_"}))
                cascade.m_features.emplace_back();
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString value = text.trimmed();
            if (endsWith({"cascade", "stageType"})) {
                stageType = value;
            } else if (endsWith({"cascade", "featureType"})) {
                featureType = value;
            } else if (endsWith({"cascade", "width"})) {
                cascade.m_width = value.toInt();
            } else if (endsWith({"cascade", "height"})) {
                cascade.m_height = value.toInt();
            } else if (endsWith({"stages", "_", "stageThreshold"}) && !cascade.m_stages.empty()) {
                bool ok = false;
                cascade.m_stages.back().threshold = value.toFloat(&ok);
                broken = !ok;
            } else if (endsWith({"weakClassifiers", "_", "internalNodes"}) && !cascade.m_stages.empty()
                       && !cascade.m_stages.back().trees.empty()) {
                const auto numbers = numbersOf(value);
                broken = !numbers || numbers->empty() || numbers->size() % 4 != 0 || !whole(*numbers, 4, 3);
                for (size_t i = 0; !broken && i < numbers->size(); i += 4)
                    cascade.m_stages.back().trees.back().nodes.push_back(
                        {int((*numbers)[i]), int((*numbers)[i + 1]), int((*numbers)[i + 2]), float((*numbers)[i + 3])});
            } else if (endsWith({"weakClassifiers", "_", "leafValues"}) && !cascade.m_stages.empty()
                       && !cascade.m_stages.back().trees.empty()) {
                const auto numbers = numbersOf(value);
                broken = !numbers || numbers->empty();
                if (!broken)
                    for (const double v : *numbers)
                        cascade.m_stages.back().trees.back().leaves.push_back(float(v));
            } else if (endsWith({"features", "_", "rects", "_"}) && !cascade.m_features.empty()) {
                const auto numbers = numbersOf(value);
                broken = !numbers || numbers->size() != 5 || !whole(*numbers, 5, 4);
                if (!broken)
                    cascade.m_features.back().rects.push_back({int((*numbers)[0]), int((*numbers)[1]), int((*numbers)[2]),
                                                               int((*numbers)[3]), float((*numbers)[4])});
            } else if (endsWith({"features", "_", "tilted"}) && !cascade.m_features.empty()) {
                broken = value != QLatin1String("0") && value != QLatin1String("1");
                cascade.m_features.back().tilted = value == QLatin1String("1");
            }
            path_.pop_back();
            text.clear();
            break;
        }
        default:
            break;
        }
    }
    if (broken || xml.hasError() || stageType != QLatin1String("BOOST") || featureType != QLatin1String("HAAR")
        || cascade.m_width < 4 || cascade.m_height < 4 || cascade.m_width > kMostWindow || cascade.m_height > kMostWindow
        || cascade.m_stages.empty() || cascade.m_features.empty())
        return std::unexpected(unreadableText());
    // Every index within its list and every rectangle within the window, so that the evaluation
    // need not check.
    for (const Feature& feature : cascade.m_features) {
        if (feature.rects.empty())
            return std::unexpected(unreadableText());
        for (const Rect& r : feature.rects) {
            // A turned rectangle reaches height pixels left of its corner and width + height below it.
            const int left = feature.tilted ? r.x - r.height : r.x;
            const int right = r.x + r.width;
            const int bottom = feature.tilted ? r.y + r.width + r.height : r.y + r.height;
            if (left < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || right > cascade.m_width || bottom > cascade.m_height)
                return std::unexpected(unreadableText());
        }
        cascade.m_anyTilted = cascade.m_anyTilted || feature.tilted;
    }
    for (const Stage& stage : cascade.m_stages) {
        if (stage.trees.empty())
            return std::unexpected(unreadableText());
        for (const Tree& tree : stage.trees) {
            const int nodes = int(tree.nodes.size()), leaves = int(tree.leaves.size());
            for (int i = 0; i < nodes; ++i) {
                const Node& node = tree.nodes[size_t(i)];
                if (node.feature < 0 || node.feature >= int(cascade.m_features.size()))
                    return std::unexpected(unreadableText());
                for (const int next : {node.left, node.right})
                    // A positive index goes on to a later node (so the walk ends), else to a leaf.
                    if (next > 0 ? (next <= i || next >= nodes) : -next >= leaves)
                        return std::unexpected(unreadableText());
            }
        }
    }
    return cascade;
}

bool EyeCascade::accepts(const cv::Mat& sum, const cv::Mat& squares, const cv::Mat& tilted, int x, int y) const
{
    const auto rectSum = [&](int rx, int ry, int w, int h) {
        return double(sum.at<int>(ry, rx) - sum.at<int>(ry, rx + w) - sum.at<int>(ry + h, rx) + sum.at<int>(ry + h, rx + w));
    };
    // The rotated integral image holds at (x, y) the sum over the triangle above it that widens by
    // a pixel to each side a row up; four of its corners give a turned rectangle's sum.
    const auto tiltedSum = [&](int rx, int ry, int w, int h) {
        return double(tilted.at<int>(ry, rx) - tilted.at<int>(ry + h, rx - h) - tilted.at<int>(ry + w, rx + w)
                      + tilted.at<int>(ry + w + h, rx + w - h));
    };
    // The spread of the window's grey, inside a border of one pixel, as the cascades were trained:
    // every feature's sum is read in its units.
    const int nx = x + 1, ny = y + 1, nw = m_width - 2, nh = m_height - 2;
    const double area = double(nw) * nh;
    const double total = rectSum(nx, ny, nw, nh);
    const double squared = squares.at<double>(ny, nx) - squares.at<double>(ny, nx + nw) - squares.at<double>(ny + nh, nx)
        + squares.at<double>(ny + nh, nx + nw);
    const double spread = area * squared - total * total;
    if (!(spread > 0))
        return false;
    const double factor = 1 / std::sqrt(spread);
    if (area * factor >= 0.1) // a spread under 10 grey levels: nothing to see
        return false;
    for (const Stage& stage : m_stages) {
        double score = 0;
        for (const Tree& tree : stage.trees) {
            int index = 0;
            do {
                const Node& node = tree.nodes[size_t(index)];
                double value = 0;
                const Feature& feature = m_features[size_t(node.feature)];
                for (const Rect& r : feature.rects)
                    value += r.weight
                        * (feature.tilted ? tiltedSum(x + r.x, y + r.y, r.width, r.height)
                                          : rectSum(x + r.x, y + r.y, r.width, r.height));
                index = value * factor < node.threshold ? node.left : node.right;
            } while (index > 0);
            score += tree.leaves[size_t(-index)];
        }
        if (score < stage.threshold)
            return false;
    }
    return true;
}

int EyeCascade::acceptedWindows(const cv::Mat& grey, double minSide, double maxSide, double reach) const
{
    if (grey.empty() || grey.type() != CV_8UC1 || !(minSide > 0) || !(maxSide >= minSide) || !(reach >= 0))
        return 0;
    int accepted = 0;
    for (double side = minSide; side <= maxSide * 1.0001; side *= 1.1) {
        // The picture scaled so that a window of this side is the cascade's own.
        const double scale = double(m_width) / side;
        const int cols = int(std::lround(grey.cols * scale)), rows = int(std::lround(grey.rows * scale));
        if (cols < m_width || rows < m_height)
            break;
        cv::Mat scaled, sum, squares, tilted;
        cv::resize(grey, scaled, cv::Size(cols, rows), 0, 0, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
        if (m_anyTilted)
            cv::integral(scaled, sum, squares, tilted, CV_32S, CV_64F);
        else
            cv::integral(scaled, sum, squares, CV_32S, CV_64F);
        const double centreX = cols / 2.0, centreY = rows / 2.0, within = reach * scale;
        for (int y = 0; y + m_height <= rows; ++y) {
            const double dy = y + m_height / 2.0 - centreY;
            for (int x = 0; x + m_width <= cols; ++x) {
                const double dx = x + m_width / 2.0 - centreX;
                if (dx * dx + dy * dy <= within * within && accepts(sum, squares, tilted, x, y))
                    ++accepted;
            }
        }
    }
    return accepted;
}

} // namespace zarn
