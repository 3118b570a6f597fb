#pragma once

#include "modules/clocks/ClockAtlas.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zarn {

class Defaults;

// The world clocks' choice of two or three time zones, kept in the settings, and the city index
// the page searches, built off the main thread when the page needs it and let go when it has gone.
// Main thread.
class WorldClockStore final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The chosen zones' identifiers in display order: two or three known zones, no repeats.
    Q_PROPERTY(QStringList zones READ zones NOTIFY zonesChanged)
    // Whether the city index is built.
    Q_PROPERTY(bool hasIndex READ hasIndex NOTIFY indexChanged)
public:
    static constexpr char kZonesKey[] = "widgets.clocks.zones";
    static constexpr int kMaximum = 3;
    static constexpr int kMinimum = 2;

    using IndexBuilder = std::function<QList<ClockAtlas::Searchable>(const QLocale&)>;

    struct Dependencies {
        // Where the zones are kept; none keeps them in memory.
        Defaults* defaults = nullptr;
        // The zone this computer is in; its clock is left out of the defaults.
        QString currentZone;
        // Builds the index (off the main thread); the atlas's over the system's zones by default.
        IndexBuilder buildIndex = {};
    };
    explicit WorldClockStore(Dependencies dependencies, QObject* parent = nullptr);
    ~WorldClockStore() override;

    // "America/New_York", "Europe/London", "Asia/Tokyo", "Europe/Paris" without the current zone,
    // the first three.
    static QStringList defaultZones(const QString& currentZone);
    // Known zones, first occurrences, at most three, topped up to two from the defaults.
    static QStringList normalizeZones(const QStringList& zones, const QString& currentZone);

    QStringList zones() const { return m_zones; }
    const std::optional<QList<ClockAtlas::Searchable>>& index() const { return m_index; }
    bool hasIndex() const { return m_index.has_value(); }
    // How many builds were started.
    int buildsStarted() const { return m_buildsStarted; }
    // How many times a built or building index was let go.
    int releases() const { return m_releases; }

    // Appends a known zone not yet chosen while fewer than three are, and stores the list.
    Q_INVOKABLE void add(const QString& identifier);
    // Removes a chosen zone while three are, and stores the list.
    Q_INVOKABLE void remove(const QString& identifier);
    // Builds the index in the background unless it is there; `indexChanged` tells when it is.
    Q_INVOKABLE void loadIndex(const QLocale& locale = QLocale());
    // Lets the index go (some thousands of cities with their folded names): the next loadIndex
    // builds it again. A build still running then stores nothing.
    Q_INVOKABLE void releaseIndex();

signals:
    void zonesChanged();
    void indexChanged();

private:
    void setZones(const QStringList& zones);

    Defaults* m_defaults = nullptr;
    IndexBuilder m_buildIndex;
    QStringList m_zones;
    std::optional<QList<ClockAtlas::Searchable>> m_index;
    int m_buildsStarted = 0;
    int m_releases = 0;
    // Whether a build is running for the index as it stands (not released since it started).
    bool m_building = false;
};

} // namespace zarn
