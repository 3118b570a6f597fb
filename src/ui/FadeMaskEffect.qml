import QtQuick
import Qt5Compat.GraphicalEffects

// The layer effect of FadingBottom, in a file of its own so that its module, which brings the
// shader compiler, loads only where a renderer with shaders uses it. The layered item names its
// mask in `fadeMask`.
OpacityMask {
    maskSource: source && source.sourceItem ? source.sourceItem.fadeMask : null
}
