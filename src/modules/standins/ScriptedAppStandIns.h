#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the modules that drive Safari and Apple Notes. Those applications have no
// counterpart here, so the controllers read nothing.

class SafariController : public QObject {
public:
    using QObject::QObject;
};

class SafariModule final : public PlaceholderModule {
public:
    explicit SafariModule(std::unique_ptr<SafariController> controller, QObject* parent = nullptr);
};

class AppleNotesController : public QObject {
public:
    using QObject::QObject;
};

class AppleNotesModule final : public PlaceholderModule {
public:
    explicit AppleNotesModule(std::unique_ptr<AppleNotesController> controller, QObject* parent = nullptr);
};

} // namespace zarn::standins
