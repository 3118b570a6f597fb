#pragma once

#include "modules/nimboplus/NimboPlusScene.h"
#include "platform/Clock.h"

#include <QColor>
#include <QJsonValue>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class CompanionLink;
class SuiteDefaults;

// What the companion shows, as last read from or written to its suite.
struct NimboPlusState {
    NimboPlusScene scene = NimboPlusScene::brume;
    NimboPlusPalette palette = NimboPlusPalette::all().first();
    // The companion's animation plays (false: paused).
    bool isRunning = true;
    // Stored in 0…1 by this side; read as found.
    double intensity = 0.7;
    // Stored in 0…1.5 by this side; read as found.
    double speed = 0.9;

    bool operator==(const NimboPlusState&) const = default;
};

// The way to the companion desktop-scene application: its shared suite "com.skyloom.app", the
// notifications "com.skyloom.app.changed" (it changed the suite) and "com.skyloom.app.apply" (we
// did), and whether it is installed and runs. Every change goes to the suite at once and is
// announced once, 0.04 s after the last of a burst. While started, the "changed" notification,
// the companion's launch and termination and a two-second poll re-read everything.
class NimboPlusBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The installed probe answered true at the last reload.
    Q_PROPERTY(bool isInstalled READ isInstalled NOTIFY isInstalledChanged)
    // A process of the companion runs.
    Q_PROPERTY(bool isAppRunning READ isAppRunning NOTIFY isAppRunningChanged)
    // The scene's raw value, 0…14.
    Q_PROPERTY(int scene READ sceneRaw NOTIFY stateChanged)
    // The scene's display name ("Brume").
    Q_PROPERTY(QString sceneName READ sceneName NOTIFY stateChanged)
    // The palette's name; empty for a custom palette stored without one.
    Q_PROPERTY(QString paletteName READ paletteName NOTIFY stateChanged)
    // The palette's colours as opaque colours, in order; empty for a palette without colours.
    Q_PROPERTY(QVariantList swatches READ swatchList NOTIFY stateChanged)
    // The index in the palette table of the palette equal to the current one (name and colours),
    // or -1; and of the first one with its name, or -1.
    Q_PROPERTY(int paletteIndex READ paletteIndex NOTIFY stateChanged)
    Q_PROPERTY(int paletteNameIndex READ paletteNameIndex NOTIFY stateChanged)
    // The companion's animation plays.
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY stateChanged)
    Q_PROPERTY(double intensity READ intensity NOTIFY stateChanged)
    Q_PROPERTY(double speed READ speed NOTIFY stateChanged)
public:
    static constexpr char kIdentifier[] = "com.skyloom.app";
    static constexpr Duration kApplyDelay = 40ms;
    static constexpr Duration kPollInterval = 2s;
    static const QString changedNotification;
    static const QString applyNotification;
    // The companion's web site.
    static QUrl webSite();

    struct Dependencies {
        Clock& clock;
        // The suite; none: the companion's suite file, rebuilt when the companion appears.
        std::shared_ptr<SuiteDefaults> defaults = {};
        // Whether the companion is installed; empty: `probeInstalled`.
        std::function<bool()> isInstalledProbe = {};
        // The companion's processes and notifications; none: the session bus.
        std::shared_ptr<CompanionLink> link = {};
    };
    // Reads the suite once before returning.
    explicit NimboPlusBridge(Dependencies dependencies);
    // A change still waiting for its announcement is announced now.
    ~NimboPlusBridge() override;

    // Whether the desktop has the companion's entry ("com.skyloom.app.desktop").
    static bool probeInstalled();

    const NimboPlusState& state() const { return m_state; }
    bool isInstalled() const { return m_isInstalled; }
    bool isAppRunning() const { return m_isAppRunning; }
    int preferencesRebindCount() const { return m_rebindCount; }
    bool isStarted() const { return m_observer.has_value(); }
    bool isApplyPending() const { return m_apply.isPending(); }
    const SuiteDefaults& defaults() const { return *m_defaults; }

    int sceneRaw() const { return rawValue(m_state.scene); }
    QString sceneName() const { return displayName(m_state.scene); }
    QString paletteName() const { return m_state.palette.name; }
    QVariantList swatchList() const;
    int paletteIndex() const;
    int paletteNameIndex() const;
    bool isRunning() const { return m_state.isRunning; }
    double intensity() const { return m_state.intensity; }
    double speed() const { return m_state.speed; }

    // Reads the installed and running flags and the whole state again; announces only changes.
    void reload();
    // Begins observing the companion (a second start only reloads); stop ends it. A change made
    // just before stop is still announced.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    void selectScene(NimboPlusScene scene);
    // A scene by raw value; nothing for a value that is no scene.
    Q_INVOKABLE void selectScene(int raw);
    Q_INVOKABLE void selectPalette(const QString& name, const QList<qint64>& colors);
    // The table's palette at index; nothing outside the table.
    Q_INVOKABLE void selectTablePalette(int index);
    Q_INVOKABLE void togglePlayback();
    Q_INVOKABLE void setIntensity(double value);
    Q_INVOKABLE void setSpeed(double value);
    // Opens the companion and counts it as running at once; nothing when it can't be opened.
    Q_INVOKABLE void launchApp();

    // What a stored value means: the table's palette with the five colours, else a custom palette
    // of the name and the five colours, else (any other count) the first palette of the table.
    static NimboPlusPalette paletteFor(const QString& storedName, const QList<qint64>& storedColors);
    // The clamps of the writes: at or below 0 gives 0, then at most `upper`.
    static double clamped(double value, double upper);

signals:
    void isInstalledChanged();
    void isAppRunningChanged();
    // Every write announces, even of an equal value; a reload only on a real change.
    void stateChanged();

private:
    void rebindDefaults();
    void setAppRunning(bool running);
    void scheduleApply();
    void applyNow();
    void poll();
    void write(const QString& key, const QJsonValue& value);

    Clock& m_clock;
    NimboPlusState m_state;
    bool m_isInstalled = false;
    bool m_isAppRunning = false;
    int m_rebindCount = 0;
    std::shared_ptr<SuiteDefaults> m_defaults;
    bool m_injectedDefaults = false;
    std::function<bool()> m_isInstalledProbe;
    std::shared_ptr<CompanionLink> m_link;
    std::optional<quint64> m_observer;
    QList<quint64> m_processObservers;
    Scheduled m_poll;
    Scheduled m_apply;
};

} // namespace zarn
