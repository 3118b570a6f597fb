#pragma once

#include "panel/EdgeTriggerController.h"
#include "panel/NotchGeometry.h"
#include "panel/PanelTypes.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// "artwork", "equalizer", "timer".
QString toRaw(NotchWingContent content);
// Exact match of a raw value; any other text gives none.
std::optional<NotchWingContent> notchWingContentFromRaw(const QString& raw);

// The square artwork of the music wing. Two artworks are the same when their generation and scale
// are: the image itself is not compared.
struct NotchArtwork {
    qint64 id = 0; // the generation number the feed gives
    QImage image;
    double scale = 1; // the device pixel ratio the image was rendered for
    bool operator==(const NotchArtwork& other) const { return id == other.id && scale == other.scale; }
};

// The timer wing's reading: the remaining time as clock text and the remaining fraction.
struct NotchTimerReading {
    QString label;
    double progress = 0;
    bool operator==(const NotchTimerReading&) const = default;
};

// The one observable state behind everything the notch draws: the indicator at the panel edge and
// the live wings beside a camera housing. Others write it; it keeps its derived flags in step and
// answers the rules the views and the wing placement read. Setters notify only on change. Main
// thread only.
class EdgeNotchPresentation : public QObject, public EdgeIndicatorSurface {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // What the panel is doing at this edge: "idle", "armed", "covered" or "landing".
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    // The indicator keeps its swell while the panel covers it (revealed from armed).
    Q_PROPERTY(bool holdsSwell READ holdsSwell NOTIFY holdsSwellChanged)
    // The frame (y-up) of the screen the panel is on; null until one is set.
    Q_PROPERTY(QVariant panelScreen READ panelScreenValue NOTIFY panelScreenChanged)
    // The indicator windows have been shown for the current edge.
    Q_PROPERTY(bool hasAppeared READ hasAppeared WRITE setHasAppeared NOTIFY hasAppearedChanged)
    // Launch has settled.
    Q_PROPERTY(bool isReady READ isReady WRITE setReady NOTIFY isReadyChanged)
    // Music playback progress 0…1; null while nothing plays.
    Q_PROPERTY(QVariant progress READ progressValue NOTIFY progressChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    // Unread conversations.
    Q_PROPERTY(qint64 unreadCount READ unreadCount WRITE setUnreadCount NOTIFY unreadCountChanged)
    // The machine is conserving energy.
    Q_PROPERTY(bool isConserving READ isConserving WRITE setConserving NOTIFY isConservingChanged)
    // Focus timer progress 0…1; null while idle.
    Q_PROPERTY(QVariant focusProgress READ focusProgressValue NOTIFY focusProgressChanged)
    Q_PROPERTY(bool hasFocusSession READ hasFocusSession NOTIFY hasFocusSessionChanged)
    Q_PROPERTY(bool isTimerRunning READ isTimerRunning NOTIFY isTimerRunningChanged)
    // An update waits to be installed.
    Q_PROPERTY(bool updatePending READ updatePending WRITE setUpdatePending NOTIFY updatePendingChanged)
    // Grows by one for every acknowledgement the indicator shows.
    Q_PROPERTY(qint64 acknowledgements READ acknowledgements WRITE setAcknowledgements NOTIFY acknowledgementsChanged)
    // The rules the indicator reads; they follow every value they are made of.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY rulesChanged)
    Q_PROPERTY(bool showsPlaying READ showsPlaying NOTIFY rulesChanged)
    Q_PROPERTY(bool showsUnread READ showsUnread NOTIFY rulesChanged)
    Q_PROPERTY(bool showsFocus READ showsFocus NOTIFY rulesChanged)
    Q_PROPERTY(bool showsUpdateBadge READ showsUpdateBadge NOTIFY rulesChanged)
    Q_PROPERTY(bool showsWings READ showsWings NOTIFY rulesChanged)
    // The wings to show, as "artwork", "equalizer", "timer", or "" for none.
    Q_PROPERTY(QString leftWing READ leftWingName NOTIFY wingsChanged)
    Q_PROPERTY(QString rightWing READ rightWingName NOTIFY wingsChanged)
    // The wing under the pointer: "left", "right" or "".
    Q_PROPERTY(QString hoveredWing READ hoveredWingName NOTIFY hoveredWingChanged)
    // The music wing's thumbnail (null without one), its generation (0 without one) and the pixels
    // per point it was rendered for.
    Q_PROPERTY(QImage artworkImage READ artworkImage NOTIFY artworkChanged)
    Q_PROPERTY(qint64 artworkId READ artworkId NOTIFY artworkChanged)
    Q_PROPERTY(double artworkScale READ artworkScale NOTIFY artworkChanged)
    // The timer wing's text ("" without a reading) and remaining fraction (0 without one).
    Q_PROPERTY(QString timerLabel READ timerLabel NOTIFY timerChanged)
    Q_PROPERTY(double timerProgress READ timerProgress NOTIFY timerChanged)
public:
    explicit EdgeNotchPresentation(QObject* parent = nullptr);

    EdgeIndicatorState state() const { return m_state; }
    QString stateName() const { return toRaw(m_state); }
    // Also runs the swell rule when the state is the same.
    void setState(EdgeIndicatorState state);
    bool holdsSwell() const { return m_holdsSwell; }

    std::optional<QRectF> panelScreen() const { return m_panelScreen; }
    QVariant panelScreenValue() const;
    void setPanelScreen(std::optional<QRectF> frame);

    bool hasAppeared() const { return m_hasAppeared; }
    void setHasAppeared(bool appeared);
    bool isReady() const { return m_isReady; }
    void setReady(bool ready);

    std::optional<double> progress() const { return m_progress; }
    QVariant progressValue() const;
    void setProgress(std::optional<double> progress);
    bool isPlaying() const { return m_progress.has_value(); }

    qint64 unreadCount() const { return m_unreadCount; }
    void setUnreadCount(qint64 count);
    bool isConserving() const { return m_isConserving; }
    void setConserving(bool conserving);

    std::optional<double> focusProgress() const { return m_focusProgress; }
    QVariant focusProgressValue() const;
    void setFocusProgress(std::optional<double> progress);
    bool hasFocusSession() const { return m_focusProgress.has_value(); }

    const std::optional<NotchArtwork>& artwork() const { return m_artwork; }
    void setArtwork(std::optional<NotchArtwork> artwork);
    const std::optional<NotchTimerReading>& timer() const { return m_timer; }
    void setTimer(std::optional<NotchTimerReading> timer);
    bool isTimerRunning() const { return m_timer.has_value(); }

    std::optional<NotchWingSide> hoveredWing() const { return m_hoveredWing; }
    void setHoveredWing(std::optional<NotchWingSide> side);

    bool updatePending() const { return m_updatePending; }
    void setUpdatePending(bool pending);
    qint64 acknowledgements() const { return m_acknowledgements; }
    void setAcknowledgements(qint64 count);
    // One more acknowledgement.
    void acknowledge() { setAcknowledgements(m_acknowledgements + 1); }

    // While covered or landing: on the panel's screen, or on every screen while either is unknown.
    bool isCovering(std::optional<QRectF> screenFrame) const;
    bool isLoading() const;
    bool showsPlaying() const;
    bool showsUnread() const;
    bool showsFocus() const;
    bool showsUpdateBadge() const;
    bool showsWings() const;
    // The wings to show: none before launch has settled or while the indicator is not shown;
    // artwork on the left while music plays; on the right the timer while it runs, else the
    // equalizer while music plays and energy is not being saved.
    NotchWings wings() const;

    QString leftWingName() const;
    QString rightWingName() const;
    QString hoveredWingName() const;
    QImage artworkImage() const { return m_artwork ? m_artwork->image : QImage(); }
    qint64 artworkId() const { return m_artwork ? m_artwork->id : 0; }
    double artworkScale() const { return m_artwork ? m_artwork->scale : 1; }
    QString timerLabel() const { return m_timer ? m_timer->label : QString(); }
    double timerProgress() const { return m_timer ? m_timer->progress : 0; }
    // isCovering for QML: `screenFrame` a rect (y-up) or null. Reads the state and panel screen.
    Q_INVOKABLE bool coversScreen(const QVariant& screenFrame) const;

    // What the edge trigger and the reveal coordinator set.
    void setIndicatorState(EdgeIndicatorState state) override { setState(state); }
    void setIndicatorPanelScreen(std::optional<QRectF> frame) override { setPanelScreen(frame); }
    void setIndicatorAppeared(bool appeared) override { setHasAppeared(appeared); }

signals:
    void stateChanged();
    void holdsSwellChanged();
    void panelScreenChanged();
    void hasAppearedChanged();
    void isReadyChanged();
    void progressChanged();
    void isPlayingChanged();
    void unreadCountChanged();
    void isConservingChanged();
    void focusProgressChanged();
    void hasFocusSessionChanged();
    void artworkChanged();
    void timerChanged();
    void isTimerRunningChanged();
    void hoveredWingChanged();
    void updatePendingChanged();
    void acknowledgementsChanged();
    // The value of wings() changed.
    void wingsChanged();
    // A value the indicator's rules read changed.
    void rulesChanged();

private:
    // Stores a value and notifies only when it differs.
    template<typename T>
    bool store(T& field, T value, void (EdgeNotchPresentation::*changed)());
    void settleWings();

    EdgeIndicatorState m_state = EdgeIndicatorState::Idle;
    bool m_holdsSwell = false;
    std::optional<QRectF> m_panelScreen;
    bool m_hasAppeared = false;
    bool m_isReady = false;
    std::optional<double> m_progress;
    qint64 m_unreadCount = 0;
    bool m_isConserving = false;
    std::optional<double> m_focusProgress;
    std::optional<NotchArtwork> m_artwork;
    std::optional<NotchTimerReading> m_timer;
    std::optional<NotchWingSide> m_hoveredWing;
    bool m_updatePending = false;
    qint64 m_acknowledgements = 0;
    NotchWings m_shownWings;
};

} // namespace zarn
