#pragma once

#include <QDBusVariant>
#include <QObject>

namespace zarn {

// The desktop's "reduce motion" accessibility setting.
class ReduceMotionSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isOn() const = 0;

signals:
    void changed();
};

// A setting that only changes when told to: tests, and desktops that say nothing.
class FixedReduceMotion final : public ReduceMotionSource {
    Q_OBJECT
public:
    explicit FixedReduceMotion(bool on = false, QObject* parent = nullptr)
        : ReduceMotionSource(parent), m_on(on) {}
    bool isOn() const override { return m_on; }
    void setOn(bool on);

private:
    bool m_on;
};

// Reads the desktop's animation switch through the settings portal (the GNOME key
// "org.gnome.desktop.interface" "enable-animations": animations off means reduced motion) and
// follows its changes live. Off while the portal has not answered or is missing.
class DesktopReduceMotion final : public ReduceMotionSource {
    Q_OBJECT
public:
    explicit DesktopReduceMotion(QObject* parent = nullptr);
    bool isOn() const override { return m_on; }

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void apply(const QVariant& enableAnimations);
    bool m_on = false;
};

} // namespace zarn
