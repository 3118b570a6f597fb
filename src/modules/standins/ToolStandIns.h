#pragma once

#include "modules/standins/PlaceholderModule.h"

#include <functional>

namespace zarn::standins {

// Stand-ins for Shortcuts and the quick settings, until those families exist.

// The Shortcuts controller. Settings sync installs its change hook in onFavoritesChange; never
// called by the stand-in.
class ShortcutsController : public QObject {
public:
    using QObject::QObject;
    std::function<void(const QStringList&)> onFavoritesChange;
};

class SystemController : public QObject {
public:
    using QObject::QObject;
};

class ShortcutsModule final : public PlaceholderModule {
public:
    explicit ShortcutsModule(ShortcutsController& controller, QObject* parent = nullptr);
};

class SystemModule final : public PlaceholderModule {
public:
    explicit SystemModule(std::unique_ptr<SystemController> controller, QObject* parent = nullptr);
    // The quick-settings page's height, which the descriptor asks for: two rows of tiles, the
    // space between them and above the bottom row, the bottom row and the page's padding.
    static constexpr double preferredHeight()
    {
        constexpr int rows = 2;
        return rows * 44.0 + (rows - 1) * 8.0 + 8 + 36 + 24;
    }
};

} // namespace zarn::standins
