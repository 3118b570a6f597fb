/*
 * Takes a screenshot through the desktop portal and moves the picture to the path the caller gave.
 * As long as m_reason is empty a capture may start; probes at construction and at each change of
 * the portal's owner set or clear it, and so can a failed capture. One capture runs at a time, its
 * callback held in m_done until the answer, which reports true only when the file has reached its
 * place.
 */
#include "platform/wayland/PortalScreenCapture.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace zarn {

namespace {

const QString kCaptureInterface = QStringLiteral("org.freedesktop.portal.Screenshot");

} // namespace

PortalScreenCapture::PortalScreenCapture(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      m_requests(std::move(bus))
{
    m_requests.watchPortal([this] { probe(); });
    probe();
}

PortalScreenCapture::~PortalScreenCapture()
{
    // The requests still waiting are not answered when m_requests is destroyed, so an open capture
    // is reported as failed here.
    if (m_done)
        std::exchange(m_done, nullptr)(false);
}

QString PortalScreenCapture::noPortalReason()
{
    return QCoreApplication::translate(
        "ScreenCapture", "Aucun portail de bureau ne répond : Zarn+ ne peut pas capturer l'écran dans cette session Wayland.");
}

QString PortalScreenCapture::noCaptureReason()
{
    return QCoreApplication::translate(
        "ScreenCapture", "Le portail de ce bureau ne sait pas capturer l'écran : Zarn+ ne peut pas le faire dans cette session Wayland.");
}

void PortalScreenCapture::setReason(const QString& reason)
{
    // Keeps repeated probes with the same outcome from announcing a change.
    if (reason == m_reason)
        return;
    m_reason = reason;
    if (onAvailabilityChanged)
        onAvailabilityChanged();
}

void PortalScreenCapture::probe()
{
    m_requests.probeVersion(kCaptureInterface, this, [this](std::optional<uint> version, const QString& errorName) {
        // Both tests are false for an empty name, so a probe that succeeded falls through to the
        // last branch.
        if (PortalRequests::nobodyAnswers(errorName))
            setReason(noPortalReason());
        else if (PortalRequests::notOffered(errorName))
            setReason(noCaptureReason());
        else if (errorName.isEmpty())
            // Every version of the interface has the interactive Screenshot.
            setReason(version ? QString() : noCaptureReason());
        // Otherwise (no answer in time) the capture itself will tell.
    });
}

std::optional<QString> PortalScreenCapture::pictureOf(const QVariantMap& results)
{
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isValid() || !uri.isLocalFile() || uri.toLocalFile().isEmpty())
        return std::nullopt;
    return uri.toLocalFile();
}

void PortalScreenCapture::capture(const QString& path, std::function<void(bool)> done)
{
    // Refused at once while another capture is open or a reason is set. Before the first probe
    // answers the reason is still empty, so an early capture goes to the portal and learns from
    // its error.
    if (m_done || !m_reason.isEmpty()) {
        done(false);
        return;
    }
    m_done = std::move(done);
    const QString token = m_requests.nextToken();
    // With "interactive" the portal lets the user choose what to capture, so the answer may take
    // as long as the user does.
    const QVariantMap options{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), true}};
    m_requests.call(kCaptureInterface, QStringLiteral("Screenshot"), {QString(), options}, token,
                    [this, path](uint code, const QVariantMap& results) {
                        // Taken out first, so the callback may start the next capture from inside
                        // itself.
                        auto done = std::exchange(m_done, nullptr);
                        if (!done)
                            return;
                        if (code != 0) {
                            const QString name = results.value(QStringLiteral("errorName")).toString();
                            // Only a failed call carries an error name. The reason is updated
                            // before done() runs, so the caller already sees why when it is told
                            // of the failure.
                            if (PortalRequests::nobodyAnswers(name))
                                setReason(noPortalReason());
                            else if (PortalRequests::notOffered(name))
                                setReason(noCaptureReason());
                            if (code != 1)
                                qCInfo(lcPlatform).noquote()
                                    << "the desktop portal ended the capture:"
                                    << results.value(QStringLiteral("error"), QStringLiteral("no reason given")).toString();
                            done(false);
                            return;
                        }
                        const std::optional<QString> picture = pictureOf(results);
                        // The address alone proves nothing: the file must exist and not be a
                        // folder before it is moved.
                        if (!picture || !QFileInfo(*picture).isFile()) {
                            qCWarning(lcPlatform) << "the desktop portal's capture names no picture:"
                                                  << results.value(QStringLiteral("uri"));
                            done(false);
                            return;
                        }
                        // The portal saved it among the user's pictures: it goes where captures go,
                        // copied whole when the two folders are on different disks.
                        bool moved = QFile::rename(*picture, path);
                        // Neither rename() nor copy() overwrites, so a file already at the path
                        // makes the capture fail and leaves the portal's picture where it was. The
                        // original is removed only after a complete copy, and the capture counts
                        // as moved even if that removal fails.
                        if (!moved && QFile::copy(*picture, path)) {
                            moved = true;
                            QFile::remove(*picture);
                        }
                        if (!moved)
                            qCWarning(lcPlatform) << "the desktop portal's capture could not be moved from" << *picture
                                                  << "to" << path;
                        done(moved);
                    });
}

} // namespace zarn
