/*
 * Lays a nearly invisible window over one wing and turns its pointer events into the onHover and
 * onClick callbacks. Placing it sets content, labels and position before showing it; emptying it
 * clears the content and hides it. One flag tracks hover, so repeated enter or leave events don't
 * repeat the callback.
 */
#include "notch/NotchWingTarget.h"

#include "platform/Screens.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace zarn {

NotchWingTarget::NotchWingTarget(QRectF mainScreen) : m_mainScreen(mainScreen)
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
             | Qt::BypassWindowManagerHint | Qt::NoDropShadowWindowHint);
    QSurfaceFormat surface = format();
    // The alpha channel has to be requested before the native window is created; paintEvent needs
    // it for its near-transparent fill.
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setTitle(QStringLiteral("Zarn+ wing"));
}

NotchWingTarget::~NotchWingTarget() = default;

QString NotchWingTarget::accessibilityLabel(NotchWingContent content)
{
    return content == NotchWingContent::Timer
        ? QCoreApplication::translate("NotchWingTarget", "Session Focus en cours")
        : QCoreApplication::translate("NotchWingTarget", "Lecture en cours");
}

QString NotchWingTarget::accessibilityHelp()
{
    return QCoreApplication::translate("NotchWingTarget", "Ouvre le lecteur dans Zarn+");
}

void NotchWingTarget::place(NotchWingContent content, const QRectF& frame)
{
    if (m_content != content) {
        m_content = content;
        m_label = accessibilityLabel(content);
        m_help = accessibilityHelp();
    }
    // The y-up frame is flipped against the main screen. Rounding goes outwards, so a span from
    // 10.4 to 20.2 becomes 10 to 21 and the wing stays covered.
    const QRect geometry = toYDown(frame, m_mainScreen).toAlignedRect();
    if (this->geometry() != geometry)
        setGeometry(geometry);
    if (!QRasterWindow::isVisible())
        show();
}

void NotchWingTarget::empty()
{
    // Cleared before hiding, so a press arriving late finds nothing to act on.
    m_content.reset();
    if (QRasterWindow::isVisible())
        hide();
    m_isInside = false;
}

void NotchWingTarget::pointerEntered()
{
    if (m_isInside)
        return;
    m_isInside = true;
    if (onHover)
        onHover(true);
}

void NotchWingTarget::pointerLeft()
{
    if (!m_isInside)
        return;
    m_isInside = false;
    if (onHover)
        onHover(false);
}

void NotchWingTarget::pressed()
{
    // An empty target ignores the click.
    if (m_content && onClick)
        onClick(*m_content);
}

void NotchWingTarget::paintEvent(QPaintEvent*)
{
    // Not fully transparent, so that the window server gives it the pointer.
    QPainter painter(this);
    // Source mode replaces the pixels; blending could build up alpha with each repaint.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(), size()), QColor(0, 0, 0, 1));
}

bool NotchWingTarget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter: pointerEntered(); break;
    case QEvent::Leave: pointerLeft(); break;
    default: break;
    }
    return QRasterWindow::event(event);
}

void NotchWingTarget::mousePressEvent(QMouseEvent* event)
{
    // The application is never active: the first click acts all the same.
    pressed();
    event->accept();
}

} // namespace zarn
