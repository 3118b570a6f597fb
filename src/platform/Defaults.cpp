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

// Where the settings file's link points when nothing lies there; empty otherwise.
QString danglingLink(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() && !info.exists() ? info.symLinkTarget() : QString();
}

// The settings a file holds; none when it is no JSON object. An empty file holds none.
std::optional<QVariantMap> parse(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        return QVariantMap();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QVariantMap values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        values.insert(it.key(), fromJson(it.value()));
    return values;
}

// The file holds the user's text (the quick note among the settings): it is the user's alone.
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Whether bytes now on disk can't stand for the settings: they don't parse, or they hold none
// (an empty file, blank, "{}") where the file had settings and `holding` says we still hold them.
// A file truncated under us (a full disk, a crash of an editor) is not the user clearing every
// setting; read as valid, it made the next write keep only the keys changed since.
bool unusable(const std::optional<QVariantMap>& onDisk, const QByteArray& knownBytes, bool holding)
{
    if (!onDisk)
        return true;
    if (!onDisk->isEmpty() || !holding)
        return false;
    const auto known = parse(knownBytes);
    return known && !known->isEmpty();
}

// Whether the file at path, read or written good as `known` and `knownBytes`, is now one that can't
// be parsed, or was emptied. Only a file known good can have been damaged since.
bool damagedSince(const QString& path, const std::optional<files::FileStamp>& known, const QByteArray& knownBytes,
                  bool holding)
{
    if (!known)
        return false;
    const auto current = files::stamp(path);
    if (!current || !*current || **current == *known)
        return false;
    const auto content = files::readRegular(path);
    return content && content->bytes != knownBytes && unusable(parse(content->bytes), knownBytes, holding);
}

QByteArray encode(const QVariantMap& values)
{
    QJsonObject object;
    for (auto it = values.begin(); it != values.end(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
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

} // namespace

Defaults::Defaults(const QString& filePath, QObject* parent) : QObject(parent), m_path(filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    const auto stamp = files::stamp(filePath);
    if (stamp && !*stamp) {
        if (const QString link = danglingLink(m_path); !link.isEmpty())
            report(QStringLiteral("settings file %1 is a link to %2, which points nowhere; the settings start empty")
                       .arg(filePath, link));
        return; // no settings yet
    }
    const auto content = files::readRegular(filePath);
    if (!content) {
        // Not written over either: each write looks again, and says why it can't.
        report(QStringLiteral("settings file %1 could not be read (%2); the settings start empty")
                   .arg(filePath, content.error()));
        return;
    }
    if (auto values = parse(content->bytes)) {
        // Written before its writes were private: made the user's alone now, not at the next change.
        if (const auto kept = files::keepToOwner(filePath); !kept)
            qCWarning(lcPlatform) << "settings file" << filePath << "could not be made private:" << kept.error();
        m_values = std::move(*values);
        m_knownStamp = content->stamp;
        m_knownBytes = content->bytes;
        return;
    }
    // Kept for the user, never overwritten.
    if (auto moved = files::setAside(filePath, QStringLiteral("damaged")))
        qCWarning(lcPlatform) << "settings file" << filePath << "could not be read; moved to" << *moved;
    else
        report(QStringLiteral("settings file %1 could not be read nor moved aside (%2); the settings start empty")
                   .arg(filePath, moved.error()));
}

Defaults::~Defaults()
{
    sync();
}

QString Defaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Zarn+/Zarn+.json");
}

QString Defaults::filePath() const { return m_path; }

bool Defaults::contains(const QString& key) const { return m_values.contains(key); }

QVariant Defaults::value(const QString& key) const { return m_values.value(key); }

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
    const auto current = m_values.constFind(key);
    if (current != m_values.constEnd() && toJson(*current) == toJson(value))
        return;
    m_values.insert(key, value);
    noteChange(key);
}

void Defaults::remove(const QString& key)
{
    if (!m_values.remove(key))
        return;
    noteChange(key);
}

void Defaults::noteChange(const QString& key)
{
    m_pending.insert(key);
    if (!m_writeScheduled) {
        m_writeScheduled = true;
        // One write for all the changes of this turn.
        QMetaObject::invokeMethod(
            this, [this] { if (m_writeScheduled) sync(); }, Qt::QueuedConnection);
    }
    emit changed(key);
}

bool Defaults::takeInWhatIsOnDisk()
{
    const auto current = files::stamp(m_path);
    if (!current) {
        report(QStringLiteral("settings file %1 could not be looked at (%2); the settings are kept in memory")
                   .arg(m_path, current.error()));
        return false;
    }
    if (!*current || (m_knownStamp && *m_knownStamp == **current))
        return true; // gone, or as this object left it
    const auto content = files::readRegular(m_path);
    if (!content) {
        report(QStringLiteral("settings file %1 could not be read (%2); the settings are kept in memory")
                   .arg(m_path, content.error()));
        return false;
    }
    if (m_knownStamp && content->bytes == m_knownBytes)
        return true; // touched, or copied over with the same settings
    auto onDisk = parse(content->bytes);
    const bool emptied = onDisk && unusable(onDisk, m_knownBytes, !m_values.isEmpty());
    if (onDisk && !emptied) {
        // Someone else's settings stay, but for the keys this object has changed since its last write.
        for (const QString& key : std::as_const(m_pending)) {
            const auto mine = m_values.constFind(key);
            if (mine == m_values.constEnd())
                onDisk->remove(key);
            else
                onDisk->insert(key, *mine);
        }
        m_values = std::move(*onDisk);
        return true;
    }
    const QString what = emptied ? QStringLiteral("emptied") : QStringLiteral("damaged");
    const auto moved = files::setAside(m_path, what);
    if (!moved) {
        report(QStringLiteral("settings file %1 was %2 and could not be moved aside (%3); the settings are "
                              "kept in memory")
                   .arg(m_path, what, moved.error()));
        return false;
    }
    // What this object holds is the last good state: it is written whole.
    qCWarning(lcPlatform).noquote() << "settings file" << m_path << "was" << what << "on disk; moved to" << *moved;
    return true;
}

// Also writes the settings whole when nothing changed here but the file was damaged since it was
// read; false when they could not be written (they stay pending).
bool Defaults::sync()
{
    m_writeScheduled = false;
    // Nothing changed here, but the file was damaged since it was read: what this object holds is
    // the last good state, written back (the damaged file set aside) rather than left for the next
    // launch to find unreadable and start empty.
    if (m_pending.isEmpty() && !damagedSince(m_path, m_knownStamp, m_knownBytes, !m_values.isEmpty()))
        return true;
    if (!takeInWhatIsOnDisk())
        return false;
    const QByteArray bytes = encode(m_values);
    const auto written = files::replaceFile(m_path, bytes, kPrivateFile);
    if (!written) {
        if (const QString link = danglingLink(m_path); !link.isEmpty())
            report(QStringLiteral("settings could not be written: %1 is a link to %2, which points nowhere (%3); they "
                                  "are kept in memory")
                       .arg(m_path, link, written.error()));
        else
            report(QStringLiteral("settings could not be written to %1 (%2); they are kept in memory")
                       .arg(m_path, written.error()));
        return false;
    }
    m_knownStamp = *written;
    m_knownBytes = bytes;
    m_pending.clear();
    m_reported = false;
    return true;
}

void Defaults::report(const QString& problem)
{
    if (m_reported)
        return;
    m_reported = true;
    qCWarning(lcPlatform).noquote() << problem;
}

} // namespace zarn
