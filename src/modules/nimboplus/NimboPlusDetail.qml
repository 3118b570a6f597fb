import QtQuick
import Zarn.Ui
import Zarn.Panel
import Zarn.NimboPlus

// The companion's page: a header that follows whether the companion is installed and runs (a
// notice with its web site, a button that starts it, or its playback and sliders), the strip of
// scenes drawn in the current palette, and the strip of palettes. Both strips stay usable in every
// state: a choice is stored for the companion to find. The bridge observes the companion while
// this page is on screen in the revealed panel.
Item {
    id: root

    required property NimboPlusModule module
    readonly property NimboPlusBridge bridge: module.bridge
    // False until the page is on screen: the tiles come in one after another from then on.
    property bool revealed: false
    // Which header shows: "notInstalled", "off" or "controls".
    readonly property string headerState: !bridge.isInstalled ? "notInstalled" : !bridge.isAppRunning ? "off" : "controls"

    implicitWidth: 560
    implicitHeight: 158

    PageActivity {
        revealed: root.PanelScope.isRevealed
        onStart: root.bridge.start()
        onStop: root.bridge.stop()
    }
    Component.onCompleted: Qt.callLater(() => root.revealed = true)
    // The page-activity's own stop can't reach QML while the page is being destroyed.
    Component.onDestruction: bridge.stop()

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 10

        // The header, 40 points high, one of three rows.
        Item {
            id: header
            width: parent.width
            height: 40

            MotionValue { id: notInstalledShown; target: root.headerState === "notInstalled" ? 1 : 0; curve: Motion.pop }
            MotionValue { id: offShown; target: root.headerState === "off" ? 1 : 0; curve: Motion.pop }
            MotionValue { id: controlsShown; target: root.headerState === "controls" ? 1 : 0; curve: Motion.pop }

            Item {
                objectName: "notInstalledRow"
                anchors.fill: parent
                opacity: notInstalledShown.value
                visible: opacity > 0.01
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 4
                    spacing: 8
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "exclamationmark.triangle"
                        size: 13
                        color: PanelPalette.secondaryText
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Nimbo+ n'est pas installé")
                        font: Fonts.system(12.5, Font.Medium)
                        color: PanelPalette.primaryText
                    }
                }
                Text {
                    objectName: "webSiteLink"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    text: root.module.webSiteHost
                    font: NimboPlusViews.linkFont()
                    color: PanelPalette.secondaryText
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.module.openWebSite()
                    }
                }
            }

            Pressable {
                id: offRow
                objectName: "offRow"
                anchors.fill: parent
                opacity: offShown.value
                visible: opacity > 0.01
                scale: 0.96 + 0.04 * offShown.value
                pressedScale: 0.985
                hitShape: offShape
                label: qsTr("Allumer")
                onClicked: root.bridge.launchApp()

                ContinuousRect {
                    id: offShape
                    width: offRow.width
                    height: offRow.height
                    radius: 14
                    color: PanelPalette.surfaceRaised
                }
                Item {
                    x: 10
                    width: offRow.width - 20
                    height: offRow.height
                    ContinuousRect {
                        id: powerDisc
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        height: 30
                        capsule: true
                        color: PanelPalette.primaryText
                        Symbol {
                            anchors.centerIn: parent
                            name: "power"
                            size: 14
                            color: PanelPalette.ink
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 30 + 12
                        width: parent.width - x - lightUp.width - 12
                        spacing: 1
                        Text {
                            width: parent.width
                            text: qsTr("Nimbo+ est éteint")
                            elide: Text.ElideRight
                            font: Fonts.system(13.5, Font.DemiBold, Fonts.Rounded)
                            color: PanelPalette.primaryText
                        }
                        Text {
                            objectName: "offSentence"
                            width: parent.width
                            text: NimboPlusViews.offSentence(root.bridge.sceneName)
                            elide: Text.ElideRight
                            font: Fonts.system(11)
                            color: PanelPalette.tertiaryText
                        }
                    }
                    ContinuousRect {
                        id: lightUp
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        width: lightUpText.implicitWidth + 28
                        height: lightUpText.implicitHeight + 14
                        capsule: true
                        color: PanelPalette.primaryText
                        Text {
                            id: lightUpText
                            anchors.centerIn: parent
                            text: qsTr("Allumer")
                            font: Fonts.system(12, Font.DemiBold)
                            color: PanelPalette.ink
                        }
                    }
                }
            }

            Item {
                objectName: "controlRow"
                anchors.fill: parent
                opacity: controlsShown.value
                visible: opacity > 0.01

                PlaybackButton {
                    id: playback
                    objectName: "playbackButton"
                    anchors.verticalCenter: parent.verticalCenter
                    diameter: 30
                    isPlaying: root.bridge.isRunning
                    onClicked: root.bridge.togglePlayback()
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 30 + 10
                    width: Math.max(64, parent.width - x - 10 - sliders.width)
                    spacing: 1
                    Text {
                        objectName: "sceneTitle"
                        width: parent.width
                        text: root.bridge.sceneName
                        elide: Text.ElideRight
                        font: Fonts.system(15, Font.DemiBold, Fonts.Rounded)
                        color: PanelPalette.primaryText
                    }
                    Text {
                        objectName: "sceneSubtitle"
                        width: parent.width
                        text: NimboPlusViews.subtitle(root.bridge.paletteName, root.bridge.scene)
                        elide: Text.ElideRight
                        font: Fonts.system(11)
                        color: PanelPalette.tertiaryText
                    }
                }
                Column {
                    id: sliders
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    width: 280
                    spacing: 8
                    ThinSlider {
                        objectName: "intensitySlider"
                        width: parent.width
                        label: qsTr("Intensité")
                        symbol: "circle.lefthalf.filled"
                        value: root.bridge.intensity
                        lower: 0
                        upper: 1
                        onMoved: value => root.bridge.setIntensity(value)
                    }
                    ThinSlider {
                        objectName: "speedSlider"
                        width: parent.width
                        label: qsTr("Vitesse")
                        symbol: "hare"
                        value: root.bridge.speed
                        lower: 0
                        upper: 1.5
                        onMoved: value => root.bridge.setSpeed(value)
                    }
                }
            }
        }

        // The scenes, centred on the current one.
        Flickable {
            id: sceneStrip
            objectName: "sceneStrip"
            width: parent.width
            height: 60
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: NimboPlusViews.tileX(NimboPlusViews.scenes.length) - 6 + 2
            contentHeight: 60

            readonly property int scene: root.bridge.scene
            property bool placed: false
            // Centred on the scene when the strip shows or changes width; scrolled there in the
            // expand motion when the scene changes.
            function centre(animated) {
                if (width <= 0)
                    return
                const to = NimboPlusViews.centredOffset(NimboPlusViews.tileX(scene) + 33, width, contentWidth)
                sceneScroll.stop()
                if (animated && Motion.expand.durationMs > 0) {
                    sceneScroll.to = to
                    sceneScroll.start()
                } else {
                    contentX = to
                }
                placed = true
            }
            onWidthChanged: centre(false)
            onSceneChanged: centre(placed)
            Component.onCompleted: centre(false)
            NumberAnimation {
                id: sceneScroll
                target: sceneStrip
                property: "contentX"
                duration: Motion.expand.durationMs
                easing.type: Easing.OutCubic
            }

            Repeater {
                id: tiles
                model: NimboPlusViews.scenes
                delegate: SceneTile {
                    id: tile
                    required property var modelData
                    required property int index
                    objectName: "sceneTile"
                    x: NimboPlusViews.tileX(index)
                    // Only the tiles in or next to the view are drawn.
                    visible: x + width >= sceneStrip.contentX - width && x <= sceneStrip.contentX + sceneStrip.width + width
                    scene: modelData.raw
                    name: modelData.name
                    colors: root.bridge.swatches
                    isActive: root.bridge.scene === modelData.raw
                    onClicked: root.bridge.selectScene(modelData.raw)

                    // The entrance: transparent and small until the page shows, then in turn.
                    property bool arrived: false
                    MotionValue { id: arrival; target: tile.arrived ? 1 : 0; curve: Motion.pop }
                    opacity: arrival.value
                    transform: Scale {
                        origin.x: 33
                        origin.y: 30
                        xScale: 0.85 + 0.15 * arrival.value
                        yScale: xScale
                    }
                    SequentialAnimation {
                        running: root.revealed
                        PauseAnimation { duration: tile.index * 20 }
                        PropertyAction { target: tile; property: "arrived"; value: true }
                    }
                }
            }
            // The selection ring glides from the old scene's tile to the new one's.
            MotionValue { id: ringX; target: NimboPlusViews.tileX(root.bridge.scene); curve: Motion.expand }
            ContinuousRect {
                objectName: "selectionRing"
                x: ringX.value
                width: 66
                height: 60
                radius: 9
                color: "transparent"
                borderColor: "white"
                borderWidth: 1.5
                opacity: tiles.count > root.bridge.scene && tiles.itemAt(root.bridge.scene) ? tiles.itemAt(root.bridge.scene).opacity : 0
            }
        }

        // The palettes, centred on the one of the current palette's name.
        Flickable {
            id: paletteStrip
            objectName: "paletteStrip"
            width: parent.width
            height: 38
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: chips.width + 4
            contentHeight: 38

            readonly property int named: root.bridge.paletteNameIndex
            readonly property string paletteName: root.bridge.paletteName
            property bool placed: false
            function centre(animated) {
                const chip = named >= 0 ? chipRepeater.itemAt(named) : null
                if (!chip || width <= 0 || chips.width <= 0)
                    return
                const to = NimboPlusViews.centredOffset(chips.x + chip.x + chip.width / 2, width, contentWidth)
                paletteScroll.stop()
                if (animated && Motion.expand.durationMs > 0) {
                    paletteScroll.to = to
                    paletteScroll.start()
                } else {
                    contentX = to
                }
                placed = true
            }
            onWidthChanged: centre(false)
            onContentWidthChanged: if (!placed) centre(false)
            onPaletteNameChanged: centre(placed)
            NumberAnimation {
                id: paletteScroll
                target: paletteStrip
                property: "contentX"
                duration: Motion.expand.durationMs
                easing.type: Easing.OutCubic
            }

            Row {
                id: chips
                x: 2
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    id: chipRepeater
                    model: NimboPlusViews.palettes
                    delegate: PaletteDot {
                        required property var modelData
                        required property int index
                        objectName: "paletteChip"
                        drawn: x + width >= paletteStrip.contentX - 48 && x <= paletteStrip.contentX + paletteStrip.width + 48
                        name: modelData.name
                        swatches: modelData.swatches
                        isActive: root.bridge.paletteIndex === index
                        onClicked: root.bridge.selectTablePalette(index)
                    }
                }
            }
        }
    }
}
