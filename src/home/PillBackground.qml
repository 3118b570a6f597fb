import QtQuick
import Zarn.Home
import Zarn.Ui

// The background of a top-row pill, a capsule or a circle (`capsule` covers both: a circle is a
// square capsule). On the bar it is inset by 2 points and clear unless the pill has a fill of its
// own; standing alone it shows the faint default fill.
ContinuousRect {
    // The pill's own fill; transparent means none.
    property color fill: "transparent"
    // Set by the bar the pill stands on.
    property bool sitsOnBar: false

    anchors.fill: parent
    anchors.margins: sitsOnBar ? 2 : 0
    capsule: true
    color: fill.a > 0 ? fill : (sitsOnBar ? "transparent" : PanelPalette.surface)
}
