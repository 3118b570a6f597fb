/*
 * Drives Qt's animations from a fixed-interval timer when scenes are drawn in software. Qt starts
 * and stops the driver as animations begin and end, and each timer tick in between advances them
 * one step.
 */
#include "panel/FramePacing.h"

#include "platform/GraphicsDevice.h"

#include <QQuickWindow>
#include <QTimerEvent>

#include <utility>

namespace zarn {

PacedAnimationDriver::PacedAnimationDriver(std::chrono::milliseconds interval, QObject* parent)
    : QAnimationDriver(parent), m_interval(interval)
{
}

void PacedAnimationDriver::start()
{
    m_timer.start(int(m_interval.count()), Qt::PreciseTimer, this);
    QAnimationDriver::start();
}

void PacedAnimationDriver::stop()
{
    m_timer.stop();
    QAnimationDriver::stop();
}

void PacedAnimationDriver::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId()) {
        QAnimationDriver::timerEvent(event);
        return;
    }
    advance();
}

void setUpRendering(QObject* application)
{
    // With any other back-end Qt's default animation driver stays installed.
    if (sceneBackendForThisMachine() != SceneBackend::Software)
        return;
    // A software rasterizer behind OpenGL is slower than Qt Quick's own.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    paceAnimationsForSoftwareRendering(application);
}

void paceAnimationsForSoftwareRendering(QObject* application)
{
    static bool paced = false;
    // The exchange sets the flag and returns its old value, so later calls stop here. The driver
    // is a child of the application object, which deletes it.
    if (std::exchange(paced, true))
        return;
    (new PacedAnimationDriver(kSoftwareFrameInterval, application))->install();
}

} // namespace zarn
