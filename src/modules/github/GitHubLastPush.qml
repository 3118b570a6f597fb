import QtQuick
import Zarn.Ui

// The user's last push: an arrow and its age, with the repository's name where it fits; nothing
// where even the age does not.
FirstThatFits {
    id: root

    property string age
    property string name
    property bool showsRepository: false
    // The narrowest width that still shows something.
    readonly property real leastWidth: ageOnly.implicitWidth

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Dernier push : %1, %2").arg(age).arg(name)
    height: ageOnly.implicitHeight

    component Label: Item {
        property string text
        // Summed, not read from a row: a row that is not shown is never laid out.
        implicitWidth: arrow.implicitWidth + 3 + label.implicitWidth
        implicitHeight: label.implicitHeight
        Symbol {
            id: arrow
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.up"
            size: 8.5
            color: PanelPalette.white(0.3)
        }
        Text {
            id: label
            objectName: "lastPushText"
            x: arrow.implicitWidth + 3
            anchors.verticalCenter: parent.verticalCenter
            text: parent.text
            font: Fonts.system(10.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.white(0.3)
            maximumLineCount: 1
        }
    }
    // Never chosen without the repository.
    Item {
        objectName: "ageAndName"
        implicitWidth: root.showsRepository ? full.implicitWidth : 1e6
        implicitHeight: full.implicitHeight
        Label { id: full; text: root.age + " · " + root.name }
    }
    Label { id: ageOnly; objectName: "ageOnly"; text: root.age }
    Item { objectName: "noPush"; implicitWidth: 0; implicitHeight: 0 }
}
