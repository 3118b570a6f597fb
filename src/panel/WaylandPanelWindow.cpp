#include "panel/WaylandPanelWindow.h"

#include "platform/Logging.h"
#include "platform/Screens.h"
#include "platform/wayland/WaylandConnection.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickRenderTarget>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace zarn {

WaylandPanelWindow::WaylandPanelWindow(WaylandConnection& connection, SidebarPanel::Environment environment,
                                       PanelEdge edge)
    : m_surface(connection, QStringLiteral("zarnplus-panel"))
{
    environment.renderControl = &m_control;
    m_panel = std::make_unique<SidebarPanel>(environment, edge);
    m_surface.window = m_panel.get();
    // Qt Quick's software renderer needs no graphics device, and none is touched: setting one up
    // loads the GL stack whole, tens of megabytes, even where it then fails. Qt 6.4 answers the
    // graphics API asked for the software backend as OpenGL; the backend's name tells.
    static bool told = false;
    const bool software = QQuickWindow::sceneGraphBackend() == QLatin1String("software")
        || QQuickWindow::graphicsApi() == QSGRendererInterface::Software;
    if (!std::exchange(told, true))
        qCInfo(lcPanel) << (software ? "the panel draws with Qt Quick's software renderer"
                                     : "the panel draws with Qt Quick's hardware renderer");
    if (!software && !m_control.initialize())
        qCWarning(lcPanel) << "the panel's scene could not be set up for drawing";
    // What the controller gives this window, the panel window asks of it.
    m_panel->isInteractive = [this] { return isInteractive(); };
    m_panel->panelDepth = [this] { return panelDepth(); };
    m_panel->onDropTargeted = [this](bool on) { onDropTargeted(on); };
    m_panel->onDropFiles = [this](const QList<QUrl>& files) { onDropFiles(files); };
    m_panel->onResignKey = [this] { onResignKey(); };

    connect(&m_control, &QQuickRenderControl::renderRequested, this, &WaylandPanelWindow::requestFrame);
    connect(&m_control, &QQuickRenderControl::sceneChanged, this, &WaylandPanelWindow::requestFrame);
    connect(m_panel.get(), &QWindow::opacityChanged, this, &WaylandPanelWindow::requestFrame);
    m_surface.onFrame = [this] {
        if (m_dirty)
            render();
    };
    m_surface.onPointer = [this](const WaylandPointerEvent& event) { deliver(event); };
    m_surface.onKey = [this](QKeyEvent& event) {
        if (m_dismiss && event.type() == QEvent::KeyPress && event.key() == Qt::Key_Escape) {
            const auto dismiss = m_dismiss;
            dismiss(true);
            return;
        }
        QCoreApplication::sendEvent(m_panel.get(), &event);
    };
    m_surface.onKeyboardFocus = [this](bool focused) {
        m_panel->setHostedKey(focused);
        if (!focused && m_dismiss) {
            const auto dismiss = m_dismiss;
            dismiss(false);
        }
    };
    m_surface.onClosed = [this] {
        qCInfo(lcPanel) << "the compositor closed the panel's surface";
        if (m_panel->isVisible())
            requestFrame();
    };
}

WaylandPanelWindow::~WaylandPanelWindow()
{
    // The scene goes before the control that draws it, and its window's end asks the control for
    // a last frame and leaves the surface: neither may reach a panel already half gone.
    disconnect(&m_control, nullptr, this, nullptr);
    disconnect(m_panel.get(), nullptr, this, nullptr);
    m_surface.onFrame = nullptr;
    m_surface.onPointer = nullptr;
    m_surface.onKey = nullptr;
    m_surface.onKeyboardFocus = nullptr;
    m_surface.onClosed = nullptr;
    m_surface.window = nullptr;
    m_panel.reset();
}

std::unique_ptr<WaylandPanelWindow> WaylandPanelWindow::make(WaylandConnection& connection,
                                                             SidebarPanel::Environment environment, QQmlEngine& engine,
                                                             PanelEdge edge, SidebarPresentation& presentation,
                                                             ModuleRegistry& registry)
{
    auto window = std::make_unique<WaylandPanelWindow>(connection, environment, edge);
    const QString errors = window->m_panel->load(engine, presentation, registry);
    if (!errors.isEmpty())
        qCCritical(lcPanel) << "the panel's root view did not load:" << errors;
    return window;
}

void WaylandPanelWindow::setKeyboardDismiss(std::function<void(bool escape)> dismiss)
{
    m_dismiss = std::move(dismiss);
    if (m_dismiss)
        m_surface.takeKeyboard();
}

void WaylandPanelWindow::setFrame(const QRectF& frame)
{
    m_panel->setFrame(frame);
    const QRect placed = m_panel->geometry();
    // Never shown by Qt, the window does not size its content itself.
    m_panel->contentItem()->setSize(placed.size());
    m_surface.place(placed);
    updateActiveArea();
    requestFrame();
}

void WaylandPanelWindow::orderFront()
{
    m_panel->orderFront();
    m_surface.setKeyboardInteractive(true);
    updateActiveArea();
    m_dirty = true;
    render();
}

void WaylandPanelWindow::orderOut()
{
    m_panel->orderOut();
    m_surface.hide();
    m_dirty = false;
}

void WaylandPanelWindow::displayIfNeeded()
{
    m_panel->displayIfNeeded();
    m_control.polishItems();
}

void WaylandPanelWindow::updateActiveArea()
{
    m_panel->updateActiveArea();
    const QRect area = m_panel->activeArea();
    m_surface.setInputRegion(area.isEmpty() ? QList<QRect>{} : QList<QRect>{area});
}

void WaylandPanelWindow::requestFrame()
{
    m_dirty = true;
    if (m_frameQueued || !m_panel->isVisible())
        return;
    m_frameQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_frameQueued = false;
        if (m_surface.isReadyForFrame())
            render();
    });
}

void WaylandPanelWindow::render()
{
    if (!m_panel->isVisible())
        return;
    const QSize size = m_panel->size();
    if (size.isEmpty())
        return;
    m_dirty = false;
    if (m_scene.size() != size) {
        m_scene = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_scene.fill(Qt::transparent);
        m_panel->setRenderTarget(QQuickRenderTarget::fromPaintDevice(&m_scene));
    }
    m_control.polishItems();
    m_control.beginFrame();
    m_control.sync();
    m_control.render();
    m_control.endFrame();
    // The scene goes as it is, faded by the window's opacity on its way into the compositor's copy:
    // a picture of its own per frame cost a copy of the whole panel at every step of the slide.
    m_surface.present(m_scene, m_panel->alpha());
}

void WaylandPanelWindow::deliver(const WaylandPointerEvent& event)
{
    sendPointerEvent(m_panel.get(), event, m_buttons);
}

} // namespace zarn
