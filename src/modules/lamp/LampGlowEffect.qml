import QtQuick
import Qt5Compat.GraphicalEffects
import Zarn.Ui

// The glow around the lit lamp, in a file of its own so that its module, which brings the shader
// compiler, loads only where a renderer with shaders draws it.
RectangularGlow {
    glowRadius: 18
    cornerRadius: 39 + 18
    color: PanelPalette.primaryText
}
