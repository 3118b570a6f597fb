#include "panel/PageActivity.h"

#include "ui/ViewEnvironment.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQuickItem>

namespace zarn {

namespace {
const char* const kRevealedProperty = "panelIsRevealed";
}

PanelScope::PanelScope(QObject* attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem*>(attachee))
{
    resolve();
}

bool PanelScope::isRevealed() const
{
    return m_root ? m_root->property(kRevealedProperty).toBool() : true;
}

// Finds the nearest item up the chain that declares the property, and follows the chain's changes
// of parent so that a view reparented into (or out of) a panel reads the right value.
void PanelScope::resolve()
{
    const bool before = isRevealed();
    for (const auto& connection : std::as_const(m_parentConnections))
        disconnect(connection);
    m_parentConnections.clear();
    disconnect(m_rootConnection);
    m_root = nullptr;
    for (QQuickItem* item = m_item; item; item = item->parentItem()) {
        m_parentConnections << connect(item, &QQuickItem::parentChanged, this, &PanelScope::resolve);
        const QMetaObject* meta = item->metaObject();
        const int index = meta->indexOfProperty(kRevealedProperty);
        if (index >= 0 && item != m_item) {
            m_root = item;
            const QMetaMethod notify = meta->property(index).notifySignal();
            const QMetaMethod changed = metaObject()->method(metaObject()->indexOfSignal("isRevealedChanged()"));
            m_rootConnection = connect(item, notify, this, changed);
            break;
        }
    }
    if (isRevealed() != before)
        emit isRevealedChanged();
}

PageActivity::PageActivity(QObject* parent) : QObject(parent), m_clock(ViewEnvironment::instance().clock()) {}

PageActivity::PageActivity(Clock* clock, QObject* parent) : QObject(parent), m_clock(clock) { appear(); }

PageActivity::~PageActivity() { leave(); }

void PageActivity::componentComplete()
{
    // By the time a page's objects are deleted, its handlers no longer run: `stop` goes out when
    // the page's destruction begins, beside its Component.onDestruction handlers.
    // (The attached object's class is not public: its signal is found by name.)
    if (QObject* attached = qmlAttachedPropertiesObject<QQmlComponent>(this))
        connect(attached, SIGNAL(destruction()), this, SLOT(leave()));
    appear();
}

void PageActivity::leave()
{
    if (!m_onScreen)
        return;
    m_onScreen = false;
    m_wake.cancel();
    emit stop();
}

void PageActivity::appear()
{
    m_onScreen = true;
    if (m_revealed)
        emit start();
}

void PageActivity::setRevealed(bool revealed)
{
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    emit revealedChanged();
    if (!m_onScreen)
        return;
    m_wake.cancel();
    if (!revealed) {
        emit stop();
        return;
    }
    if (m_clock)
        m_wake = m_clock->schedule(kWakeDelay, [this] { emit start(); });
}

} // namespace zarn
