/*
 * Converts shades and tile sizes to and from their saved words, gives each shade its gradient and
 * hashes descriptors. Parsing tries every value through toRaw, so each word is spelled in one
 * place.
 */
#include "registry/ModuleDescriptor.h"

#include <QHash>

namespace zarn {

QString toRaw(ModuleShade shade)
{
    switch (shade) {
    case ModuleShade::Light:
        return QStringLiteral("light");
    case ModuleShade::Medium:
        return QStringLiteral("medium");
    case ModuleShade::Soft:
        return QStringLiteral("soft");
    case ModuleShade::Faint:
        return QStringLiteral("faint");
    }
    return {};
}

std::optional<ModuleShade> moduleShadeFromRaw(const QString& raw)
{
    for (ModuleShade shade : kAllModuleShades)
        if (toRaw(shade) == raw)
            return shade;
    return std::nullopt;
}

QString toRaw(TileSize size)
{
    return size == TileSize::Large ? QStringLiteral("large") : QStringLiteral("small");
}

std::optional<TileSize> tileSizeFromRaw(const QString& raw)
{
    for (TileSize size : kAllTileSizes)
        if (toRaw(size) == raw)
            return size;
    return std::nullopt;
}

ShadeGradient gradient(ModuleShade shade)
{
    // Each step after Light takes another 12% of Light's opacities off: Medium is 0.16 × 0.88 =
    // 0.1408, Faint 0.16 × 0.64 = 0.1024.
    switch (shade) {
    case ModuleShade::Light:
        return {0.16, 0.06};
    case ModuleShade::Medium:
        return {0.1408, 0.0528};
    case ModuleShade::Soft:
        return {0.1216, 0.0456};
    case ModuleShade::Faint:
        return {0.1024, 0.0384};
    }
    return {0.16, 0.06};
}

size_t qHash(const ModuleDescriptor& d, size_t seed)
{
    // Equal descriptors must hash alike, so only fields that operator== compares belong here.
    return qHashMulti(seed, d.id, d.title, d.subtitle, d.symbolName, int(d.shade),
                      d.isExpandable, int(d.placement), int(d.tile), d.preferredHeight, d.isDefaultOnHome);
}

} // namespace zarn
