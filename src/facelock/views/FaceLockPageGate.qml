import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.FaceLockViews

// Covers one page while it is locked: a module's page while that module is locked, or, without a
// module, any page while the lock keeps pages.
FaceLockCover {
    id: root

    // The module the page belongs to; empty: the page stands for all the locked pages.
    property string moduleID
    // False: never covers (the area shows no page).
    property bool isActive: true

    controller: FaceLockKey.controller
    isRevealed: PanelScope.isRevealed
    locked: {
        const c = controller
        if (!isActive || c === null)
            return false
        // The predicate is a call: these are what it depends on.
        c.phase
        c.isLockEnabled
        c.arePagesLocked
        c.settings
        return moduleID !== "" ? c.isModuleLocked(moduleID) === true : c.arePagesLocked === true
    }
}
