import QtQuick
import Zarn.Ui

// The pointer of the gesture demo.
Item {
    implicitWidth: 16
    implicitHeight: 16
    width: 16
    height: 16
    Symbol {
        x: 0
        y: 1
        name: "cursorarrow"
        size: 16
        color: Qt.rgba(0, 0, 0, 0.6)
        opacity: 0.6
    }
    Symbol {
        name: "cursorarrow"
        size: 16
        color: Qt.rgba(0.96, 0.94, 0.90, 1)
    }
}
