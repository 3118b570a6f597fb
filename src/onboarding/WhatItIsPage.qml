import QtQuick
import Zarn.Ui
import Zarn.Home

// The second page: the product's name and tagline, what it gathers, fifteen tiles of the modules
// and the privacy note. The text comes in 0.12 s after the page, the tiles pop in one after the
// other from 0.44 s on; with reduced motion everything comes at once.
Item {
    id: page
    objectName: "whatItIsPage"

    // The app catalog the glyphs read.
    property QtObject catalog: null
    readonly property color warmWhite: Qt.rgba(0.96, 0.94, 0.90, 1)

    // The page's two steps; their waits run on the views' clock and go with the page.
    DelayedSwitch { id: showsText; objectName: "showsText"; wanted: true; delaysFirst: true; delay: Motion.reduceMotion ? 0 : 0.12 }
    DelayedSwitch { id: showsApps; objectName: "showsApps"; wanted: true; delaysFirst: true; delay: Motion.reduceMotion ? 0 : 0.44 }

    readonly property var apps: [
        { id: "spotify", symbol: "waveform", title: qsTr("Musique") },
        { id: "messages", symbol: "message.fill", title: qsTr("Messages") },
        { id: "calendar", symbol: "calendar", title: qsTr("Agenda") },
        { id: "mail", symbol: "envelope.fill", title: qsTr("Mail") },
        { id: "nimboplus", symbol: "sparkles.rectangle.stack", title: qsTr("Nimbo+") },
        { id: "safari", symbol: "safari", title: qsTr("Safari") },
        { id: "reminders", symbol: "checklist", title: qsTr("Rappels") },
        { id: "recents", symbol: "clock.arrow.circlepath", title: qsTr("Récents") },
        { id: "system", symbol: "switch.2", title: qsTr("Système") },
        { id: "contacts", symbol: "person.crop.circle", title: qsTr("Contacts") },
        { id: "shortcuts", symbol: "square.2.layers.3d", title: qsTr("Raccourcis") },
        { id: "applenotes", symbol: "note.text", title: qsTr("Notes") },
        { id: "dictionary", symbol: "character.book.closed", title: qsTr("Dictionnaire") },
        { id: "clipboard", symbol: "doc.on.clipboard", title: qsTr("Presse-papiers") },
        { id: "notes", symbol: "note.text", title: qsTr("Outils") }
    ]

    Column {
        width: parent.width

        Column {
            id: nameBlock
            objectName: "nameBlock"
            readonly property bool shown: showsText.value
            MotionValue { id: nameIn; target: nameBlock.shown ? 1 : 0; curve: Motion.expand }
            opacity: nameIn.value
            transform: Translate { y: 8 * (1 - nameIn.value) }
            spacing: 4
            Text {
                text: "Zarn+"
                font: Fonts.system(40, Font.Bold, Fonts.Rounded)
                color: page.warmWhite
            }
            Text {
                text: qsTr("Au bord de l'écran.")
                font: Fonts.system(15, Font.Medium)
                color: PanelPalette.white(0.45)
            }
        }

        Item { width: 1; height: 22 }
        Text {
            id: description
            objectName: "description"
            DelayedSwitch { id: descriptionLate; wanted: showsText.value; delay: 0.08 }
            readonly property bool shown: descriptionLate.value
            MotionValue { id: descriptionIn; target: description.shown ? 1 : 0; curve: Motion.expand }
            opacity: descriptionIn.value
            transform: Translate { y: 8 * (1 - descriptionIn.value) }
            width: parent.width
            text: qsTr("Votre musique, vos messages, votre agenda et votre bureau :\ntout ce qu'on va chercher dix fois par jour,\nsans quitter des yeux ce qu'on fait.")
            font: Fonts.system(13.5)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
        }

        Item { width: 1; height: 14 }
        Grid {
            id: tiles
            width: parent.width
            columns: 4
            spacing: 6
            Repeater {
                model: page.apps
                AppCell {
                    id: cell
                    required property var modelData
                    required property int index
                    width: (tiles.width - 3 * tiles.spacing) / 4
                    moduleID: modelData.id
                    symbol: modelData.symbol
                    title: modelData.title
                    catalog: page.catalog
                    // Each tile waits its turn after the tiles start: 0.035 s apart.
                    DelayedSwitch { id: tileLate; wanted: showsApps.value; delay: cell.index * 0.035 }
                    shown: tileLate.value
                    MotionValue { id: tileIn; target: cell.shown ? 1 : 0; curve: Motion.pop }
                    opacity: tileIn.value
                    scale: 0.6 + 0.4 * tileIn.value
                }
            }
        }

        Item { width: 1; height: 14 }
        Text {
            id: privacy
            objectName: "privacyNote"
            DelayedSwitch { id: privacyLate; wanted: showsApps.value; delay: 0.5 }
            readonly property bool shown: privacyLate.value
            MotionValue { id: privacyIn; target: privacy.shown ? 1 : 0; curve: Motion.content }
            opacity: privacyIn.value
            width: parent.width
            text: qsTr("Ce que Zarn+ lit sur cet ordinateur (messages, agenda, presse-papiers) n'en sort jamais.")
            font: Fonts.system(11.5)
            color: PanelPalette.white(0.3)
            wrapMode: Text.WordWrap
        }
    }
}
