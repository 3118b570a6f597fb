import QtQuick
import Qt5Compat.GraphicalEffects

// A layer effect that greys its item out by the item's `desaturation` (0 … 1). In a file of its
// own so that its module, which brings the shader compiler, loads only where a renderer with
// shaders uses it.
Desaturate {
    desaturation: source && source.sourceItem ? source.sourceItem.desaturation : 0
}
