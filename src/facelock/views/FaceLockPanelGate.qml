import QtQuick
import Zarn.Ui
import Zarn.FaceLockViews

// Covers the whole panel while it is locked. It also tells the controller when the panel shows and
// hides, and keeps the panel open while the password is asked for or a face is being enrolled.
FaceLockCover {
    id: root

    // The panel's presentation: isRevealed is read, isHeldByFaceLock is set.
    property QtObject presentation: null
    // False: never covers.
    property bool isActive: true

    controller: FaceLockKey.controller
    style: "panel"
    isRevealed: presentation ? presentation.isRevealed === true : false
    locked: isActive && controller !== null && controller.isPanelLocked === true

    // A refused scan the password confirmed may be added to its profile: the offer shows over the
    // bottom of the opened panel. Loaded by its file the first time there is an offer.
    FileLoader {
        id: offerLoader
        objectName: "scanOfferLoader"
        readonly property QtObject offering: root.isActive && !root.locked ? root.controller : null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        height: item ? item.implicitHeight : 0
        z: 1
        active: offering !== null && !!offering.scanOfferName
        file: Qt.resolvedUrl("FaceLockScanOffer.qml")
        properties: () => ({
            objectName: "scanOffer",
            controller: Qt.binding(() => offerLoader.offering)
        })
    }

    // Changes only, not the first appearance.
    Connections {
        target: root.presentation
        ignoreUnknownSignals: true
        function onIsRevealedChanged() {
            if (root.controller)
                root.controller.setPanelRevealed(root.presentation.isRevealed)
        }
    }
    Connections {
        target: root.controller
        ignoreUnknownSignals: true
        function onIsAuthenticatingOrEnrollingChanged() {
            if (root.presentation)
                root.presentation.isHeldByFaceLock = root.controller.isAuthenticatingOrEnrolling === true
        }
    }
}
