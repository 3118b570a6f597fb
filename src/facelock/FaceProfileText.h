#pragma once

#include "facelock/FaceLockSettings.h"
#include "facelock/FaceProfile.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace zarn {

namespace FaceProfileSlots {
Q_NAMESPACE
QML_NAMED_ELEMENT(FaceProfileSlot)
// What one cell of the profiles grid shows: a stored profile, the add button, the limit text, or
// nothing (the cell keeps its place).
enum class FaceProfileSlot { Profile, Add, Full, Empty };
Q_ENUM_NS(FaceProfileSlot)
} // namespace FaceProfileSlots
using FaceProfileSlots::FaceProfileSlot;

// A deletion waiting for the user's confirmation: one profile, or all of them.
struct FaceProfileDeletion {
    // None: every profile.
    std::optional<QUuid> profileID;

    static FaceProfileDeletion all() { return {}; }
    static FaceProfileDeletion profile(const QUuid& id) { return {id}; }
    bool operator==(const FaceProfileDeletion&) const = default;
};

// The texts of the card that asks before a deletion.
struct FaceProfileConfirmationText {
    QString title;
    QString message;
    QString confirmTitle;

    bool operator==(const FaceProfileConfirmationText&) const = default;
};

// The "Ajouter un profil" button of the settings page's left column.
struct FaceAddProfileButton {
    QString symbol;
    bool isProminent = false;

    bool operator==(const FaceAddProfileButton&) const = default;
};

// The texts and small tables of the face-lock settings and profiles views, as pure functions of
// the stored settings and profiles, so that the views stay thin and the rules are checked here.
namespace faceProfileText {

// At most this many profiles are kept; the grid has this many cells plus one.
inline constexpr qsizetype kProfileLimit = 5;
inline constexpr qsizetype kGridCells = 6;

// One slot per stored profile in store order, then the add slot and empty slots up to six cells
// below the limit, or a single full slot at or past it.
std::vector<FaceProfileSlot> gridSlots(qsizetype profileCount);

// The card for a pending deletion against the current profiles, or none when it asks about a
// profile that is no longer stored (then no card is shown at all).
std::optional<FaceProfileConfirmationText> confirmation(
    const FaceProfileDeletion& deletion, const std::vector<FaceProfile>& profiles, bool lockIsOn);

// "Créé le 11 mars": the day and abbreviated month in `locale`, with the year when createdAt lies
// in another year than `now` (both read in `zone`).
QString creationLine(const QDateTime& createdAt, const QDateTime& now, const QLocale& locale,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

// The first 32 user-perceived characters of a typed or pasted name (an emoji with its modifiers,
// or a letter with its combining marks, counts as one).
QString clampedName(const QString& text);

// "1 sur 5": the number of stored profiles against the limit.
QString countLine(qsizetype profileCount);
// "5 profils au maximum".
QString limitLine();

// The one-line state of the lock shown by the account row and the settings header. hasProfiles counts
// the profiles a scan can match; onlyOutdated: there are profiles, all of an older kind of print.
QString statusSummary(const FaceLockSettings& settings, bool hasProfiles, bool onlyOutdated = false);
// A lock without profiles cannot be turned on, but one that is on can always be turned off.
bool switchIsEnabled(const FaceLockSettings& settings, bool hasProfiles);
// The add button's look below the limit; none at the limit, where the limit text takes its place.
std::optional<FaceAddProfileButton> addProfileButton(qsizetype profileCount);

// The widths of segments sharing `available` points whose titles need `needed` points each at full
// size: equal shares when every title fits in one; else each its need and an equal share of what
// is left, so that one long title ("Inmediatamente") keeps the type size of its short neighbours
// instead of shrinking alone; all in proportion to their need when even that does not fit.
std::vector<double> segmentWidths(const std::vector<double>& needed, double available);

} // namespace faceProfileText

// The same rules for the views. Profiles reach it as the views hold them: objects or maps with
// `id`, `name` and `createdAt`.
class FaceProfileText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FaceProfileText(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    static FaceProfileText* create(QQmlEngine*, QJSEngine*);

    // The creation line of a profile created at createdAt, against the views' clock, in the
    // interface locale. Empty for an invalid date.
    Q_INVOKABLE QString creationLine(const QDateTime& createdAt) const;
    // What a profile enrolled with an older kind of print says in place of its creation line.
    Q_INVOKABLE QString reenrolmentLine() const;
    // The name cut to its first 32 user-perceived characters; the text itself when it is short.
    Q_INVOKABLE QString clampedName(const QString& text) const
    {
        return faceProfileText::clampedName(text);
    }
    // The grid's cells for this many stored profiles, as FaceProfileSlot values.
    Q_INVOKABLE QVariantList gridSlots(int profileCount) const;
    // {title, message, confirmTitle} for deleting every profile (profileID empty) or one; an empty
    // map when the profile is not among `profiles`.
    Q_INVOKABLE QVariantMap confirmation(
        const QString& profileID, const QVariantList& profiles, bool lockIsOn) const;
    Q_INVOKABLE QString countLine(int profileCount) const
    {
        return faceProfileText::countLine(profileCount);
    }
    Q_INVOKABLE QString limitLine() const { return faceProfileText::limitLine(); }
    // The monogram's letters.
    Q_INVOKABLE QString initials(const QString& name) const { return FaceProfile::initials(name); }

    // The lock's one-line state; scope as a FaceLockScope value.
    Q_INVOKABLE QString statusSummary(bool isEnabled, int scope, bool hasProfiles, bool onlyOutdated = false) const;
    Q_INVOKABLE bool switchIsEnabled(bool isEnabled, bool hasProfiles) const;
    // {symbol, isProminent} below the limit; an empty map at it.
    Q_INVOKABLE QVariantMap addProfileButton(int profileCount) const;
    // The lockable pages in their order: [{id, title}].
    Q_INVOKABLE QVariantList lockablePages() const;
    // The scope's choices: [{value (a FaceLockScope), title}].
    Q_INVOKABLE QVariantList scopeOptions() const;
    // The relock delays: [{value (a FaceRelockDelay), title}].
    Q_INVOKABLE QVariantList relockOptions() const;
    // The segments' widths, as faceProfileText::segmentWidths gives them.
    Q_INVOKABLE QVariantList segmentWidths(const QVariantList& needed, double available) const;
};

} // namespace zarn
