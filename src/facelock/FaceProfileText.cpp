/*
 * Chooses the texts, grid cells, buttons and segment widths that the face lock's settings show.
 * The functions in the faceProfileText namespace hold the rules and work on plain values. The
 * methods of FaceProfileText mostly wrap them for views: they turn integers, maps and lists into
 * those values, and the answers back into maps and lists, with an empty map where the rule gives
 * nothing. No state is kept between calls, so they can come in any order, and a view has to ask
 * again when its inputs change.
 */
#include "facelock/FaceProfileText.h"

#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "platform/TextFolding.h"
#include "ui/ViewEnvironment.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// A count of -1 means the text has none. With a real count, translate picks the plural form and
// fills in %n or %Ln itself, so no arg call follows.
QString faceText(const char* french, int n = -1)
{
    return QCoreApplication::translate("FaceLock", french, nullptr, n);
}

// Two sentences of a card's message, joined by one space.
QString withSecondSentence(const QString& first, bool adds, const char* second)
{
    return adds ? first + u' ' + faceText(second) : first;
}

// The id and name of a profile as a view holds it: a map, or an object with those properties.
struct ViewProfile {
    QUuid id;
    QString name;
};

ViewProfile viewProfileOf(const QVariant& value)
{
    // The object is tried first, because a QObject pointer does not convert to a map. A missing
    // key or property gives an empty text, hence a null id or an empty name.
    const auto field = [&value](const char* key) -> QVariant {
        if (QObject* object = value.value<QObject*>())
            return object->property(key);
        return value.toMap().value(QString::fromLatin1(key));
    };
    return {QUuid::fromString(field("id").toString()), field("name").toString()};
}

} // namespace

namespace faceProfileText {

std::vector<FaceProfileSlot> gridSlots(qsizetype profileCount)
{
    // A negative count would become an enormous size in the cast below.
    const qsizetype count = std::max<qsizetype>(profileCount, 0);
    std::vector<FaceProfileSlot> result(size_t(count), FaceProfileSlot::Profile);
    if (count < kProfileLimit) {
        result.push_back(FaceProfileSlot::Add);
        // Resizing keeps the profiles and the Add cell and fills the rest of the grid with Empty.
        // At the limit there is no filling: one Full cell follows the profiles.
        result.resize(size_t(kGridCells), FaceProfileSlot::Empty);
    } else {
        result.push_back(FaceProfileSlot::Full);
    }
    return result;
}

std::optional<FaceProfileConfirmationText> confirmation(
    const FaceProfileDeletion& deletion, const std::vector<FaceProfile>& profiles, bool lockIsOn)
{
    // No id means that all profiles are to be deleted. This case does not look at the list beyond
    // its size, so it gives a text even for an empty one.
    if (!deletion.profileID) {
        return FaceProfileConfirmationText{
            faceText(
                QT_TRANSLATE_N_NOOP("FaceLock", "Supprimer les %Ln profils ?"), int(profiles.size())),
            withSecondSentence(faceText(QT_TRANSLATE_NOOP("FaceLock",
                                   "Toutes leurs empreintes sont effacées de cet ordinateur.")),
                lockIsOn, QT_TRANSLATE_NOOP("FaceLock", "Le verrou sera désactivé.")),
            faceText(QT_TRANSLATE_NOOP("FaceLock", "Tout supprimer")),
        };
    }
    const auto found = std::ranges::find(profiles, *deletion.profileID, &FaceProfile::id);
    if (found == profiles.end())
        return std::nullopt;
    // True only when this deletion also turns the lock off; with the lock already off, the second
    // sentence would announce something that does not happen.
    const bool isLast = lockIsOn && profiles.size() == 1;
    return FaceProfileConfirmationText{
        faceText(QT_TRANSLATE_NOOP("FaceLock", "Supprimer « %1 » ?")).arg(found->name),
        withSecondSentence(
            faceText(QT_TRANSLATE_NOOP("FaceLock",
                "Ses empreintes, y compris celles apprises à vos déverrouillages, sont "
                "effacées de cet ordinateur.")),
            isLast,
            QT_TRANSLATE_NOOP("FaceLock", "C'est le dernier profil : le verrou sera désactivé.")),
        faceText(QT_TRANSLATE_NOOP("FaceLock", "Supprimer")),
    };
}

QString creationLine(
    const QDateTime& createdAt, const QDateTime& now, const QLocale& locale, const QTimeZone& zone)
{
    if (!createdAt.isValid())
        return {};
    // Both moments are moved to the zone before their years are compared. A profile created at
    // 23:30 UTC on 31 December belongs to the next year at UTC+1, and a comparison in UTC could
    // leave out or add the year wrongly.
    const bool sameYear
        = createdAt.toTimeZone(zone).date().year() == now.toTimeZone(zone).date().year();
    const QString day = formatSkeleton(createdAt, locale, sameYear ? "dMMM" : "dMMMy", zone);
    return faceText(QT_TRANSLATE_NOOP("FaceLock", "Créé le %1")).arg(day);
}

QString clampedName(const QString& text)
{
    return text::leadingGraphemes(text, FaceProfile::kMaxNameLength);
}

QString countLine(qsizetype profileCount)
{
    // The L in the placeholders writes both numbers with the default locale's digits and
    // separators.
    return faceText(QT_TRANSLATE_NOOP("FaceLock", "%L1 sur %L2"))
        .arg(profileCount)
        .arg(kProfileLimit);
}

QString limitLine()
{
    return faceText(QT_TRANSLATE_N_NOOP("FaceLock", "%Ln profils au maximum"), int(kProfileLimit));
}

QString statusSummary(const FaceLockSettings& settings, bool hasProfiles, bool onlyOutdated)
{
    if (settings.isEnabled && hasProfiles) {
        return settings.scope == FaceLockScope::Pages
            ? faceText(QT_TRANSLATE_NOOP("FaceLock", "Activé · pages choisies"))
            : faceText(QT_TRANSLATE_NOOP("FaceLock", "Activé · tout le panneau"));
    }
    // The case of a lock that is on with profiles has already returned, so isEnabled here means a
    // lock that is on without any profile. Swapping the two tests would show this text for every
    // enabled lock.
    if (settings.isEnabled || onlyOutdated)
        return faceText(QT_TRANSLATE_NOOP("FaceLock", "Visage à réenregistrer"));
    return hasProfiles ? faceText(QT_TRANSLATE_NOOP("FaceLock", "Désactivé"))
                       : faceText(QT_TRANSLATE_NOOP("FaceLock", "Aucun profil de visage"));
}

bool switchIsEnabled(const FaceLockSettings& settings, bool hasProfiles)
{
    // The second part keeps the switch usable when the lock is on but has no profile left; without
    // it, the lock could not be switched off there.
    return hasProfiles || settings.isEnabled;
}

std::optional<FaceAddProfileButton> addProfileButton(qsizetype profileCount)
{
    if (profileCount >= kProfileLimit)
        return std::nullopt;
    // The first enrolment gets the prominent button; with at least one profile and room for more,
    // it is the plain "plus".
    if (profileCount <= 0)
        return FaceAddProfileButton{QStringLiteral("faceid"), true};
    return FaceAddProfileButton{QStringLiteral("plus"), false};
}

} // namespace faceProfileText

