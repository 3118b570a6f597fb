#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class X11Connection;

// Lets the user pick a colour anywhere on screen. Main thread only.
class ColorSampler {
public:
    virtual ~ColorSampler() = default;
    // Calls done once with the picked colour (sRGB), or none when the user cancelled or nothing can
    // be picked here.
    virtual void sample(std::function<void(std::optional<QColor>)> done) = 0;
    // Why nothing can be picked on this desktop, in a short sentence the view shows in place of the
    // picker; empty while picking can work or before the sampler knows.
    virtual QString unavailableReason() const { return {}; }
    // Called when unavailableReason changes.
    std::function<void()> onAvailabilityChanged;
};

// The pick on X11: the pointer and the keyboard are grabbed with a crosshair; a click reads the
// root window's pixel under the pointer (a 1×1 image, taken as sRGB), Escape or a failed grab
// cancels. The grabs are always released before `done` runs.
class X11ColorSampler final : public ColorSampler {
public:
    explicit X11ColorSampler(QByteArray display = {});
    ~X11ColorSampler() override;
    void sample(std::function<void(std::optional<QColor>)> done) override;
    bool isSampling() const { return bool(m_session); }

private:
    struct Session;
    void finish(std::optional<QColor> color);

    QByteArray m_display;
    std::unique_ptr<Session> m_session;
};

} // namespace zarn
