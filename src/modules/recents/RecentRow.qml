import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Recents

// A recent file: icon, name and "kind · when", then share and reveal. Dragged out it carries the
// file; a double click opens it. It fades in once, after a delay that grows with its place.
Item {
    id: root

    required property RecentsModule module
    required property url url
    required property string name
    required property string kind
    required property date lastUsed
    required property int rowIndex
    required property bool isShown

    implicitHeight: line.implicitHeight + 10
    opacity: isShown ? 1 : 0

    Component.onCompleted: if (!isShown) appear.start()
    SequentialAnimation {
        id: appear
        PauseAnimation { duration: root.module.appearanceDelay(root.rowIndex) * 1000 }
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: Motion.content.durationMs }
        ScriptAction { script: root.module.markShown(root.url) }
    }

    HoverHandler { id: hover }
    MotionValue { id: light; target: hover.hovered ? 1 : 0; curve: Motion.hover }
    ContinuousRect {
        anchors.fill: parent
        radius: 9
        color: PanelPalette.faded(PanelPalette.surfaceRaised, light.value)
    }
    TapHandler { onDoubleTapped: root.module.open(root.url) }
    // The drag starts from here, not from a binding on Drag.active: an automatic drag runs to its
    // end inside the write and sets Drag.active back itself, which a binding takes for a loop.
    DragHandler {
        target: null
        onActiveChanged: if (active) root.Drag.active = true
    }
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/uri-list": root.url.toString() })

    Row {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 10
        FileIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            url: root.url
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 26 - actions.width - 2 * parent.spacing
            spacing: 1
            Text {
                objectName: "recentName"
                width: parent.width
                // Beside the icon whatever the script: a right-to-left name went to the far side.
                horizontalAlignment: Text.AlignLeft
                text: root.name
                font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.primaryText
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Text {
                objectName: "recentSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: root.module.subtitle(root.kind, root.lastUsed)
                font: Fonts.system(10.5)
                color: PanelPalette.tertiaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Row {
            id: actions
            anchors.verticalCenter: parent.verticalCenter
            ShareActions { shareFile: root.url }
            RowGlyph {
                objectName: "revealButton"
                symbol: "magnifyingglass"
                help: qsTr("Montrer dans le gestionnaire de fichiers")
                onClicked: root.module.reveal(root.url)
            }
        }
    }
}
