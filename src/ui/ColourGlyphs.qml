import QtQuick
import Zarn.Ui

// A text of glyphs that carry their own colours, such as a flag. It shows as a Text would.
//
// Qt Quick's software renderer keeps the pictures of such glyphs in a cache of their own for each
// colour they are drawn with, and that colour includes the opacity they are drawn at: a flag fading
// in with the panel made a new cache at each frame, decoding and scaling the emoji's picture again
// each time. These glyphs ignore the text's colour, so there they are drawn with a transparent one
// and keep a single cache. A text with a plain glyph in it keeps its colour.
Text {
    id: root

    readonly property bool keepsOneCache: GraphicsInfo.api === GraphicsInfo.Software
                                          && Fonts.drawnInColour(root.text, root.font)

    color: keepsOneCache ? "transparent" : "black"
}