FaceProfileText* FaceProfileText::create(QQmlEngine*, QJSEngine*)
{
    // One per engine: it keeps no state.
    return new FaceProfileText;
}

QString FaceProfileText::reenrolmentLine() const
{
    // Short enough for a grid cell beside the row's buttons; the lit glasses button says how.
    return faceText(QT_TRANSLATE_NOOP("FaceLock", "À réenregistrer"));
}

QString FaceProfileText::creationLine(const QDateTime& createdAt) const
{
    // The application makes the interface locale the default one at start.
    return faceProfileText::creationLine(
        createdAt, ViewEnvironment::instance().clock()->wallNow(), QLocale());
}

QVariantList FaceProfileText::gridSlots(int profileCount) const
{
    QVariantList result;
    for (FaceProfileSlot slot : faceProfileText::gridSlots(profileCount))
        result.append(int(slot));
    return result;
}

QVariantMap FaceProfileText::confirmation(
    const QString& profileID, const QVariantList& profiles, bool lockIsOn) const
{
    // Only the id and the name are filled in, as the rule reads nothing else of a profile. If it
    // comes to need another field, viewProfileOf must supply it too.
    std::vector<FaceProfile> stored;
    stored.reserve(size_t(profiles.size()));
    for (const QVariant& value : profiles) {
        const ViewProfile profile = viewProfileOf(value);
        stored.push_back(FaceProfile{.id = profile.id, .name = profile.name});
    }
    // Malformed text parses to a null id. It has to be told apart from an empty profileID, which
    // stands for all profiles, and must not go on to the search: a listed profile whose own id
    // could not be read is null as well and would compare equal.
    const QUuid id = QUuid::fromString(profileID);
    // An id that names no profile asks about nothing: no card.
    if (!profileID.isEmpty() && id.isNull())
        return {};
    const FaceProfileDeletion deletion
        = profileID.isEmpty() ? FaceProfileDeletion::all() : FaceProfileDeletion::profile(id);
    const auto card = faceProfileText::confirmation(deletion, stored, lockIsOn);
    if (!card)
        return {};
    return {{QStringLiteral("title"), card->title}, {QStringLiteral("message"), card->message},
        {QStringLiteral("confirmTitle"), card->confirmTitle}};
}

