#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zarn {

class Clock;

// What the application hands every view once: the app catalog, the clock the views' ticks run on and
// the action that opens a module's page. The application delegate fills it at start; tests put
// fakes in.
class ViewEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The app catalog, or none until the application sets it (glyphs then show their symbols).
    Q_PROPERTY(QObject* appCatalog READ appCatalog WRITE setAppCatalog NOTIFY appCatalogChanged)
public:
    static ViewEnvironment& instance();
    static ViewEnvironment* create(QQmlEngine*, QJSEngine*);

    QObject* appCatalog() const { return m_appCatalog; }
    void setAppCatalog(QObject* catalog);

    // The clock of the views' timers; a system clock unless one was set. Never null.
    Clock* clock();
    void setClock(Clock* clock);

    // Opens the page of the module with this id, as a card's click does; nothing until the
    // application installs `onOpenModule`.
    Q_INVOKABLE void openModule(const QString& id) const;
    std::function<void(const QString&)> onOpenModule;

signals:
    void appCatalogChanged();
    void clockChanged();

private:
    ViewEnvironment() = default;
    QPointer<QObject> m_appCatalog;
    QPointer<Clock> m_clock;
};

} // namespace zarn
