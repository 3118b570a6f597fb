#include "platform/SoundPlayer.h"

#include "platform/LoadableLibrary.h"
#include "platform/Logging.h"

#include <canberra.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace zarn {

namespace {

// The sound theme's library, opened at the first sound.
struct Canberra {
    decltype(&ca_context_create) context_create = nullptr;
    decltype(&ca_context_destroy) context_destroy = nullptr;
    decltype(&ca_context_change_props) context_change_props = nullptr;
    decltype(&ca_context_open) context_open = nullptr;
    decltype(&ca_context_play) context_play = nullptr;
    decltype(&ca_strerror) strerror = nullptr;
};

// The library's functions, or null when it can't be opened (said once in the log).
const Canberra* canberra()
{
    return loadableTable<Canberra>(QStringLiteral("canberra"), 0, [](LoadableFunctions& library, Canberra& c) {
        library.find(c.context_create, "ca_context_create");
        library.find(c.context_destroy, "ca_context_destroy");
        library.find(c.context_change_props, "ca_context_change_props");
        library.find(c.context_open, "ca_context_open");
        library.find(c.context_play, "ca_context_play");
        library.find(c.strerror, "ca_strerror");
    }, "no sound plays");
}

// The library plays each sound on a detached thread of its output driver, a module it loads as a
// context opens and unloads as the context goes. A context that went just as its last sound ended
// took the module away under that thread, still returning from the sound: the process crashed in
// code no longer mapped. Every driver module that has played stays loaded for the process's life.
void keepDriverModulesLoaded()
{
    std::vector<std::string> modules;
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void* found) {
        // The drivers' folder is named after the library's version: ".../libcanberra-0.30/libcanberra-alsa.so".
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/libcanberra-0."))
            static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
        return 0;
    }, &modules);
    // Outside the iteration, which holds the loader's lock. The handles are never closed.
    for (const std::string& module : modules)
        dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

struct CanberraSoundPlayer::Context {
    ca_context* context = nullptr;
    bool opened = false;
    int openError = CA_SUCCESS;
    ~Context()
    {
        // A context was only made with the library's functions.
        if (context)
            canberra()->context_destroy(context);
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
    const Canberra* functions = canberra();
    if (!functions)
        return;
    const Canberra& ca = *functions;
    Context& c = *m_context;
    if (!c.opened) {
        c.opened = true;
        c.openError = ca.context_create(&c.context);
        if (c.openError == CA_SUCCESS) {
            ca.context_change_props(c.context, CA_PROP_APPLICATION_NAME, "Zarn+", CA_PROP_APPLICATION_ID,
                                    "com.zarnplus.ZarnPlus", nullptr);
            c.openError = ca.context_open(c.context);
        }
    }
    int result = c.openError;
    if (result == CA_SUCCESS) {
        const QByteArray id = event.toUtf8();
        result = ca.context_play(c.context, 0, CA_PROP_EVENT_ID, id.constData(), CA_PROP_CANBERRA_CACHE_CONTROL,
                                 "volatile", nullptr);
    }
    m_lastPlayed = result == CA_SUCCESS;
    if (m_lastPlayed)
        keepDriverModulesLoaded();
    if (!m_lastPlayed && !std::exchange(m_loggedFailure, true))
        qCWarning(lcPlatform) << "sound" << name << "not played:" << ca.strerror(result);
}

CanberraSoundPlayer& CanberraSoundPlayer::shared()
{
    static CanberraSoundPlayer instance;
    return instance;
}

} // namespace zarn