QString FaceProfileText::statusSummary(bool isEnabled, int scope, bool hasProfiles, bool onlyOutdated) const
{
    FaceLockSettings settings;
    settings.isEnabled = isEnabled;
    // Any number other than that of Pages counts as the whole panel, so an unexpected value from a
    // view never becomes an invalid enum value.
    settings.scope = scope == int(FaceLockScope::Pages) ? FaceLockScope::Pages : FaceLockScope::Panel;
    return faceProfileText::statusSummary(settings, hasProfiles, onlyOutdated);
}

bool FaceProfileText::switchIsEnabled(bool isEnabled, bool hasProfiles) const
{
    FaceLockSettings settings;
    settings.isEnabled = isEnabled;
    return faceProfileText::switchIsEnabled(settings, hasProfiles);
}

QVariantMap FaceProfileText::addProfileButton(int profileCount) const
{
    const auto button = faceProfileText::addProfileButton(profileCount);
    if (!button)
        return {};
    return {{QStringLiteral("symbol"), button->symbol}, {QStringLiteral("isProminent"), button->isProminent}};
}

QVariantList FaceProfileText::lockablePages() const
{
    QVariantList pages;
    for (const FaceLockPage& page : FaceLockPage::all())
        pages.append(QVariantMap{{QStringLiteral("id"), page.id}, {QStringLiteral("title"), page.title}});
    return pages;
}

QVariantList FaceProfileText::scopeOptions() const
{
    // The values are the enum's numbers, the same ones statusSummary takes as its scope.
    return {QVariantMap{{QStringLiteral("value"), int(FaceLockScope::Panel)},
                {QStringLiteral("title"), faceText(QT_TRANSLATE_NOOP("FaceLock", "Tout le panneau"))}},
        QVariantMap{{QStringLiteral("value"), int(FaceLockScope::Pages)},
            {QStringLiteral("title"), faceText(QT_TRANSLATE_NOOP("FaceLock", "Pages choisies"))}}};
}

// Shares a width among segments according to what each needs. If every need fits an equal share,
// all get that share: 50, 60 and 70 in 300 give 100 each. If not, but the total fits, each gets
// its need plus an equal part of the rest: 150, 50 and 40 leave 60, giving 170, 70 and 60. If the
// total does not fit, all shrink in proportion: 300, 200 and 100 in 300 give 150, 100 and 50.
std::vector<double> faceProfileText::segmentWidths(const std::vector<double>& needed, double available)
{
    if (needed.empty())
        return {};
    const double count = double(needed.size());
    // A negative, infinite or NaN width counts as 0, and the needs below are treated alike, so the
    // results are finite for ordinary sizes and not negative.
    available = std::max(0.0, std::isfinite(available) ? available : 0.0);
    std::vector<double> needs;
    double total = 0;
    for (const double need : needed) {
        needs.push_back(std::isfinite(need) ? std::max(0.0, need) : 0.0);
        total += needs.back();
    }
    const double share = available / count;
    if (std::all_of(needs.begin(), needs.end(), [&](double need) { return need <= share; }))
        return std::vector<double>(needed.size(), share);
    std::vector<double> widths;
    // The total cannot be 0 here: needs that are all 0 fit any share and have returned above, so
    // the division is sound.
    for (const double need : needs)
        widths.push_back(total >= available ? need * available / total : need + (available - total) / count);
    return widths;
}

QVariantList FaceProfileText::relockOptions() const
{
    // Indexed by the enum's number, so the titles must stay in the order of FaceRelockDelay, and a
    // new delay needs its title here or the index runs past the end.
    const char* const titles[] = {QT_TRANSLATE_NOOP("FaceLock", "Aussitôt"), QT_TRANSLATE_NOOP("FaceLock", "1 min"),
                                  QT_TRANSLATE_NOOP("FaceLock", "5 min"), QT_TRANSLATE_NOOP("FaceLock", "15 min")};
    QVariantList options;
    for (FaceRelockDelay delay : kFaceRelockDelays)
        options.append(QVariantMap{{QStringLiteral("value"), int(delay)},
            {QStringLiteral("title"), faceText(titles[int(delay)])}});
    return options;
}

QVariantList FaceProfileText::segmentWidths(const QVariantList& needed, double available) const
{
    std::vector<double> needs;
    // An entry that is not a number becomes 0 and still takes its place, so the widths line up
    // with the segments.
    for (const QVariant& need : needed)
        needs.push_back(need.toDouble());
    QVariantList widths;
    for (const double width : faceProfileText::segmentWidths(needs, available))
        widths.append(width);
    return widths;
}

} // namespace zarn
