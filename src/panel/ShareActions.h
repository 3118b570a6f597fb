#pragma once

#include "panel/QuickActionCenter.h"
#include "platform/Pasteboard.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// What the rows' share actions reach: the panel's quick-action centre (none outside the panel,
// where the actions are not shown) and the pasteboard they copy to. The application fills both.
class ShareEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Whether a centre is installed: the share actions show only then.
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY availabilityChanged)
public:
    static ShareEnvironment& instance();
    static ShareEnvironment* create(QQmlEngine*, QJSEngine*);

    QuickActionCenter* center() const { return m_center; }
    void setCenter(QuickActionCenter* center);
    Pasteboard* pasteboard() const { return m_pasteboard; }
    void setPasteboard(Pasteboard* pasteboard);
    bool isAvailable() const { return m_center != nullptr; }

    // Puts the item alone on the pasteboard and announces it: "Copié" for a text, "« name » copié"
    // for a file.
    void copy(const Shareable& item);
    // Stages the item in the centre, which opens the picker of conversations.
    void share(const Shareable& item);

    Q_INVOKABLE void copyText(const QString& text) { copy(Shareable::text(text)); }
    Q_INVOKABLE void copyFile(const QUrl& file) { copy(Shareable::file(file)); }
    Q_INVOKABLE void shareText(const QString& text) { share(Shareable::text(text)); }
    Q_INVOKABLE void shareFile(const QUrl& file) { share(Shareable::file(file)); }

signals:
    void availabilityChanged();

private:
    ShareEnvironment() = default;
    QPointer<QuickActionCenter> m_center;
    QPointer<Pasteboard> m_pasteboard;
};

} // namespace zarn
