import QtQuick
import Zarn.Messages
import Zarn.Ui

// The card header's slim switch between the sources' logos; a click chooses that source.
SourceSwitch {
    id: root

    required property MessagesModule module
    // The sources offered, as raw values.
    property var sourceList: module.face.sources
    // The app catalog (ViewEnvironment.appCatalog unless given); without one the logos show symbols.
    property QtObject catalog: ViewEnvironment.appCatalog

    objectName: "messageSourceSwitch"
    sources: sourceList
    selection: module.face.source
    isSlim: true
    label: qsTr("Messagerie")
    face: function(source) { return root.module.sourceFace(source, root.catalog) }
    onSelect: (source) => root.module.selectSource(source)
}
