#include "facelock/FaceEmbedder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace zarn {

namespace detail {

// c[r][j] += Σk a[r][k] · b[k][j], row-major, for `rows` rows of c. The one loop the network spends
// its time in: four rows of c at a time share each row of b, in column blocks that stay in the
// first-level cache. Built twice on x86-64 (the baseline and with AVX2 and FMA), the processor
// choosing at load.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("arch=haswell", "default")))
#endif
void multiplyAdd(const float* __restrict a, const float* __restrict b, float* __restrict c, int rows, int depth,
                 int columns)
{
    constexpr int kBlock = 256;
    for (int j0 = 0; j0 < columns; j0 += kBlock) {
        const int width = std::min(kBlock, columns - j0);
        int r = 0;
        for (; r + 4 <= rows; r += 4) {
            float* __restrict c0 = c + size_t(r) * columns + j0;
            float* __restrict c1 = c0 + columns;
            float* __restrict c2 = c1 + columns;
            float* __restrict c3 = c2 + columns;
            const float* a0 = a + size_t(r) * depth;
            for (int k = 0; k < depth; ++k) {
                const float* __restrict bk = b + size_t(k) * columns + j0;
                const float w0 = a0[k], w1 = a0[depth + k], w2 = a0[2 * depth + k], w3 = a0[3 * depth + k];
                for (int j = 0; j < width; ++j) {
                    const float v = bk[j];
                    c0[j] += w0 * v;
                    c1[j] += w1 * v;
                    c2[j] += w2 * v;
                    c3[j] += w3 * v;
                }
            }
        }
        for (; r < rows; ++r) {
            float* __restrict c0 = c + size_t(r) * columns + j0;
            const float* a0 = a + size_t(r) * depth;
            for (int k = 0; k < depth; ++k) {
                const float* __restrict bk = b + size_t(k) * columns + j0;
                const float w0 = a0[k];
                for (int j = 0; j < width; ++j)
                    c0[j] += w0 * bk[j];
            }
        }
    }
}

} // namespace detail

namespace {

QString damagedText() { return QCoreApplication::translate("FaceLock", "modèle illisible"); }

// Channels × rows × columns, planar.
struct Maps {
    int channels = 0, rows = 0, columns = 0;
    std::vector<float> values;

    Maps() = default;
    Maps(int c, int r, int w) : channels(c), rows(r), columns(w), values(size_t(c) * r * w, 0.0f) {}
    float* plane(int c) { return values.data() + size_t(c) * rows * columns; }
    const float* plane(int c) const { return values.data() + size_t(c) * rows * columns; }
};

// One convolution with its scale folded in: out = Σ weights · in + shift, per output channel.
struct Conv {
    int inputs = 0, outputs = 0, side = 0, stride = 1;
    std::vector<float> weights; // [output][input][row][column]
    std::vector<float> shift;   // [output]
};

// A tensor as the manifest gives it: its shape and its values in row-major order.
struct Tensor {
    std::vector<int> shape;
    std::vector<float> values;
};

} // namespace

struct FaceEmbedder::Layers {
    Conv stem;                             // 7 × 7, stride 2, 32 channels
    std::vector<std::pair<Conv, Conv>> blocks; // the residual blocks, in order
    std::vector<bool> down;                // whether each block halves the maps
    std::vector<float> fc;                 // [256][128]
};

