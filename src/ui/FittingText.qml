import QtQuick
import Zarn.Ui

// One line of the system font that shrinks, down to `minimumScale` of its size, before it is cut
// at the tail. Qt's own fitting compares its floor with the font's size rounded to whole points
// or pixels: a floor of 75 % on a 9.5 font was 7 points against 7 points, and nothing shrank. The
// scale here is exact, and the text still cut is the one that does not fit at the floor.
Text {
    id: root

    // The system font's size, weight and design at full size (as Fonts.system takes them).
    property real size: 12
    property int weight: Font.Normal
    property int design: Fonts.Default
    // The smallest fraction of `size` the text may shrink to; 1 never shrinks.
    property real minimumScale: 1
    // The text's width on one line at full size.
    readonly property real naturalWidth: natural.advanceWidth
    // The fraction of `size` the text is drawn at.
    readonly property real fitScale: width > 0 && naturalWidth > width
                                     ? Math.max(minimumScale, Math.floor(width / naturalWidth * 100) / 100)
                                     : 1

    font: Fonts.system(size * fitScale, weight, design)
    maximumLineCount: 1
    elide: Text.ElideRight

    TextMetrics {
        id: natural
        font: Fonts.system(root.size, root.weight, root.design)
        text: root.text
    }
}
