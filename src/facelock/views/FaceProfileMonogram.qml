import QtQuick
import Zarn.Ui
import Zarn.FaceLock

// The initials of a profile name on a faint disc.
Item {
    id: root

    // The profile name whose initials are shown.
    property string name
    // Side of the disc in points.
    property real size: 24

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: PanelPalette.white(0.13)
    }
    Text {
        objectName: "monogramLetters"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: FaceProfileText.initials(root.name)
        font: Fonts.system(0.4 * root.size, Font.DemiBold, Fonts.Rounded)
        color: PanelPalette.white(0.92)
        maximumLineCount: 1
        elide: Text.ElideRight
        // Two wide letters shrink to 0.6 of the size before they are cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(1, Math.floor(0.4 * root.size * 0.6))
        minimumPointSize: 0.4 * root.size * 0.6 * 0.75
    }
}