namespace {

// The network's residual blocks: name, channels, whether it halves the maps.
struct BlockShape {
    const char* name;
    int channels;
    bool down;
};
constexpr BlockShape kBlocks[] = {
    {"conv32_1", 32, false},      {"conv32_2", 32, false},      {"conv32_3", 32, false},  {"conv64_down", 64, true},
    {"conv64_1", 64, false},      {"conv64_2", 64, false},      {"conv64_3", 64, false},  {"conv128_down", 128, true},
    {"conv128_1", 128, false},    {"conv128_2", 128, false},    {"conv256_down", 256, true}, {"conv256_1", 256, false},
    {"conv256_2", 256, false},    {"conv256_down_out", 256, true},
};

// Reads the tensors the manifest lists from the shard, in order; none when the manifest is not one
// or the shard's length is not what it adds up to.
std::optional<QHash<QString, Tensor>> readTensors(const QByteArray& manifest, const QByteArray& shard)
{
    const QJsonDocument document = QJsonDocument::fromJson(manifest);
    if (!document.isArray() || document.array().size() != 1)
        return std::nullopt;
    const QJsonObject group = document.array().first().toObject();
    const QJsonArray paths = group.value(u"paths").toArray();
    if (paths.size() != 1 || paths.first().toString() != QLatin1String(FaceEmbedder::kShardFile))
        return std::nullopt;
    QHash<QString, Tensor> tensors;
    qsizetype offset = 0;
    for (const QJsonValue& entry : group.value(u"weights").toArray()) {
        const QJsonObject weight = entry.toObject();
        Tensor tensor;
        qint64 count = 1;
        for (const QJsonValue& dimension : weight.value(u"shape").toArray()) {
            const int size = dimension.toInt(-1);
            if (size <= 0 || size > 4096)
                return std::nullopt;
            tensor.shape.push_back(size);
            count *= size;
        }
        if (tensor.shape.empty() || weight.value(u"dtype").toString() != u"float32")
            return std::nullopt;
        tensor.values.resize(size_t(count));
        if (weight.contains(u"quantization")) {
            // Quantised to bytes: value = byte × scale + min.
            const QJsonObject quantization = weight.value(u"quantization").toObject();
            if (quantization.value(u"dtype").toString() != u"uint8")
                return std::nullopt;
            const double scale = quantization.value(u"scale").toDouble(), minimum = quantization.value(u"min").toDouble();
            if (offset + count > shard.size())
                return std::nullopt;
            const auto* bytes = reinterpret_cast<const unsigned char*>(shard.constData() + offset);
            for (qint64 i = 0; i < count; ++i)
                tensor.values[size_t(i)] = float(bytes[i] * scale + minimum);
            offset += count;
        } else {
            if (offset + count * 4 > shard.size())
                return std::nullopt;
            // Little-endian floats, as the format writes them and as this processor reads them.
            std::memcpy(tensor.values.data(), shard.constData() + offset, size_t(count) * 4);
            offset += count * 4;
        }
        if (tensors.contains(weight.value(u"name").toString()))
            return std::nullopt;
        tensors.insert(weight.value(u"name").toString(), std::move(tensor));
    }
    if (offset != shard.size())
        return std::nullopt;
    return tensors;
}

// The convolution named `prefix` (its filters, bias and scale), checked against the shape the
// network needs; none when a part is missing or of another shape.
std::optional<Conv> takeConv(QHash<QString, Tensor>& tensors, const QString& prefix, int side, int inputs, int outputs,
                             int stride)
{
    const auto take = [&](const QString& name, const std::vector<int>& shape) -> std::optional<std::vector<float>> {
        const auto found = tensors.find(prefix + name);
        if (found == tensors.end() || found->shape != shape)
            return std::nullopt;
        std::vector<float> values = std::move(found->values);
        tensors.erase(found);
        return values;
    };
    const auto filters = take(QStringLiteral("/conv/filters"), {side, side, inputs, outputs});
    const auto bias = take(QStringLiteral("/conv/bias"), {outputs});
    const auto scale = take(QStringLiteral("/scale/weights"), {outputs});
    const auto shift = take(QStringLiteral("/scale/biases"), {outputs});
    if (!filters || !bias || !scale || !shift)
        return std::nullopt;
    Conv conv{inputs, outputs, side, stride, std::vector<float>(filters->size()), std::vector<float>(size_t(outputs))};
    // From [row][column][input][output] to [output][input][row][column], scaled.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int i = 0; i < inputs; ++i)
                for (int o = 0; o < outputs; ++o)
                    conv.weights[((size_t(o) * inputs + i) * side + y) * side + x] =
                        (*filters)[((size_t(y) * side + x) * inputs + i) * outputs + o] * (*scale)[size_t(o)];
    for (int o = 0; o < outputs; ++o)
        conv.shift[size_t(o)] = (*bias)[size_t(o)] * (*scale)[size_t(o)] + (*shift)[size_t(o)];
    return conv;
}

// One convolution over the maps: no padding when it strides, half the filter's side otherwise.
Maps convolve(const Maps& in, const Conv& conv, bool rectify)
{
    const int pad = conv.stride == 1 ? conv.side / 2 : 0;
    const int rows = (in.rows + 2 * pad - conv.side) / conv.stride + 1;
    const int columns = (in.columns + 2 * pad - conv.side) / conv.stride + 1;
    const int depth = conv.inputs * conv.side * conv.side;
    const int count = rows * columns;
    // Each input pixel under each filter tap, one row per tap.
    std::vector<float> patches(size_t(depth) * count, 0.0f);
    for (int i = 0; i < conv.inputs; ++i) {
        const float* plane = in.plane(i);
        for (int ky = 0; ky < conv.side; ++ky) {
            for (int kx = 0; kx < conv.side; ++kx) {
                float* row = patches.data() + (size_t(i * conv.side + ky) * conv.side + kx) * count;
                for (int y = 0; y < rows; ++y) {
                    const int sy = y * conv.stride + ky - pad;
                    if (sy < 0 || sy >= in.rows)
                        continue;
                    for (int x = 0; x < columns; ++x) {
                        const int sx = x * conv.stride + kx - pad;
                        if (sx >= 0 && sx < in.columns)
                            row[y * columns + x] = plane[sy * in.columns + sx];
                    }
                }
            }
        }
    }
    Maps out(conv.outputs, rows, columns);
    for (int o = 0; o < conv.outputs; ++o)
        std::fill_n(out.plane(o), count, conv.shift[size_t(o)]);
    detail::multiplyAdd(conv.weights.data(), patches.data(), out.values.data(), conv.outputs, depth, count);
    if (rectify)
        for (float& v : out.values)
            v = std::max(v, 0.0f);
    return out;
}

Maps maxPool3(const Maps& in)
{
    Maps out(in.channels, (in.rows - 3) / 2 + 1, (in.columns - 3) / 2 + 1);
    for (int c = 0; c < in.channels; ++c) {
        const float* src = in.plane(c);
        float* dst = out.plane(c);
        for (int y = 0; y < out.rows; ++y)
            for (int x = 0; x < out.columns; ++x) {
                float best = src[(2 * y) * in.columns + 2 * x];
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        best = std::max(best, src[(2 * y + dy) * in.columns + 2 * x + dx]);
                dst[y * out.columns + x] = best;
            }
    }
    return out;
}

Maps averagePool2(const Maps& in)
{
    Maps out(in.channels, (in.rows - 2) / 2 + 1, (in.columns - 2) / 2 + 1);
    for (int c = 0; c < in.channels; ++c) {
        const float* src = in.plane(c);
        float* dst = out.plane(c);
        for (int y = 0; y < out.rows; ++y)
            for (int x = 0; x < out.columns; ++x)
                dst[y * out.columns + x] = (src[2 * y * in.columns + 2 * x] + src[2 * y * in.columns + 2 * x + 1]
                                            + src[(2 * y + 1) * in.columns + 2 * x] + src[(2 * y + 1) * in.columns + 2 * x + 1])
                    / 4;
    }
    return out;
}

// The rectified sum of a block's output and its shortcut. They may differ in channels and size
// (a halving block's shortcut keeps the old channels, and a 3 × 3 block output meets a 4 × 4
// shortcut): the sum takes the larger of each, what one lacks counting as zero.
Maps rectifiedSum(const Maps& a, const Maps& b)
{
    Maps out(std::max(a.channels, b.channels), std::max(a.rows, b.rows), std::max(a.columns, b.columns));
    for (const Maps* part : {&a, &b})
        for (int c = 0; c < part->channels; ++c)
            for (int y = 0; y < part->rows; ++y)
                for (int x = 0; x < part->columns; ++x)
                    out.plane(c)[y * out.columns + x] += part->plane(c)[y * part->columns + x];
    for (float& v : out.values)
        v = std::max(v, 0.0f);
    return out;
}

} // namespace

