import QtQuick
import Zarn.Ui

// The 24-point capsule button of the face-lock views: a symbol and a title, lit white when
// prominent. With `fillsWidth` it takes the width it is given; otherwise it hugs its label.
Pressable {
    id: root

    property string title
    property string symbol
    property bool isProminent: false
    property bool fillsWidth: false

    readonly property real padding: fillsWidth ? 8 : 11

    pressedScale: 0.95
    hitShape: capsule
    label: title
    implicitWidth: 16 + titleText.implicitWidth + 2 * padding
    implicitHeight: 24
    height: 24

    MotionValue { id: hover; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: capsule
        objectName: "buttonCapsule"
        anchors.fill: parent
        capsule: true
        color: root.isProminent
               ? PanelPalette.blend(PanelPalette.white(0.92), Qt.rgba(0.96, 0.94, 0.90, 1), hover.value)
               : PanelPalette.white(0.055 + 0.045 * hover.value)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        readonly property color ink: root.isProminent ? PanelPalette.grey(0.08) : PanelPalette.white(0.92)
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 10
            color: row.ink
        }
        Text {
            id: titleText
            objectName: "buttonTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - 2 * root.padding - 16))
            text: root.title
            font: Fonts.system(11, Font.DemiBold)
            color: row.ink
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            minimumPointSize: 11 * 0.75 * 0.75
        }
    }
}
