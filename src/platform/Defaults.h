#pragma once

#include "platform/Files.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace zarn {

// The user's settings, under the keys the rest of the system names ("panel.edge", "focus.settings").
// Values keep their types in a JSON file; a typed read of a value of another type answers absent,
// so a damaged or foreign value never masquerades as a real setting.
//
// The values live in memory and reach the file on the next turn of the event loop. Each write
// first looks at what is on disk: the file this object last read or wrote is replaced; a file
// changed by someone else is read and merged (the keys changed here win); a file that can't be
// parsed is moved aside, never overwritten, before the values are written whole. When the file
// can't be written at all (a folder in its place, a full or read-only disk), that is logged once
// and the values stay in memory, to be written by a later change.
class Defaults : public QObject {
    Q_OBJECT
public:
    // Opens the settings file at filePath. A file that can't be parsed is moved aside (never
    // overwritten) and the settings start empty.
    explicit Defaults(const QString& filePath, QObject* parent = nullptr);
    ~Defaults() override;

    // $XDG_CONFIG_HOME/Zarn+/Zarn+.json
    static QString standardFilePath();

    QString filePath() const;
    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;

    std::optional<QString> string(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    // Integral numbers only: 2.5 is not an integer.
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    // A list whose every element is a string.
    std::optional<QStringList> stringList(const QString& key) const;
    std::optional<QVariantList> list(const QString& key) const;
    std::optional<QVariantMap> dictionary(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;

    // Stores value (bool, number, string, list, map, byte array or date); an invalid QVariant removes
    // the key. Emits changed only when the stored value really changes.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Writes pending changes to disk now; false when they could not be written (they stay pending).
    bool sync();

signals:
    void changed(const QString& key);

private:
    void noteChange(const QString& key);
    // Brings what is on disk in before a write; false when the file must not be written.
    bool takeInWhatIsOnDisk();
    void report(const QString& problem);

    QString m_path;
    QVariantMap m_values;
    // Keys set or removed here since the last write.
    QSet<QString> m_pending;
    bool m_writeScheduled = false;
    // The file as this object last read or wrote it; none when there was none.
    std::optional<files::FileStamp> m_knownStamp;
    QByteArray m_knownBytes;
    // A problem is logged once, until a write succeeds again.
    bool m_reported = false;
};

} // namespace zarn
