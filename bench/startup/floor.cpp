// The floor of bench_startup's memory figures: what any Qt Quick window costs on this machine, with
// nothing of the application in it. It links Qt Quick alone: hosted in the bench program, which links
// every library the application links, the same window mapped and relocated all of them, and the floor
// counted a good part of what the application adds. It draws the way the application draws on a
// machine without a GPU (Qt Quick's software renderer) with the same system font.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char** argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
Window {
    x: (Screen.width - width) / 2
    y: Screen.height - height - 8
    width: 360
    height: 120
    visible: true
    flags: Qt.FramelessWindowHint
    color: "transparent"
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "#1c1c1e"
        Text {
            anchors.centerIn: parent
            text: "Zarn+"
            color: "white"
            font.family: "Inter"
            font.pixelSize: 15
        }
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    return application.exec();
}
