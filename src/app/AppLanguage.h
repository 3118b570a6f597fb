#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;
class QTranslator;

namespace zarn {

class Defaults;

// The six interface languages. French is the source language of every text.
enum class AppLanguage { French, English, Spanish, German, Chinese, Japanese };

namespace appLanguage {

inline constexpr char kOverrideKey[] = "AppleLanguages";

// In declaration order.
QList<AppLanguage> allCases();
// "fr", "en", "es", "de", "zh-Hans", "ja".
QString code(AppLanguage language);
// The language's own name, shown untranslated: "Français", "English", … "日本語".
QString nativeName(AppLanguage language);
// Exactly one of the six codes.
std::optional<AppLanguage> fromCode(const QString& code);

// The first case whose code begins the tag or is begun by it: en-GB → English, zh → Chinese.
std::optional<AppLanguage> match(const QString& tag);

// The user's language list, most preferred first: the application's own "AppleLanguages" list when
// it stores one (a value of another type counts as an empty list), otherwise the system's.
QStringList preferredLanguages(const Defaults& defaults, const QStringList& systemLanguages = QLocale::system().uiLanguages());
// The localization in effect: the first preferred tag that one of the six matches, else the first
// tag, else "en".
QString preferredLocalization(const QStringList& languages);
// The language in effect: the match of the localization, English when none matches.
AppLanguage current(const QStringList& languages);
// The locale dates and times are written in.
QLocale interfaceLocale(const QStringList& languages);

// The forced language: the first entry of the list that answers for "AppleLanguages" (the
// application's, else the system's), when it matches one of the six.
std::optional<AppLanguage> override(const Defaults& defaults, const QStringList& systemLanguages = QLocale::system().uiLanguages());
// Stores the choice (none: removes the key) and writes it out.
void setOverride(std::optional<AppLanguage> language, Defaults& defaults);

// Loads the translation of language into the application, replacing translator's content. French
// needs none. False when the translation could not be loaded.
bool installTranslator(QCoreApplication& application, QTranslator& translator, AppLanguage language);

// Loads Qt's own translation for language (the texts of its errors that views show as details: a
// refused connection, an unreadable document), replacing translator's content. English needs
// none, and a system without Qt's translations keeps them in English. False when none was loaded.
bool installQtTranslator(QCoreApplication& application, QTranslator& translator, AppLanguage language);

// Starts a detached helper that waits (at most waitSeconds) for process pid to exit, then starts
// executable. False when the helper could not start; the caller then keeps running.
bool startRelaunchHelper(const QString& executable, qint64 pid, int waitSeconds = 10);

} // namespace appLanguage

} // namespace zarn
