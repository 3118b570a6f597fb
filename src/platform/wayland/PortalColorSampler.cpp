/*
 * Picks one colour at a time through the desktop portal and keeps the reason for when it can't.
 * The constructor asks for the interface's version and asks again at each change of the portal's
 * owner; the answers end up in m_reason. A pick keeps its callback in m_done until the portal's
 * answer, a failed call or destruction takes it out and runs it. A failed pick can also correct
 * m_reason.
 */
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

} // namespace

PortalColorSampler::PortalColorSampler(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      m_requests(std::move(bus))
{
    m_requests.watchPortal([this] { probe(); });
    probe();
}

PortalColorSampler::~PortalColorSampler()
{
    // PortalRequests forgets its waiting requests without answering them when it is destroyed, so
    // a pick still open gets its answer here, before the members go.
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
    // Each return of the portal leads to a new probe, often with the same result; only a real
    // change is announced.
    if (reason == m_reason)
        return;
    m_reason = reason;
    if (onAvailabilityChanged)
        onAvailabilityChanged();
}

void PortalColorSampler::probe()
{
    m_requests.probeVersion(kScreenshot, this, [this](std::optional<uint> version, const QString& errorName) {
        if (!errorName.isEmpty()) {
            if (PortalRequests::nobodyAnswers(errorName))
                setReason(noPortalReason());
            else if (PortalRequests::notOffered(errorName))
                setReason(noPickReason());
            // Otherwise (no answer in time) the pick itself will tell.
            return;
        }
        // Version 1 gives noPickReason(), version 2 or later clears the reason. An answer that
        // isn't a number comes without an error name too and counts as not offered.
        setReason(version && *version >= kPickVersion ? QString() : noPickReason());
    });
}

std::optional<QColor> PortalColorSampler::colourOf(const QVariantMap& results)
{
    const QVariant color = results.value(QStringLiteral("color"));
    // QtDBus leaves a structure inside a variant map undecoded, as a QDBusArgument; the signature
    // is checked next because the reads below expect exactly three doubles.
    if (color.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const auto argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double components[3] = {};
    argument.beginStructure();
    argument >> components[0] >> components[1] >> components[2];
    argument.endStructure();
    // std::clamp would let NaN through and turn an infinity into 0 or 1, so both are refused
    // before it.
    if (!std::all_of(std::begin(components), std::end(components), [](double c) { return std::isfinite(c); }))
        return std::nullopt;
    // Components of 1.2, 0.5 and -0.1 become 1.0, 0.5 and 0.0, within the range fromRgbF() takes.
    for (double& component : components)
        component = std::clamp(component, 0.0, 1.0);
    return QColor::fromRgbF(float(components[0]), float(components[1]), float(components[2]));
}

void PortalColorSampler::sample(std::function<void(std::optional<QColor>)> done)
{
    // A second pick is cancelled at once and the first goes on: m_done holds a single callback.
    if (m_done) {
        done(std::nullopt);
        return;
    }
    m_done = std::move(done);
    const QString token = m_requests.nextToken();
    m_requests.call(kScreenshot, QStringLiteral("PickColor"), {QString(), QVariantMap{{QStringLiteral("handle_token"), token}}},
                    token, [this](uint code, const QVariantMap& results) {
                        // Emptied before the callback runs, so that isSampling() is already false
                        // there and the callback may start another pick.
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
                        // Code 1 is the user's own cancel and isn't logged. A request dropped
                        // because the portal went away has no "errorName", so it leaves the reason
                        // to the probe that follows.
                        if (code != 1) {
                            const QString name = results.value(QStringLiteral("errorName")).toString();
                            if (PortalRequests::nobodyAnswers(name))
                                setReason(noPortalReason());
                            else if (PortalRequests::notOffered(name))
                                setReason(noPickReason());
                            qCInfo(lcPlatform).noquote()
                                << "the desktop portal ended the colour pick:"
                                << results.value(QStringLiteral("error"), QStringLiteral("no reason given")).toString();
                        }
                        done(std::nullopt);
                    });
}

} // namespace zarn
