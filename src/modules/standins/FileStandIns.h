#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-in for the recent files until that family exists.

class RecentsStore : public QObject {
public:
    using QObject::QObject;
};

class RecentsModule final : public PlaceholderModule {
public:
    explicit RecentsModule(std::unique_ptr<RecentsStore> store, QObject* parent = nullptr);
};

} // namespace zarn::standins
