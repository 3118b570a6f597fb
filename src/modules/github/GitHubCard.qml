import QtQuick
import Zarn.GitHub
import Zarn.Home
import Zarn.Panel
import Zarn.Ui

// GitHub's home card. Without a token it invites the user to add one; with a token and no pulls
// yet it reads or says what went wrong; with pulls it shows three counters (the large tile adds
// the last push in its header). A problem over older counters shows only as the header's symbol.
// While the card is on screen it counts as a viewer of the store.
Item {
    id: root

    required property GitHubModule module
    // The size the grid shows the card at; none (-1) outside the grid.
    property int tileSize: -1
    readonly property bool isLarge: tileSize === TileSize.Large
    readonly property var face: { module.revision; return module.cardFace(clock.now) }
    readonly property string state_: face.state

    implicitWidth: 160
    implicitHeight: isLarge ? 90 : 47

    function open() { ViewEnvironment.openModule("github") }

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Card
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }
    PanelClock {
        id: clock
        step: PanelClockStep.Minute
        animatesTick: false
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }

    component Header: SummaryHeader {
        id: header
        property bool showsLastPush: false
        title: "GitHub"
        leading: Component { GitHubMark { size: 15; tint: PanelPalette.white(0.92) } }
        trailing: Component {
            Item {
                implicitWidth: root.face.headerProblemSymbol.length > 0 ? problem.implicitWidth : accessories.implicitWidth
                implicitHeight: 14
                Symbol {
                    id: problem
                    objectName: "headerProblem"
                    visible: root.face.headerProblemSymbol.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.face.headerProblemSymbol
                    size: 9
                    color: PanelPalette.white(0.3)
                }
                Row {
                    id: accessories
                    visible: !problem.visible
                    spacing: 6
                    anchors.verticalCenter: parent.verticalCenter
                    GitHubLastPush {
                        objectName: "headerLastPush"
                        visible: header.showsLastPush && root.face.hasLastPush
                        anchors.verticalCenter: parent.verticalCenter
                        // What the title leaves, at most the full label.
                        width: Math.min(implicitWidth, Math.max(0, header.width - 120))
                        age: root.face.lastPushAge ?? ""
                        name: root.face.lastPushName ?? ""
                        showsRepository: true
                    }
                    Symbol {
                        objectName: "shortfallMark"
                        visible: root.face.showsShortfall
                        anchors.verticalCenter: parent.verticalCenter
                        name: "eye.slash"
                        size: 9
                        color: PanelPalette.white(0.3)
                        Accessible.name: qsTr("Jeton limité : une partie de GitHub n'est pas lue")
                    }
                }
            }
        }
    }
    // Fades each body in when the card's state brings it.
    component Body: Item {
        id: body
        property bool shown: false
        visible: fade.value > 0
        opacity: fade.value
        MotionValue { id: fade; target: body.shown ? 1 : 0; curve: Motion.content }
    }
    // A problem's title gives way to its short form where it does not fit (the small tile).
    component Hint: WidgetHint {
        longText: root.state_ === "problem" ? root.face.problemTitle : qsTr("Lecture…")
        shortText: root.state_ === "problem" ? root.face.problemShortTitle : qsTr("Lecture…")
        symbol: root.state_ === "problem" ? root.face.problemSymbol : "arrow.triangle.2.circlepath"
    }
    component SetupHint: WidgetHint {
        longText: qsTr("Ajouter un jeton")
        shortText: qsTr("Configurer")
        symbol: "key"
    }

    SummaryTile {
        objectName: "largeTile"
        visible: root.isLarge
        width: root.width
        tileHeight: 90
        opens: true
        onOpen: root.open()

        Column {
            width: parent.width
            spacing: 6
            Header { objectName: "largeHeader"; width: parent.width; showsLastPush: true }
            Item {
                width: parent.width
                height: 52
                Body {
                    objectName: "largeSetup"
                    shown: root.state_ === "setup"
                    anchors.fill: parent
                    Column {
                        width: parent.width
                        spacing: 6
                        Text {
                            width: parent.width
                            text: qsTr("PR, pushs et projets, d'un coup d'œil.")
                            font: Fonts.system(12.5, Font.Medium, Fonts.Rounded)
                            color: PanelPalette.white(0.45)
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 12.5 * 0.8
                            elide: Text.ElideRight
                        }
                        SetupHint { width: parent.width }
                    }
                }
                Body {
                    objectName: "largeHint"
                    shown: root.state_ === "loading" || root.state_ === "problem"
                    width: parent.width
                    height: parent.height
                    Hint { objectName: "largeHintText"; width: parent.width }
                }
                Body {
                    objectName: "largeCounters"
                    shown: root.state_ === "counters"
                    anchors.fill: parent
                    FirstThatFits {
                        objectName: "largeChoice"
                        width: parent.width
                        // Each counter at its own size, spread over the width at least 12 apart…
                        Item {
                            objectName: "spreadRow"
                            width: parent.width
                            implicitWidth: spread.childrenWidth + 12 * Math.max(0, root.face.counters.length - 1)
                            implicitHeight: spread.implicitHeight
                            Row {
                                id: spread
                                spacing: root.face.counters.length > 1
                                         ? Math.max(12, (parent.width - childrenWidth) / (root.face.counters.length - 1)) : 0
                                readonly property real childrenWidth: {
                                    let sum = 0
                                    for (let i = 0; i < children.length; ++i)
                                        if (children[i].implicitWidth !== undefined)
                                            sum += children[i].implicitWidth
                                    return sum
                                }
                                Repeater {
                                    model: root.face.counters
                                    delegate: GitHubCounter { required property var modelData; model: modelData; isLarge: true }
                                }
                            }
                        }
                        // …else equal shares of it.
                        Row {
                            objectName: "shareRow"
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: root.face.counters
                                delegate: GitHubCounter {
                                    required property var modelData
                                    width: (parent.width - 8 * (root.face.counters.length - 1)) / root.face.counters.length
                                    clip: true
                                    model: modelData
                                    isLarge: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    StashTile {
        objectName: "smallTile"
        visible: !root.isLarge
        width: root.width
        opens: true
        onOpen: root.open()

        Header { objectName: "smallHeader"; width: parent.width }
        Item {
            width: parent.width
            height: 15
            Body {
                objectName: "smallSetup"
                shown: root.state_ === "setup"
                anchors.fill: parent
                SetupHint { width: parent.width; anchors.verticalCenter: parent.verticalCenter }
            }
            Body {
                objectName: "smallHint"
                shown: root.state_ === "loading" || root.state_ === "problem"
                anchors.fill: parent
                Hint { objectName: "smallHintText"; width: parent.width; anchors.verticalCenter: parent.verticalCenter }
            }
            Body {
                objectName: "smallCounters"
                shown: root.state_ === "counters"
                anchors.fill: parent
                FirstThatFits {
                    id: smallChoice
                    objectName: "smallChoice"
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter

                    component Counters: Item {
                        id: candidate
                        property real spacing: 10
                        property bool compact: false
                        property bool withPush: false
                        property int limit: 3
                        readonly property var shown: root.face.counters.slice(0, limit)
                        width: smallChoice.width
                        // Summed from the counters, not read from the row: a row that is not
                        // shown is never laid out.
                        readonly property real countersWidth: {
                            let sum = 0
                            for (let i = 0; i < repeater.count; ++i) {
                                const counter = repeater.itemAt(i)
                                if (counter)
                                    sum += counter.implicitWidth
                            }
                            return sum + spacing * Math.max(0, repeater.count - 1)
                        }
                        implicitWidth: countersWidth + (withPush && root.face.hasLastPush ? push.leastWidth + 6 : 0)
                        implicitHeight: counters.implicitHeight
                        Row {
                            id: counters
                            spacing: candidate.spacing
                            Repeater {
                                id: repeater
                                model: candidate.shown
                                delegate: GitHubCounter { required property var modelData; model: modelData; isCompact: candidate.compact }
                            }
                        }
                        GitHubLastPush {
                            id: push
                            objectName: "smallLastPush"
                            visible: candidate.withPush && root.face.hasLastPush
                            x: candidate.width - width
                            width: Math.max(0, Math.min(implicitWidth, candidate.width - candidate.countersWidth - 6))
                            anchors.verticalCenter: parent.verticalCenter
                            age: root.face.lastPushAge ?? ""
                            name: root.face.lastPushName ?? ""
                        }
                    }
                    Counters { objectName: "withPush"; withPush: true }
                    Counters { objectName: "plain" }
                    Counters { objectName: "compact"; spacing: 6; compact: true }
                    Counters { objectName: "firstTwo"; spacing: 8; compact: true; limit: root.face.counters.length >= 3 ? 2 : 3 }
                }
            }
        }
    }
}
