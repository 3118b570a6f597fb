import QtQuick
import Zarn.Home
import Zarn.Ui

// The widget gallery over the whole home: a dark veil with a hole over the slot it is open on, an
// accent ring around that slot, and the panel of modules in the half of the home away from it.
// Draws nothing and takes no clicks while the gallery is closed.
Item {
    id: root

    required property HomeGridModel model
    required property HomeGallery gallery
    // The slot's frame in this layer's coordinates; empty until the grid has laid it out.
    property rect slotRect
    // The grid's bottom edge in this layer's coordinates; below 0 when unknown.
    property real gridBottom: -1

    readonly property bool showing: gallery.isOpen && slotRect.width > 0
    // The last slot shown, kept while the gallery fades out.
    property rect heldSlot
    onSlotRectChanged: if (slotRect.width > 0) heldSlot = slotRect
    readonly property rect panelFrame: HomeMath.galleryPanelFrame(Qt.size(width, height), heldSlot, gridBottom)
    readonly property bool panelOnRight: panelFrame.x > 0

    enabled: gallery.isOpen
    visible: appear.value > 0.001

    MotionValue { id: appear; objectName: "galleryAppear"; target: root.showing ? 1 : 0; curve: Motion.expand }

    // The veil reaches over the margin around the home too, where the outer tiles' badges stick
    // out.
    GalleryScrim {
        objectName: "galleryScrim"
        readonly property real reach: 8
        anchors.fill: parent
        anchors.margins: -reach
        hole: Qt.rect(root.heldSlot.x + reach, root.heldSlot.y + reach, root.heldSlot.width, root.heldSlot.height)
        opacity: appear.value
        MouseArea {
            anchors.fill: parent
            onClicked: root.gallery.close()
        }
    }

    ContinuousRect {
        objectName: "galleryRing"
        readonly property rect frame: HomeMath.galleryRingFrame(root.heldSlot)
        x: frame.x
        y: frame.y
        width: frame.width
        height: frame.height
        radius: 16
        borderColor: PanelPalette.faded(HomeColors.accentCream, 0.85)
        borderWidth: 1.5
        opacity: appear.value
    }

    // The last slot the gallery was open on, which a closed panel keeps listing while it fades.
    property int heldIndex: -1
    property bool _wasOpen: false
    Connections {
        target: root.gallery
        function onSlotChanged() {
            const opening = root.gallery.isOpen && !root._wasOpen
            root._wasOpen = root.gallery.isOpen
            if (!root.gallery.isOpen)
                return
            root.heldIndex = root.gallery.slot
            // Reopened while the last panel still fades out: that one goes, a new one comes.
            if (opening && panel.item && appear.value > 0)
                panel.rebuild()
        }
    }

    // A new panel for every opening, so its rows make their entrance again. It comes in from the
    // side it sits on and leaves with its opacity alone, kept until it has faded. Loaded by its file
    // at the first opening.
    FileLoader {
        id: panel
        objectName: "galleryPanel"
        readonly property bool wanted: root.gallery.isOpen || appear.value > 0
        readonly property int slot: root.gallery.isOpen ? root.gallery.slot : root.heldIndex
        active: wanted
        function rebuild() {
            active = false
            active = Qt.binding(() => panel.wanted)
        }
        file: Qt.resolvedUrl("WidgetGalleryPanel.qml")
        properties: () => ({
            size: Qt.binding(() => root.model.gallerySlotSize(panel.slot)),
            entries: Qt.binding(() => root.model.galleryEntries(panel.slot))
        })
        Connections {
            target: panel.item
            function onPick(id) { root.model.pickFromGallery(id, panel.slot) }
            function onClose() { root.gallery.close() }
        }
        x: root.panelFrame.x + (root.showing && Motion.usesTranslation ? (root.panelOnRight ? 14 : -14) * (1 - appear.value) : 0)
        y: root.panelFrame.y
        width: root.panelFrame.width
        height: root.panelFrame.height
        opacity: appear.value
    }
}
