import QtQuick
import QtQuick.Controls.Basic

// The right-click menu of the whole home: arrange the home (or finish arranging it), and put a
// customised home back as it came.
Menu {
    id: root

    property bool isArranging: false
    property bool isCustomized: false

    signal arrangeToggled()
    signal resetAsked()

    objectName: "homeMenu"
    MenuItem {
        objectName: "arrangeItem"
        text: root.isArranging ? qsTr("Terminer") : qsTr("Réorganiser l'accueil…")
        onTriggered: root.arrangeToggled()
    }
    MenuItem {
        objectName: "resetItem"
        visible: root.isCustomized
        height: visible ? implicitHeight : 0
        text: qsTr("Tout remettre en place")
        onTriggered: root.resetAsked()
    }
}
