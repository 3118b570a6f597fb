import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Todo

// A due day worded against today: dim with a warning symbol when overdue, accent and bold today,
// muted ahead. Kept at its ideal size.
Row {
    id: root

    // The tag to show (TodoPageController.dueTag or TodoModule.dueTag).
    property var tag
    property real fontSize: 10

    readonly property color ink: !tag ? PanelPalette.secondaryText
                                : tag.relation === TodoDayRelation.Before ? PanelPalette.tertiaryText
                                : tag.relation === TodoDayRelation.Same ? HomeColors.accentCream
                                : PanelPalette.secondaryText

    spacing: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: tag ? tag.text : ""

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: root.tag ? root.tag.symbol : "calendar"
        size: root.fontSize - 1
        color: root.ink
    }
    Text {
        objectName: "dueText"
        anchors.verticalCenter: parent.verticalCenter
        text: root.tag ? root.tag.text : ""
        font: Fonts.system(root.fontSize, root.tag && root.tag.isBold ? Font.Bold : Font.DemiBold, Fonts.Rounded)
        color: root.ink
        maximumLineCount: 1
    }
}
