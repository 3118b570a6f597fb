import QtQuick
import Zarn.Ui
import Zarn.Onboarding

// The fifth page: one row per permission the application needs, with its state, and a button that
// asks for every one the system can still prompt for. The state comes from the flow's permission
// centre; the page only shows it and forwards the requests.
Item {
    id: page
    objectName: "permissionsPage"

    required property OnboardingFlow flow

    Column {
        id: header
        width: parent.width

        Text {
            text: qsTr("Quelques autorisations")
            font: Fonts.system(24, Font.Bold, Fonts.Rounded)
            color: Qt.rgba(0.96, 0.94, 0.90, 1)
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            text: qsTr("Accordez tout maintenant, une bonne fois : Zarn+ ne vous en redemandera pas en plein usage. Rien n'envoie rien nulle part. Tout ce qu'il lit reste sur cet ordinateur.")
            font: Fonts.system(13)
            color: PanelPalette.white(0.45)
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 12; visible: requestAll.visible }
        ZarnTextButton {
            id: requestAll
            objectName: "requestAllButton"
            visible: page.flow.showsRequestAll
            width: 190
            title: page.flow.requestingAll ? qsTr("Demande en cours…") : qsTr("Tout autoriser")
            symbolName: "checkmark.seal"
            actionEnabled: !page.flow.requestingAll
            takesPresses: !page.flow.requestingAll
            opacity: page.flow.requestingAll ? 0.6 : 1
            onClicked: page.flow.requestAll()
        }
    }

    FadingBottom {
        y: header.height + 14
        width: parent.width
        height: parent.height - y
        fadeHeight: 16
        Flickable {
            objectName: "permissionList"
            anchors.fill: parent
            contentHeight: rows.implicitHeight
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            clip: true
            Column {
                id: rows
                width: parent.width - 2
                spacing: 8
                Repeater {
                    model: page.flow.permissionRows
                    PermissionRow {
                        required property var model
                        width: rows.width
                        itemId: model.id
                        itemTitle: model.title
                        itemDetail: model.detail
                        itemSymbol: model.symbol
                        itemPrompts: model.prompts
                        itemGranted: model.granted
                        itemHint: model.hint
                        unavailableReason: model.reason
                        onAction: page.flow.request(itemId)
                    }
                }
            }
        }
    }
}
