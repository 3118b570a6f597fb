import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Todo

// One open task on one line of the card: its check box, its title (struck while its completion
// waits) and at the end its due tag, or a star for an important task without one.
Item {
    id: root

    required property TodoModule module
    required property string taskId
    required property string title
    required property bool isImportant
    required property bool isChecked
    // The date the card is drawn for.
    property date now: new Date()
    property real fontSize: 11.5
    // The small face keeps the open task's label while the completion waits.
    property bool keepsOpenLabel: false
    // With the trailing due tag or star (the large face).
    property bool showsTrailing: true

    required property string due
    readonly property var tag: isChecked || !showsTrailing || due === "" ? null : module.dueTag(taskId, now)
    readonly property bool hasDue: !!tag && tag.text.length > 0

    implicitHeight: 15
    height: 15

    TodoCheckbox {
        id: check
        objectName: "cardCheck"
        anchors.verticalCenter: parent.verticalCenter
        size: 11
        isQuiet: true
        isChecked: root.isChecked
        label: root.isChecked && !root.keepsOpenLabel ? qsTr("Marquer comme à faire") : qsTr("Marquer comme faite")
        onToggled: root.module.toggle(root.taskId)
    }
    Text {
        id: titleText
        objectName: "cardTitle"
        anchors.left: check.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, trailing.x - 4 - x)
        text: root.title
        font: Fonts.system(root.fontSize, root.isImportant ? Font.DemiBold : Font.Medium, Fonts.Rounded)
        color: root.isChecked ? PanelPalette.secondaryText : PanelPalette.primaryText
        elide: Text.ElideRight
        maximumLineCount: 1
        TodoStrike { anchors.fill: parent; isOn: root.isChecked }
    }
    Item {
        id: trailing
        objectName: "cardTrailing"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: parent.height
        TodoDueTagView {
            objectName: "cardDue"
            visible: root.hasDue
            anchors.verticalCenter: parent.verticalCenter
            tag: root.tag
            fontSize: 9.5
        }
        Symbol {
            objectName: "cardStar"
            visible: root.showsTrailing && !root.isChecked && !root.hasDue && root.isImportant
            anchors.verticalCenter: parent.verticalCenter
            name: "star.fill"
            size: 8
            color: HomeColors.accentCream
        }
    }
}
