import QtQuick
import Qt5Compat.GraphicalEffects

// The wash's blur, in a file of its own so that its module loads only where a renderer with
// shaders uses it.
FastBlur {
    radius: 70
    transparentBorder: true
}
