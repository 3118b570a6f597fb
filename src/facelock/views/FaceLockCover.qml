import QtQuick
import Zarn.Ui
import Zarn.FaceLockViews

// How a gate covers its content: while locked the content is out of sight, out of reach and out of
// the accessibility tree, slightly shrunk, under a lock overlay. Locking takes effect at once;
// unlocking brings the content back with the expand motion while the overlay grows and fades out.
Item {
    id: root

    default property alias content: holder.data
    property bool locked: false
    // What the overlay shows and calls.
    property QtObject controller: null
    property string style: "page"
    property string subject
    property string heading
    property bool isRevealed: true

    // 1 covered, 0 open.
    MotionValue {
        id: cover
        objectName: "coverMotion"
        curve: Motion.expand
        target: 0
    }
    onLockedChanged: {
        cover.target = locked ? 1 : 0
        if (locked)
            cover.snap()
    }
    Component.onCompleted: {
        cover.target = locked ? 1 : 0
        cover.snap()
    }

    Item {
        id: holder
        objectName: "gatedContent"
        anchors.fill: parent
        opacity: 1 - cover.value
        scale: Motion.usesTranslation ? 1 - 0.03 * cover.value : 1
        // Transparent content still takes clicks and hover in Qt Quick.
        enabled: !root.locked
        Accessible.ignored: root.locked
    }

    // The overlay is loaded by its file the first time the gate covers: most launches never lock,
    // and naming its type here compiled it, and everything it uses, into every launch.
    FileLoader {
        id: overlayLoader
        objectName: "gateOverlay"
        anchors.fill: parent
        active: root.locked || cover.value > 0.001
        opacity: cover.value
        scale: Motion.usesTranslation ? 1 + 0.04 * (1 - cover.value) : 1
        file: Qt.resolvedUrl("FaceLockOverlay.qml")
        properties: () => ({
            objectName: "lockOverlay",
            controller: Qt.binding(() => root.controller),
            style: Qt.binding(() => root.style),
            subject: Qt.binding(() => root.subject),
            heading: Qt.binding(() => root.heading),
            isRevealed: Qt.binding(() => root.isRevealed)
        })
    }
}
