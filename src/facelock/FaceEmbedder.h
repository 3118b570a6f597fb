#pragma once

#include <QString>

#include <array>
#include <expected>
#include <memory>
#include <vector>

namespace zarn {

// The trained face embedding: a 29-layer residual network that turns an aligned 150 × 150 colour
// chip of a face into 128 numbers, close together for one person and apart for two. Its weights are
// data the developer script fetches (a TF.js manifest and its binary shard); the reader checks the
// shard's digest and every tensor's name and shape before the network runs. Read-only once made,
// so one embedder can serve any thread.
class FaceEmbedder {
public:
    static constexpr int kChipSide = 150;
    static constexpr int kLength = 128;
    // The two files of the weights, and the SHA-256 of the shard they were checked against.
    static constexpr char kManifestFile[] = "face_recognition_model-weights_manifest.json";
    static constexpr char kShardFile[] = "face_recognition_model.bin";
    static constexpr char kShardSha256[] = "b413e420d6840b2775fba32008db6f3cddb07d485967fb42cfcf379c16a8c589";

    // Why the weights in folder cannot be used, cheaply (the files alone), in a short text for the
    // views; empty when they can be tried.
    static QString problem(const QString& folder);
    // The network with the weights in folder, or why there is none: "modèle introuvable" when the
    // files are missing, "modèle illisible" when they are damaged or are not this network's.
    static std::expected<std::unique_ptr<FaceEmbedder>, QString> load(const QString& folder);
    ~FaceEmbedder();

    // The embedding of one chip: kChipSide × kChipSide pixels, three bytes each (red, green, blue),
    // rows `stride` bytes apart. Not normalised.
    std::array<float, kLength> embed(const unsigned char* rgb, int stride) const;

    struct Layers;

private:
    explicit FaceEmbedder(std::unique_ptr<Layers> layers);
    std::unique_ptr<Layers> m_layers;
};

} // namespace zarn
