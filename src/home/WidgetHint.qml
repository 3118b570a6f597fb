import QtQuick
import Zarn.Home

// A hint that shortens itself: the long text when it fits the width, the short one otherwise.
Item {
    id: root

    property string longText
    property string shortText
    property string symbol
    readonly property bool showsLong: longHint.fullWidth <= width
    // The text shown.
    readonly property string text: showsLong ? longText : shortText

    implicitWidth: longHint.fullWidth
    implicitHeight: longHint.implicitHeight

    StashHint { id: longHint; objectName: "longHint"; width: parent.width; text: root.longText; symbol: root.symbol; visible: root.showsLong }
    StashHint { objectName: "shortHint"; width: parent.width; text: root.shortText; symbol: root.symbol; visible: !root.showsLong }
}
