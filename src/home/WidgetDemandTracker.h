#pragma once

#include "home/WidgetDemand.h"
#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// Tells a store when one of its views can be seen. Placed in a card or page and bound to the panel's
// revealed state and the view's own visibility:
//     WidgetDemandTracker { store: …; viewer: WidgetViewer.Card
//                           revealed: root.PanelScope.isRevealed; onScreen: card.visible }
// A view that comes on screen while the panel is revealed registers at once; a reveal registers
// the view 0.56 s later (when the modules are activated), unless the panel hides first. Hiding the
// panel or leaving the screen removes the viewer at once. The store is held weakly: once it is
// gone, nothing is called.
class WidgetDemandTracker : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The clock the reveal delay runs on: the views' clock unless set; nothing is delayed without one.
    Q_PROPERTY(zarn::Clock* clock READ clock WRITE setClock NOTIFY clockChanged)
    // The store told about the view; held weakly.
    Q_PROPERTY(zarn::WidgetDemandTarget* store READ store WRITE setStore NOTIFY storeChanged)
    // Which of the module's views this is; the card unless set.
    Q_PROPERTY(zarn::WidgetViewer viewer READ viewer WRITE setViewer NOTIFY viewerChanged)
    // The panel is revealed; false unless set.
    Q_PROPERTY(bool revealed READ revealed WRITE setRevealed NOTIFY revealedChanged)
    // The view is on screen; false unless set.
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
public:
    // The wait after a reveal, the same as the modules' activation.
    static constexpr Duration kRevealDelay = 560ms;

    explicit WidgetDemandTracker(QObject* parent = nullptr);
    WidgetDemandTracker(Clock& clock, WidgetDemandTarget* store, WidgetViewer viewer,
                        QObject* parent = nullptr);
    // Leaving the screen with the view.
    ~WidgetDemandTracker() override;

    Clock* clock() const { return m_clock; }
    void setClock(Clock* clock);
    WidgetDemandTarget* store() const { return m_store; }
    void setStore(WidgetDemandTarget* store);
    WidgetViewer viewer() const { return m_viewer; }
    void setViewer(WidgetViewer viewer);
    bool revealed() const { return m_revealed; }
    void setRevealed(bool revealed);
    bool onScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);

    // Whether a registration after a reveal is waiting for its turn.
    bool isWaking() const { return m_wake.isPending(); }

    void classBegin() override;
    void componentComplete() override;

signals:
    void clockChanged();
    void storeChanged();
    void viewerChanged();
    void revealedChanged();
    void onScreenChanged();

private:
    void start();
    void stop();

    QPointer<Clock> m_clock;
    QPointer<WidgetDemandTarget> m_store;
    WidgetViewer m_viewer = WidgetViewer::Card;
    bool m_revealed = false;
    bool m_onScreen = false;
    // False while QML is still setting the initial properties, whose order is arbitrary.
    bool m_complete = true;
    Scheduled m_wake;
};

} // namespace zarn
