import QtQuick
import Zarn.Ui

// The sun by day, the moon at night, framed 3 points wider than the glyph.
Item {
    id: root

    property bool isDay: true
    // The glyph's size in points.
    property real size: 9

    implicitWidth: size + 3
    implicitHeight: size
    Accessible.name: isDay ? qsTr("Il fait jour") : qsTr("Il fait nuit")

    Symbol {
        objectName: "daylightGlyph"
        anchors.centerIn: parent
        name: root.isDay ? "sun.max.fill" : "moon.fill"
        size: root.size
        color: root.isDay ? Qt.rgba(0.96, 0.94, 0.90, 0.9) : PanelPalette.white(0.3)
    }
}
