#pragma once

#include "panel/PanelTypes.h"

#include <QString>

#include <functional>

namespace zarn {

// The panel presentation as the editing link sees it.
class EditingPresentation {
public:
    virtual ~EditingPresentation() = default;
    virtual bool isRevealed() const = 0;
    virtual bool isEditing() const = 0;
    virtual PanelEditingHold editingHold() const = 0;
    virtual bool isArranging() const = 0;
    // The open page; empty for the home page.
    virtual QString openModuleID() const = 0;
    // With true: sets the hold, calls onEditingRequested with it, then sets isEditing. With false:
    // only clears isEditing.
    virtual void setEditing(bool editing, PanelEditingHold hold) = 0;

    // Installed by the editing link.
    std::function<void(PanelEditingHold)> onEditingRequested;
};

} // namespace zarn
