#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-in for the GitHub module, whose store fetches while it is looked at, until its family
// exists; its store fetches nothing.

class GitHubStore : public QObject {
public:
    using QObject::QObject;
};

class GitHubModule final : public PlaceholderModule {
public:
    explicit GitHubModule(std::unique_ptr<GitHubStore> store, QObject* parent = nullptr);
};

} // namespace zarn::standins
