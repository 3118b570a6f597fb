import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.Notch

// Laid over the panel while files are dragged onto it: dims the content, invites the drop, reacts
// while the pointer is over the drop area and confirms how many files were dropped. It only draws:
// the panel takes the drop. Takes no clicks.
Item {
    id: root

    required property SidebarPresentation presentation
    readonly property bool targeted: presentation.isDropTargeted
    readonly property int droppedCount: presentation.droppedCount
    readonly property string title: NotchLayout.dropTitle(droppedCount, targeted)
    readonly property string symbolName: droppedCount > 0 ? "checkmark.circle" : "arrow.down.to.line"
    readonly property color ink: PanelPalette.white(0.92)

    enabled: false
    opacity: 0
    Component.onCompleted: opacity = 1
    Behavior on opacity { NumberAnimation { duration: 160 } }

    Rectangle {
        objectName: "dropBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.82)
    }

    Column {
        id: column
        objectName: "dropColumn"
        anchors.centerIn: parent
        spacing: 10
        scale: columnScale.value

        MotionValue {
            id: columnScale
            target: root.targeted ? 1.04 : 1
            curve: Motion.content
        }

        Symbol {
            objectName: "dropSymbol"
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.symbolName
            size: 34
            color: root.ink
        }
        Text {
            objectName: "dropTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            color: root.ink
            font: Fonts.system(15, Font.DemiBold)
        }
        Text {
            objectName: "dropLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Ils resteront à portée sans être copiés.")
            color: PanelPalette.white(0.3)
            font: Fonts.system(11.5)
        }
    }

    // The dashed frame, 4 points in from the edges.
    Canvas {
        id: frame
        objectName: "dropFrame"
        anchors.fill: parent
        anchors.margins: 4
        property real share: root.targeted ? 0.7 : 0.3
        Behavior on share { NumberAnimation { duration: 200 } }
        onShareChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const line = 2
            const inset = line / 2
            const w = width - line
            const h = height - line
            const r = Math.max(0, Math.min(14 - inset, w / 2, h / 2))
            ctx.lineWidth = line
            ctx.lineCap = "butt"
            ctx.lineJoin = "miter"
            ctx.miterLimit = 10
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.92 * share)
            ctx.setLineDash([6 / line, 5 / line])
            ctx.beginPath()
            ctx.roundedRect(inset, inset, w, h, r, r)
            ctx.stroke()
        }
    }
}
