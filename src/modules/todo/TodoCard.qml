import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Panel
import Zarn.Registry
import Zarn.Todo

// The to-do card: the selected list's first open tasks, each checkable in place, and the tile
// opens the page. A large slot shows three rows and "+N"; a small slot, or none, the first task
// and the count. The day-step clock renews the due tags at midnight.
Item {
    id: root

    required property TodoModule module
    // The size of the home slot the card is drawn in; none (-1) outside a slot.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function openPage() { ViewEnvironment.openModule("todo") }

    PanelClock {
        id: clock
        step: PanelClockStep.Day
        animatesTick: true
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }

    // Rows arrive 6 points from below and leave 4 points up, or cross-fade under reduced motion.
    component CardRows: ListView {
        id: rows
        property bool small: false
        interactive: false
        spacing: 1
        clip: false
        model: small ? root.module.firstRow : root.module.cardRows
        readonly property int ms: Motion.usesTranslation ? Motion.expand.durationMs : Motion.content.durationMs
        delegate: Component { TodoCardRow {
            required property string lineId
            width: rows.width
            module: root.module
            now: clock.now
            fontSize: rows.small ? 11 : 11.5
            keepsOpenLabel: rows.small
            showsTrailing: !rows.small
            property real shift: 0
            transform: Translate { y: shift }
        } }
        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: rows.ms }
            NumberAnimation { property: "shift"; from: Motion.usesTranslation ? 6 : 0; to: 0; duration: rows.ms; easing.type: Easing.OutCubic }
        }
        remove: Transition {
            NumberAnimation { property: "opacity"; to: 0; duration: rows.ms }
            NumberAnimation { property: "shift"; to: Motion.usesTranslation ? -4 : 0; duration: rows.ms; easing.type: Easing.InCubic }
        }
        displaced: Transition {
            NumberAnimation { property: "y"; duration: rows.ms; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; to: 1; duration: rows.ms }
            NumberAnimation { property: "shift"; to: 0; duration: rows.ms }
        }
    }

    component Header: SummaryHeader {
        property bool small: false
        readonly property string badge: small ? root.module.smallBadge : root.module.largeBadge
        // The tasks could not be written: the card says so while it lasts, the page says why.
        readonly property bool unsaved: root.module.store.saveProblem !== ""
        title: root.module.listName
        leading: Component {
            Item {
                width: 16
                height: 16
                Symbol { anchors.centerIn: parent; name: "checklist.checked"; size: 11; color: PanelPalette.tertiaryText }
            }
        }
        trailing: unsaved ? unsavedView : badge.length > 0 ? badgeView : null
        Component {
            id: unsavedView
            Row {
                objectName: "cardUnsaved"
                spacing: 3
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle"
                    size: 10
                    color: PanelPalette.secondaryText
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Non enregistré")
                    font: Fonts.system(10.5, Font.Medium)
                    color: PanelPalette.secondaryText
                }
            }
        }
        Component {
            id: badgeView
            FigureText {
                objectName: "cardBadge"
                text: badge
                value: root.module.openCount
                font: small ? Fonts.monospacedDigits(12, Font.Bold) : Fonts.monospacedDigits(11, Font.DemiBold)
                color: small ? PanelPalette.primaryText : PanelPalette.tertiaryText
            }
        }
    }

    component Hint: Item {
        property bool small: false
        readonly property bool plain: root.module.someDone
        implicitHeight: 16
        StashHint {
            objectName: "doneHint"
            visible: parent.plain
            width: parent.width
            text: qsTr("Tout est fait")
            symbol: "checkmark.circle"
        }
        WidgetHint {
            objectName: "addHint"
            visible: !parent.plain
            width: parent.width
            longText: parent.small ? qsTr("Ajouter une tâche") : qsTr("Ajouter une première tâche")
            shortText: parent.small ? qsTr("Ajouter") : qsTr("Ajouter une tâche")
            symbol: "plus.circle"
        }
    }

    CardFace {
        shown: root.isLarge
        width: root.width
        sourceComponent: SummaryTile {
            id: large
            objectName: "largeFace"
            tileHeight: 90
            opens: true
            onOpen: root.openPage()

            Column {
                anchors.fill: parent
                spacing: 3
                Header { objectName: "largeHeader"; width: parent.width }
                Item {
                    width: parent.width
                    height: parent.height - 23
                    CardRows {
                        objectName: "largeRows"
                        anchors.fill: parent
                        visible: root.module.openCount > 0
                    }
                    Hint {
                        objectName: "largeHint"
                        width: parent.width
                        visible: root.module.openCount === 0
                    }
                }
            }
        }
    }

    CardFace {
        shown: !root.isLarge
        width: root.width
        sourceComponent: StashTile {
            id: small
            objectName: "smallFace"
            opens: true
            onOpen: root.openPage()

            Header { objectName: "smallHeader"; small: true; width: parent.width }
            Item {
                width: parent.width
                height: 15
                CardRows {
                    objectName: "smallRows"
                    small: true
                    anchors.fill: parent
                    visible: root.module.openCount > 0
                }
                Hint {
                    objectName: "smallHint"
                    small: true
                    width: parent.width
                    visible: root.module.openCount === 0
                }
            }
        }
    }
}
