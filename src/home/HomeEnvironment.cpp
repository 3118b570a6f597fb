/*
 * Holds the language code, pending update and hot key hint that the home binds to, and passes the
 * home's requests on to handlers. Values come in through the setters, which signal only a real
 * change. Requests go out through the std::function members, each tested first because calling an
 * empty one throws std::bad_function_call. The request methods leave the stored values alone, so a
 * new language or update shows only once a setter is called.
 */
#include "home/HomeEnvironment.h"

#include <QVariantMap>

#include <algorithm>

namespace zarn {

const QList<HomeEnvironment::Language>& HomeEnvironment::allLanguages()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The first entry doubles as the fallback in flag(), so the list must not be
    // empty.
    static const QList<Language> languages{
        {QStringLiteral("fr"), QStringLiteral("🇫🇷"), QStringLiteral("Français")},
        {QStringLiteral("en"), QStringLiteral("🇬🇧"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("🇪🇸"), QStringLiteral("Español")},
        {QStringLiteral("de"), QStringLiteral("🇩🇪"), QStringLiteral("Deutsch")},
        {QStringLiteral("zh-Hans"), QStringLiteral("🇨🇳"), QStringLiteral("中文")},
        {QStringLiteral("ja"), QStringLiteral("🇯🇵"), QStringLiteral("日本語")},
    };
    return languages;
}

QString HomeEnvironment::flag(const QString& code)
{
    for (const Language& language : allLanguages()) {
        if (language.code == code)
            return language.flag;
    }
    return allLanguages().front().flag;
}

QString HomeEnvironment::updateSymbol(const Pending& pending)
{
    switch (pending.stage) {
    case Pending::Stage::Downloading:
        return QStringLiteral("arrow.down.circle");
    case Pending::Stage::Ready:
    case Pending::Stage::NeedsUser:
        return QStringLiteral("arrow.down.circle.fill");
    case Pending::Stage::Installing:
        return QStringLiteral("arrow.triangle.2.circlepath");
    case Pending::Stage::Download:
        return QStringLiteral("safari");
    case Pending::Stage::Failed:
        // After two failures the action opens the web site instead of retrying.
        return pending.failures >= 2 ? QStringLiteral("safari") : QStringLiteral("arrow.clockwise.circle");
    }
    // Reached only by a stage value outside the cases above; with no default label, the compiler
    // can warn when a new stage is left out.
    return QStringLiteral("arrow.down.circle");
}

HomeEnvironment::HomeEnvironment(QObject* parent) : QObject(parent) {}

void HomeEnvironment::setLanguageCode(const QString& code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    emit languageCodeChanged();
}

void HomeEnvironment::setHotKeyHint(const QString& hint)
{
    if (m_hotKeyHint == hint)
        return;
    m_hotKeyHint = hint;
    emit hotKeyHintChanged();
}

QVariantList HomeEnvironment::languages() const
{
    QVariantList list;
    for (const Language& language : allLanguages())
        list.append(QVariantMap{{QStringLiteral("code"), language.code},
                                {QStringLiteral("flag"), language.flag},
                                {QStringLiteral("name"), language.name}});
    return list;
}

void HomeEnvironment::setPendingUpdate(const std::optional<Pending>& pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    emit updateChanged();
}

QString HomeEnvironment::updateHelp() const
{
    if (!m_pending)
        return {};
    // Without a text source the tooltip is the bare version.
    if (!updateTexts)
        return m_pending->version;
    const auto [title, subtitle] = updateTexts(*m_pending);
    return title + QStringLiteral(" · ") + subtitle;
}

void HomeEnvironment::openModule(const QString& id) const
{
    if (onOpenModule)
        onOpenModule(id);
}

void HomeEnvironment::arrangePanel(bool arranging) const
{
    if (onArrange)
        onArrange(arranging);
}

void HomeEnvironment::requestEditing(bool editing) const
{
    if (onEditing)
        onEditing(editing);
}

bool HomeEnvironment::pickLanguage(const QString& code) const
{
    const bool known = std::any_of(allLanguages().begin(), allLanguages().end(),
                                   [&](const Language& language) { return language.code == code; });
    // With "fr" in effect, "fr" and "it" both stop here, while "ja" goes on to the handler.
    // m_languageCode is not updated here, so the guard compares against "fr" until
    // setLanguageCode() is called.
    if (!known || code == m_languageCode || !onSetLanguage)
        return false;
    onSetLanguage(code);
    return true;
}

void HomeEnvironment::performPendingUpdate() const
{
    if (onPerformUpdate)
        onPerformUpdate();
}

} // namespace zarn
