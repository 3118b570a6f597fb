import QtQuick
import Zarn.Ui
import Zarn.Registry
import Zarn.Account
import Zarn.FaceLockViews

// The account page: the sign-in form without a session; with one, the signed-in view or the face
// lock's page. It opens on the form or the signed-in view, never on the face lock.
Item {
    id: root
    objectName: "accountDetail"

    required property ZarnModule module
    readonly property AccountModule account: module as AccountModule
    property bool showsFaceLock: false

    implicitWidth: 480
    implicitHeight: 164
    readonly property bool hasSession: account.account.hasSession
    // "form", "faceLock" or "signedIn".
    readonly property string content: !hasSession ? "form" : showsFaceLock ? "faceLock" : "signedIn"

    // Signing in or out fades with the content's motion, the face lock's page with the expand one.
    property string shownContent: content
    MotionValue { id: fade; target: 1; curve: Motion.content }
    onContentChanged: {
        fade.curve = content === "form" || shownContent === "form" ? Motion.content : Motion.expand
        shownContent = content
        fade.target = 0
        fade.snap()
        fade.target = 1
    }

    Item {
        objectName: "accountContent"
        anchors.fill: parent
        anchors.margins: 10
        opacity: fade.value

        Loader {
            objectName: "formLayer"
            anchors.left: parent.left
            anchors.right: parent.right
            active: root.content === "form"
            sourceComponent: SignInForm { module: root.account }
        }
        Loader {
            objectName: "signedInLayer"
            anchors.fill: parent
            active: root.content === "signedIn"
            sourceComponent: SignedInView {
                module: root.account
                onOpenFaceLock: root.showsFaceLock = true
            }
        }
        Loader {
            objectName: "faceLockLayer"
            anchors.fill: parent
            active: root.content === "faceLock"
            sourceComponent: FaceLockSettingsPage {
                objectName: "faceLockSettingsPage"
                panelEditing: (editing, untilPointerLeaves) => root.account.setEditing(editing, untilPointerLeaves)
                onBack: root.showsFaceLock = false
            }
        }
    }
}
