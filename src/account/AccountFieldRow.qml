import QtQuick
import Zarn.Ui
import Zarn.Account

// One field of a sign-in form on its rounded row: a glyph, then the field. The whole row takes the
// click that focuses its field; the focused row shows a thin border and a brighter glyph.
Item {
    id: root

    required property SignInModel form
    property int field: SignInModel.Email
    property string symbolName: "envelope"
    property string placeholder
    property bool isPassword: false
    readonly property bool isFocused: form.focus === field
    readonly property alias input: input

    implicitHeight: 30

    MotionValue { id: light; target: root.isFocused ? 1 : 0; curve: Motion.hover }

    ContinuousRect {
        id: surface
        anchors.fill: parent
        radius: 9
        color: PanelPalette.white(0.055)
        borderColor: PanelPalette.white(0.14 * light.value)
        borderWidth: 1
    }
    MouseArea {
        objectName: "rowArea"
        anchors.fill: parent
        cursorShape: Qt.IBeamCursor
        onPressed: root.form.focus = root.field
    }
    Symbol {
        id: glyph
        x: 10
        width: 14
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbolName
        size: 11
        color: PanelPalette.white(0.30 + 0.15 * light.value)
    }
    Text {
        objectName: "placeholder"
        anchors.fill: input
        text: root.placeholder
        font: input.font
        color: PanelPalette.tertiaryText
        visible: input.text.length === 0
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    TextInput {
        id: input
        objectName: root.isPassword ? "passwordInput" : "emailInput"
        anchors.left: glyph.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        selectByMouse: true
        selectionColor: PanelPalette.outline
        echoMode: root.isPassword ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.isPassword ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhEmailCharactersOnly
        font: Fonts.system(12)
        color: PanelPalette.white(0.92)
        text: root.isPassword ? root.form.password : root.form.email
        onTextEdited: {
            if (root.isPassword)
                root.form.password = text
            else
                root.form.email = text
        }
        onActiveFocusChanged: {
            if (activeFocus)
                root.form.focus = root.field
            else if (root.form.focus === root.field)
                root.form.focus = SignInModel.None
        }
        onAccepted: root.form.returnPressed(root.field)
        // The form's two fields take turns with Tab and Shift+Tab, as in any desktop form: without
        // it the password went on in clear text into the e-mail row.
        Keys.onTabPressed: root.form.focus = root.isPassword ? SignInModel.Email : SignInModel.Password
        Keys.onBacktabPressed: root.form.focus = root.isPassword ? SignInModel.Email : SignInModel.Password
    }
    // The model's focus moves the keyboard (Return, a click on the row, a submission).
    Connections {
        target: root.form
        function onFocusChanged() {
            if (root.isFocused && !input.activeFocus)
                input.forceActiveFocus()
            else if (!root.isFocused && input.activeFocus)
                input.focus = false
        }
    }
}
