import QtQuick
import Zarn.Ui

// What the profiles page shows while no profile is stored: the resting face, a title, a message
// that says when the lock has just switched itself off, and the button that enrols a first face.
Item {
    id: root

    // The face-lock controller: its `notice` is read, and startEnrollment() is called for a new
    // profile. Any notice means the lock was switched off for want of a profile (the only one).
    property QtObject controller: null
    readonly property bool lockWasDisabled: !!(root.controller && root.controller.notice)

    implicitWidth: 360
    implicitHeight: 114

    Row {
        anchors.centerIn: parent
        spacing: 18

        // The resting face in its 72-point frame.
        Item {
            objectName: "emptyStateFace"
            width: 72
            height: 72
            anchors.verticalCenter: parent.verticalCenter
            FaceLockGlyph {
                anchors.centerIn: parent
                size: 64
                look: ({ kind: "resting" })
            }
        }
        Column {
            width: 270
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Text {
                objectName: "emptyStateTitle"
                width: parent.width
                text: qsTr("Aucun profil de visage")
                font: Fonts.system(13.5, Font.Bold, Fonts.Rounded)
                color: PanelPalette.white(0.92)
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                minimumPointSize: 13.5 * 0.8 * 0.75
            }
            Text {
                objectName: "emptyStateMessage"
                width: parent.width
                text: root.lockWasDisabled
                      ? qsTr("Le verrou s'est désactivé : il n'a plus de visage à reconnaître.")
                      : qsTr("Ajoutez un profil pour que le verrou reconnaisse votre visage.")
                font: Fonts.system(11.5)
                color: PanelPalette.white(root.lockWasDisabled ? 0.92 : 0.45)
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item {
                width: parent.width
                height: start.height + 3
                FaceLockButton {
                    id: start
                    objectName: "emptyStateAdd"
                    y: 3
                    title: qsTr("Ajouter un profil")
                    symbol: "faceid"
                    isProminent: true
                    width: implicitWidth
                    onClicked: if (root.controller) root.controller.startEnrollment()
                }
            }
        }
    }
}
