import QtQuick
import Zarn.Ui

// The card's header: the first of five variants that fits the width, dropping first the badge's
// thermometer, then the title (the thermometer back), then both, and last letting the thermal
// label shrink.
FirstThatFits {
    id: root

    required property var face
    readonly property string title: qsTr("Moniteur")

    implicitHeight: 20
    height: 20

    component Variant: SummaryHeader {
        id: variant
        property bool showsIcon: true
        property bool shrinks: false
        width: root.width
        leading: Component {
            Item {
                implicitWidth: 16
                implicitHeight: 16
                Symbol {
                    anchors.centerIn: parent
                    name: "cpu"
                    size: 11
                    color: PanelPalette.secondaryText
                }
            }
        }
        trailing: Component {
            MonitorTemperatureBadge {
                face: root.face
                showsIcon: variant.showsIcon
                shrinks: variant.shrinks
            }
        }
    }

    Variant { objectName: "headerVariant1"; title: root.title }
    Variant { objectName: "headerVariant2"; title: root.title; showsIcon: false }
    Variant { objectName: "headerVariant3" }
    Variant { objectName: "headerVariant4"; showsIcon: false }
    Variant { objectName: "headerVariant5"; showsIcon: false; shrinks: true }
}
