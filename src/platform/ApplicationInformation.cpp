/*
 * Finds, reads and interprets the JSON settings installed with the program. Loading picks the
 * path, reads it and turns an error into a logged warning and an empty map, so callers have no
 * error to handle. The version and feed lookups take that map and check type and content
 * themselves, since a deployment may have edited it. Nothing is cached: each load reads the file
 * again.
 */
#include "platform/ApplicationInformation.h"

#include "platform/Files.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace zarn::applicationInformation {

namespace {

// A few keys take a few hundred bytes: anything near this is not the file the build wrote.
constexpr qint64 kMaximumSize = 1 << 20;

} // namespace

QString installedPath(const QString& programFolder)
{
    // Purely textual: "/opt/z/bin" becomes "/opt/z/share/zarnplus/info.json", without touching the
    // disk or following links.
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/zarnplus/info.json"));
}

QString path()
{
    if (const QString override = qEnvironmentVariable(kOverrideVariable); !override.isEmpty())
        return override;
    return installedPath(QCoreApplication::applicationDirPath());
}

std::expected<QVariantMap, QString> read(const QString& path)
{
    const auto failure = [&path](const QString& what) {
        return std::unexpected(QStringLiteral("%1: %2").arg(path, what));
    };
    const auto stamp = files::stamp(path);
    if (!stamp)
        return failure(stamp.error());
    // Two layers: the outer one carries a failed check, the empty inner one a file that does not
    // exist.
    if (!*stamp)
        return failure(QStringLiteral("no such file"));
    // Tested on the stamp, so an oversized file is refused before its content is loaded.
    if ((*stamp)->size > kMaximumSize)
        return failure(QStringLiteral("%1 bytes, more than an information file holds").arg((*stamp)->size));
    const auto content = files::readRegular(path);
    if (!content)
        return failure(content.error());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content->bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return failure(QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return failure(QStringLiteral("not a JSON object"));
    return document.object().toVariantMap();
}

QVariantMap load()
{
    auto information = read(path());
    if (!information) {
        qCWarning(lcPlatform).noquote() << "application information:" << information.error()
                                        << "— the built-in values hold";
        return {};
    }
    return *std::move(information);
}

QString shortVersion(const QVariantMap& information)
{
    const QVariant value = information.value(QStringLiteral("CFBundleShortVersionString"));
    // The type is tested first because toString() would turn a JSON number such as 1.5 into "1.5";
    // here it gives "0.0".
    if (value.typeId() == QMetaType::QString)
        if (const QString text = value.toString().trimmed(); !text.isEmpty())
            return text;
    return QStringLiteral("0.0");
}

std::optional<QUrl> updateFeed(const QVariantMap& information)
{
    const QVariant value = information.value(QStringLiteral("UpdateFeedURL"));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QUrl url(value.toString().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace zarn::applicationInformation
