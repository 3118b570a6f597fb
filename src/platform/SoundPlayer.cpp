#include "platform/SoundPlayer.h"

#include "platform/Logging.h"

#include <canberra.h>

namespace zarn {

struct CanberraSoundPlayer::Context {
    ca_context* context = nullptr;
    bool opened = false;
    int openError = CA_SUCCESS;
    ~Context()
    {
        if (context)
            ca_context_destroy(context);
    }
};

CanberraSoundPlayer::CanberraSoundPlayer() : m_context(std::make_unique<Context>()) {}

CanberraSoundPlayer::~CanberraSoundPlayer() = default;

QString CanberraSoundPlayer::eventFor(const QString& name)
{
    if (name == QLatin1String("Glass"))
        return QStringLiteral("complete");
    if (name == QLatin1String("Purr"))
        return QStringLiteral("message");
    return {};
}

void CanberraSoundPlayer::play(const QString& name)
{
    m_lastPlayed = false;
    const QString event = eventFor(name);
    if (event.isEmpty())
        return;
    Context& c = *m_context;
    if (!c.opened) {
        c.opened = true;
        c.openError = ca_context_create(&c.context);
        if (c.openError == CA_SUCCESS) {
            ca_context_change_props(c.context, CA_PROP_APPLICATION_NAME, "Zarn+", CA_PROP_APPLICATION_ID,
                                    "com.zarnplus.ZarnPlus", nullptr);
            c.openError = ca_context_open(c.context);
        }
    }
    int result = c.openError;
    if (result == CA_SUCCESS) {
        const QByteArray id = event.toUtf8();
        result = ca_context_play(c.context, 0, CA_PROP_EVENT_ID, id.constData(), CA_PROP_CANBERRA_CACHE_CONTROL,
                                 "volatile", nullptr);
    }
    m_lastPlayed = result == CA_SUCCESS;
    if (!m_lastPlayed && !std::exchange(m_loggedFailure, true))
        qCWarning(lcPlatform) << "sound" << name << "not played:" << ca_strerror(result);
}

CanberraSoundPlayer& CanberraSoundPlayer::shared()
{
    static CanberraSoundPlayer instance;
    return instance;
}

} // namespace zarn
