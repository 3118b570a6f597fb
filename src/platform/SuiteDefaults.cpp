#include "platform/SuiteDefaults.h"

#include "platform/Files.h"
#include "platform/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace zarn {

namespace {

// The object a file holds; none when it doesn't parse or isn't an object. An empty file is empty.
std::optional<QJsonObject> parseSuite(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        return QJsonObject();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QByteArray stampKey(const std::optional<files::FileStamp>& stamp)
{
    if (!stamp)
        return QByteArray("none");
    return QByteArray::number(stamp->device) + ':' + QByteArray::number(stamp->inode) + ':'
           + QByteArray::number(stamp->size) + ':' + QByteArray::number(stamp->modifiedNs);
}

// A text as a number the way a defaults system reads one: the whole text, trimmed, in C notation.
std::optional<double> numericText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<double> asDouble(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isBool())
        return value.toBool() ? 1.0 : 0.0;
    if (value.isString())
        return numericText(value.toString());
    return std::nullopt;
}

qint64 truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double limit = 9.2e18;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

} // namespace

SuiteDefaults::SuiteDefaults(QString filePath) : m_path(std::move(filePath)) {}

QString SuiteDefaults::standardFilePath(const QString& suite)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + suite
           + QStringLiteral("/defaults.json");
}

void SuiteDefaults::readFile() const
{
    const auto stamp = files::stamp(m_path);
    const QByteArray key = stamp ? stampKey(*stamp) : QByteArray("unreadable");
    if (m_readStamp == key)
        return;
    m_readStamp = key;
    m_object = {};
    if (!stamp || !*stamp)
        return;
    const auto content = files::readRegular(m_path);
    if (!content) {
        qCWarning(lcPlatform) << "suite" << m_path << "could not be read:" << content.error();
        return;
    }
    if (auto object = parseSuite(content->bytes))
        m_object = std::move(*object);
    else
        qCWarning(lcPlatform) << "suite" << m_path << "does not hold a JSON object; read as empty";
}

const QJsonObject& SuiteDefaults::current() const
{
    readFile();
    return m_object;
}

bool SuiteDefaults::contains(const QString& key) const
{
    const QJsonValue v = current().value(key);
    return !v.isUndefined() && !v.isNull();
}

QJsonValue SuiteDefaults::value(const QString& key) const { return current().value(key); }

qint64 SuiteDefaults::integer(const QString& key) const
{
    return truncated(asDouble(value(key)).value_or(0));
}

double SuiteDefaults::number(const QString& key) const { return asDouble(value(key)).value_or(0); }

bool SuiteDefaults::boolean(const QString& key) const
{
    const QJsonValue v = value(key);
    if (v.isString()) {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return numericText(text).value_or(0) != 0;
    }
    return asDouble(v).value_or(0) != 0;
}

std::optional<QString> SuiteDefaults::string(const QString& key) const
{
    const QJsonValue v = value(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        return d == std::trunc(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d);
    }
    return std::nullopt;
}

std::optional<QJsonArray> SuiteDefaults::array(const QString& key) const
{
    const QJsonValue v = value(key);
    return v.isArray() ? std::optional(v.toArray()) : std::nullopt;
}

bool SuiteDefaults::set(const QString& key, const QJsonValue& value)
{
    // Read what is there now, so that the other application's keys and its latest values survive.
    m_readStamp.reset();
    QJsonObject object;
    const auto stamp = files::stamp(m_path);
    if (stamp && *stamp) {
        const auto content = files::readRegular(m_path);
        std::optional<QJsonObject> parsed = content ? parseSuite(content->bytes) : std::nullopt;
        if (parsed) {
            object = std::move(*parsed);
        } else {
            // Never written over: what can't be read here may still matter to its owner.
            const auto moved = files::setAside(m_path, QStringLiteral("damaged"));
            if (!moved) {
                qCWarning(lcPlatform) << "suite" << m_path << "can't be read nor moved aside; not written:" << moved.error();
                return false;
            }
            qCWarning(lcPlatform) << "suite" << m_path << "could not be read; moved to" << *moved;
        }
    }
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const auto written = files::writeAtomically(m_path, QJsonDocument(object).toJson(QJsonDocument::Indented));
    if (!written) {
        qCWarning(lcPlatform) << "suite" << m_path << "could not be written:" << written.error();
        return false;
    }
    return true;
}

void SuiteDefaults::synchronize() { m_readStamp.reset(); }

} // namespace zarn
