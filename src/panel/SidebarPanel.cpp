#include "panel/SidebarPanel.h"

#include "panel/Geometry.h"
#include "panel/ScreenTools.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "platform/HeapRelease.h"
#include "platform/IdleWorkers.h"
#include "platform/Logging.h"
#include "platform/Screens.h"
#include "platform/X11InputShape.h"
#include "registry/ModuleRegistry.h"
#include "ui/MotionValue.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QMimeData>
#include <QPixmapCache>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace zarn {

QRectF panelActiveRect(PanelEdge edge, QSizeF windowSize, double depth)
{
    const QRectF content = ScreenTools::contentFrame(edge, windowSize);
    const double h = std::min(std::max(depth, 0.0), content.height());
    if (edge == PanelEdge::Top)
        return QRectF(content.x(), geo::maxY(content) - h, content.width(), h);
    return QRectF(content.x(), content.y(), content.width(), h);
}

namespace {
const QSize kInitialSize(int(ScreenTools::kPanelWidth + ScreenTools::kBleedWidth),
                         int(ScreenTools::kPanelBaseHeight + ScreenTools::kBleedHeight));

QList<QUrl> localFiles(const QMimeData* data)
{
    QList<QUrl> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url;
    return files;
}
} // namespace

SidebarPanel::SidebarPanel(Environment environment, PanelEdge edge)
    : QQuickWindow(environment.renderControl), m_env(environment), m_edge(edge)
{
    // Bypassing the window manager keeps the panel out of its focus, stacking and desktop rules:
    // it is never activated by showing, shows on every desktop and stays where it is placed.
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
             | Qt::BypassWindowManagerHint | Qt::NoDropShadowWindowHint);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setTitle(QStringLiteral("Zarn+"));
    resize(kInitialSize);
    // A click into another application moves the X focus away from the panel, and so does the
    // hand-back of the keyboard; either way Qt reports the window as no longer active.
    connect(this, &QWindow::activeChanged, this, [this] {
        if (!m_env.renderControl)
            emit hasKeyboardChanged();
        if (!isActive())
            onResignKey();
    });
    connect(this, &QQuickWindow::beforeSynchronizing, this, &SidebarPanel::keepWorkersWhileDrawing);
}

SidebarPanel::~SidebarPanel()
{
    if (m_lastFrame)
        endIdleWorkers();
}

namespace {
// Longer than the gap between two frames, even a late one; short enough that the workers are gone
// well before the hidden panel is left alone.
constexpr Duration kWorkerLinger = 250ms;
} // namespace

void SidebarPanel::keepWorkersWhileDrawing()
{
    const bool held = m_lastFrame.has_value();
    m_lastFrame = m_env.clock.now();
    if (held)
        return;
    keepIdleWorkersFor(int(std::chrono::duration_cast<std::chrono::milliseconds>(kWorkerLinger).count()));
    endWorkersAfter(kWorkerLinger);
}

void SidebarPanel::endWorkersAfter(Duration wait)
{
    m_workersEnd = m_env.clock.schedule(wait, [this] {
        const Duration since = m_env.clock.now() - *m_lastFrame;
        if (since < kWorkerLinger) {
            endWorkersAfter(kWorkerLinger - since);
            return;
        }
        m_lastFrame.reset();
        endIdleWorkers();
    });
}

QUrl SidebarPanel::rootViewFile() { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Panel/SidebarRootView.qml")); }

std::unique_ptr<PanelWindowing> SidebarPanel::make(Environment environment, QQmlEngine& engine, PanelEdge edge,
                                                   SidebarPresentation& presentation, ModuleRegistry& registry)
{
    auto panel = std::make_unique<SidebarPanel>(environment, edge);
    const QString errors = panel->load(engine, presentation, registry);
    if (!errors.isEmpty())
        qCCritical(lcPanel) << "the panel's root view did not load:" << errors;
    return panel;
}

QString SidebarPanel::load(QQmlEngine& engine, SidebarPresentation& presentation, ModuleRegistry& registry)
{
    QQmlComponent component(&engine);
    // By its file, so that the load joins the one asked for ahead, if any, instead of queueing
    // behind every view the loader thread was given since.
    component.loadUrl(rootViewFile());
    // Qt 6.4 crashes when a component that failed to load is given initial properties.
    if (!component.isReady())
        return component.errorString();
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("presentation"), QVariant::fromValue(&presentation)},
         {QStringLiteral("registry"), QVariant::fromValue(&registry)},
         {QStringLiteral("edge"), QVariant::fromValue(m_edge)},
         {QStringLiteral("homeView"), m_env.homeView},
         {QStringLiteral("homeProperties"), m_env.homeProperties},
         {QStringLiteral("dropTargetView"), m_env.dropTargetView},
         {QStringLiteral("signInView"), m_env.signInView},
         {QStringLiteral("signInProperties"), m_env.signInProperties}});
    m_root = qobject_cast<QQuickItem*>(object);
    if (!m_root) {
        delete object;
        return component.errorString();
    }
    QQmlEngine::setObjectOwnership(m_root, QQmlEngine::CppOwnership);
    m_root->setParent(contentItem());
    m_root->setParentItem(contentItem());
    for (const char* name : {"bodyMotion", "contentMotion"})
        if (auto* motion = m_root->findChild<MotionValue*>(QString::fromLatin1(name))) {
            m_slideMotions << motion;
            connect(motion, &MotionValue::runningChanged, this, &SidebarPanel::followSlide);
        }
    return {};
}

