#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the rest of the calendar family until it exists: the Google calendars.
// The stores read nothing.

class GoogleCalendarStore : public QObject {
public:
    using QObject::QObject;
};

class GoogleCalendarModule final : public PlaceholderModule {
public:
    explicit GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent = nullptr);
};

} // namespace zarn::standins
