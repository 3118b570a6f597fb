import QtQuick
import Zarn.Ui
import Zarn.Home

// The third page: four everyday gestures the panel saves, as cards under a title and a subtitle.
// The title comes at once, the subtitle 0.05 s later, the cards from 0.12 s on, 0.07 s apart.
Item {
    id: page
    objectName: "featuresPage"

    readonly property color warmWhite: Qt.rgba(0.96, 0.94, 0.90, 1)
    readonly property var features: [
        { id: "music", symbol: "waveform", title: qsTr("La musique au bord"),
          detail: qsTr("Le morceau en cours vit dans le notch. Pause, suivant, sans fenêtre.") },
        { id: "messages", symbol: "message.fill", title: qsTr("Répondre d'un geste"),
          detail: qsTr("Vos derniers messages, et la réponse part sans ouvrir Messages.") },
        { id: "recherche", symbol: "magnifyingglass", title: qsTr("Tout se retrouve"),
          detail: qsTr("Une recherche qui traverse le copié, le déposé, le reçu et l'agenda.") },
        { id: "clipboard", symbol: "doc.on.clipboard", title: qsTr("Rien n'est perdu"),
          detail: qsTr("Presse-papiers et étagère : ce qu'on copie ou dépose se retrouve.") }
    ]

    Column {
        width: parent.width

        Text {
            id: title
            objectName: "featuresTitle"
            DelayedSwitch { id: titleLate; wanted: true }
            readonly property bool shown: titleLate.value
            MotionValue { id: titleIn; target: title.shown ? 1 : 0; curve: Motion.expand }
            opacity: titleIn.value
            transform: Translate { y: 8 * (1 - titleIn.value) }
            text: qsTr("Ce que Zarn+ vous épargne")
            font: Fonts.system(24, Font.Bold, Fonts.Rounded)
            color: page.warmWhite
        }
        Item { width: 1; height: 8 }
        Text {
            id: subtitle
            objectName: "featuresSubtitle"
            DelayedSwitch { id: subtitleLate; wanted: true; delaysFirst: true; delay: 0.05 }
            readonly property bool shown: subtitleLate.value
            MotionValue { id: subtitleIn; target: subtitle.shown ? 1 : 0; curve: Motion.expand }
            opacity: subtitleIn.value
            transform: Translate { y: 8 * (1 - subtitleIn.value) }
            width: parent.width
            text: qsTr("Quatre gestes qu'on fait dix fois par jour, ramenés au bord de l'écran.")
            font: Fonts.system(13)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 16 }
        Grid {
            id: cards
            width: parent.width
            columns: 2
            spacing: 10
            Repeater {
                id: cardRepeater
                model: page.features
                FeatureCard {
                    id: card
                    required property var modelData
                    required property int index
                    width: (cards.width - cards.spacing) / 2
                    // The two cards of a row share the taller one's height.
                    height: {
                        const other = cardRepeater.itemAt(index ^ 1)
                        return Math.max(implicitHeight, other ? other.implicitHeight : 0)
                    }
                    symbol: modelData.symbol
                    title: modelData.title
                    detail: modelData.detail
                    DelayedSwitch { id: cardLate; wanted: true; delaysFirst: true; delay: 0.12 + 0.07 * card.index }
                    shown: cardLate.value
                    MotionValue { id: cardIn; target: card.shown ? 1 : 0; curve: Motion.pop }
                    opacity: cardIn.value
                    scale: 0.85 + 0.15 * cardIn.value
                }
            }
        }
    }
}
