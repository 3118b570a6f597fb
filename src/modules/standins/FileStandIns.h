#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the file shelf and the recent files until that family exists.

class ShelfStore : public QObject {
public:
    using QObject::QObject;
};

class ShelfModule final : public PlaceholderModule {
public:
    explicit ShelfModule(ShelfStore& store, QObject* parent = nullptr);
};

class RecentsStore : public QObject {
public:
    using QObject::QObject;
};

class RecentsModule final : public PlaceholderModule {
public:
    explicit RecentsModule(std::unique_ptr<RecentsStore> store, QObject* parent = nullptr);
};

} // namespace zarn::standins
