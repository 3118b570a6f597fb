import QtQuick
import Zarn.Ui
import Zarn.FaceLockViews

// The locked face of a card or a search row: a lock, the module's title and "Verrouillé", in a
// column when there is room (47 points of height or more), else in a row.
Item {
    id: root

    property string title
    // "card" or "row".
    property string shape: "card"

    readonly property bool isCard: shape === "card"
    readonly property real hPadding: isCard ? 12 : 8
    readonly property real vPadding: isCard ? 10 : 6
    readonly property bool isTall: FaceLockViewModel.veilIsTall(height)

    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + qsTr("Verrouillé")

    ContinuousRect {
        id: backing
        objectName: "veilBacking"
        anchors.fill: parent
        radius: root.isCard ? 14 : 9
        color: Qt.rgba(1, 1, 1, 0.055)
    }
    readonly property Item hitShape: backing

    Column {
        objectName: "veilTall"
        visible: root.isTall
        x: root.hPadding
        y: root.vPadding
        width: root.width - 2 * root.hPadding
        spacing: 6
        Accessible.ignored: true

        Symbol {
            name: "lock.fill"
            size: 15
            color: Qt.rgba(1, 1, 1, 0.45)
        }
        Text {
            width: parent.width
            text: root.title
            font: Fonts.system(13, Font.DemiBold, Fonts.Rounded)
            color: Qt.rgba(1, 1, 1, 0.92)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: qsTr("Verrouillé")
            font: Fonts.system(11)
            color: Qt.rgba(1, 1, 1, 0.3)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    FirstThatFits {
        objectName: "veilShort"
        visible: !root.isTall
        x: root.hPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 2 * root.hPadding
        Accessible.ignored: true

        Row {
            objectName: "veilRowFull"
            spacing: 7
            Symbol { anchors.verticalCenter: parent.verticalCenter; name: "lock.fill"; size: 10.5; color: Qt.rgba(1, 1, 1, 0.45) }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
                color: Qt.rgba(1, 1, 1, 0.92)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Verrouillé")
                font: Fonts.system(11)
                color: Qt.rgba(1, 1, 1, 0.3)
            }
        }
        Row {
            id: shortRow
            objectName: "veilRowTitle"
            spacing: 7
            width: parent.width
            Symbol { id: shortLock; anchors.verticalCenter: parent.verticalCenter; name: "lock.fill"; size: 10.5; color: Qt.rgba(1, 1, 1, 0.45) }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, shortRow.width - shortLock.width - shortRow.spacing)
                text: root.title
                font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
                color: Qt.rgba(1, 1, 1, 0.92)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
