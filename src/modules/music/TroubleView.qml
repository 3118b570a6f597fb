import QtQuick
import Zarn.Music
import Zarn.Ui

// What the card and the page show when there is no player to drive: the trouble's symbol and
// title, the one action that helps and, on the card, the player switch; on the page, a hint. A
// refusal has no action that could help here: the page says where it comes from instead.
Item {
    id: root

    required property MusicController controller
    property int trouble: MusicTrouble.Connecting
    property bool isCompact: true
    readonly property int source: controller.source
    readonly property string buttonTitle: MusicViews.troubleButtonTitle(trouble, source, controller.otherPlayerName)

    implicitHeight: isCompact ? compact.implicitHeight : 200

    function act() {
        switch (root.trouble) {
        case MusicTrouble.NotInstalled:
            controller.selectSourceRaw(controller.source === MusicEnums.Spotify ? "appleMusic" : "spotify")
            break
        case MusicTrouble.NotRunning:
        case MusicTrouble.NothingPlaying:
            controller.openPlayer()
            break
        }
    }

    component TroubleSymbol: Symbol {
        id: symbol
        name: MusicViews.troubleSymbol(root.trouble)
        color: PanelPalette.tertiaryText
        SequentialAnimation on opacity {
            running: root.trouble === MusicTrouble.Connecting
            loops: Animation.Infinite
            onRunningChanged: if (!running) symbol.opacity = 1
            NumberAnimation { to: 0.35; duration: 600; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 1; duration: 600; easing.type: Easing.InOutQuad }
        }
    }

    Column {
        id: compact
        visible: root.isCompact
        width: root.width
        spacing: 8
        Row {
            spacing: 7
            width: parent.width
            TroubleSymbol { objectName: "troubleSymbol"; size: 14; anchors.verticalCenter: parent.verticalCenter }
            // A title too long for the line takes a second one: the card's tile has room for it
            // above the button.
            Text {
                objectName: "troubleTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 21
                text: MusicViews.troubleTitle(root.trouble, root.source, root.controller.otherPlayerName)
                font: Fonts.system(13, Font.Medium, Fonts.Rounded)
                color: PanelPalette.secondaryText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
        Row {
            spacing: 8
            width: parent.width
            ZarnTextButton {
                objectName: "troubleButton"
                visible: root.buttonTitle.length > 0
                width: Math.min(implicitWidth, parent.width - cardSwitch.width - parent.spacing)
                anchors.verticalCenter: parent.verticalCenter
                title: root.buttonTitle
                symbolName: MusicViews.troubleButtonSymbol(root.trouble)
                implicitHeight: 24
                onClicked: root.act()
            }
            MusicSourceSwitch {
                id: cardSwitch
                controller: root.controller
                isSlim: false
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Column {
        visible: !root.isCompact
        anchors.centerIn: parent
        width: root.width
        spacing: 12
        TroubleSymbol { objectName: "troubleSymbol"; size: 30; anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            objectName: "troubleTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: MusicViews.troubleTitle(root.trouble, root.source, root.controller.otherPlayerName)
            font: Fonts.system(13.5, Font.Medium, Fonts.Rounded)
            color: PanelPalette.secondaryText
        }
        Text {
            objectName: "troubleHint"
            visible: text.length > 0
            x: 24
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.trouble === MusicTrouble.PermissionDenied ? root.controller.refusalReason : ""
            font: Fonts.system(11)
            color: PanelPalette.tertiaryText
        }
        ZarnTextButton {
            objectName: "troubleButton"
            visible: root.buttonTitle.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            title: root.buttonTitle
            symbolName: MusicViews.troubleButtonSymbol(root.trouble)
            onClicked: root.act()
        }
    }
}
