#pragma once

#include "modules/standins/PlaceholderModule.h"

#include <functional>

namespace zarn::standins {

// Stand-in for the messages controller until the messages module exists: it reads no database, so
// it has nothing unread. It accepts the calls the application makes.
class MessagesController : public QObject {
public:
    enum class Cadence { Foreground, Ambient };
    using QObject::QObject;

    // Called with the unread count; never called by the stand-in.
    std::function<void(int)> onUnreadChanged;

    void start(Cadence) {}
    // Whether the conversations need a reload after the sources were recomputed: never.
    bool refreshSources() { return false; }
    void setPollingSuspended(bool) {}
};

class MessagesModule final : public PlaceholderModule {
public:
    explicit MessagesModule(MessagesController& controller, QObject* parent = nullptr);
};

} // namespace zarn::standins
