#pragma once

#include "registry/ZarnModule.h"

namespace zarn::standins {

// The descriptor of a module as the registry lists it: shade light, expandable. The title and
// subtitle are French source texts, translated here in the "Modules" context.
ModuleDescriptor describe(const QString& id, const char* title, const char* subtitle, const QString& symbolName,
                          ModulePlacement placement, TileSize tile, double preferredHeight, bool isDefaultOnHome);

// A module whose family is not built yet: its real descriptor, and a card and page that say it is
// not available yet. It does nothing when the panel is shown or hidden.
class PlaceholderModule : public ZarnModule {
public:
    explicit PlaceholderModule(ModuleDescriptor descriptor, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    static QUrl unavailableCard();
    static QUrl unavailablePage();

protected:
    // Takes an object made for this module alone, which lives as long as the module.
    template<typename T>
    T& own(std::unique_ptr<T> object)
    {
        object->setParent(this);
        return *object.release();
    }

private:
    ModuleDescriptor m_descriptor;
};

} // namespace zarn::standins
