#pragma once

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace zarn {

// The user's settings, under the keys the rest of the system names ("panel.edge", "focus.settings").
// Values keep their types in a JSON file read through QSettings; a typed read of a value of another
// type answers absent, so a damaged or foreign value never masquerades as a real setting.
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
    // Writes pending changes to disk now.
    void sync();

signals:
    void changed(const QString& key);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace zarn
