#pragma once

#include "modules/standins/PlaceholderModule.h"

#include <functional>

namespace zarn {
class FocusTimer;
class ShelfStore;
class SignalLamp;
}

namespace zarn::standins {

// Stand-ins for the tools tile and the signal lamp's page, until those families exist.

// The quick note's store. Settings sync installs its change hook in onChange; the stand-in never
// changes, so never calls it.
class NotesStore : public QObject {
public:
    using QObject::QObject;
    std::function<void()> onChange;
};

class ToolsModule final : public PlaceholderModule {
public:
    ToolsModule(NotesStore& notes, FocusTimer& focus, ShelfStore& shelf, SignalLamp& lamp, QObject* parent = nullptr);
};

class SignalsModule final : public PlaceholderModule {
public:
    explicit SignalsModule(SignalLamp& lamp, QObject* parent = nullptr);
};

} // namespace zarn::standins
