/*
 * Stores the lock's settings as one JSON value and reads them back, and turns the chosen pages
 * into the modules they lock. Saving runs through encoded and loading through decoded, and both
 * rely on the same short texts for the scope and the relock delay, so a text changed on one side
 * must change on the other. Reading is all or nothing: decoded gives either complete settings or
 * none, and load then falls back to the defaults.
 */
#include "facelock/FaceLockSettings.h"

#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zarn {

QString faceLockScopeRaw(FaceLockScope scope)
{
    return scope == FaceLockScope::Pages ? QStringLiteral("pages") : QStringLiteral("panel");
}

std::optional<FaceLockScope> faceLockScopeFromRaw(QStringView raw)
{
    if (raw == u"panel")
        return FaceLockScope::Panel;
    if (raw == u"pages")
        return FaceLockScope::Pages;
    return std::nullopt;
}

const std::vector<FaceLockPage>& FaceLockPage::all()
{
    // The titles are translated once, when the list is first built, and keep that language until
    // the program ends. The first call therefore has to come after the translations are installed.
    static const std::vector<FaceLockPage> pages = [] {
        const auto title = [](const char* french) { return QCoreApplication::translate("FaceLock", french); };
        return std::vector<FaceLockPage>{
            {QStringLiteral("messages"), title(QT_TRANSLATE_NOOP("FaceLock", "Messages")), {QStringLiteral("messages")}},
            {QStringLiteral("mail"), title(QT_TRANSLATE_NOOP("FaceLock", "Mail")), {QStringLiteral("mail")}},
            {QStringLiteral("clipboard"), title(QT_TRANSLATE_NOOP("FaceLock", "Presse-papiers")),
             {QStringLiteral("clipboard")}},
            {QStringLiteral("notes"), title(QT_TRANSLATE_NOOP("FaceLock", "Notes")),
             {QStringLiteral("applenotes"), QStringLiteral("notes")}},
        };
    }();
    return pages;
}

FaceLockSettings FaceLockSettings::load(const Defaults& defaults)
{
    if (const auto data = defaults.data(kKey)) {
        if (auto settings = decoded(*data))
            return *settings;
    }
    return {};
}

void FaceLockSettings::save(const FaceLockSettings& settings, Defaults& defaults)
{
    defaults.set(kKey, settings.encoded());
}

QByteArray FaceLockSettings::encoded() const
{
    // A QSet has no fixed order of iteration; sorting makes equal settings encode to the same
    // bytes.
    QStringList sorted(pages.begin(), pages.end());
    std::sort(sorted.begin(), sorted.end());
    const QJsonObject object{
        {QStringLiteral("isEnabled"), isEnabled},
        {QStringLiteral("scope"), faceLockScopeRaw(scope)},
        {QStringLiteral("pages"), QJsonArray::fromStringList(sorted)},
        {QStringLiteral("relockDelay"), faceRelockDelayRaw(relockDelay)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<FaceLockSettings> FaceLockSettings::decoded(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue enabled = object.value(QStringLiteral("isEnabled"));
    const QJsonValue scopeText = object.value(QStringLiteral("scope"));
    const QJsonValue pageList = object.value(QStringLiteral("pages"));
    const QJsonValue delayText = object.value(QStringLiteral("relockDelay"));
    // A member that is absent reads as an undefined value, which fails these type tests just as a
    // mistyped one does.
    if (!enabled.isBool() || !scopeText.isString() || !pageList.isArray() || !delayText.isString())
        return std::nullopt;
    const auto scope = faceLockScopeFromRaw(scopeText.toString());
    const auto delay = faceRelockDelayFromRaw(delayText.toString());
    if (!scope || !delay)
        return std::nullopt;
    FaceLockSettings settings;
    settings.isEnabled = enabled.toBool();
    settings.scope = *scope;
    settings.relockDelay = *delay;
    // New settings start with messages and mail chosen. Without this, a stored list of only
    // "notes" would load as three pages.
    settings.pages.clear();
    for (const QJsonValue page : pageList.toArray()) {
        if (!page.isString())
            return std::nullopt;
        // Identifiers are not checked against the lockable pages: an unknown one is kept and
        // written back at the next save.
        settings.pages.insert(page.toString());
    }
    return settings;
}

QSet<QString> FaceLockSettings::lockedModuleIDs() const
{
    QSet<QString> modules;
    for (const FaceLockPage& page : FaceLockPage::all()) {
        // Walking the known pages rather than the chosen ones drops unknown identifiers: "notes"
        // and "other" together give "applenotes" and "notes".
        if (pages.contains(page.id))
            modules.unite(page.moduleIDs);
    }
    return modules;
}

} // namespace zarn
