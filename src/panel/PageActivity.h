#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

namespace zarn {

// Whether the panel around a view is revealed. The panel's root view says so through its
// `panelIsRevealed` property; any view below it reads `PanelScope.isRevealed`. A view outside the
// panel (another window) reads true, so it behaves as if on screen.
class PanelScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached only: PanelScope.isRevealed")
    QML_ATTACHED(PanelScope)
    // True while the enclosing panel is revealed, and outside any panel.
    Q_PROPERTY(bool isRevealed READ isRevealed NOTIFY isRevealedChanged)
public:
    explicit PanelScope(QObject* attachee);
    static PanelScope* qmlAttachedProperties(QObject* object) { return new PanelScope(object); }

    bool isRevealed() const;

signals:
    void isRevealedChanged();

private:
    void resolve();

    QPointer<QQuickItem> m_item;
    QPointer<QObject> m_root;
    QMetaObject::Connection m_rootConnection;
    QList<QMetaObject::Connection> m_parentConnections;
};

// Runs a page's background work only while the panel shows it: `start` when the page comes on
// screen with the panel revealed, and 0.56 s after each reveal (the same wait as the modules'
// activation); `stop` at once when the panel hides and when the page leaves the screen.
//     PageActivity { revealed: PanelScope.isRevealed; onStart: store.resume(); onStop: store.pause() }
class PageActivity : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Whether the panel is revealed; true by default (outside the panel).
    Q_PROPERTY(bool revealed READ revealed WRITE setRevealed NOTIFY revealedChanged)
public:
    static constexpr Duration kWakeDelay = 560ms;

    explicit PageActivity(QObject* parent = nullptr);
    // For tests and C++ owners: the page comes on screen at once.
    explicit PageActivity(Clock* clock, QObject* parent = nullptr);
    // The page leaves the screen.
    ~PageActivity() override;

    void classBegin() override {}
    void componentComplete() override;

    bool revealed() const { return m_revealed; }
    void setRevealed(bool revealed);
    bool isWaking() const { return m_wake.isPending(); }

signals:
    void start();
    void stop();
    void revealedChanged();

private slots:
    void leave();

private:
    void appear();

    QPointer<Clock> m_clock;
    bool m_revealed = true;
    bool m_onScreen = false;
    Scheduled m_wake;
};

} // namespace zarn
