import QtQuick
import Zarn.Ui

// The symbol of a weather condition in the warm white of the widgets, named by its label for
// accessibility. A new symbol pops in where motion moves content, and cross-fades otherwise.
Item {
    id: root

    property string symbol
    property string label
    property real size: 12

    implicitWidth: glyph.implicitWidth
    implicitHeight: glyph.implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: label

    MotionValue { id: change; target: 1; curve: Motion.content }
    onSymbolChanged: {
        change.target = 0
        change.snap()
        change.target = 1
    }

    Symbol {
        id: glyph
        objectName: "weatherSymbol"
        anchors.centerIn: parent
        name: root.symbol
        size: root.size
        color: Qt.rgba(0.96, 0.94, 0.90, 1)
        opacity: change.value
        scale: Motion.usesTranslation ? 0.6 + 0.4 * change.value : 1
        Accessible.ignored: true
    }
}
