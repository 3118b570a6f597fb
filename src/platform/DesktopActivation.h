#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace zarn {

// The running copy's door on the session bus, as the desktop's launchers knock on it: the
// application's desktop entry says it is activated over D-Bus, so a launcher that opens one of its
// addresses (the web sign-in's callback, which carries the account's tokens) calls Open here
// instead of starting a new copy with the address on its command line, where every user of the
// machine can read it. Main thread.
class DesktopActivation final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    // The application's name on the bus, and the name of its desktop entry without ".desktop".
    static constexpr const char* kApplicationId = "com.zarnplus.ZarnPlus";
    // Where the entry lies on the bus: the name with its dots as slashes.
    static QString objectPath();

    explicit DesktopActivation(QDBusConnection bus, QObject* parent = nullptr);
    ~DesktopActivation() override;

    // Exports the entry and takes the application's name. False when there is no session bus or
    // another program holds the name; `problem` then says why.
    bool publish();
    QString problem() const { return m_problem; }

public slots:
    // What a launcher calls (org.freedesktop.Application).
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    Q_SCRIPTABLE void ActivateAction(const QString& name, const QVariantList& parameter, const QVariantMap& platformData);

signals:
    // A launcher started the application while it runs: as a second launch, show the panel.
    void activated();
    // A launcher opened this address with the application.
    void opened(const QString& uri);

private:
    QDBusConnection m_bus;
    bool m_published = false;
    QString m_problem;
};

} // namespace zarn
