#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zarn {

// What the status menu commands do.
enum class StatusMenuAction {
    None, RevealSidebar, ShowWelcome, PickEdge, PickLanguage, ToggleLaunchAtLogin,
    CheckForUpdates, InstallUpdate, Quit,
};

// One entry of the status menu as plain data: tests read it, and the tray menu is built from it.
struct StatusMenuEntry {
    enum class Kind { Item, Separator };
    Kind kind = Kind::Item;
    QString title;
    QString subtitle;
    QString symbol;
    StatusMenuAction action = StatusMenuAction::None;
    // The represented value: an edge's raw text or a language code; empty for none.
    std::optional<QString> value;
    bool checked = false;
    bool enabled = true;
    QString shortcut;
    QList<StatusMenuEntry> children;

    static StatusMenuEntry separator() { return {.kind = Kind::Separator}; }
    bool operator==(const StatusMenuEntry&) const = default;
};

} // namespace zarn
