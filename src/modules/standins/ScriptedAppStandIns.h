#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the modules that drive Mail, Safari and Apple Notes. Those applications have no
// counterpart here, so the controllers read nothing.

class MailController : public QObject {
public:
    using QObject::QObject;
};

class MailModule final : public PlaceholderModule {
public:
    explicit MailModule(MailController& controller, QObject* parent = nullptr);
};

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
