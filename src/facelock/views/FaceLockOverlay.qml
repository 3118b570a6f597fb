import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.FaceLockViews

// What stands in place of locked content: the face glyph and, beside it, a title, the lock's status
// and what the user can do about it. It has no background; everything under it is out of reach.
// On screen in a revealed panel, it asks the controller to scan.
Item {
    id: root

    // The face-lock controller whose state is shown.
    property QtObject controller: null
    // "panel", "page" or "compact".
    property string style: "page"
    // What is locked (a module's title), for the title; empty: the application.
    property string subject
    // A fixed title for every phase; empty: the title says what is locked.
    property string heading
    // Whether the panel around is revealed.
    property bool isRevealed: PanelScope.isRevealed

    readonly property var metrics: FaceLockViewModel.metrics(style)
    readonly property var phase: controller ? controller.phase : undefined
    readonly property bool offersPassword: controller ? controller.offersPasswordDuringScan === true : false
    // Why the camera did not start, as it said; "" when it did not say.
    readonly property string cameraProblem: controller && controller.scanCameraProblem ? controller.scanCameraProblem : ""
    readonly property var content: FaceLockViewModel.content(phase, offersPassword, subject, heading, cameraProblem)

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    // One container whose title, status and buttons stay separate elements.
    Accessible.role: Accessible.Grouping
    Accessible.name: content.title

    FaceScanActivity {
        id: activity
        controller: root.controller
        isRevealed: root.isRevealed
    }

    // Nothing behind the overlay can be reached.
    MouseArea {
        objectName: "overlayShield"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    Row {
        id: row
        objectName: "overlayRow"
        anchors.centerIn: parent
        spacing: root.metrics.spacing

        FaceLockGlyph {
            objectName: "overlayGlyph"
            anchors.verticalCenter: parent.verticalCenter
            // 8 points of padding on every side.
            width: size + 16
            height: size + 16
            size: root.metrics.glyphSize
            look: root.content.look
            isRevealed: root.isRevealed
        }

        Column {
            id: column
            objectName: "overlayColumn"
            anchors.verticalCenter: parent.verticalCenter
            width: root.metrics.columnWidth
            spacing: 5

            Text {
                objectName: "overlayTitle"
                width: parent.width
                text: root.content.title
                font: Fonts.system(root.metrics.titleSize, Font.Bold, Fonts.Rounded)
                color: Qt.rgba(1, 1, 1, 0.92)
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(root.metrics.titleSize * 0.8)
                minimumPointSize: root.metrics.titleSize * 0.8
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            // The status: a new text fades in over the old one.
            Item {
                width: parent.width
                height: status.implicitHeight
                Behavior on height { NumberAnimation { duration: Motion.content.durationMs } }

                Text {
                    id: status
                    objectName: "overlayStatus"
                    width: parent.width
                    text: root.content.status
                    font: Fonts.system(11.5)
                    color: root.content.isFailure ? Qt.rgba(1, 1, 1, 0.92) : Qt.rgba(1, 1, 1, 0.45)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    // A longer reason (a camera's, with its file's path) says it goes on.
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    // A new text fades in; the first one is there at once.
                    property bool started: false
                    Component.onCompleted: started = true
                    onTextChanged: if (started) { fadeIn.stop(); opacity = 0; fadeIn.start() }
                    NumberAnimation on opacity {
                        id: fadeIn
                        running: false
                        to: 1
                        duration: Motion.content.durationMs
                    }
                }
            }

            // After a failure: retry, and the password.
            Column {
                id: failureButtons
                objectName: "failureButtons"
                readonly property bool shown: root.content.buttons === "retryAndPassword"
                                              || root.content.buttons === "password"
                spacing: 6
                topPadding: 5
                visible: opacity > 0
                opacity: shown ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.expand.durationMs } }
                transform: Translate {
                    y: failureButtons.shown || !Motion.usesTranslation ? 0 : 4
                    Behavior on y { NumberAnimation { duration: Motion.expand.durationMs } }
                }

                FaceLockButton {
                    objectName: "retryButton"
                    visible: root.content.buttons === "retryAndPassword"
                    title: qsTr("Réessayer")
                    symbol: "arrow.clockwise"
                    isProminent: true
                    onClicked: if (root.controller) root.controller.retryScan()
                }
                FaceLockButton {
                    objectName: "passwordButton"
                    title: qsTr("Utiliser le mot de passe de la session")
                    symbol: "key"
                    isProminent: root.content.buttons === "password"
                    onClicked: if (root.controller) root.controller.usePassword()
                }
            }

            // During a scan, once the controller offers it: the password, fading in in place.
            Item {
                objectName: "scanButtonSlot"
                width: scanButton.width
                height: scanButton.height + 5
                visible: scanButton.opacity > 0 && !failureButtons.shown
                FaceLockButton {
                    id: scanButton
                    objectName: "scanPasswordButton"
                    y: 5
                    title: qsTr("Utiliser le mot de passe de la session")
                    symbol: "key"
                    opacity: root.content.buttons === "scanPassword" ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Motion.content.durationMs } }
                    onClicked: if (root.controller) root.controller.usePassword()
                }
            }
        }
    }
}
