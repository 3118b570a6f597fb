import QtQuick
import Zarn.Ui
import Zarn.Onboarding

// The welcome window's content: the current page over the footer with its step dots, "Retour" and
// "Continuer". Every change of step replaces the page: the new one slides in from the right while
// the old one leaves to the left.
Item {
    id: root

    required property OnboardingFlow flow

    readonly property color warmWhite: Qt.rgba(0.96, 0.94, 0.90, 1)

    width: 520
    height: 560

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: PanelPalette.grey(0.11) }
            GradientStop { position: 1; color: "black" }
        }
    }
    // The window has no title bar: it is moved by its background.
    MouseArea {
        anchors.fill: parent
        onPressed: if (root.Window.window) root.Window.window.startSystemMove()
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        x: 34
        y: 34
        width: parent.width - 68
        height: footer.y - 34
        // The page on screen; the one before it lingers while it fades out.
        property Item current: null

        function install() {
            const old = current
            if (old)
                old.leaving = true
            current = slot.createObject(pageArea, { page: root.flow.page })
        }
        Component.onCompleted: install()
        Connections {
            target: root.flow
            function onStepChanged() { pageArea.install() }
        }
    }

    Component {
        id: slot
        Item {
            id: slotItem
            objectName: "pageSlot"
            property int page
            property bool leaving: false
            property bool entered: false
            width: pageArea.width
            height: pageArea.height

            MotionValue {
                id: presence
                target: slotItem.entered && !slotItem.leaving ? 1 : 0
                curve: Motion.expand
                onValueChanged: slotItem.dropWhenGone()
                onRunningChanged: slotItem.dropWhenGone()
            }
            opacity: presence.value
            x: (leaving ? -28 : 28) * (1 - presence.value)
            enabled: !leaving
            onLeavingChanged: Qt.callLater(dropWhenGone)
            Component.onCompleted: entered = true
            // A page that has faded out goes; one whose motion jumps goes at once.
            function dropWhenGone() {
                if (leaving && (presence.value <= 0 || !presence.running))
                    destroy()
            }

            Loader {
                anchors.fill: parent
                sourceComponent: [languagePage, whatItIsPage, featuresPage, howItWorksPage, permissionsPage,
                                  readyPage][slotItem.page]
                // A page stops its own work (the gesture demo) when it starts leaving.
                property bool pageActive: !slotItem.leaving
            }
        }
    }

    Component { id: languagePage; LanguagePage { flow: root.flow } }
    Component { id: whatItIsPage; WhatItIsPage { catalog: root.flow.catalog } }
    Component { id: featuresPage; FeaturesPage {} }
    Component { id: howItWorksPage; HowItWorksPage { active: parent ? parent.pageActive : false; sessionNote: root.flow.sessionNote; showsEdgeLine: root.flow.showsEdgeLine } }
    Component { id: permissionsPage; PermissionsPage { flow: root.flow } }
    Component { id: readyPage; ReadyPage { flow: root.flow } }

    Item {
        id: footer
        objectName: "footer"
        x: 34
        width: parent.width - 68
        height: continueButton.implicitHeight + 44
        y: parent.height - height

        Row {
            objectName: "stepDots"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Repeater {
                model: 6
                ContinuousRect {
                    id: dot
                    objectName: "stepDot"
                    required property int index
                    readonly property bool current: root.flow.step === index
                    MotionValue { id: dotWidth; target: dot.current ? 18 : 6; curve: Motion.toggle }
                    MotionValue { id: dotLight; target: dot.current ? 0.92 : 0.13; curve: Motion.toggle }
                    width: dotWidth.value
                    height: 6
                    capsule: true
                    color: PanelPalette.white(dotLight.value)
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            ZarnTextButton {
                objectName: "backButton"
                visible: root.flow.showsBack
                width: 110
                title: qsTr("Retour")
                symbolName: "chevron.left"
                onClicked: root.flow.goBack()
            }
            ZarnTextButton {
                id: continueButton
                objectName: "continueButton"
                width: 150
                title: root.flow.isLast ? qsTr("Commencer") : qsTr("Continuer")
                symbolName: root.flow.isLast ? "checkmark" : "chevron.right"
                onClicked: root.flow.advance()
            }
        }
    }

    // The window's own close button, in place of a title bar's.
    Pressable {
        id: closeButton
        objectName: "closeButton"
        x: parent.width - width - 12
        y: 12
        width: 22
        height: 22
        label: qsTr("Fermer")
        onClicked: if (root.Window.window) root.Window.window.close()
        ContinuousRect {
            anchors.fill: parent
            capsule: true
            color: closeButton.hovered ? PanelPalette.white(0.1) : PanelPalette.white(0.055)
        }
        Symbol {
            anchors.centerIn: parent
            name: "xmark"
            size: 10
            color: PanelPalette.white(0.45)
        }
    }
}
