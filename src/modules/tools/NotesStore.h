#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zarn {

class Defaults;

// The quick note: one free text kept under "zarnplus.notes.text", written through on every change
// (no debounce; clearing stores the empty text, the key is never removed). Main thread only.
class NotesStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The note exactly as typed.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Only white space and line breaks, or nothing.
    Q_PROPERTY(bool isBlank READ isBlank NOTIFY textChanged)
    // The first line with content, trimmed of spaces and tabs; empty when there is none.
    Q_PROPERTY(QString firstLine READ firstLineText NOTIFY textChanged)
    // The longest note the page's editor takes, in UTF-16 units.
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
    // The note is longer than the editor takes (kept whole from an earlier version or another
    // computer): the page shows its beginning alone, read-only.
    Q_PROPERTY(bool isOversized READ isOversized NOTIFY textChanged)
    // The account's settings sync leaves this note out, as larger than the account service takes:
    // it stays on this computer alone, whole, and the other settings sync without it.
    Q_PROPERTY(bool isLocalOnly READ isLocalOnly NOTIFY isLocalOnlyChanged)
public:
    static inline const QString kTextKey = QStringLiteral("zarnplus.notes.text");
    // Laying out a text in the editor costs more than its length: two megabytes held the panel for
    // minutes. A note of this size still lays out in a moment.
    static constexpr qsizetype kMaxLength = 100'000;

    // `defaults` none: the note lives in memory only.
    explicit NotesStore(Defaults* defaults, QObject* parent = nullptr);

    QString text() const { return m_text; }
    // An equal text changes nothing: no write, no hook.
    void setText(const QString& text);
    bool isBlank() const;
    std::optional<QString> firstLine() const;
    QString firstLineText() const { return firstLine().value_or(QString()); }
    static int maxLength() { return int(kMaxLength); }
    bool isOversized() const { return m_text.size() > kMaxLength; }
    bool isLocalOnly() const { return m_isLocalOnly; }
    // Set by the settings sync as it builds an upload or applies a row.
    void setLocalOnly(bool value);

    // Called with the new text after every change; settings sync installs it.
    std::function<void(const QString&)> onChange;

signals:
    void textChanged();
    void isLocalOnlyChanged();

private:
    Defaults* m_defaults;
    QString m_text;
    bool m_isLocalOnly = false;
};

} // namespace zarn
