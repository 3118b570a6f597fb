import QtQuick

// A Loader that makes its item from a file the first time it is active, so that a view most
// launches never show is not compiled with the view that holds it. `properties` gives the item's
// first values, bindings made with Qt.binding; it is asked once, when the file is first set, and the
// bindings stay with the Loader while it lets the item go and makes it again.
Loader {
    required property url file
    property var properties: () => ({})

    function load() {
        if (active && source.toString() === "")
            setSource(file, properties())
    }
    onActiveChanged: load()
    Component.onCompleted: load()
}
