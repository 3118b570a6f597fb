import QtQuick
import Zarn.Ui

// A compact capsule of two or more logos with a highlight that slides to the chosen one. The owner
// keeps the selection: a click calls `select(source)`, and the highlight moves when the owner passes
// the new `selection` back.
Item {
    id: root

    // The sources, one logo each, left to right (strings or other plain values).
    property var sources: []
    // The source in use; none of `sources` shows no highlight.
    property var selection
    property bool isSlim: false
    // The accessible label of the whole control.
    property string label
    // source → { app: AppShortcut or null, symbol: a symbol name, name: the accessible name }
    property var face: function(source) { return { app: null, symbol: "questionmark", name: String(source) } }

    signal select(var source)

    readonly property real logoWidth: isSlim ? 22 : 28
    readonly property real logoHeight: isSlim ? 17 : 22
    readonly property real inset: isSlim ? 1 : 2
    readonly property int selectedIndex: {
        for (let i = 0; i < sources.length; ++i)
            if (sources[i] === selection)
                return i
        return -1
    }

    implicitWidth: sources.length * logoWidth + Math.max(0, sources.length - 1) * 2 + 2 * inset
    implicitHeight: logoHeight + 2 * inset
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.Grouping
    Accessible.name: label

    ContinuousRect {
        anchors.fill: parent
        capsule: true
        color: PanelPalette.surface
    }

    // The one selection capsule, moved to the selected logo's place.
    MotionValue {
        id: slide
        target: root.inset + Math.max(0, root.selectedIndex) * (root.logoWidth + 2)
        curve: Motion.content
        enabled: highlight.visible
    }
    ContinuousRect {
        id: highlight
        objectName: "selectionCapsule"
        visible: root.selectedIndex >= 0
        x: slide.value
        y: root.inset
        width: root.logoWidth
        height: root.logoHeight
        capsule: true
        color: PanelPalette.surfaceRaised
    }

    Row {
        x: root.inset
        y: root.inset
        spacing: 2
        Repeater {
            model: root.sources
            delegate: SourceLogo {
                required property var modelData
                face: root.face(modelData)
                isSelected: modelData === root.selection
                isSlim: root.isSlim
                onClicked: root.select(modelData)
            }
        }
    }
}
