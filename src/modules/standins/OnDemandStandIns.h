#pragma once

#include "modules/github/GitHubStore.h"
#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-in for the GitHub module until its views exist: the real store, which it tells when the
// panel opens and closes; no view of it is on screen yet, so the store reads nothing.
class GitHubModule final : public PlaceholderModule {
public:
    explicit GitHubModule(std::unique_ptr<zarn::GitHubStore> store, QObject* parent = nullptr);

    zarn::GitHubStore& store() const { return m_store; }
    void activate() override { m_store.setPanelOpen(true); }
    void deactivate() override { m_store.setPanelOpen(false); }

private:
    zarn::GitHubStore& m_store;
};

} // namespace zarn::standins
