import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel

// The language drop-down over the whole home, hung 5 points under the language pill. While it is
// open a click anywhere else closes it; while it is closed, in arrange mode or without a pill to
// hang from, the layer is empty and lets every click through.
Item {
    id: root

    required property SidebarPresentation presentation
    required property HomeEnvironment environment
    // The pill's bounds in this layer's coordinates; empty when there is no pill.
    property rect anchorRect

    readonly property bool showing: presentation.isLanguageMenuOpen && !presentation.isArranging
                                    && anchorRect.width > 0
    readonly property real dropdownX: HomeMath.languageDropdownX(anchorRect.x, width)

    enabled: showing
    onShowingChanged: if (showing) dropdownLoader.active = true

    function dismiss() { presentation.isLanguageMenuOpen = false }
    function pick(code) {
        dismiss()
        environment.pickLanguage(code)
    }

    MouseArea {
        objectName: "languageDismissArea"
        anchors.fill: parent
        onClicked: root.dismiss()
    }

    MotionValue { id: appear; target: root.showing ? 1 : 0; curve: Motion.pop }

    // Loaded by its file at the first opening: its names in their own scripts reach fonts nothing
    // else uses.
    FileLoader {
        id: dropdownLoader
        active: false
        visible: active
        x: root.dropdownX
        y: root.anchorRect.y + root.anchorRect.height + 5
        file: Qt.resolvedUrl("LanguageDropdown.qml")
        properties: () => ({
            objectName: "languageDropdown",
            visible: Qt.binding(() => appear.value > 0.01),
            languages: Qt.binding(() => root.environment.languages),
            current: Qt.binding(() => root.environment.languageCode),
            opacity: Qt.binding(() => appear.value),
            scale: Qt.binding(() => 0.94 + 0.06 * appear.value),
            transformOrigin: Item.Top
        })
        Connections {
            target: dropdownLoader.item
            function onPick(code) { root.pick(code) }
        }
    }
}
