#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the rest of the calendar family until it exists: the month, the Google calendars
// and the reminders. The stores read nothing.

class GoogleCalendarStore : public QObject {
public:
    using QObject::QObject;
};

class GoogleCalendarModule final : public PlaceholderModule {
public:
    explicit GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent = nullptr);
};

class RemindersStore : public QObject {
public:
    using QObject::QObject;
};

class RemindersModule final : public PlaceholderModule {
public:
    explicit RemindersModule(RemindersStore& store, QObject* parent = nullptr);
};

} // namespace zarn::standins
