import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Panel
import Zarn.Tools

// The tools tile's card: seven pills in a row (colour picker, capture, focus, note, lamp, bar edge,
// arrange). On the home's top row it stands loose: the bar gives it no container of its own and
// the pills sit on the bar.
Item {
    id: root

    required property ToolsModule module
    // Set by the top row that hosts the strip.
    property bool toolStripIsLoose: false
    // The panel's presentation, for the bar edge and the arranging; none outside the panel.
    property SidebarPresentation presentation: null
    property HomeEnvironment environment: null

    readonly property bool isArranging: presentation !== null && presentation.isArranging
    readonly property alias isBusy: runner.isBusy

    // The pills' widths and gaps, known at once (the row lays out later), so the bar places the
    // strip once.
    implicitWidth: {
        let width = 0
        for (let i = 0; i < row.children.length; ++i)
            width += row.children[i].width
        return width + row.spacing * Math.max(0, row.children.length - 1)
    }
    implicitHeight: 26
    height: 26

    ToolRunner {
        id: runner
        objectName: "toolRunner"
        module: root.module
    }

    Row {
        id: row
        objectName: "toolPillRow"
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.toolStripIsLoose ? 2 : 5

        ToolPill {
            objectName: "colourPill"
            index: 0
            sitsOnBar: root.toolStripIsLoose
            symbol: "eyedropper"
            help: qsTr("Prélever une couleur à l'écran")
            unavailableReason: root.module.colourPickerProblem
            isDisabled: runner.isBusy
            onClicked: runner.runColorTool()
        }
        ToolPill {
            objectName: "capturePill"
            index: 1
            sitsOnBar: root.toolStripIsLoose
            symbol: "camera.viewfinder"
            help: qsTr("Capturer une zone de l'écran vers le Dépôt")
            unavailableReason: root.module.captureProblem
            isDisabled: runner.isBusy
            onClicked: runner.runCaptureTool()
        }
        FocusPill {
            index: 2
            sitsOnBar: root.toolStripIsLoose
            timer: root.module.timer
            describe: () => root.module.focusPill()
        }
        ToolPill {
            readonly property var info: { root.module.notes.text; return root.module.notePill() }
            objectName: "notePill"
            index: 3
            sitsOnBar: root.toolStripIsLoose
            symbol: info.symbol
            help: info.help
            isActive: info.active
            onClicked: ViewEnvironment.openModule("notes")
        }
        LampPill {
            index: 4
            sitsOnBar: root.toolStripIsLoose
            lamp: root.module.lamp
            describe: () => root.module.lampPill()
            click: () => root.module.clickLampPill()
        }
        ToolPill {
            // Read again whenever the panel is rebuilt for another edge, and on each hover.
            readonly property var info: { root.presentation; hovered; return root.module.barEdgePill() }
            objectName: "edgePill"
            index: 5
            sitsOnBar: root.toolStripIsLoose
            symbol: info.symbol
            help: info.help
            onClicked: {
                const next = root.module.barEdgePill().edge
                if (root.presentation)
                    root.presentation.moveEdge(next === "top" ? PanelEdge.Top : PanelEdge.Bottom)
            }
        }
        ToolPill {
            readonly property var info: root.module.arrangePill(root.isArranging)
            objectName: "arrangePill"
            index: 6
            sitsOnBar: root.toolStripIsLoose
            symbol: info.symbol
            help: info.help
            isActive: root.isArranging
            onClicked: if (root.environment) root.environment.arrangePanel(!root.isArranging)
        }
    }
}