// Once the pointer has entered the window, Qt Quick hands it to the views again after every frame
// that changed an item (items may have moved under it): during a reveal, a hover walk through the
// whole content at each of some forty frames, for a pointer that has not moved. The pointer's
// entry and moves are held back while the panel slides instead: what the pointer rests on learns
// it once the slide has landed, from the last place the pointer was seen. Clicks are never held.
// (The pointer leaves the window as the dismissal starts: the input shape lets it go.)
void SidebarPanel::followSlide()
{
    const bool sliding = std::any_of(m_slideMotions.begin(), m_slideMotions.end(),
                                     [](const QPointer<MotionValue>& motion) { return motion && motion->running(); });
    if (sliding == m_sliding)
        return;
    m_sliding = sliding;
    if (sliding)
        return;
    // Landed hidden or away from the pointer, the views have nothing to learn.
    if (const auto held = std::exchange(m_heldHover, std::nullopt); held && isVisible() && isInside(held->first)) {
        QMouseEvent move(QEvent::MouseMove, held->first, held->first, held->second, Qt::NoButton, Qt::NoButton,
                         QGuiApplication::keyboardModifiers());
        QQuickWindow::event(&move);
    }
}

bool SidebarPanel::holdsHover(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter: {
        if (!m_sliding)
            return false;
        const auto* enter = static_cast<QEnterEvent*>(event);
        m_heldHover = std::pair{enter->scenePosition(), enter->globalPosition()};
        return true;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!m_sliding || move->buttons() != Qt::NoButton)
            return false;
        m_heldHover = std::pair{move->scenePosition(), move->globalPosition()};
        return true;
    }
    case QEvent::Leave:
        m_heldHover.reset();
        return false;
    default:
        return false;
    }
}

void SidebarPanel::setFrame(const QRectF& frame)
{
    const QRectF yDown = toYDown(frame, m_env.screens.mainScreenGeometry());
    setGeometry(yDown.toAlignedRect());
    updateActiveArea();
}

QRectF SidebarPanel::frame() const { return toYUp(QRectF(geometry()), m_env.screens.mainScreenGeometry()); }

void SidebarPanel::orderFront()
{
    m_release.cancel();
    m_pageRelease.cancel();
    // Before the first frame, so that a page let go while hidden shows in it.
    if (m_root)
        m_root->setProperty("keepsPageView", true);
    if (m_env.renderControl) {
        m_hostedShown = true;
    } else {
        show();
        raise();
    }
    updateActiveArea();
}

void SidebarPanel::orderOut()
{
    if (m_fade)
        m_fade->stop();
    if (m_env.renderControl) {
        m_hostedShown = false;
        setHostedKey(false);
    } else {
        hide();
    }
    releaseWhileHidden();
    // The open page stays open, but its view goes once the panel has stayed hidden a while; its
    // store keeps what the user entered. Only then does this timer wake the hidden panel, once.
    if (m_root && m_root->property("holdsPageView").toBool())
        m_pageRelease = m_env.clock.schedule(kPageViewKept, [this] {
            if (isVisible() || !m_root)
                return;
            m_root->setProperty("keepsPageView", false);
            releaseWhileHidden();
        });
}

// Hidden, the window shows nothing until the next reveal, so what the views let go of goes back
// now: the script heap's garbage, the compiled types of pages that are no longer shown, the heap
// pages that all of this freed, and the font and pixmap caches. Those two caches trim themselves on
// timers (every 10 s while they are large, then every few minutes), which would wake a hidden panel
// for nothing; emptied, they keep no timer, and the next reveal refills them with what it draws.
// The scene graph keeps its own caches: a graphics card would have to build them again at the next
// reveal's first frame. No timer waits for "a while": a hidden panel must not wake the process, and
// the dismissal already has (only the view of a page left open waits, see orderOut).
void SidebarPanel::releaseWhileHidden()
{
    if (isVisible())
        return;
    if (QQmlEngine* engine = m_root ? qmlEngine(m_root) : nullptr)
        engine->collectGarbage();
    // The objects the collection let go are deleted on the loop's next turn; their types and the
    // memory can only be given back after that.
    m_release = m_env.clock.schedule(Duration::zero(), [this] {
        if (isVisible())
            return;
        if (QQmlEngine* engine = m_root ? qmlEngine(m_root) : nullptr)
            engine->trimComponentCache();
        // Fonts still in use by a text item stay alive and are found again through a new cache.
        QFont::cleanup();
        QPixmapCache::clear();
        returnFreeHeapToSystem();
    });
}

