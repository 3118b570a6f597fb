import QtQuick
import Zarn.GitHub
import Zarn.Panel
import Zarn.Ui

// The page with a token: the banner about missing rights while the user has not kept or replaced
// the token, the selected tab (replaced with a fade when the tab changes), and the footer with the
// login, the tab's update time, a spinner while it reads, and "Oublier le jeton".
Item {
    id: root

    required property GitHubModule module
    readonly property var footer: { module.revision; return module.footer() }
    readonly property int tab: module.tab
    readonly property var face: { module.revision; return module.tabFace(clock.now) }

    implicitWidth: 480
    implicitHeight: 300

    PanelClock {
        id: clock
        step: PanelClockStep.Minute
        animatesTick: false
        tolerance: 1
        isRevealed: root.PanelScope.isRevealed
    }
    MotionValue { id: tabIn; target: 1; curve: Motion.content }
    onTabChanged: { tabIn.target = 0; tabIn.snap(); tabIn.target = 1 }

    MotionValue { id: bannerIn; target: root.footer.shortfallText.length > 0 ? 1 : 0; curve: Motion.content }
    GitHubShortfallBanner {
        id: banner
        objectName: "shortfallBanner"
        visible: bannerIn.value > 0
        opacity: bannerIn.value
        y: Motion.usesTranslation ? -4 * (1 - bannerIn.value) : 0
        width: root.width
        module: root.module
        text: root.footer.shortfallText
    }
    GitHubSectionFrame {
        objectName: "sectionFrame"
        y: banner.visible ? banner.height + 6 : 0
        width: root.width
        height: footerRow.y - 6 - y
        opacity: tabIn.value
        module: root.module
        face: root.face
    }
    Item {
        id: footerRow
        objectName: "footer"
        y: root.height - height
        width: root.width
        height: 20

        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - forget.width - 8
            spacing: 6
            GitHubMark {
                visible: root.footer.login.length > 0
                anchors.verticalCenter: parent.verticalCenter
                size: 11
                tint: PanelPalette.white(0.3)
            }
            Text {
                objectName: "footerLogin"
                visible: root.footer.login.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width * 0.5)
                text: "@" + root.footer.login
                font: Fonts.system(10.5, Font.Medium, Fonts.Rounded)
                color: PanelPalette.white(0.45)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                objectName: "footerUpdated"
                visible: root.footer.updatedText.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: root.footer.updatedText
                font: Fonts.system(10.5)
                color: PanelPalette.white(0.3)
                maximumLineCount: 1
            }
            Spinner {
                objectName: "footerSpinner"
                visible: root.footer.isFetching
                running: visible
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                color: PanelPalette.white(0.3)
            }
        }
        GitHubFooterButton {
            id: forget
            objectName: "forgetButton"
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr("Oublier le jeton")
            symbol: "key.slash"
            onClicked: root.module.forgetToken()
        }
    }
}
