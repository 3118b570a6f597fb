#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class X11ClipboardGate;
class X11PasteboardReader;

// What one read of the pasteboard found.
struct PasteboardContent {
    // The types on offer; empty when nothing is, or when the owner did not answer in time.
    QStringList types;
    // The plain text; none for an image or files alone, when a type said to leave it, or when
    // it was longer than the read's limit.
    std::optional<QString> text;
    // The text was longer than the limit and was not read whole.
    bool tooLong = false;
    // The bytes of text taken from the owner (for the X server's transfers).
    qint64 bytesRead = 0;
    // The owner let a request go unanswered past its time (its types or its text): what it has was
    // not read, unlike when nothing is on offer.
    bool unanswered = false;
};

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
    // Reads the types on offer and, unless one of them is in `skipTextWith`, the plain text of at
    // most `maxUnits` UTF-16 units, without holding up the main thread when the owner is another
    // application. `done` runs on the main thread, once, unless `context` is gone by then. This
    // default reads at once, through types() and string().
    virtual void read(qsizetype maxUnits, const QSet<QString>& skipTextWith, QObject* context,
                      std::function<void(PasteboardContent)> done);
    // Replaces the content with one plain text.
    virtual void writeString(const QString& text) = 0;
    // Replaces the content with one file (as text/uri-list and as the file managers' copied file,
    // its path as the plain text).
    virtual void writeFile(const QUrl& file) = 0;

signals:
    // The change count has grown.
    void changed();
    // A paste into a field of this application put nothing in, and why, as the user reads it.
    void pasteDropped(const QString& why);
};

// The pasteboard over Qt's clipboard, CLIPBOARD mode; PRIMARY is not looked at. Under X11 every
// change of owner counts, reads go to a reader of their own off the main thread, and Qt's own
// clipboard hears of another owner only once it answered (X11ClipboardGate). Elsewhere only this process's own writes count, so nothing copied in other
// applications is seen.
class QtPasteboard final : public Pasteboard {
    Q_OBJECT
public:
    explicit QtPasteboard(QObject* parent = nullptr);
    ~QtPasteboard() override;

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QString> string() const override;
    void read(qsizetype maxUnits, const QSet<QString>& skipTextWith, QObject* context,
              std::function<void(PasteboardContent)> done) override;
    void writeString(const QString& text) override;
    void writeFile(const QUrl& file) override;

private:
    qint64 m_changeCount = 0;
    std::unique_ptr<X11PasteboardReader> m_reader;
    std::shared_ptr<X11ClipboardGate> m_gate;
};

} // namespace zarn
