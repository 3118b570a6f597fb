#pragma once

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace zarn::test {

// The panel's StatusNotifierWatcher on the test's own bus: records the items it is given.
class StatusWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
public:
    QStringList registered;
    bool isStatusNotifierHostRegistered() const { return true; }
public slots:
    void RegisterStatusNotifierItem(const QString& service)
    {
        // A name, or a path on the caller's own connection.
        registered << (service.startsWith(u'/') ? message().service() : service);
    }
};

} // namespace zarn::test