std::expected<std::unique_ptr<FaceEmbedder>, QString> FaceEmbedder::load(const QString& folder)
{
    if (const QString why = problem(folder); !why.isEmpty())
        return std::unexpected(why);
    QFile manifestFile(QDir(folder).filePath(QLatin1String(kManifestFile)));
    QFile shardFile(QDir(folder).filePath(QLatin1String(kShardFile)));
    // The shard is some 6 MB; a manifest is a few kB. Anything much larger is not these weights.
    constexpr qint64 kManifestCap = 1 << 20, kShardCap = 16 << 20;
    if (!manifestFile.open(QIODevice::ReadOnly) || !shardFile.open(QIODevice::ReadOnly)
        || manifestFile.size() > kManifestCap || shardFile.size() > kShardCap)
        return std::unexpected(damagedText());
    const QByteArray manifest = manifestFile.readAll();
    const QByteArray shard = shardFile.readAll();
    if (QCryptographicHash::hash(shard, QCryptographicHash::Sha256).toHex() != QByteArray(kShardSha256))
        return std::unexpected(damagedText());
    auto tensors = readTensors(manifest, shard);
    if (!tensors)
        return std::unexpected(damagedText());

    auto layers = std::make_unique<Layers>();
    auto stem = takeConv(*tensors, QStringLiteral("conv32_down"), 7, 3, 32, 2);
    if (!stem)
        return std::unexpected(damagedText());
    layers->stem = std::move(*stem);
    int channels = 32;
    for (const BlockShape& block : kBlocks) {
        const QString name = QLatin1String(block.name);
        auto first = takeConv(*tensors, name + QStringLiteral("/conv1"), 3, channels, block.channels, block.down ? 2 : 1);
        auto second = takeConv(*tensors, name + QStringLiteral("/conv2"), 3, block.channels, block.channels, 1);
        if (!first || !second)
            return std::unexpected(damagedText());
        layers->blocks.emplace_back(std::move(*first), std::move(*second));
        layers->down.push_back(block.down);
        channels = block.channels;
    }
    const auto fc = tensors->find(QStringLiteral("fc"));
    if (fc == tensors->end() || fc->shape != std::vector<int>{256, kLength})
        return std::unexpected(damagedText());
    layers->fc = std::move(fc->values);
    tensors->erase(fc);
    // Every tensor has found its place, and none is left over.
    if (!tensors->isEmpty())
        return std::unexpected(damagedText());
    return std::unique_ptr<FaceEmbedder>(new FaceEmbedder(std::move(layers)));
}

