import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.FaceLock
import Zarn.FaceLockViews

// The enrolment of a new profile or of another appearance, as the controller runs it: the large
// glyph with the camera's image on the left, and on the right the title, the capture's advice, the
// angles captured and the buttons that fit, or the naming row once a new profile is saved. It holds
// no enrolment logic: it shows the controller's enrolment and calls its operations.
Item {
    id: root

    property QtObject controller: FaceLockKey.controller
    // The panel's editing link, handed to the naming row.
    property var panelEditing: null
    // Counts taps on the background while the naming row shows; each asks the row to leave its field.
    property int namingLeaves: 0

    // The enrolment shown: the controller's while it has one, then the last one it had, so that
    // the view leaves as it was rather than showing an enrolment that never began.
    readonly property var live: {
        const c = controller
        if (!c || c.hasEnrollment !== true)
            return null
        return {
            status: c.enrollmentStatus,
            hint: c.enrollmentHint,
            sectors: c.enrollmentSectors || [],
            pointer: c.enrollmentPointer,
            appearanceID: c.enrollmentAppearanceProfileID,
            profileID: c.enrollmentProfileID,
            failedForEyes: c.enrollmentFailedForEyes === true,
            cameraProblem: c.enrollmentCameraProblem || "",
            isThin: c.enrollmentIsThin === true
        }
    }
    property var last: ({ status: 0, hint: 0, sectors: [], pointer: -1, appearanceID: "", profileID: "",
                          failedForEyes: false, cameraProblem: "", isThin: false })
    readonly property var held: live !== null ? live : last
    onLiveChanged: if (live !== null) last = live
    Component.onCompleted: if (live !== null) last = live

    readonly property int status: held.status
    readonly property int hint: held.hint
    readonly property var sectors: held.sectors
    readonly property int pointer: held.pointer
    readonly property string appearanceID: held.appearanceID
    readonly property bool isAppearance: appearanceID !== ""
    // The profile just saved, when the enrolment made a new one and it is in the store.
    readonly property var newProfile: {
        const c = controller
        if (c === null || status !== FaceEnrollment.Done || isAppearance || !held.profileID)
            return null
        const profiles = c.profiles || []
        for (let i = 0; i < profiles.length; ++i) {
            if (profiles[i].id === held.profileID)
                return profiles[i]
        }
        return null
    }
    readonly property var content: FaceEnrollmentText.content(status, hint, isAppearance,
        newProfile !== null, controller ? controller.isLockEnabled === true : false,
        held.failedForEyes === true, held.cameraProblem || "", held.isThin === true)
    readonly property var look: content.lookKind === "enrolling"
        ? { kind: "enrolling", sectors: sectors, pointer: pointer >= 0 ? pointer : null }
        : { kind: content.lookKind }

    // Another try of the same kind: another appearance of that profile, or a new profile.
    function retry() {
        if (!controller)
            return
        if (isAppearance)
            controller.addAppearance(appearanceID)
        else
            controller.startEnrollment()
    }

    function perform(action) {
        if (!controller)
            return
        if (action === "cancel")
            controller.cancelEnrollment()
        else if (action === "finish")
            controller.finishEnrollment()
        else if (action === "retry")
            retry()
        else if (action === "dismiss")
            controller.clearFinishedEnrollment()
        else if (action === "addAppearance")
            controller.addAnotherAppearance(namingRow.item ? namingRow.item.name : "")
    }

    // A click beside the name field asks the naming row to leave it; otherwise it does nothing.
    TapHandler {
        objectName: "enrollmentBackgroundTap"
        enabled: root.newProfile !== null
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.namingLeaves += 1
    }

    Row {
        id: layout
        anchors.centerIn: parent
        spacing: 22

        Item {
            width: 116 + 12
            height: 116 + 12
            anchors.verticalCenter: parent.verticalCenter
            FaceLockGlyph {
                objectName: "enrollmentGlyph"
                anchors.centerIn: parent
                size: 116
                look: root.look
                preview: cameraPreview.session ? cameraPreview : null
            }
            FaceCameraPreview {
                id: cameraPreview
                visible: session !== null
                session: root.controller && root.controller.preview ? root.controller.preview : null
            }
        }

        Column {
            width: 250
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "enrollmentTitle"
                width: parent.width
                text: root.content.title
                font: Fonts.system(15, Font.Bold, Fonts.Rounded)
                color: PanelPalette.white(0.92)
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 15 * 0.8 * 0.75
                elide: Text.ElideRight
            }
            Text {
                objectName: "enrollmentGlassesLine"
                visible: root.content.showsGlassesLine
                width: parent.width
                text: qsTr("Portez ou retirez vos lunettes pendant cette nouvelle capture.")
                font: Fonts.system(11, Font.Medium)
                color: PanelPalette.white(0.45)
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
            // The message fades from one text to the next rather than changing in place.
            Item {
                id: messageBox
                width: parent.width
                // The outgoing text keeps its room while it fades.
                height: Math.max(shownMessage.implicitHeight,
                                 fadingMessage.opacity > 0 ? fadingMessage.implicitHeight : 0)
                property string shown: root.content.message
                property string fading: ""
                onShownChanged: messageFade.restart()
                Behavior on height {
                    NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.content.durationMs }
                }
                NumberAnimation {
                    id: messageFade
                    target: fadingMessage
                    property: "opacity"
                    from: 1
                    to: 0
                    duration: Motion.reduceMotion ? 0 : Motion.content.durationMs
                }
                Text {
                    id: fadingMessage
                    objectName: "enrollmentFadingMessage"
                    width: parent.width
                    opacity: 0
                    text: ""
                    font: shownMessage.font
                    color: shownMessage.color
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                }
                Text {
                    id: shownMessage
                    objectName: "enrollmentMessage"
                    width: parent.width
                    text: messageBox.shown
                    opacity: 1 - fadingMessage.opacity
                    font: Fonts.system(12)
                    color: PanelPalette.white(root.content.isFailure ? 0.92 : 0.45)
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    property string before: ""
                    onTextChanged: () => {
                        fadingMessage.text = before
                        before = shownMessage.text
                    }
                    Component.onCompleted: before = text
                }
            }
            Text {
                objectName: "enrollmentAppearanceOffer"
                visible: root.content.appearanceOffer !== ""
                width: parent.width
                text: root.content.appearanceOffer
                font: Fonts.system(11, Font.Medium)
                color: PanelPalette.white(0.45)
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
            Row {
                objectName: "enrollmentAngles"
                visible: root.content.showsAngles
                readonly property var parts: FaceEnrollmentText.anglesParts(8)
                readonly property font digitsFont: Fonts.monospacedDigits(10.5, Font.Medium)
                readonly property color tertiary: PanelPalette.white(0.3)
                Text { text: parent.parts.before; font: parent.digitsFont; color: parent.tertiary }
                FaceRollingCount {
                    objectName: "enrollmentAnglesCount"
                    value: root.sectors.length
                    text: FaceEnrollmentText.digits(value)
                    font: parent.digitsFont
                    color: parent.tertiary
                }
                Text { text: parent.parts.after; font: parent.digitsFont; color: parent.tertiary }
            }
            // The naming row, or the buttons; a thin new profile's offer comes under the naming row.
            Item {
                width: parent.width
                height: 4 + (namingRow.active ? 24 + (bottomRow.visible ? 6 + bottomRow.height : 0) : bottomRow.height)

                Loader {
                    id: namingRow
                    y: 4
                    width: parent.width
                    height: 24
                    active: root.newProfile !== null
                    opacity: active ? 1 : 0
                    Behavior on opacity {
                        NumberAnimation { duration: Motion.reduceMotion ? 0 : Motion.content.durationMs }
                    }
                    sourceComponent: FaceProfileNamingRow {
                        objectName: "enrollmentNaming"
                        controller: root.controller
                        profile: root.newProfile
                        leaveRequest: root.namingLeaves
                        panelEditing: root.panelEditing
                    }
                }
                Column {
                    id: bottomRow
                    y: namingRow.active ? 4 + 24 + 6 : 4
                    visible: !namingRow.active || root.content.buttons.length > 0
                    spacing: 6
                    Text {
                        objectName: "enrollmentAccessAdvice"
                        visible: root.content.accessAdvice !== ""
                        width: 250
                        text: root.content.accessAdvice
                        font: Fonts.system(11, Font.Medium)
                        color: PanelPalette.white(0.45)
                        wrapMode: Text.Wrap
                    }
                    Row {
                        spacing: 6
                        Repeater {
                            model: root.content.buttons
                            FaceLockButton {
                                required property var modelData
                                objectName: "enrollmentButton-" + modelData.action
                                title: modelData.title
                                symbol: modelData.symbol
                                isProminent: modelData.isProminent
                                onClicked: root.perform(modelData.action)
                            }
                        }
                    }
                }
            }
        }
    }
}
