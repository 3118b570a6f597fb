#include "notch/EdgeTriggerWindow.h"

#include "notch/EdgeNotchPresentation.h"
#include "platform/Logging.h"
#include "platform/Screens.h"
#include "platform/X11InputShape.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>

namespace zarn {

namespace {
QVariantMap viewProperties(EdgeNotchPresentation& presentation, const EdgeIndicatorPlacement& placement)
{
    QVariantMap properties{
        {QStringLiteral("presentation"), QVariant::fromValue(&presentation)},
        {QStringLiteral("edge"), int(placement.edge)},
        {QStringLiteral("screenFrame"), placement.screenFrame},
    };
    if (placement.camera)
        properties.insert(QStringLiteral("fusedCamera"), *placement.camera);
    if (placement.room)
        properties.insert(QStringLiteral("wingRoom"),
                          QVariantMap{{QStringLiteral("left"), placement.room->left},
                                      {QStringLiteral("right"), placement.room->right},
                                      {QStringLiteral("height"), placement.room->height}});
    return properties;
}
} // namespace

QUrl EdgeTriggerWindow::viewFile() { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Notch/EdgeNotchView.qml")); }

EdgeTriggerWindow::EdgeTriggerWindow(Environment environment, const EdgeIndicatorPlacement& placement)
    : m_env(environment), m_placement(placement)
{
    // Bypassing the window manager keeps the indicator on every desktop, where it is placed, and
    // out of focus and window cycling; the pointer goes through it to what lies beneath.
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
             | Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setTitle(QStringLiteral("Zarn+ indicator"));
    setGeometry(toYDown(placement.windowFrame, environment.mainScreen).toAlignedRect());

    // By its file: the type the launch compiled ahead (AppDelegate::preloadViews) is found in the
    // engine's cache, where a document of our own naming it was compiled anew at each window.
    QQmlComponent component(&environment.engine, viewFile());
    QObject* object = component.createWithInitialProperties(viewProperties(environment.presentation, placement));
    m_view = qobject_cast<QQuickItem*>(object);
    if (!m_view) {
        m_errors = component.errorString();
        delete object;
        qCWarning(lcPlatform) << "the edge indicator view did not load:" << m_errors;
    } else {
        m_view->setParentItem(contentItem());
        m_view->setSize(size());
        connect(this, &QWindow::widthChanged, m_view, [this] { m_view->setWidth(width()); });
        connect(this, &QWindow::heightChanged, m_view, [this] { m_view->setHeight(height()); });
    }

    m_shapes = environment.shape && environment.shape->isAvailable() && !environment.shape->hasCompositor();
    m_outlineTurn.setSingleShot(true);
    m_outlineTurn.setInterval(0);
    connect(&m_outlineTurn, &QTimer::timeout, this, &EdgeTriggerWindow::updateOutline);
    if (m_shapes) {
        watchOutline();
        // The outline needs the window's X id: set it again once the window exists on screen.
        connect(this, &QWindow::visibleChanged, this, [this] { m_outlineTurn.start(); });
    }
    setVisible(true);
    updateOutline();
}

EdgeTriggerWindow::~EdgeTriggerWindow() { release(); }

void EdgeTriggerWindow::release()
{
    m_outlineTurn.stop();
    // The view's bindings read the shared presentation: they go first, then the window.
    delete m_view.data();
}

void EdgeTriggerWindow::watchOutline()
{
    if (!m_view)
        return;
    for (const char* name : {"band", "fusedNotch", "updateBadge", "swellMotion"}) {
        QObject* item = m_view->findChild<QObject*>(QString::fromLatin1(name));
        if (!item)
            continue;
        for (const char* signal : {SIGNAL(widthChanged()), SIGNAL(heightChanged()), SIGNAL(xChanged()),
                                   SIGNAL(yChanged()), SIGNAL(visibleChanged()), SIGNAL(valueChanged())}) {
            if (item->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1).constData()) >= 0)
                connect(item, signal, &m_outlineTurn, SLOT(start()));
        }
    }
    // The fused notch comes with its loader.
    connect(&m_env.presentation, &EdgeNotchPresentation::wingsChanged, &m_outlineTurn, qOverload<>(&QTimer::start));
}

QList<QRect> EdgeTriggerWindow::drawnOutline() const
{
    QList<QRect> rects;
    if (!m_view)
        return rects;
    for (const char* name : {"band", "fusedNotch", "updateBadge"}) {
        auto* item = m_view->findChild<QQuickItem*>(QString::fromLatin1(name));
        if (!item || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
            continue;
        const QRect r = item->mapRectToScene(item->boundingRect()).toAlignedRect().intersected(QRect(QPoint(), size()));
        if (!r.isEmpty())
            rects << r;
    }
    return rects;
}

void EdgeTriggerWindow::updateOutline()
{
    if (!m_shapes || !handle())
        return;
    const QList<QRect> outline = drawnOutline();
    if (m_shapedOutline == outline)
        return;
    if (m_env.shape->setBoundingRegion(quint32(winId()), outline))
        m_shapedOutline = outline;
}

} // namespace zarn
