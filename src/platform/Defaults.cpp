#include "platform/Defaults.h"

#include "platform/Files.h"
#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>

namespace zarn {

namespace {

// JSON has no byte arrays or dates; they are stored as one-key objects with these markers.
constexpr auto kDataMarker = "@data";
constexpr auto kDateMarker = "@date";

QJsonValue toJson(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QJsonObject{{kDataMarker, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
        return QJsonObject{{kDateMarker, value.toDateTime().toUTC().toString(Qt::ISODateWithMs)}};
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(toJson(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), toJson(it.value()));
        return object;
    }
    default:
        return QJsonValue::fromVariant(value);
    }
}

QVariant fromJson(const QJsonValue& json)
{
    if (json.isArray()) {
        QVariantList list;
        for (const QJsonValue& item : json.toArray())
            list.append(fromJson(item));
        return list;
    }
    if (json.isObject()) {
        const QJsonObject object = json.toObject();
        if (object.size() == 1 && object.value(kDataMarker).isString())
            return QByteArray::fromBase64(object.value(kDataMarker).toString().toLatin1());
        if (object.size() == 1 && object.value(kDateMarker).isString())
            return QDateTime::fromString(object.value(kDateMarker).toString(), Qt::ISODateWithMs);
        QVariantMap map;
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), fromJson(it.value()));
        return map;
    }
    return json.toVariant();
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), fromJson(it.value()));
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat()
{
    static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
    return format;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isList(const QVariant& v)
{
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

// A file QSettings can't parse would be dropped at the next write; keep it for the user.
void setAsideIfDamaged(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QSettings::SettingsMap probe;
    if (readJson(file, probe))
        return;
    file.close();
    if (auto moved = files::setAside(path, QStringLiteral("damaged")))
        qCWarning(lcPlatform) << "settings file" << path << "could not be read; moved to" << *moved;
    else
        qCWarning(lcPlatform) << "settings file" << path << "could not be read nor moved aside:"
                              << moved.error();
}

} // namespace

Defaults::Defaults(const QString& filePath, QObject* parent) : QObject(parent)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    setAsideIfDamaged(filePath);
    m_settings = std::make_unique<QSettings>(filePath, jsonFormat());
    m_settings->setFallbacksEnabled(false);
}

Defaults::~Defaults()
{
    m_settings->sync();
}

QString Defaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Zarn+/Zarn+.json");
}

QString Defaults::filePath() const { return m_settings->fileName(); }

bool Defaults::contains(const QString& key) const { return m_settings->contains(key); }

QVariant Defaults::value(const QString& key) const { return m_settings->value(key); }

std::optional<QString> Defaults::string(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<bool> Defaults::boolean(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

std::optional<qint64> Defaults::integer(const QString& key) const
{
    const QVariant v = value(key);
    if (!isNumber(v))
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || std::abs(d) > 9.007199254740992e15)
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> Defaults::number(const QString& key) const
{
    const QVariant v = value(key);
    if (!isNumber(v))
        return std::nullopt;
    return v.toDouble();
}

std::optional<QStringList> Defaults::stringList(const QString& key) const
{
    const QVariant v = value(key);
    if (!isList(v))
        return std::nullopt;
    QStringList result;
    for (const QVariant& item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        result.append(item.toString());
    }
    return result;
}

std::optional<QVariantList> Defaults::list(const QString& key) const
{
    const QVariant v = value(key);
    if (!isList(v))
        return std::nullopt;
    return v.toList();
}

std::optional<QVariantMap> Defaults::dictionary(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

std::optional<QByteArray> Defaults::data(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QDateTime> Defaults::date(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() != QMetaType::QDateTime || !v.toDateTime().isValid())
        return std::nullopt;
    return v.toDateTime();
}

void Defaults::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    // Compare in stored form, so that an int and the double it reads back as are the same value.
    if (m_settings->contains(key) && toJson(m_settings->value(key)) == toJson(value))
        return;
    m_settings->setValue(key, value);
    emit changed(key);
}

void Defaults::remove(const QString& key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    emit changed(key);
}

void Defaults::sync() { m_settings->sync(); }

} // namespace zarn
