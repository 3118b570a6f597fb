import QtQuick
import Zarn.Music
import Zarn.Ui

// A large, blurred, faint copy of the cover behind the page's player row, fading out from the
// leading edge and at the top and bottom. It takes no clicks.
Item {
    id: root

    property var image

    enabled: false

    ArtworkWashImage {
        id: wash
        objectName: "washCover"
        anchors.fill: parent
        image: root.image
        visible: hasImage
        opacity: 0.3 * shown.value
        MotionValue { id: shown; target: wash.hasImage ? 1 : 0; curve: Motion.expand }
    }
}
