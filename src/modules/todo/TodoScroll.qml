import QtQuick

// A vertical scroll container without indicators that bounces only when its content is taller
// than itself.
Flickable {
    id: root

    default property alias content: body.data

    contentWidth: width
    contentHeight: body.childrenRect.height
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    interactive: contentHeight > height

    Item {
        id: body
        width: root.width
        height: childrenRect.height
    }
}
