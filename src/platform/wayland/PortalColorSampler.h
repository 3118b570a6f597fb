#pragma once

#include "platform/ColorSampler.h"
#include "platform/wayland/PortalRequests.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

namespace zarn {

// The colour picker of a Wayland session: no client may read the screen there, but the desktop
// portal's Screenshot interface lets the user pick a colour (PickColor, from its version 2) and
// hands it back. Whether the portal offers it is asked at start and again whenever the portal comes
// or goes; where it does not, `unavailableReason` says so. A pick the portal ends, or that it
// drops by going away, counts as cancelled. Main thread only.
class PortalColorSampler final : public QObject, public ColorSampler {
    Q_OBJECT
public:
    explicit PortalColorSampler(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~PortalColorSampler() override;

    void sample(std::function<void(std::optional<QColor>)> done) override;
    QString unavailableReason() const override { return m_reason; }
    bool isSampling() const { return bool(m_done); }

    // The picked colour in a PickColor answer's results: "color" as three components (sRGB, 0…1,
    // each clamped there); none when it is missing or not three finite numbers.
    static std::optional<QColor> colourOf(const QVariantMap& results);
    static QString noPortalReason();
    static QString noPickReason();

private:
    void probe();
    void setReason(const QString& reason);

    PortalRequests m_requests;
    QString m_reason;
    std::function<void(std::optional<QColor>)> m_done;
};

} // namespace zarn
