#pragma once

#include "modules/weather/WeatherStore.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QLocale>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

// The weather in the registry: its card (the place's conditions now and the coming hours), its page
// (the picker, the overview, or the loading and failed faces) and the panel's showing and hiding
// counted in the store's demand. The views read `face` and `picker`, the store's state put into the
// texts and figures they show, remade at every change of the store.
class WeatherModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The store, for the views' demand trackers.
    Q_PROPERTY(zarn::WidgetDemandTarget* store READ demandTarget CONSTANT)
    // What the card and the page show (see describe()).
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // What the city picker shows (see describePicker()).
    Q_PROPERTY(QVariantMap picker READ picker NOTIFY pickerChanged)
public:
    // The hours of the page's strip, the days of its list.
    static constexpr int kPageHours = 7;
    static constexpr int kPageDays = 5;

    explicit WeatherModule(std::unique_ptr<WeatherStore> store, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    void activate() override;
    void deactivate() override { m_store.setPanelOpen(false); }

    WeatherStore& store() const { return m_store; }
    WidgetDemandTarget* demandTarget() const { return &m_store; }
    QVariantMap face() const { return m_face; }
    QVariantMap picker() const { return m_picker; }

    // The panel's editing hold, for the picker's field; the application fills it.
    PanelEditingAction panelEditing;
    // The search language: the first two letters of the interface language's code.
    std::function<QString()> language = [] { return QLocale().name().left(2); };

    // "Changer de ville": a search under way goes back to idle and the picker opens.
    Q_INVOKABLE void changeCity();
    Q_INVOKABLE void closePicker() { m_store.closePicker(); }
    // The picker's text changed.
    Q_INVOKABLE void searchPlaces(const QString& text) { m_store.searchPlaces(text, language()); }
    // A result's row was clicked.
    Q_INVOKABLE void choose(int index);
    // Return in the field: the first result, when there are results; answers whether one was chosen.
    Q_INVOKABLE bool chooseFirst();
    // The picker's field gained or lost the focus (or went away while focused).
    Q_INVOKABLE void setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

    // The store's state as the views show it, at `now`, in `locale`:
    //   hasPlace, placeName ("Météo" without a place), placeSubtitle; hasReport, isFetching,
    //   isPicking; hasProblem, problemMessage, problemShort; pageFace ("picking", "overview",
    //   "loading", "failed");
    //   with a report: symbol, conditionLabel, temperatureText, celsius (current); rangeText (today's
    //   "↑high  ↓low", empty without a day for today); updatedText; hours (the coming 7: maps of
    //   key, label, symbol, conditionLabel, temperatureText, celsius); days (at most 5: maps of key,
    //   label, isToday, symbol, conditionLabel, lowText, highText, low, high, from, to).
    static QVariantMap describe(const WeatherStore& store, const QDateTime& now, const QLocale& locale);
    //   kind ("idle", "searching", "failed", "results"); noteSymbol and noteText (empty with
    //   places to list); hasPlace; results (maps of id, name, subtitle, flag, isCurrent).
    static QVariantMap describePicker(const WeatherStore& store);

    // Where each day's bar lies on the days' common scale: (from, to) as fractions of it.
    struct DaySpan {
        double from = 0;
        double to = 0;
    };
    static QList<DaySpan> dayScale(const QList<WeatherReport::Day>& days);

signals:
    void faceChanged();
    void pickerChanged();

private:
    void refreshFace();
    void refreshPicker();

    WeatherStore& m_store;
    QVariantMap m_face;
    QVariantMap m_picker;
};

} // namespace zarn
