#pragma once

#include "panel/EdgeIndicatorDisplay.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

class QQmlEngine;

namespace zarn {

class EdgeNotchPresentation;
class X11InputShape;

// One screen's indicator window: frameless, above other windows on every desktop (the panel above
// it), never focused and transparent to the pointer. Its whole content is one EdgeNotchView.
// Without a compositor, an X SHAPE bounding outline follows the drawn band, so the transparent
// margin does not show black. Main thread only.
class EdgeTriggerWindow final : public QQuickWindow {
    Q_OBJECT
public:
    struct Environment {
        QQmlEngine& engine;
        EdgeNotchPresentation& presentation;
        // The main screen's y-down geometry, for placing y-up frames.
        QRectF mainScreen;
        // X SHAPE; none off X11 (the margin then relies on a compositor).
        X11InputShape* shape = nullptr;
    };
    EdgeTriggerWindow(Environment environment, const EdgeIndicatorPlacement& placement);
    ~EdgeTriggerWindow() override;

    // The file of the view's type, for loading it ahead of the first window.
    static QUrl viewFile();

    const EdgeIndicatorPlacement& placement() const { return m_placement; }
    QQuickItem* view() const { return m_view; }
    QString errors() const { return m_errors; }
    // The window-local rectangles (pixels, y-down) drawn now: the band or notch, and the badge.
    QList<QRect> drawnOutline() const;
    // Sets the bounding outline again (after every size change of what is drawn).
    void updateOutline();
    // Tears the view down before the window goes.
    void release();

private:
    void watchOutline();

    Environment m_env;
    EdgeIndicatorPlacement m_placement;
    QPointer<QQuickItem> m_view;
    QString m_errors;
    QTimer m_outlineTurn;
    std::optional<QList<QRect>> m_shapedOutline;
    bool m_shapes = false;
};

} // namespace zarn
