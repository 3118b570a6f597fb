#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zarn {

// The general pasteboard, the desktop's CLIPBOARD selection: a change count that grows with every
// new owner or content, announced by `changed`, the types on offer and the plain text. Main thread.
class Pasteboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual qint64 changeCount() const = 0;
    // The types on offer (MIME types and the owner's own target names); empty when nothing is.
    // Asking reaches the owner, so callers ask only after the change count moved.
    virtual QStringList types() const = 0;
    // The plain text on offer; none for an image or files alone.
    virtual std::optional<QString> string() const = 0;
    // Replaces the content with one plain text.
    virtual void writeString(const QString& text) = 0;
    // Replaces the content with one file (as text/uri-list and as the file managers' copied file,
    // its path as the plain text).
    virtual void writeFile(const QUrl& file) = 0;

signals:
    // The change count has grown.
    void changed();
};

// The pasteboard over Qt's clipboard, CLIPBOARD mode; PRIMARY is not looked at. Under X11 Qt hears
// every change of owner through XFixes, and each one counts. Elsewhere only this process's own
// writes count, so nothing copied in other applications is seen.
class QtPasteboard final : public Pasteboard {
    Q_OBJECT
public:
    explicit QtPasteboard(QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QString> string() const override;
    void writeString(const QString& text) override;
    void writeFile(const QUrl& file) override;

private:
    qint64 m_changeCount = 0;
};

} // namespace zarn
