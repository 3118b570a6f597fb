import QtQuick
import Zarn.Home
import Zarn.Ui

// What arrange mode draws around a tile (a card or a dock glyph): the tile can't be clicked, hidden
// tiles fade to grey, a thin outline (dashed when hidden) and a minus or plus badge appear, tiles
// wobble, and the dragged tile rises with a shadow.
Item {
    id: root

    default property alias content: body.data
    property string moduleID
    property bool isArranging: false
    property bool isHidden: false
    property bool isLifted: false
    // False while a drag of the other kind runs: the tile dims.
    property bool accepts: true
    // A dock glyph rather than a card.
    property bool isGlyph: false
    property bool opensGallery: false
    // No wobble (the gallery is open).
    property bool isStill: false
    readonly property bool wobbles: isArranging && !isLifted && !isStill && !Motion.reduceMotion
    readonly property bool hasBadge: moduleID !== "account"

    signal toggle()

    MotionValue {
        id: dim
        objectName: "chromeOpacity"
        target: root.isArranging && root.isHidden ? 0.3 : (root.isArranging && !root.accepts ? 0.45 : 1)
        curve: Motion.content
    }
    MotionValue { id: grey; target: root.isArranging && root.isHidden ? 1 : 0; curve: Motion.content }
    MotionValue { id: arranging; target: root.isArranging ? 1 : 0; curve: Motion.content }
    MotionValue { id: lift; target: root.isLifted ? 1 : 0; curve: Motion.pop }
    // The badge comes and goes with arrange mode (content) and with the lift (pop).
    readonly property real badgeShown: arranging.value * (1 - lift.value)

    Item {
        id: frame
        objectName: "chromeFrame"
        anchors.fill: parent
        scale: Motion.usesTranslation ? 1 + 0.05 * lift.value : 1

        // Each tile rocks with its own phase, worked out from the clock every frame it wobbles.
        FrameAnimation {
            running: root.wobbles
            onTriggered: frame.rotation = HomeMath.wobbleAngle(root.moduleID, HomeMath.wobbleTime())
            onRunningChanged: if (!running) frame.rotation = 0
        }

        // The lifted tile's shadow and the dark base that carries it, made while the tile is lifted
        // or settles back: most tiles are never lifted.
        Loader {
            anchors.fill: parent
            active: root.isLifted || lift.value > 0.001
            visible: active
            sourceComponent: Item {
                objectName: "liftShadow"
                opacity: lift.value
                ContinuousRect {
                    readonly property real blur: root.isGlyph ? 8 : 14
                    x: (root.isGlyph ? (parent.width - 26) / 2 : 0) - blur
                    y: (root.isGlyph ? (parent.height - 26) / 2 + 5 : 8) - blur
                    width: (root.isGlyph ? 26 : parent.width) + 2 * blur
                    height: (root.isGlyph ? 26 : parent.height) + 2 * blur
                    radius: root.isGlyph ? width / 2 : 14 + blur
                    feather: blur
                    color: Qt.rgba(0, 0, 0, 0.55)
                }
                ContinuousRect {
                    anchors.centerIn: parent
                    width: root.isGlyph ? 26 : parent.width
                    height: root.isGlyph ? 26 : parent.height
                    radius: root.isGlyph ? 13 : 14
                    color: Qt.rgba(0, 0, 0, 0.35)
                }
            }
        }

        Item {
            id: body
            objectName: "chromeBody"
            anchors.fill: parent
            enabled: !root.isArranging
            opacity: dim.value
            // Read by the effect, which loads only where it can draw.
            readonly property real desaturation: grey.value
            layer.enabled: grey.value > 0 && GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: layer.enabled ? Qt.createComponent("qrc:/qt/qml/Zarn/Ui/DesaturateEffect.qml") : null
        }

        // The outline and the badge, made when arrange mode starts and let go once they have faded
        // after it: a home of some twenty tiles would otherwise carry hundreds of objects that only
        // arrange mode shows.
        Loader {
            anchors.fill: parent
            active: root.isArranging || arranging.value > 0 || root.badgeShown > 0.01
            visible: active
            sourceComponent: Item {
                TileOutline {
                    objectName: "chromeOutline"
                    anchors.centerIn: parent
                    width: root.isGlyph ? 26 : parent.width
                    height: root.isGlyph ? 26 : parent.height
                    circle: root.isGlyph
                    dashed: root.isHidden
                    opacity: arranging.value
                    visible: opacity > 0
                }

                ArrangeBadge {
                    objectName: "chromeBadge"
                    visible: root.hasBadge && root.badgeShown > 0.01
                    enabled: root.isArranging && !root.isLifted
                    size: root.isGlyph ? 11 : 16
                    // A card's badge sticks out past its top-right corner; a glyph's sits on the
                    // 26-point glyph's upper right.
                    x: root.isGlyph ? (parent.width - size) / 2 + 9 : parent.width - size + 6
                    y: root.isGlyph ? (parent.height - size) / 2 - 9 : -6
                    isHidden: root.isHidden
                    opensGallery: root.opensGallery
                    opacity: root.badgeShown
                    scale: 0.4 + 0.6 * root.badgeShown
                    onClicked: root.toggle()
                }
            }
        }
    }
}
