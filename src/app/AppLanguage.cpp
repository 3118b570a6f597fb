#include "app/AppLanguage.h"

#include "platform/Defaults.h"
#include "platform/Logging.h"
#include "services/RelaunchGuard.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zarn::appLanguage {

QList<AppLanguage> allCases()
{
    return {AppLanguage::French, AppLanguage::English, AppLanguage::Spanish,
            AppLanguage::German, AppLanguage::Chinese, AppLanguage::Japanese};
}

QString code(AppLanguage language)
{
    switch (language) {
    case AppLanguage::French: return QStringLiteral("fr");
    case AppLanguage::English: return QStringLiteral("en");
    case AppLanguage::Spanish: return QStringLiteral("es");
    case AppLanguage::German: return QStringLiteral("de");
    case AppLanguage::Chinese: return QStringLiteral("zh-Hans");
    case AppLanguage::Japanese: return QStringLiteral("ja");
    }
    return {};
}

QString nativeName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::French: return QStringLiteral("Français");
    case AppLanguage::English: return QStringLiteral("English");
    case AppLanguage::Spanish: return QStringLiteral("Español");
    case AppLanguage::German: return QStringLiteral("Deutsch");
    case AppLanguage::Chinese: return QStringLiteral("中文");
    case AppLanguage::Japanese: return QStringLiteral("日本語");
    }
    return {};
}

std::optional<AppLanguage> fromCode(const QString& raw)
{
    for (AppLanguage language : allCases())
        if (code(language) == raw)
            return language;
    return std::nullopt;
}

std::optional<AppLanguage> match(const QString& tag)
{
    if (tag.isEmpty())
        return std::nullopt;
    for (AppLanguage language : allCases()) {
        const QString c = code(language);
        if (tag.startsWith(c) || c.startsWith(tag))
            return language;
    }
    return std::nullopt;
}

QStringList preferredLanguages(const Defaults& defaults, const QStringList& systemLanguages)
{
    if (defaults.contains(QString::fromLatin1(kOverrideKey)))
        return defaults.stringList(QString::fromLatin1(kOverrideKey)).value_or(QStringList());
    return systemLanguages;
}

QString preferredLocalization(const QStringList& languages)
{
    for (const QString& tag : languages)
        if (match(tag))
            return tag;
    return languages.isEmpty() ? QStringLiteral("en") : languages.constFirst();
}

AppLanguage current(const QStringList& languages)
{
    return match(preferredLocalization(languages)).value_or(AppLanguage::English);
}

QLocale interfaceLocale(const QStringList& languages)
{
    return QLocale(preferredLocalization(languages));
}

std::optional<AppLanguage> override(const Defaults& defaults, const QStringList& systemLanguages)
{
    const QStringList list = preferredLanguages(defaults, systemLanguages);
    return list.isEmpty() ? std::nullopt : match(list.constFirst());
}

void setOverride(std::optional<AppLanguage> language, Defaults& defaults)
{
    if (language)
        defaults.set(QString::fromLatin1(kOverrideKey), QStringList{code(*language)});
    else
        defaults.remove(QString::fromLatin1(kOverrideKey));
    defaults.sync();
}

bool installTranslator(QCoreApplication& application, QTranslator& translator, AppLanguage language)
{
    QCoreApplication::removeTranslator(&translator);
    if (language == AppLanguage::French)
        return true;
    QString suffix = code(language);
    suffix.replace(u'-', u'_');
    if (!translator.load(QStringLiteral(":/i18n/zarnplus_") + suffix)) {
        qCWarning(lcApp) << "no translation for" << code(language);
        return false;
    }
    return application.installTranslator(&translator);
}

bool installQtTranslator(QCoreApplication& application, QTranslator& translator, AppLanguage language)
{
    QCoreApplication::removeTranslator(&translator);
    if (language == AppLanguage::English)
        return true;
    // Qt names its catalogues by locale, simplified Chinese as China's.
    const QString suffix = language == AppLanguage::Chinese ? QStringLiteral("zh_CN") : code(language);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator.load(QStringLiteral("qtbase_") + suffix, folder)) {
        qCInfo(lcApp) << "Qt's own texts stay in English: no qtbase_" + suffix << "in" << folder;
        return false;
    }
    return application.installTranslator(&translator);
}

bool startRelaunchHelper(const QString& executable, qint64 pid, int waitSeconds)
{
    // The new copy starts only once the old one has gone (or after the bound), so it never reads
    // files the old one is still writing on its way out.
    const QString script = QStringLiteral(
        "i=0; while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt \"$2\" ]; do sleep 0.1; i=$((i + 1)); done; "
        "exec \"$0\"");
    // The new copy writes on in the old one's log, as the same run.
    const auto started = RelaunchGuard::spawnDetachedShell(script, executable,
                                                           {QString::number(pid), QString::number(waitSeconds * 10)},
                                                           RelaunchGuard::Output::KeptWhereItLasts);
    if (!started)
        qCWarning(lcApp) << "relaunch helper did not start, error" << started.error().error;
    return started.has_value();
}

} // namespace zarn::appLanguage
