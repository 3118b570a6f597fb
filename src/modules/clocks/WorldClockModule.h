#pragma once

#include "modules/clocks/WorldClockStore.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

// The world clocks in the registry: the card with the chosen zones as columns or chips, and the
// page that removes zones down to two and adds cities up to three. Nothing runs with the panel:
// the views' minute clocks tick while it is shown.
class WorldClockModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::WorldClockStore* store READ store CONSTANT)
public:
    explicit WorldClockModule(std::unique_ptr<WorldClockStore> store, QObject* parent = nullptr);
    ~WorldClockModule() override;

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;

    WorldClockStore* store() const { return m_store.get(); }

    // What the page's result area shows: a hint, or up to four places to add.
    struct ResultArea {
        QString hint;
        QList<ClockPlace> results;
        bool operator==(const ResultArea&) const = default;
    };
    static ResultArea resultArea(const QStringList& zones, const QString& query,
                                 const std::optional<QList<ClockAtlas::Searchable>>& index, const QLocale& locale);

    // The result area for the query as typed: {hint, results: [{identifier, city, country}]}.
    Q_INVOKABLE QVariantMap results(const QString& query) const;
    // Builds the city index in the interface language unless it is there.
    Q_INVOKABLE void loadIndex() { m_store->loadIndex(QLocale()); }
    // Lets the city index go once the page has: left, or let go after the panel stayed hidden.
    Q_INVOKABLE void releaseIndex() { m_store->releaseIndex(); }

    // Tells the panel that the search field gained or lost the keyboard focus.
    PanelEditingAction panelEditing;
    Q_INVOKABLE void setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

private:
    std::unique_ptr<WorldClockStore> m_store;
};

} // namespace zarn
