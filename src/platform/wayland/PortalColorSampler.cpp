#include "platform/wayland/PortalColorSampler.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
// PickColor came with the interface's version 2.
constexpr uint kPickVersion = 2;

bool nobodyAnswers(const QString& errorName)
{
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

bool notOffered(const QString& errorName)
{
    return errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownProperty")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs");
}

} // namespace

PortalColorSampler::PortalColorSampler(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      m_requests(std::move(bus)),
      m_watcher(PortalRequests::kService, m_requests.bus(), QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString&) {
                // A portal that went away never answers the pick it was given.
                if (!oldOwner.isEmpty() && m_requests.isWaiting())
                    m_requests.dropAll(QStringLiteral("the desktop portal went away"));
                probe();
            });
    probe();
}

PortalColorSampler::~PortalColorSampler()
{
    if (m_done)
        std::exchange(m_done, nullptr)(std::nullopt);
}

QString PortalColorSampler::noPortalReason()
{
    return QCoreApplication::translate(
        "ColorSampler", "Aucun portail de bureau ne répond : Zarn+ ne peut pas prélever de couleur dans cette session Wayland.");
}

QString PortalColorSampler::noPickReason()
{
    return QCoreApplication::translate(
        "ColorSampler", "Le portail de ce bureau ne sait pas prélever de couleur : Zarn+ ne peut pas le faire dans cette session Wayland.");
}

void PortalColorSampler::setReason(const QString& reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    if (onAvailabilityChanged)
        onAvailabilityChanged();
}

void PortalColorSampler::probe()
{
    const int probe = ++m_probes;
    QDBusMessage get = QDBusMessage::createMethodCall(PortalRequests::kService, PortalRequests::kPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kScreenshot << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(m_requests.bus().asyncCall(get, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, probe](QDBusPendingCallWatcher* pending) {
        pending->deleteLater();
        if (probe != m_probes)
            return;
        const QDBusPendingReply<QDBusVariant> reply = *pending;
        if (reply.isError()) {
            const QString name = reply.error().name();
            if (nobodyAnswers(name))
                setReason(noPortalReason());
            else if (notOffered(name))
                setReason(noPickReason());
            // Otherwise (no answer in time) the pick itself will tell.
            qCInfo(lcPlatform).noquote() << "the desktop portal's Screenshot interface:" << reply.error().message();
            return;
        }
        bool isNumber = false;
        const uint version = reply.value().variant().toUInt(&isNumber);
        setReason(isNumber && version >= kPickVersion ? QString() : noPickReason());
    });
}

std::optional<QColor> PortalColorSampler::colourOf(const QVariantMap& results)
{
    const QVariant color = results.value(QStringLiteral("color"));
    if (color.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const auto argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double components[3] = {};
    argument.beginStructure();
    argument >> components[0] >> components[1] >> components[2];
    argument.endStructure();
    if (!std::all_of(std::begin(components), std::end(components), [](double c) { return std::isfinite(c); }))
        return std::nullopt;
    for (double& component : components)
        component = std::clamp(component, 0.0, 1.0);
    return QColor::fromRgbF(float(components[0]), float(components[1]), float(components[2]));
}

void PortalColorSampler::sample(std::function<void(std::optional<QColor>)> done)
{
    if (m_done) {
        done(std::nullopt);
        return;
    }
    m_done = std::move(done);
    const QString token = m_requests.nextToken();
    m_requests.call(kScreenshot, QStringLiteral("PickColor"), {QString(), QVariantMap{{QStringLiteral("handle_token"), token}}},
                    token, [this](uint code, const QVariantMap& results) {
                        auto done = std::exchange(m_done, nullptr);
                        if (!done)
                            return;
                        if (code == 0) {
                            const std::optional<QColor> colour = colourOf(results);
                            if (!colour)
                                qCWarning(lcPlatform) << "the desktop portal picked a colour that can't be read:"
                                                      << results.value(QStringLiteral("color"));
                            done(colour);
                            return;
                        }
                        if (code != 1) {
                            const QString name = results.value(QStringLiteral("errorName")).toString();
                            if (nobodyAnswers(name))
                                setReason(noPortalReason());
                            else if (notOffered(name))
                                setReason(noPickReason());
                            qCInfo(lcPlatform).noquote()
                                << "the desktop portal ended the colour pick:"
                                << results.value(QStringLiteral("error"), QStringLiteral("no reason given")).toString();
                        }
                        done(std::nullopt);
                    });
}

} // namespace zarn