FaceEmbedder::FaceEmbedder(std::unique_ptr<Layers> layers) : m_layers(std::move(layers)) {}

FaceEmbedder::~FaceEmbedder() = default;

std::array<float, FaceEmbedder::kLength> FaceEmbedder::embed(const unsigned char* rgb, int stride) const
{
    // The network was trained on pixels less these means, over 256.
    constexpr float kMean[3] = {122.782f, 117.001f, 104.298f};
    Maps maps(3, kChipSide, kChipSide);
    for (int y = 0; y < kChipSide; ++y) {
        const unsigned char* line = rgb + size_t(y) * stride;
        for (int x = 0; x < kChipSide; ++x)
            for (int c = 0; c < 3; ++c)
                maps.plane(c)[y * kChipSide + x] = (float(line[3 * x + c]) - kMean[c]) / 256.0f;
    }
    maps = maxPool3(convolve(maps, m_layers->stem, true));
    for (size_t i = 0; i < m_layers->blocks.size(); ++i) {
        const auto& [first, second] = m_layers->blocks[i];
        const Maps inner = convolve(convolve(maps, first, true), second, false);
        maps = rectifiedSum(inner, m_layers->down[i] ? averagePool2(maps) : maps);
    }
    // The mean of each channel, then the last, fully connected layer.
    std::array<float, kLength> out{};
    const int count = maps.rows * maps.columns;
    for (int c = 0; c < maps.channels; ++c) {
        float mean = 0;
        for (int i = 0; i < count; ++i)
            mean += maps.plane(c)[i];
        mean /= float(count);
        for (int j = 0; j < kLength; ++j)
            out[size_t(j)] += mean * m_layers->fc[size_t(c) * kLength + j];
    }
    return out;
}

} // namespace zarn
