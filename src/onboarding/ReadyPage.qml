import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Onboarding

// The last page: the wordmark pops in, then the text rises 0.1 s later, recalling the two ways to
// open the panel.
Item {
    id: page
    objectName: "readyPage"

    required property OnboardingFlow flow
    readonly property color warmWhite: Qt.rgba(0.96, 0.94, 0.90, 1)

    DelayedSwitch { id: entrance; wanted: true }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 16

        ZarnWordmark {
            id: wordmark
            objectName: "wordmark"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 40
            tint: page.warmWhite
            readonly property bool shown: entrance.value
            MotionValue { id: markIn; target: wordmark.shown ? 1 : 0; curve: Motion.pop }
            opacity: markIn.value
            scale: 0.6 + 0.4 * markIn.value
        }
        Column {
            id: readyText
            objectName: "readyText"
            width: parent.width
            spacing: 6
            DelayedSwitch { id: textLate; wanted: entrance.value; delay: 0.1 }
            readonly property bool shown: textLate.value
            MotionValue { id: textIn; target: readyText.shown ? 1 : 0; curve: Motion.expand }
            opacity: textIn.value
            transform: Translate { y: 8 * (1 - textIn.value) }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Tout est prêt")
                font: Fonts.system(24, Font.Bold, Fonts.Rounded)
                color: page.warmWhite
            }
            Text {
                x: 10
                width: parent.width - 20
                horizontalAlignment: Text.AlignHCenter
                objectName: "readyWays"
                // Alt+Space is promised only while the application holds it; where the desktop binds
                // the key, the page names that key.
                text: page.flow.readyWays
                font: Fonts.system(13)
                color: PanelPalette.white(0.45)
                wrapMode: Text.WordWrap
            }
        }
    }
}
