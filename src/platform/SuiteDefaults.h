#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace zarn {

// Another application's preferences suite: one JSON object in "$XDG_CONFIG_HOME/<suite>/defaults.json"
// that both applications read and write. Reads follow the file as the other application rewrites
// it and convert as a defaults system does: numbers, booleans and numeric texts become integers,
// doubles and booleans, anything else 0 or false. Every write rewrites the whole object in one step,
// after reading the file again, so keys this side doesn't know are kept. A file that doesn't parse
// reads as empty and is set aside (never overwritten) before the next write.
class SuiteDefaults {
public:
    explicit SuiteDefaults(QString filePath);

    // $XDG_CONFIG_HOME/<suite>/defaults.json
    static QString standardFilePath(const QString& suite);

    QString filePath() const { return m_path; }

    // Whether the key holds any value (null counts as none).
    bool contains(const QString& key) const;
    QJsonValue value(const QString& key) const;
    // Truncated numbers, numeric texts, booleans as 1 or 0; 0 otherwise.
    qint64 integer(const QString& key) const;
    double number(const QString& key) const;
    // Booleans, numbers other than 0, and the texts "yes", "true" (any case) or a non-zero number;
    // false otherwise.
    bool boolean(const QString& key) const;
    // Texts, and numbers as their text; none otherwise.
    std::optional<QString> string(const QString& key) const;
    // None unless the value is an array.
    std::optional<QJsonArray> array(const QString& key) const;

    // Stores the value under key (an undefined value removes it) and writes the file at once.
    // False when the file could not be written; the value is then not kept.
    bool set(const QString& key, const QJsonValue& value);
    // Reads the file again now; writes are never pending, so nothing needs writing.
    void synchronize();

private:
    const QJsonObject& current() const;
    void readFile() const;

    QString m_path;
    mutable QJsonObject m_object;
    // What the cache was read from: none until the first read, an empty stamp for no file.
    mutable std::optional<QByteArray> m_readStamp;
};

} // namespace zarn
