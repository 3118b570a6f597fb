import QtQuick
import Zarn.GitHub
import Zarn.Home
import Zarn.Ui

// One tab inside its frame: the loading state until the first data, the problem state when the
// read failed before any data, else the data under the problem banner and the single-sign-on note
// when the tab asks for them. The data is an empty state or the list.
Item {
    id: root

    required property GitHubModule module
    // The module's tab face.
    property var face: ({})
    readonly property string state_: face.state || "loading"

    MotionValue { id: appear; target: 1; curve: Motion.content }
    onState_Changed: { appear.target = 0; appear.snap(); appear.target = 1 }

    component Buttons: Row {
        property var buttons: []
        spacing: 8
        Repeater {
            model: parent.buttons
            delegate: WidgetActionButton {
                required property var modelData
                objectName: "emptyAction"
                title: modelData.title
                symbol: modelData.symbol
                onClicked: root.module.perform(modelData.action)
            }
        }
    }

    WidgetEmptyState {
        objectName: "loadingState"
        visible: root.state_ === "loading"
        opacity: appear.value
        anchors.fill: parent
        title: qsTr("Lecture de GitHub…")
        message: qsTr("Les chiffres arrivent dans un instant.")
        leading: WidgetEmptyGlyph { name: "arrow.triangle.2.circlepath" }
    }
    WidgetEmptyState {
        objectName: "problemState"
        visible: root.state_ === "problem"
        opacity: appear.value
        anchors.fill: parent
        title: root.face.problemTitle || ""
        message: root.face.problemMessage || ""
        leading: WidgetEmptyGlyph { name: root.face.problemSymbol || "" }
        actions: root.face.problemButton && root.face.problemButton.title
                 ? problemActions : null
        Component {
            id: problemActions
            Buttons { buttons: [root.face.problemButton] }
        }
    }
    Column {
        objectName: "dataColumn"
        visible: root.state_ === "data"
        opacity: appear.value
        anchors.fill: parent
        spacing: 6

        GitHubProblemBanner {
            id: banner
            objectName: "problemBanner"
            visible: !!root.face.showsBanner
            width: parent.width
            symbol: root.face.problemSymbol || ""
            message: root.face.problemMessage || ""
            button: root.face.problemButton || ({})
            onActivated: root.module.perform(root.face.problemButton.action)
        }
        GitHubNoticeRow {
            id: sso
            objectName: "ssoNote"
            visible: !!root.face.showsSSONote
            width: parent.width
            symbol: "building.2"
            text: qsTr("Des organisations masquent une partie des résultats tant que ce jeton n'est pas autorisé pour leur SSO.")
            actionTitle: qsTr("Autoriser le jeton")
            onActivated: root.module.perform({ kind: "open", url: root.face.ssoLink })
        }
        Item {
            width: parent.width
            height: parent.height - (banner.visible ? banner.height + 6 : 0) - (sso.visible ? sso.height + 6 : 0)

            WidgetEmptyState {
                objectName: "emptyState"
                visible: !!root.face.hasEmpty
                anchors.fill: parent
                title: root.face.hasEmpty ? root.face.empty.title : ""
                message: root.face.hasEmpty ? root.face.empty.message : ""
                leading: root.face.hasEmpty && root.face.empty.glyph.length > 0 ? emptyGlyph : null
                actions: root.face.hasEmpty && root.face.empty.actions.length > 0 ? emptyActions : null
                Component {
                    id: emptyGlyph
                    WidgetEmptyGlyph { objectName: "emptyGlyph"; name: root.face.empty.glyph }
                }
                Component {
                    id: emptyActions
                    Buttons { buttons: root.face.empty.actions }
                }
            }
            GitHubScrollList {
                objectName: "tabList"
                visible: !root.face.hasEmpty
                anchors.fill: parent
                module: root.module
                rows: root.face.rows || []
            }
        }
    }
}
