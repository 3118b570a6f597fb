import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.FaceLockViews

// The face lock's veil over a module's card or a search row: while the lock keeps the module
// locked, the element is out of sight and out of reach behind a small locked face with the
// module's title; clicking the face opens the module's page, where the page's own lock asks for the
// face. Locking takes effect at once; unlocking fades the element back in.
Item {
    id: root

    property string moduleID
    property string title
    // "card" over a home card, "row" over a row of the search.
    property string shape: "card"
    // While the home is being arranged a click on the face does nothing.
    property bool isArranging: false
    // Opens a module's page by id; called with moduleID.
    property var openModule: null
    // The element's own content.
    default property alias content: holder.data

    readonly property QtObject controller: FaceLockKey.controller
    readonly property bool locked: {
        const c = controller
        if (c === null || moduleID === "")
            return false
        // The predicate is a call: these are what it depends on.
        c.phase
        c.isLockEnabled
        c.arePagesLocked
        c.settings
        return c.isModuleLocked(moduleID) === true
    }

    // 1 veiled, 0 open.
    MotionValue {
        id: veil
        objectName: "veilMotion"
        curve: Motion.content
        target: 0
    }
    onLockedChanged: {
        veil.target = locked ? 1 : 0
        if (locked)
            veil.snap()
    }
    Component.onCompleted: {
        veil.target = locked ? 1 : 0
        veil.snap()
    }

    Item {
        id: holder
        objectName: "veiledContent"
        anchors.fill: parent
        opacity: 1 - veil.value
        // Transparent content still takes clicks and hover in Qt Quick.
        enabled: !root.locked
        Accessible.ignored: root.locked
    }

    Loader {
        objectName: "veilLayer"
        anchors.fill: parent
        active: root.locked || veil.value > 0.001
        visible: active
        opacity: veil.value
        sourceComponent: Pressable {
            objectName: "veilButton"
            pressedScale: 0.98
            // While arranging, presses go to the arrangement below.
            takesPresses: !root.isArranging
            hitShape: face.hitShape
            label: face.Accessible.name
            onClicked: {
                if (!root.isArranging && root.openModule)
                    root.openModule(root.moduleID)
            }

            FaceLockVeilFace {
                id: face
                objectName: "veilFace"
                anchors.fill: parent
                title: root.title
                shape: root.shape
            }
        }
    }
}
