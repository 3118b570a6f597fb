#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace zarn {

namespace ModuleShades {
Q_NAMESPACE
QML_NAMED_ELEMENT(ModuleShade)
// The tint of a module's tile.
enum class ModuleShade { Light, Medium, Soft, Faint };
Q_ENUM_NS(ModuleShade)
} // namespace ModuleShades
using ModuleShades::ModuleShade;

namespace ModulePlacements {
Q_NAMESPACE
QML_NAMED_ELEMENT(ModulePlacement)
// Where a module sits on the home screen: a card slot of the grid or a glyph in the dock row.
enum class ModulePlacement { Card, Dock };
Q_ENUM_NS(ModulePlacement)
} // namespace ModulePlacements
using ModulePlacements::ModulePlacement;

namespace TileSizes {
Q_NAMESPACE
QML_NAMED_ELEMENT(TileSize)
// The size of a module's card.
enum class TileSize { Large, Small };
Q_ENUM_NS(TileSize)
} // namespace TileSizes
using TileSizes::TileSize;

inline constexpr ModuleShade kAllModuleShades[] = {ModuleShade::Light, ModuleShade::Medium,
                                                  ModuleShade::Soft, ModuleShade::Faint};
inline constexpr TileSize kAllTileSizes[] = {TileSize::Large, TileSize::Small};

QString toRaw(ModuleShade shade);
std::optional<ModuleShade> moduleShadeFromRaw(const QString& raw);
QString toRaw(TileSize size);
// "large" or "small" exactly; any other text (other letter case included) gives none.
std::optional<TileSize> tileSizeFromRaw(const QString& raw);

// The tile tint: a white linear gradient from the top-leading to the bottom-trailing corner, with
// these opacities at its first and second stop.
struct ShadeGradient {
    double firstOpacity;
    double secondOpacity;
    bool operator==(const ShadeGradient&) const = default;
};
ShadeGradient gradient(ModuleShade shade);

// The tile size a card reads from the views around it; absent unless someone set it.
struct TileSizeKey {
    using Value = std::optional<TileSize>;
    static constexpr Value defaultValue = std::nullopt;
};

// Who a module is and how its tile looks.
struct ModuleDescriptor {
    Q_GADGET
    QML_VALUE_TYPE(moduleDescriptor)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString symbolName MEMBER symbolName CONSTANT)
    Q_PROPERTY(zarn::ModuleShade shade MEMBER shade CONSTANT)
    Q_PROPERTY(bool isExpandable MEMBER isExpandable)
    Q_PROPERTY(zarn::ModulePlacement placement MEMBER placement)
    Q_PROPERTY(zarn::TileSize tile MEMBER tile)
    Q_PROPERTY(double preferredHeight MEMBER preferredHeight)
    Q_PROPERTY(bool isDefaultOnHome MEMBER isDefaultOnHome)
public:
    // Stable short lower-case word: the key of the saved layout, the open module and every lookup.
    QString id;
    QString title;
    QString subtitle;
    // A symbol name, drawn by the Symbol item.
    QString symbolName;
    ModuleShade shade = ModuleShade::Light;
    // The module has a full page.
    bool isExpandable = true;
    ModulePlacement placement = ModulePlacement::Card;
    TileSize tile = TileSize::Small;
    // The card's height in points.
    double preferredHeight = 0;
    // On the home screen before the user has arranged it.
    bool isDefaultOnHome = true;

    bool operator==(const ModuleDescriptor&) const = default;
};

size_t qHash(const ModuleDescriptor& descriptor, size_t seed = 0);

} // namespace zarn
