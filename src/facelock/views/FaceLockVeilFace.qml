import QtQuick
import Zarn.Ui
import Zarn.FaceLockViews

// The locked face of a card or a search row: a lock, the module's title and "Verrouillé", in a
// column when there is room for it (47 points of height or more, and its three lines whole), else in
// one row when that fits the width, else the lock and title over "Verrouillé" when the height allows
// (a small home card, 47 points high), else the lock and title alone.
Item {
    id: root

    property string title
    // "card" or "row".
    property string shape: "card"

    readonly property bool isCard: shape === "card"
    readonly property real hPadding: isCard ? 12 : 8
    readonly property real vPadding: isCard ? 10 : 6
    // A column cut by the card hid "Verrouillé" on the small cards.
    readonly property bool isTall: FaceLockViewModel.veilIsTall(height)
                                   && height >= tallColumn.implicitHeight + 2 * vPadding
    readonly property bool fullRowFits: fullRow.implicitWidth <= width - 2 * hPadding + 0.5
    readonly property bool isStacked: !isTall && !fullRowFits && height >= stacked.implicitHeight + 8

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
        id: tallColumn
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

    Column {
        id: stacked
        objectName: "veilStacked"
        visible: root.isStacked
        x: root.hPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 2 * root.hPadding
        spacing: 1
        Accessible.ignored: true

        Row {
            id: stackedRow
            width: parent.width
            spacing: 6
            Symbol { id: stackedLock; anchors.verticalCenter: parent.verticalCenter; name: "lock.fill"; size: 10.5; color: Qt.rgba(1, 1, 1, 0.45) }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, stackedRow.width - stackedLock.width - stackedRow.spacing)
                text: root.title
                font: Fonts.system(12, Font.DemiBold, Fonts.Rounded)
                color: Qt.rgba(1, 1, 1, 0.92)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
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
        visible: !root.isTall && !root.isStacked
        x: root.hPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 2 * root.hPadding
        Accessible.ignored: true

        Row {
            id: fullRow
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
