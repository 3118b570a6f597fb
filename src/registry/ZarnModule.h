#pragma once

#include "registry/ModuleDescriptor.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// A widget of the panel: says who it is, draws a home card and a full page, and is told when the
// panel is shown and hidden. Views are QML components that receive the module as their required
// property `module`. Modules live on the main thread.
class ZarnModule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("modules are made by the application")
    Q_PROPERTY(zarn::ModuleDescriptor descriptor READ descriptor NOTIFY descriptorChanged)
public:
    using QObject::QObject;

    virtual ModuleDescriptor descriptor() const = 0;
    // The home card.
    Q_INVOKABLE virtual QUrl cardView() const = 0;
    // The full page inside the panel.
    Q_INVOKABLE virtual QUrl pageView() const = 0;
    // A view beside the page title; none (an empty URL) by default.
    Q_INVOKABLE virtual QUrl headerAccessory() const { return {}; }
    // The panel has just been shown.
    virtual void activate() {}
    // The panel has just been hidden.
    virtual void deactivate() {}

signals:
    // For modules whose descriptor follows their state (the music title follows the player).
    void descriptorChanged();
};

} // namespace zarn
