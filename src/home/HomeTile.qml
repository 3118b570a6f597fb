import QtQuick
import Zarn.Home
import Zarn.Ui
import Zarn.Panel
import Zarn.Registry

// One module's tile on the home grid: its card (or dock glyph) in the arrange-mode chrome, placed in
// the frame the grid model gives it, following the pointer while it is lifted, fading in row by row
// when the panel opens, and scaling in from 0.9 when it joins the grid (or out when it leaves).
Item {
    id: tile

    required property ZarnModule module
    required property HomeGridModel grid
    required property SidebarPresentation presentation
    required property HomeEnvironment environment

    readonly property var descriptor: module.descriptor
    readonly property string moduleID: descriptor.id
    // The grid goes first when the home is torn down.
    readonly property var place: grid ? grid.places[moduleID] : undefined
    readonly property point lift: grid ? grid.liftOrigin : Qt.point(0, 0)
    readonly property var curve: grid ? grid.frameCurve : Motion.content
    readonly property bool present: place !== undefined
    // The last frame the tile had, kept while it leaves.
    property var held: ({ x: 0, y: 0, width: 0, height: 0, row: 0, size: -1, isCard: true, dockIndex: 0,
                          slot: -1, isHidden: false, opensGallery: false, accepts: true, isLifted: false })
    readonly property var p: present ? place : held
    readonly property bool isLifted: present && place.isLifted

    onPlaceChanged: if (place !== undefined) held = place
    Component.onCompleted: if (place !== undefined) held = place

    MotionValue { id: mx; objectName: "tileX"; curve: tile.curve
        target: tile.isLifted ? tile.lift.x : tile.p.x
        onTargetChanged: if (tile.isLifted) snap() }
    MotionValue { id: my; objectName: "tileY"; curve: tile.curve
        target: tile.isLifted ? tile.lift.y : tile.p.y
        onTargetChanged: if (tile.isLifted) snap() }
    MotionValue { id: mw; curve: tile.curve; target: tile.p.width }
    MotionValue { id: mh; curve: tile.curve; target: tile.p.height }
    // 1 while on the grid: entering and leaving scale from 0.9 with a fade.
    MotionValue { id: presence; objectName: "tilePresence"; target: tile.present ? 1 : 0; curve: Motion.expand }

    DelayedSwitch {
        id: revealed
        objectName: "tileReveal"
        wanted: tile.presentation.isRevealed
        delay: HomeMath.revealDelay(tile.p.row)
    }
    MotionValue { id: reveal; objectName: "tileRevealMotion"; target: revealed.value ? 1 : 0; curve: Motion.content }

    x: mx.value
    y: my.value + (Motion.usesTranslation ? 9 * (1 - reveal.value) : 0)
    width: mw.value
    height: mh.value
    z: isLifted ? 10 : 0
    visible: presence.value > 0.001
    opacity: presence.value * reveal.value
    scale: 0.9 + 0.1 * presence.value

    // A tile off the grid (hidden, or kept in reserve) makes nothing until it joins, and lets its
    // chrome and card go once it has left.
    Loader {
        anchors.fill: parent
        active: presence.value > 0.001
        sourceComponent: HomeTileChrome {
            moduleID: tile.moduleID
            isArranging: tile.presentation.isArranging
            isHidden: tile.p.isHidden
            isLifted: tile.isLifted
            accepts: tile.p.accepts
            isGlyph: !tile.p.isCard
            opensGallery: tile.p.opensGallery
            isStill: !!tile.grid && tile.grid.gallery !== null && tile.grid.gallery.isOpen
            onToggle: tile.grid.toggleTile(tile.moduleID)

            // A card: the module's own card view, clipped a little outside its tile. A glyph of the
            // dock makes none.
            Loader {
                anchors.fill: parent
                anchors.margins: -2
                active: tile.p.isCard
                visible: active
                sourceComponent: Item {
                    clip: true
                    FaceLockVeil {
                        x: 2
                        y: 2
                        width: tile.width
                        height: tile.height
                        moduleID: tile.moduleID
                        title: tile.descriptor.title
                        isArranging: tile.presentation.isArranging
                        openModule: id => tile.environment.openModule(id)

                        Loader {
                            id: card
                            objectName: "cardView"
                            anchors.fill: parent
                            active: tile.visible
                            Component.onCompleted: setSource(tile.module.cardView(), { module: tile.module })
                            // Cards that lay themselves out by tile size read it; it changes without animation.
                            onLoaded: if ("tileSize" in item) item.tileSize = Qt.binding(() => tile.p.size)
                        }
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: !tile.p.isCard && tile.visible
                visible: active
                sourceComponent: DockGlyph {
                    descriptor: tile.descriptor
                    index: tile.p.dockIndex
                    onClicked: tile.environment.openModule(tile.moduleID)
                }
            }
        }
    }
}
