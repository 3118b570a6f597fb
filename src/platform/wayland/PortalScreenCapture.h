#pragma once

#include "platform/ScreenCapture.h"
#include "platform/wayland/PortalRequests.h"

#include <QDBusConnection>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace zarn {

// The capture of a Wayland session: the desktop portal's Screenshot, asked to be interactive, lets
// the user choose what to take with the desktop's own tool and names the picture it saved, which is
// moved to where the capture goes. Whether the portal offers Screenshot is asked at start and again
// whenever the portal comes or goes; where it does not, `unavailableReason` says so. Main thread only.
class PortalScreenCapture final : public QObject, public ScreenCapture {
    Q_OBJECT
public:
    explicit PortalScreenCapture(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~PortalScreenCapture() override;

    void capture(const QString& path, std::function<void(bool)> done) override;
    QString unavailableReason() const override { return m_reason; }

    // The saved picture in a Screenshot answer's results: "uri", a local file's address; none
    // when it is missing or names no local file.
    static std::optional<QString> pictureOf(const QVariantMap& results);
    static QString noPortalReason();
    static QString noCaptureReason();

private:
    void probe();
    void setReason(const QString& reason);

    PortalRequests m_requests;
    QString m_reason;
    std::function<void(bool)> m_done;
};

} // namespace zarn