void SidebarPanel::setAlpha(double alpha)
{
    if (m_fade)
        m_fade->stop();
    setOpacity(alpha);
}

void SidebarPanel::animateAlpha(double alpha, Duration duration)
{
    if (m_fade)
        m_fade->stop();
    m_fade = new QPropertyAnimation(this, "opacity", this);
    m_fade->setEndValue(alpha);
    m_fade->setDuration(int(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()));
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void SidebarPanel::displayIfNeeded()
{
    // Makes the native window and lays the content out, so the first frame shown is ready.
    if (!m_env.renderControl)
        create();
    if (m_root)
        m_root->polish();
    updateActiveArea();
}

void SidebarPanel::clearFocus()
{
    if (QQuickItem* focused = activeFocusItem(); focused && focused != contentItem())
        focused->setFocus(false);
}

void SidebarPanel::updateActiveArea()
{
    QRect area;
    if (isInteractive()) {
        const QRectF local = panelActiveRect(m_edge, QSizeF(size()), panelDepth());
        // Window-local y-up to y-down pixels.
        area = QRectF(local.x(), height() - geo::maxY(local), local.width(), local.height()).toAlignedRect();
    }
    m_activeArea = area;
    if (!m_env.inputShape || !handle() || m_shapedArea == area)
        return;
    if (m_env.inputShape->setInputRegion(quint32(winId()), area.isEmpty() ? QList<QRect>{} : QList<QRect>{area}))
        m_shapedArea = area;
}

void SidebarPanel::setHostedKey(bool key)
{
    if (key == m_hostedKey)
        return;
    m_hostedKey = key;
    emit hasKeyboardChanged();
    if (!key)
        onResignKey();
}

bool SidebarPanel::isInside(QPointF windowPoint) const
{
    return QRectF(m_activeArea).contains(windowPoint);
}

void SidebarPanel::keyPressEvent(QKeyEvent* event)
{
    m_lastTyping = m_env.clock.now();
    QQuickWindow::keyPressEvent(event);
}

bool SidebarPanel::event(QEvent* event)
{
    if (holdsHover(event))
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // The input shape keeps these away on X11; elsewhere the window swallows them.
        if (!isInside(static_cast<QSinglePointEvent*>(event)->position())) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::InputMethod:
        // Text that arrives without a key press (a composed or pasted text) counts as typing.
        m_lastTyping = m_env.clock.now();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return handleDrag(event);
    default:
        break;
    }
    return QQuickWindow::event(event);
}

// Only file drags inside the active rectangle are taken. A file drag is accepted on entering
// anywhere over the window, so that its moves keep arriving and it can be refused over the bleed
// and taken again once it reaches the panel. The views see the drag too, after this bookkeeping, so
// that drop areas under the pointer show they are targeted; the drop itself is the window's alone,
// and the views see it as the drag leaving.
bool SidebarPanel::handleDrag(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        m_dragCarriesFiles = !localFiles(enter->mimeData()).isEmpty();
        if (!m_dragCarriesFiles) {
            enter->ignore();
            return true;
        }
        QQuickWindow::event(enter);
        const bool inside = isInside(enter->position());
        if (inside)
            onDropTargeted(true);
        enter->setDropAction(inside ? Qt::CopyAction : Qt::IgnoreAction);
        enter->accept();
        return true;
    }
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (m_dragCarriesFiles)
            QQuickWindow::event(move);
        const bool ok = m_dragCarriesFiles && isInside(move->position());
        onDropTargeted(ok);
        if (ok) {
            move->setDropAction(Qt::CopyAction);
            move->accept();
        } else {
            move->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        if (m_dragCarriesFiles)
            QQuickWindow::event(event);
        onDropTargeted(false);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (m_dragCarriesFiles) {
            QDragLeaveEvent leave;
            QQuickWindow::event(&leave);
        }
        const QList<QUrl> files = localFiles(drop->mimeData());
        onDropTargeted(false);
        if (isInside(drop->position()) && !files.isEmpty()) {
            onDropFiles(files);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace zarn
