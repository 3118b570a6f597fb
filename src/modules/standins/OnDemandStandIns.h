#pragma once

#include "modules/standins/PlaceholderModule.h"
#include "modules/system/MonitorStore.h"

namespace zarn::standins {

// Stand-ins for the modules whose stores fetch while they are looked at (GitHub, weather), until
// those families exist; their stores fetch nothing. The system monitor has its real store already
// and only waits for its card and page.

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

// The system monitor: its store samples while the panel is open and one of its views is on screen.
class MonitorModule final : public PlaceholderModule {
public:
    explicit MonitorModule(std::unique_ptr<MonitorStore> store, QObject* parent = nullptr);

    MonitorStore& store() const { return m_store; }
    void activate() override { m_store.setPanelOpen(true); }
    void deactivate() override { m_store.setPanelOpen(false); }

private:
    MonitorStore& m_store;
};

} // namespace zarn::standins
