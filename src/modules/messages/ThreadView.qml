import QtQuick
import Zarn.Messages
import Zarn.Ui

// The open conversation: a header with the back button, the name and "Ouvrir", the messages kept to
// the newest, the last failed send's error, and the composer. The list is at its end when the
// thread opens and follows every change in the number of messages.
Item {
    id: root

    required property MessagesModule module
    readonly property var face: module.face
    readonly property alias list: list
    readonly property alias input: input

    Column {
        anchors.fill: parent
        spacing: 8

        Item {
            id: header
            objectName: "threadHeader"
            width: parent.width
            height: 26
            Pressable {
                id: back
                objectName: "threadBack"
                width: 22
                height: 22
                anchors.verticalCenter: parent.verticalCenter
                pressedScale: 0.9
                hitShape: backCircle
                label: qsTr("Retour")
                onClicked: root.module.close()
                ContinuousRect { id: backCircle; anchors.fill: parent; capsule: true; color: PanelPalette.white(0.055) }
                Symbol {
                    anchors.centerIn: parent
                    name: "chevron.left"
                    size: 11
                    color: PanelPalette.white(0.45)
                }
            }
            Text {
                objectName: "threadName"
                anchors.left: back.right
                anchors.leftMargin: 8
                anchors.right: openButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.face.openName
                font: Fonts.system(13, Font.DemiBold, Fonts.Rounded)
                color: PanelPalette.white(0.92)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            ZarnTextButton {
                id: openButton
                objectName: "threadOpenApp"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 96
                title: qsTr("Ouvrir")
                symbolName: "arrow.up.right"
                onClicked: root.module.openApp()
            }
        }

        FadingBottom {
            width: parent.width
            // What the header, the error line, the composer and the gaps between them leave.
            height: parent.height - header.height - (errorLine.visible ? errorLine.height + 8 : 0)
                    - (cannotSend.visible ? cannotSend.height : composer.height) - 2 * 8
            fadeHeight: 16
            ListView {
                id: list
                objectName: "threadList"
                anchors.fill: parent
                clip: true
                spacing: 6
                model: root.module.thread
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                delegate: Bubble {
                    required property var model
                    width: list.width
                    module: root.module
                    message: model
                }
                // The bottom anchor.
                footer: Item { width: list.width; height: 1 }

                // Kept at the end: at once, without animation, while the first messages arrive and
                // their pictures take their size (the list used to animate to an end computed once,
                // which the pictures then moved past); with the content animation when the number
                // of messages changes afterwards. Scrolling away lets go of the end until the list
                // is brought back to it.
                property bool hasAppeared: false
                property bool pinned: true
                property int shownCount: 0
                function pin() {
                    if (pinned && !follow.running && !moving)
                        positionViewAtEnd()
                }
                function scrollToEnd(animated) {
                    follow.stop()
                    const from = contentY
                    positionViewAtEnd()
                    if (!animated || Motion.content.durationMs <= 0)
                        return
                    const to = contentY
                    contentY = from
                    follow.to = to
                    follow.start()
                }
                NumberAnimation {
                    id: follow
                    target: list
                    property: "contentY"
                    duration: Motion.content.durationMs
                    easing.type: Easing.OutCubic
                    // Pictures that took their size meanwhile moved the end.
                    onStopped: Qt.callLater(list.pin)
                }
                onContentHeightChanged: Qt.callLater(pin)
                onHeightChanged: Qt.callLater(pin)
                onMovementStarted: follow.stop()
                onMovementEnded: pinned = atYEnd
                onCountChanged: {
                    if (!hasAppeared) {
                        // The first fill is the thread's appearance.
                        shownCount = count
                        hasAppeared = count > 0
                        Qt.callLater(pin)
                        return
                    }
                    if (count === shownCount)
                        return
                    shownCount = count
                    pinned = true
                    Qt.callLater(scrollToEnd, true)
                }
                Component.onCompleted: {
                    shownCount = count
                    hasAppeared = count > 0
                    Qt.callLater(pin)
                }
            }
        }

        Text {
            id: errorLine
            objectName: "sendError"
            visible: root.face.sendError.length > 0
            width: parent.width
            text: root.face.sendError
            font: Fonts.system(11)
            color: PanelPalette.white(0.45)
            wrapMode: Text.Wrap
        }

        // Where the source can't send from here, the composer says so instead of offering a send.
        Text {
            id: cannotSend
            objectName: "composerUnavailable"
            visible: root.face.cannotSend.length > 0
            width: parent.width
            height: visible ? Math.max(34, implicitHeight) : 0
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.face.cannotSend
            font: Fonts.system(11.5)
            color: PanelPalette.white(0.45)
            wrapMode: Text.Wrap
        }

        Item {
            id: composer
            objectName: "composer"
            visible: !cannotSend.visible
            width: parent.width
            height: visible ? 34 : 0
            MotionValue { id: focusLook; target: input.activeFocus ? 1 : 0; curve: Motion.hover }
            Item {
                id: field
                anchors.left: parent.left
                anchors.right: sendButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                height: input.implicitHeight + 18
                ContinuousRect {
                    anchors.fill: parent
                    radius: 11
                    color: PanelPalette.white(0.055)
                    borderWidth: 1
                    borderColor: PanelPalette.white(0.07 + 0.07 * focusLook.value)
                }
                TextInput {
                    id: input
                    objectName: "composerInput"
                    x: 11
                    width: parent.width - 22
                    anchors.verticalCenter: parent.verticalCenter
                    font: Fonts.system(12.5)
                    color: PanelPalette.white(0.92)
                    selectionColor: PanelPalette.white(0.25)
                    selectByMouse: true
                    clip: true
                    Component.onCompleted: text = root.module.draft
                    onTextEdited: root.module.draft = text
                    onAccepted: root.module.send()
                    Text {
                        objectName: "composerPlaceholder"
                        visible: input.text.length === 0
                        width: parent.width
                        text: root.face.placeholder
                        font: input.font
                        color: PanelPalette.white(0.3)
                        elide: Text.ElideRight
                    }
                }
                Connections {
                    target: root.module
                    function onDraftChanged() { if (input.text !== root.module.draft) input.text = root.module.draft }
                }
            }
            Pressable {
                id: sendButton
                objectName: "sendButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                pressedScale: 0.9
                hitShape: sendCircle
                label: root.face.sendLabel
                onClicked: root.module.send()
                HoverTip {
                    text: root.face.sendHelp
                    hovered: sendButton.hovered
                }
                ContinuousRect {
                    id: sendCircle
                    objectName: "sendCircle"
                    anchors.fill: parent
                    capsule: true
                    color: PanelPalette.white(input.text.length === 0 ? 0.3 : 0.92)
                }
                Symbol {
                    objectName: "sendSymbol"
                    anchors.centerIn: parent
                    name: root.face.sendSymbol
                    size: 12
                    color: PanelPalette.grey(0.08)
                }
            }
        }
    }

    // The panel stays open while the composer has the keyboard, from the first change of focus on.
    readonly property bool isFocused: input.activeFocus
    onIsFocusedChanged: module.setEditing(isFocused)
    Component.onDestruction: if (isFocused) module.setEditing(false)
}
