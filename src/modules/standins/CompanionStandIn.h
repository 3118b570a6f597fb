#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-in for the bridge to the companion desktop-scene application Nimbo+, until that module
// exists. It only knows whether the application is installed.
class NimboPlusBridge : public QObject {
public:
    using QObject::QObject;
    // Whether the desktop knows the companion application ("com.skyloom.app").
    static bool probeInstalled();
};

class NimboPlusModule final : public PlaceholderModule {
public:
    explicit NimboPlusModule(std::unique_ptr<NimboPlusBridge> bridge, QObject* parent = nullptr);
};

} // namespace zarn::standins
