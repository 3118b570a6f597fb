import QtQml

// Counts one lock view as a viewer of the controller while it is on screen in a revealed panel:
// the first viewer makes the controller scan. Counted at most once, and released when the panel
// hides or the view goes away.
QtObject {
    id: root

    // The face-lock controller; null counts nothing.
    property QtObject controller: null
    // Whether the panel around is revealed.
    property bool isRevealed: false
    // Whether this view is counted among the controller's viewers.
    property bool isCounted: false
    // The controller it was counted with, released even when the controller changes meanwhile.
    property QtObject countedWith: null

    function sync(value) {
        const wanted = value && controller !== null
        if (wanted === isCounted)
            return
        isCounted = wanted
        if (wanted) {
            countedWith = controller
            controller.beginViewing()
        } else {
            const counted = countedWith
            countedWith = null
            if (counted)
                counted.endViewing()
        }
    }

    onIsRevealedChanged: sync(isRevealed)
    onControllerChanged: { sync(false); sync(isRevealed) }
    Component.onCompleted: sync(isRevealed)
    Component.onDestruction: sync(false)
}
