import QtQuick
import Zarn.Ui
import Zarn.Onboarding

// The first page: the six interface languages in two columns; a click hands the language to the
// flow, which moves on for the one in use and relaunches for another.
Item {
    id: page
    objectName: "languagePage"

    required property OnboardingFlow flow
    // The language in effect when the page was made.
    readonly property string current: flow.currentLanguage

    Column {
        width: parent.width
        spacing: 24

        Column {
            width: parent.width
            spacing: 10
            Symbol {
                name: "globe"
                size: 30
                color: PanelPalette.white(0.45)
            }
            Text {
                text: qsTr("Votre langue")
                font: Fonts.system(30, Font.Bold, Fonts.Rounded)
                color: PanelPalette.white(0.92)
            }
            Text {
                width: parent.width
                text: qsTr("Vous pourrez la changer à tout moment, depuis la page Compte.")
                font: Fonts.system(14)
                color: PanelPalette.white(0.3)
                wrapMode: Text.WordWrap
            }
        }

        Grid {
            id: grid
            width: parent.width
            columns: 2
            columnSpacing: 10
            rowSpacing: 10
            Repeater {
                model: page.flow.languages()
                LanguageChoice {
                    required property var modelData
                    width: (grid.width - grid.columnSpacing) / 2
                    code: modelData.code
                    flag: modelData.flag
                    label: modelData.label
                    isCurrent: modelData.code === page.current
                    onClicked: page.flow.pickLanguage(code)
                }
            }
        }
    }
}
