import QtQuick
import Zarn.Clocks
import Zarn.Panel
import Zarn.Ui

// The world clocks' page: the chosen zones with their live time on the left, each removable while
// three are chosen; on the right a search over the city index (built while the page is shown) that adds a
// city while fewer than three are chosen. The field keeps the panel open while it has the focus.
Item {
    id: root

    required property WorldClockModule module
    readonly property WorldClockStore store: module.store
    readonly property bool isFull: store.zones.length > 2
    readonly property bool isSearching: field.activeFocus
    // The result area: {hint, results}; searched again at every keystroke and change of the store.
    readonly property var area: {
        store.zones; store.hasIndex
        return module.results(field.text)
    }

    implicitWidth: 480
    implicitHeight: 250

    // The zones the rows showed before the last change.
    property var shownZones: []

    Component.onCompleted: {
        shownZones = store.zones
        module.loadIndex()
    }
    Connections {
        target: root.store
        function onZonesChanged() { Qt.callLater(() => root.shownZones = root.store.zones) }
    }
    Component.onDestruction: {
        if (isSearching)
            module.setEditing(false)
        // Only this page searches the cities: the index is built again when it comes back.
        module.releaseIndex()
    }
    onIsSearchingChanged: module.setEditing(isSearching)

    function pick(identifier) {
        root.store.add(identifier)
        field.text = ""
        field.focus = false
    }

    PanelClock {
        id: clock
        step: PanelClockStep.Minute
        animatesTick: true
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }

    Column {
        objectName: "clocksColumn"
        width: parent.width - 214 - 14
        height: parent.height
        spacing: 6
        WidgetSectionTitle { text: qsTr("Vos horloges · deux ou trois") }
        Column {
            width: parent.width
            spacing: 4
            Repeater {
                model: root.store.zones
                ClockSettingRow {
                    required property string modelData
                    objectName: "clockRow"
                    width: parent.width
                    identifier: modelData
                    now: clock.now
                    canRemove: root.store.zones.length > 2
                    onRemove: root.store.remove(modelData)
                    // The repeater makes every row anew at each change of the zones: only the
                    // added zone's row fades in, coming down 4 points where motion allows it.
                    property real appearance: 0
                    opacity: appearance
                    transform: Translate { y: Motion.usesTranslation ? -4 * (1 - appearance) : 0 }
                    Component.onCompleted: {
                        if (root.shownZones.length > 0 && root.shownZones.indexOf(modelData) < 0)
                            entrance.start()
                        else
                            appearance = 1
                    }
                    NumberAnimation on appearance {
                        id: entrance
                        running: false
                        from: 0
                        to: 1
                        duration: Motion.content.durationMs
                    }
                }
            }
        }
    }
    Text {
        objectName: "refreshNote"
        x: 0
        y: parent.height - height
        width: parent.width - 214 - 14
        text: qsTr("Mise à jour chaque minute, panneau ouvert seulement.")
        font: Fonts.system(10)
        color: PanelPalette.tertiaryText
        wrapMode: Text.WordWrap
        maximumLineCount: 2
    }

    Column {
        objectName: "addColumn"
        x: parent.width - 214
        width: 214
        height: parent.height
        spacing: 6
        WidgetSectionTitle { text: qsTr("Ajouter une ville") }
        Item {
            objectName: "searchBox"
            width: parent.width
            height: 28
            opacity: root.isFull ? 0.5 : 1
            MotionValue { id: light; target: root.isSearching ? 1 : 0; curve: Motion.hover }
            ContinuousRect {
                anchors.fill: parent
                radius: 9
                color: PanelPalette.blend(PanelPalette.surface, PanelPalette.surfaceRaised, light.value)
            }
            Symbol {
                id: glass
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                name: "magnifyingglass"
                size: 11
                color: PanelPalette.tertiaryText
            }
            TextInput {
                id: field
                objectName: "citySearch"
                anchors.left: glass.right
                anchors.leftMargin: 7
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                enabled: !root.isFull
                font: Fonts.system(12)
                color: PanelPalette.primaryText
                selectionColor: PanelPalette.surfaceRaised
                selectByMouse: true
                clip: true
                Text {
                    objectName: "placeholder"
                    visible: field.text.length === 0
                    width: parent.width
                    text: qsTr("Tokyo, Lima, Oslo…")
                    font: field.font
                    color: PanelPalette.tertiaryText
                    elide: Text.ElideRight
                }
            }
        }
        Text {
            objectName: "resultHint"
            visible: root.area.hint.length > 0
            x: 4
            width: parent.width - 8
            text: root.area.hint
            font: Fonts.system(10.5)
            color: PanelPalette.tertiaryText
            wrapMode: Text.WordWrap
        }
        Column {
            objectName: "resultList"
            visible: root.area.hint.length === 0
            width: parent.width
            spacing: 2
            Repeater {
                model: root.area.results
                CityResultRow {
                    required property var modelData
                    objectName: "cityResult"
                    width: parent.width
                    place: modelData
                    onClicked: root.pick(modelData.identifier)
                }
            }
        }
    }
}
