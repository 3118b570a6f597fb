#pragma once

#include "panel/EdgeIndicatorDisplay.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QQmlEngine;

namespace zarn {

class EdgeNotchPresentation;
class EdgeTriggerWindow;
class NotchActivityFeed;
class ScreenSource;
class X11InputShape;

// The edge trigger's drawing on the desktop: one indicator window per screen over the shared notch
// presentation, wing click targets, and the wings and feed kept in step with it. Main thread only.
class EdgeIndicatorWindows final : public QObject, public EdgeIndicatorDisplay {
    Q_OBJECT
public:
    struct Dependencies {
        QQmlEngine& engine;
        EdgeNotchPresentation& presentation;
        NotchActivityFeed& feed;
        ScreenSource& screens;
        X11InputShape* shape = nullptr;
    };
    explicit EdgeIndicatorWindows(Dependencies dependencies, QObject* parent = nullptr);
    ~EdgeIndicatorWindows() override;

    const std::vector<std::unique_ptr<EdgeTriggerWindow>>& windows() const { return m_windows; }

    void showIndicators(const QList<EdgeIndicatorPlacement>& placements) override;
    void removeIndicators() override;
    std::unique_ptr<WingTarget> makeWingTarget() override;
    NotchWings wingsToShow() const override;
    std::optional<NotchWingSide> hoveredWing() const override;
    void setHoveredWing(std::optional<NotchWingSide> side) override;
    void setTimerWingShown(bool shown) override;
    void stopFeed() override;

private:
    Dependencies m_deps;
    std::vector<std::unique_ptr<EdgeTriggerWindow>> m_windows;
    NotchWings m_lastWings;
};

} // namespace zarn
