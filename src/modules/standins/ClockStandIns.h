#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the world clocks and the countdown until that family exists.

class WorldClockStore : public QObject {
public:
    using QObject::QObject;
};

class WorldClockModule final : public PlaceholderModule {
public:
    explicit WorldClockModule(std::unique_ptr<WorldClockStore> store, QObject* parent = nullptr);
};

class CountdownStore : public QObject {
public:
    using QObject::QObject;
};

class CountdownModule final : public PlaceholderModule {
public:
    explicit CountdownModule(std::unique_ptr<CountdownStore> store, QObject* parent = nullptr);
};

} // namespace zarn::standins
