#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the modules whose stores fetch while they are looked at (GitHub, weather), until
// those families exist; their stores fetch nothing.

class GitHubStore : public QObject {
public:
    using QObject::QObject;
};

class GitHubModule final : public PlaceholderModule {
public:
    explicit GitHubModule(std::unique_ptr<GitHubStore> store, QObject* parent = nullptr);
};

class WeatherStore : public QObject {
public:
    using QObject::QObject;
};

class WeatherModule final : public PlaceholderModule {
public:
    explicit WeatherModule(std::unique_ptr<WeatherStore> store, QObject* parent = nullptr);
};

} // namespace zarn::standins
