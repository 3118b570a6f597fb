#pragma once

#include "modules/standins/PlaceholderModule.h"

namespace zarn::standins {

// Stand-ins for the clipboard history, the file shelf and the recent files until that family
// exists. They neither read nor write the user's files: the real clipboard history file is left
// exactly as it is.

class ClipboardStore : public QObject {
public:
    using QObject::QObject;
    // Writes the history at once: there is nothing to write.
    void saveNow() {}
};

// Stand-in for the pasteboard watcher: it watches nothing.
class ClipboardWatcher : public QObject {
public:
    explicit ClipboardWatcher(ClipboardStore&, QObject* parent = nullptr) : QObject(parent) {}
    void start() {}
    void stop() {}
};

class ClipboardModule final : public PlaceholderModule {
public:
    explicit ClipboardModule(ClipboardStore& store, QObject* parent = nullptr);
};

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
