#pragma once

#include "modules/nimboplus/NimboPlusBridge.h"
#include "registry/ZarnModule.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace zarn {

// The companion desktop-scene application in the dock: a card with the current scene's preview
// and name, and a page with the companion's state, its scenes and its palettes. Only the page
// starts the bridge, while it is on screen in the revealed panel; the card shows what the bridge
// last read.
class NimboPlusModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::NimboPlusBridge* bridge READ bridge CONSTANT)
    // The host name of the companion's web site, the not-installed notice's link.
    Q_PROPERTY(QString webSiteHost READ webSiteHost CONSTANT)
public:
    explicit NimboPlusModule(std::unique_ptr<NimboPlusBridge> bridge, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    NimboPlusBridge* bridge() const { return m_bridge.get(); }
    static QString webSiteHost() { return NimboPlusBridge::webSite().host(); }

    // How the web site is opened; empty: nothing opens.
    std::function<void(const QUrl&)> openUrl;
    Q_INVOKABLE void openWebSite() const
    {
        if (openUrl)
            openUrl(NimboPlusBridge::webSite());
    }

private:
    std::unique_ptr<NimboPlusBridge> m_bridge;
    ModuleDescriptor m_descriptor;
};

} // namespace zarn
