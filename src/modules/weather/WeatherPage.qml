import QtQuick
import Zarn.Home
import Zarn.Panel
import Zarn.Ui
import Zarn.Weather

// The weather's page: the city picker when no place is chosen or the user asks for another, the
// overview of the report, or a reading or failed message. A change of face replaces the content
// with a cross-fade. While the page is on screen it counts as a viewer of the store.
Item {
    id: root

    required property WeatherModule module
    readonly property string face: module.face.pageFace

    implicitWidth: 480
    implicitHeight: 300

    WidgetDemandTracker {
        store: root.module.store
        viewer: WidgetViewer.Page
        revealed: root.PanelScope.isRevealed
        onScreen: root.visible
    }

    MotionValue { id: appear; target: 1; curve: Motion.content }
    onFaceChanged: {
        appear.target = 0
        appear.snap()
        appear.target = 1
    }

    Loader {
        id: content
        objectName: "faceLoader"
        anchors.fill: parent
        opacity: appear.value
        sourceComponent: root.face === "picking" ? picking
                       : root.face === "overview" ? overview
                       : root.face === "failed" ? failed
                       : loading
    }

    Component {
        id: picking
        WeatherCityPicker { module: root.module }
    }
    Component {
        id: overview
        WeatherOverview { module: root.module }
    }
    Component {
        id: loading
        WidgetEmptyState {
            objectName: "loadingFace"
            title: qsTr("Lecture de la météo…")
            message: root.module.face.placeSubtitle
            leading: WidgetEmptyGlyph { name: "cloud" }
        }
    }
    Component {
        id: failed
        WidgetEmptyState {
            objectName: "failedFace"
            title: root.module.face.problemMessage
            message: qsTr("Zarn+ réessaiera quand vous rouvrirez le panneau, dans deux minutes au plus tôt.")
            leading: WidgetEmptyGlyph { name: "wifi.slash" }
            actions: WidgetActionButton {
                objectName: "changeCityButton"
                title: qsTr("Changer de ville")
                symbol: "magnifyingglass"
                onClicked: root.module.changeCity()
            }
        }
    }
}
