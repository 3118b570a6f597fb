#pragma once

#include "modules/month/MonthStore.h"
#include "registry/ZarnModule.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

// The month in the registry: the home card with today and the month or the week, and the page
// with the month and its two settings, both drawn from the one store the module owns. The module
// starts nothing with the panel: its views watch the store while they are on screen.
class MonthModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::MonthStore* store READ store CONSTANT)
    // The page's note under the settings, by the store's access.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // Whether the note offers "Ouvrir l'Agenda": not where no calendar can be reached at all.
    Q_PROPERTY(bool offersAgenda READ offersAgenda NOTIFY noticeChanged)
    // The week-start segments: [{ value: WeekStart, label }], "Auto", Monday's then Sunday's symbol.
    Q_PROPERTY(QVariantList weekStartOptions READ weekStartOptions NOTIFY weekStartOptionsChanged)
public:
    explicit MonthModule(std::unique_ptr<MonthStore> store, QObject* parent = nullptr);
    ~MonthModule() override;

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;

    MonthStore* store() const { return m_store.get(); }
    QString notice() const;
    bool offersAgenda() const;
    QVariantList weekStartOptions() const;

    struct Notice {
        QString text;
        bool offersAgenda = false;
        bool operator==(const Notice&) const = default;
    };
    // What the page says for this access; where no calendar can be reached, `unavailableReason`;
    // when the calendars' service did not answer the last read, that, and whether the days shown are
    // those of an earlier read (`hasRead`) or there are none yet.
    static Notice noticeFor(Permissions::EventAccess access, const QString& unavailableReason, bool readFailed = false,
                            bool hasRead = true);
    // The week-start segments from the short stand-alone weekday names (Sunday's first): Monday's
    // label is the second ("2" without one), Sunday's the first ("1" without one).
    static QVariantList weekStartOptionsFor(const QStringList& shortSymbols);

signals:
    void noticeChanged();
    void weekStartOptionsChanged();

private:
    std::unique_ptr<MonthStore> m_store;
};

} // namespace zarn
