import QtQuick
import Zarn.Music
import Zarn.Ui

// A large, faint copy of the cover behind the page's player row. It takes no clicks. The blur and
// the masks need a renderer with shaders; the software renderer shows the faint cover alone.
Item {
    id: root

    property var image

    enabled: false

    MusicCover {
        id: cover
        objectName: "washCover"
        anchors.fill: parent
        image: root.image
        visible: hasImage
        opacity: 0.3 * shown.value
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && hasImage
        layer.effect: layer.enabled ? Qt.createComponent("ArtworkWashEffect.qml") : null
        MotionValue { id: shown; target: cover.hasImage ? 1 : 0; curve: Motion.expand }
    }
}
