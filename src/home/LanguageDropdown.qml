import QtQuick
import Zarn.Home
import Zarn.Ui

// The six interface languages, the current one checked.
Item {
    id: root

    // [{code, flag, name}]
    property var languages: []
    property string current

    signal pick(string code)

    width: HomeMath.languageDropdownWidth
    implicitHeight: column.implicitHeight + 10
    height: implicitHeight

    ContinuousRect {
        x: -12
        y: 5 - 12
        width: root.width + 24
        height: root.height + 24
        radius: 24
        feather: 12
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    ContinuousRect {
        anchors.fill: parent
        radius: 12
        color: PanelPalette.solidGrey12
        borderColor: PanelPalette.outline
        borderWidth: 1
    }
    Column {
        id: column
        x: 5
        y: 5
        width: root.width - 10
        spacing: 1
        Repeater {
            model: root.languages
            delegate: LanguageRow {
                required property var modelData
                objectName: "languageRow_" + modelData.code
                width: column.width
                language: modelData
                isCurrent: modelData.code === root.current
                onClicked: root.pick(modelData.code)
            }
        }
    }
}
