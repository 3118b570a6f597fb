import QtQuick
import Zarn.Ui
import Zarn.Todo

// One list in the sidebar: its name (or the rename field), and in one 22-point cell its open count
// or, while pointed at or while its menu is open, the options button.
Item {
    id: root

    required property TodoPageController page
    required property string listId
    required property string name
    required property int openCount
    required property bool isSelected
    readonly property bool isRenaming: page.renamingListID === listId
    readonly property bool isMenuOpen: page.menuListID === listId
    readonly property bool hovered: area.containsMouse || menuButton.hovered
    // The options button: the page places the open menu from it.
    readonly property alias menuButton: menuButton

    implicitHeight: 26
    height: 26
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.selected: isSelected

    MotionValue { id: light; target: root.hovered ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: fill
        anchors.fill: parent
        radius: 8
        color: root.isSelected || root.isRenaming ? PanelPalette.surfaceRaised : PanelPalette.faded(PanelPalette.surface, light.value)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        HoverRelease { area: area }
        onClicked: if (!root.isRenaming) root.page.selectList(root.listId)
    }
    Text {
        objectName: "listName"
        visible: !root.isRenaming
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 8 - 3 - 22 - 6
        text: root.name
        font: Fonts.system(12, root.isSelected ? Font.DemiBold : Font.Medium, Fonts.Rounded)
        color: root.isSelected ? PanelPalette.primaryText : PanelPalette.secondaryText
        elide: Text.ElideRight
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 10
    }
    Loader {
        active: root.isRenaming
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 8 - 3 - 22 - 6
        sourceComponent: TodoTextField {
            objectName: "renameField"
            page: root.page
            field: TodoFocusKind.ListName
            fieldID: root.listId
            placeholder: qsTr("Nom de la liste")
            text: root.page.listNameDraft
            font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
            color: PanelPalette.primaryText
            onEdited: text => root.page.listNameDraft = text
            onSubmitted: root.page.commitRenameThenBlur()
            onAppeared: root.page.focusLater(TodoFocusKind.ListName, root.listId)
        }
    }
    Item {
        x: root.width - 3 - 22
        width: 22
        height: root.height
        Text {
            objectName: "listCount"
            anchors.centerIn: parent
            text: root.openCount > 0 ? root.openCount : ""
            font: Fonts.monospacedDigits(10.5, Font.DemiBold)
            color: root.isSelected ? PanelPalette.secondaryText : PanelPalette.tertiaryText
            opacity: root.hovered || root.isMenuOpen || root.isRenaming ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: Motion.hover.durationMs } }
        }
        Pressable {
            id: menuButton
            objectName: "listMenuButton"
            anchors.centerIn: parent
            width: 20
            height: 20
            pressedScale: 0.88
            hitShape: disc
            label: qsTr("Options de la liste")
            readonly property bool shows: (root.hovered || root.isMenuOpen) && !root.isRenaming
            opacity: shows ? 1 : 0
            takesPresses: shows
            onClicked: root.page.toggleListMenu(root.listId)
            ContinuousRect {
                id: disc
                width: 20
                height: 20
                capsule: true
                color: root.isMenuOpen ? PanelPalette.surfaceRaised : "transparent"
            }
            Symbol {
                anchors.centerIn: disc
                name: "ellipsis"
                size: 10
                color: root.isMenuOpen ? PanelPalette.primaryText : PanelPalette.secondaryText
            }
        }
    }
}
