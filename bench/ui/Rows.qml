import QtQuick
import Zarn.Ui

// 100 rows that keep moving: each text button flips between its two looks with the hover spring,
// and every row carries a sheen that sweeps again and again.
Item {
    id: root
    width: 420
    height: 100 * 26

    property bool phase: false
    Timer { interval: 250; running: true; repeat: true; onTriggered: root.phase = !root.phase }

    Column {
        spacing: 2
        Repeater {
            model: 100
            Item {
                required property int index
                width: 420
                height: 24
                ZarnTextButton {
                    anchors.fill: parent
                    title: "Ligne " + (parent.index + 1)
                    symbolName: "checkmark"
                    isDestructive: (parent.index % 2 === 0) === root.phase
                }
                OneShotSheen {
                    anchors.fill: parent
                    trigger: root.phase
                    duration: 0.5
                    intensity: 0.14
                    band: 0.5
                    delay: 0
                }
            }
        }
    }
}
