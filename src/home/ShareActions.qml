import QtQuick
import Zarn.Ui
import Zarn.Home
import Zarn.Panel

// The copy and send buttons of a row, for a text or a file. Outside the panel (no quick-action
// centre) it shows nothing.
Row {
    id: root

    // One of the two: the text, or the file's URL.
    property string shareText
    property url shareFile

    readonly property bool isFile: shareFile.toString().length > 0

    visible: ShareEnvironment.isAvailable
    spacing: 0

    RowGlyph {
        objectName: "shareCopy"
        symbol: "doc.on.doc"
        help: qsTr("Copier")
        onClicked: root.isFile ? ShareEnvironment.copyFile(root.shareFile) : ShareEnvironment.copyText(root.shareText)
    }
    RowGlyph {
        objectName: "shareSend"
        symbol: "paperplane"
        help: qsTr("Envoyer à…")
        onClicked: root.isFile ? ShareEnvironment.shareFile(root.shareFile) : ShareEnvironment.shareText(root.shareText)
    }
}
