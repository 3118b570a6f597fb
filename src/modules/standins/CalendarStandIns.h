#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the rest of the calendar family until it exists: the month and the Google calendars.
// The stores read nothing.

class MonthStore : public QObject {
public:
    using QObject::QObject;
};

class MonthModule final : public PlaceholderModule {
public:
    explicit MonthModule(std::unique_ptr<MonthStore> store, QObject* parent = nullptr);
};

class GoogleCalendarStore : public QObject {
public:
    using QObject::QObject;
};

class GoogleCalendarModule final : public PlaceholderModule {
public:
    explicit GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent = nullptr);
};

} // namespace zarn::standins
