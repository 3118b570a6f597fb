/*
 * Holds one process-wide choice between two motion profiles, cached in m_reduced and refreshed
 * when the source signals a change. Every read passes through reduceMotion(), which first makes
 * sure there is a source.
 */
#include "ui/Motion.h"

#include "ui/ReduceMotion.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace zarn {

MotionEnvironment::MotionEnvironment() = default;

MotionEnvironment& MotionEnvironment::instance()
{
    static auto* environment = new MotionEnvironment;
    return *environment;
}

MotionEnvironment* MotionEnvironment::create(QQmlEngine*, QJSEngine*)
{
    auto* environment = &instance();
    // Without this the QML engine would delete the shared object along with itself, while
    // instance() still hands it out.
    QQmlEngine::setObjectOwnership(environment, QQmlEngine::CppOwnership);
    return environment;
}

void MotionEnvironment::ensureSource() const
{
    if (m_source)
        return;
    // Made lazily so that a process without a session bus (a test) never waits for the portal.
    auto* self = const_cast<MotionEnvironment*>(this);
    self->setSource(new DesktopReduceMotion(QCoreApplication::instance()));
}

void MotionEnvironment::setSource(ReduceMotionSource* source)
{
    // A replaced source must no longer drive the profile, and setting the same one twice must not
    // connect it twice.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    auto update = [this] {
        const bool reduced = m_source && m_source->isOn();
        if (reduced == m_reduced)
            return;
        m_reduced = reduced;
        emit profileChanged();
    };
    if (m_source)
        connect(m_source, &ReduceMotionSource::changed, this, update);
    // Takes the new source's state at once, so the read that made the source already returns it.
    update();
}

bool MotionEnvironment::reduceMotion() const
{
    ensureSource();
    return m_reduced;
}

const MotionProfile& MotionEnvironment::profile() const
{
    return reduceMotion() ? MotionProfile::reduced() : MotionProfile::standard();
}

} // namespace zarn
