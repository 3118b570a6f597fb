import QtQuick
import Zarn.Ui
import Zarn.FaceLockViews

// The settings page's row that opens the profiles page: the first five profiles as monograms over
// "Profils de visage", with a chevron.
Pressable {
    id: root

    // The stored profiles in store order: objects or maps with `id` and `name`.
    property var profiles: []
    readonly property bool isHovered: hovered

    signal open()

    pressedScale: 0.98
    hitShape: background
    label: qsTr("Profils de visage")
    implicitHeight: 48
    onClicked: root.open()

    MotionValue {
        id: hover
        target: root.isHovered ? 1 : 0
        curve: Motion.hover
    }

    ContinuousRect {
        id: background
        objectName: "profilesEntryBackground"
        width: root.width
        height: root.height
        radius: 10
        color: PanelPalette.white(0.055 + (0.10 - 0.055) * hover.value)
    }

    Column {
        x: 9
        y: 5
        width: root.width - 18
        height: root.height - 10
        spacing: 4
        Accessible.ignored: true

        Item {
            width: parent.width
            height: 20
            Row {
                spacing: 4
                Repeater {
                    model: (root.profiles || []).slice(0, 5)
                    FaceProfileMonogram {
                        required property var modelData
                        objectName: "profilesEntryMonogram"
                        name: modelData.name
                        size: 20
                    }
                }
            }
            Symbol {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.right"
                size: 9
                color: PanelPalette.white(0.45 + 0.47 * hover.value)
            }
        }
        Text {
            objectName: "profilesEntryLabel"
            width: parent.width
            text: qsTr("Profils de visage")
            font: Fonts.system(11, Font.Medium)
            color: PanelPalette.white(0.92)
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 11 * 0.8 * 0.75
            elide: Text.ElideRight
        }
    }
}
