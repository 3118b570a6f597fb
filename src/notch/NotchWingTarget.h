#pragma once

#include "panel/EdgeIndicatorDisplay.h"

#include <QRasterWindow>

namespace zarn {

// The small window over one wing beside a camera housing that makes it clickable and hoverable:
// the indicator window lets the pointer through, so the wing's clicks land here. Frameless, above
// other windows on every desktop, never focused; the first click acts. Main thread only.
class NotchWingTarget final : public QRasterWindow, public WingTarget {
    Q_OBJECT
public:
    // `mainScreen`: the main screen's y-down geometry, for placing y-up frames.
    explicit NotchWingTarget(QRectF mainScreen = {});
    ~NotchWingTarget() override;

    // "Lecture en cours" or "Session Focus en cours".
    static QString accessibilityLabel(NotchWingContent content);
    static QString accessibilityHelp();
    QString label() const { return m_label; }
    QString help() const { return m_help; }
    bool isInside() const { return m_isInside; }

    // WingTarget
    std::optional<NotchWingContent> content() const override { return m_content; }
    void place(NotchWingContent content, const QRectF& frame) override;
    void empty() override;
    void resetHover() override { m_isInside = false; }
    bool isVisible() const override { return QRasterWindow::isVisible(); }
    QWindow* window() override { return this; }

    // What the window's events do, callable from tests.
    void pointerEntered();
    void pointerLeft();
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF m_mainScreen;
    std::optional<NotchWingContent> m_content;
    QString m_label;
    QString m_help;
    bool m_isInside = false;
};

} // namespace zarn
