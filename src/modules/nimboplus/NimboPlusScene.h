#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarn {

// The animated scenes the companion desktop-scene application can show, stored by raw value under
// "sceneIndex".
enum class NimboPlusScene {
    brume,
    aurore,
    maille,
    flux,
    plasma,
    relief,
    vagues,
    lave,
    bandes,
    fumee,
    soie,
    degrade,
    bulles,
    pluie,
    neige,
};

inline constexpr int kNimboPlusSceneCount = 15;

// Every scene in declaration order.
QList<NimboPlusScene> allNimboPlusScenes();
inline int rawValue(NimboPlusScene scene) { return int(scene); }
// The scene of raw value 0…14; none for any other integer.
std::optional<NimboPlusScene> nimboPlusSceneFromRaw(qint64 raw);
// The scene's French name, shown as it stands ("Fumée"), never translated.
QString displayName(NimboPlusScene scene);

// The grouping of the scenes that picks a preview's motif and the page's subtitle.
enum class SceneFamily { atmosphere, geometry, fluid, weather };
SceneFamily family(NimboPlusScene scene);
// The family's title, translated ("Atmosphère", "Géométrie", "Fluide", "Météo").
QString title(SceneFamily family);

// A named set of colours a scene is drawn in. The table's palettes have five; a palette the
// companion stored may be any other (a custom palette).
struct NimboPlusPalette {
    QString name;
    // Each 0xRRGGBB in the low 24 bits.
    QList<qint64> colors;

    bool operator==(const NimboPlusPalette&) const = default;

    // The palette of `name` with the colours of `hex` that parse, in order; one that doesn't is
    // dropped and leaves no gap.
    static NimboPlusPalette fromHex(const QString& name, const QStringList& hex);
    // "#E0E2DB", "e0e2db" or " #e0e2db ": the colour; anything but six hex digits after at most
    // one "#" (horizontal white space trimmed, line breaks not) gives none.
    static std::optional<qint64> parseHex(const QString& text);
    // The fixed table of 44 palettes, built once; its first, "Silver Sage", is the default.
    static const QList<NimboPlusPalette>& all();

    // The colours as opaque sRGB colours, one per entry of `colors`, in order.
    QList<QColor> swatches() const;
};

// The colour 0xRRGGBB as an opaque colour (bits above the low 24 are ignored).
QColor swatchColor(qint64 rgb);

} // namespace zarn
