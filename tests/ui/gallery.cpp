// Renders the gallery of the shared components to a PNG, for a person to look at:
//     ui_gallery gallery.png
#include "ui/Motion.h"
#include "ui/ReduceMotion.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery.png");
    zarn::FixedReduceMotion reduceMotion(false);
    zarn::MotionEnvironment::instance().setSource(&reduceMotion);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setColor(QColor(13, 13, 14));
    root->setParentItem(window.contentItem());
    window.resize(int(root->width()), int(root->height()));
    window.show();
    // Let the first frames settle (animations start at rest), then grab.
    QTimer::singleShot(800, &app, [&] {
        const QImage image = window.grabWindow();
        const bool saved = image.save(output);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(output));
        app.exit(saved ? 0 : 1);
    });
    return app.exec();
}
