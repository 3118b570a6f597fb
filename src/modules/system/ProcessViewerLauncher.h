#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zarn {

// Opens the desktop's process viewer: the first installed desktop entry among a list of ids,
// looked up in the "applications" folders of the XDG data folders and started from its Exec line.
// With none installed it does nothing.
class ProcessViewerLauncher {
public:
    // GNOME's, KDE's, MATE's, Xfce's and LXDE's process viewers, in that order.
    static QStringList defaultEntries();

    explicit ProcessViewerLauncher(QStringList entryIds = defaultEntries());

    // The path of the first installed entry, if any.
    std::optional<QString> installedEntry() const;
    // Starts the viewer, detached; false when none is installed or it could not start.
    bool launch() const;

    // The program and arguments of an entry's Exec value, its field codes removed; empty when the
    // value is blank or its quoting is broken.
    static QStringList commandOf(const QString& exec);

private:
    QStringList m_entryIds;
};

} // namespace zarn
