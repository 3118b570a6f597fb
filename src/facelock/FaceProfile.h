#pragma once

#include "facelock/FaceSignature.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace zarn {

// The score of one signature against one profile.
struct FaceProfileMatch {
    QUuid profileID;
    QString name;
    float distance = kInfinity;     // to the template or the vouched signatures, whichever is nearer
    float ratio = kInfinity;        // distance ÷ the template's threshold
    float learnedRatio = kInfinity; // distance to the learned signatures ÷ the same threshold

    bool operator==(const FaceProfileMatch&) const = default;
};

// One enrolled person.
struct FaceProfile {
    static constexpr size_t kMaxLearned = 6;
    static constexpr size_t kMaxVouched = 4;
    static constexpr qsizetype kMaxNameLength = 32; // user-perceived characters

    QUuid id;
    QString name;
    QDateTime createdAt;
    FaceTemplate faceTemplate;
    // Learned from confident unlocks, oldest first; they only ever confirm a match.
    std::vector<FaceSignature> learned;
    // Near misses the password confirmed, oldest first; they count as part of the template.
    // Absent until the first one.
    std::optional<std::vector<FaceSignature>> vouched;

    // Scores probe against the template, the vouched and the learned signatures.
    FaceProfileMatch match(const FaceSignature& probe) const;

    // The profile with a new enrolment merged in, or none when the enrolment does not fit (another
    // revision, no signature, or a vector length unlike the template's).
    std::optional<FaceProfile> addingAppearance(const FaceTemplate& appearance) const;
    // The profile having learned probe, or none when the match is not confident or probe is too
    // close to a signature it already has.
    std::optional<FaceProfile> learning(const FaceSignature& probe) const;
    // The profile with probe vouched for, or none when probe is too far from the template or
    // too close to a signature it already has.
    std::optional<FaceProfile> vouching(const FaceSignature& probe) const;

    // The typed name trimmed and cut to its first 32 user-perceived characters; none when blank.
    static std::optional<QString> cleanName(const QString& typed);
    // The first letters of the first two words (split at white space and "-"), upper-cased; "?"
    // when the name has no word.
    static QString initials(const QString& name);
    // "Visage 3" in French.
    static QString defaultName(qint64 number);
    // "Mon visage" in French: the name of a face moved over from the single-face file.
    static QString legacyName();

    bool operator==(const FaceProfile&) const = default;
};

// The enrolled profiles, in creation order.
struct FaceProfileStore {
    static constexpr qint64 kFormat = 2;

    qint64 format = kFormat;
    std::vector<FaceProfile> profiles;

    // Each operation answers whether it changed the store.
    bool renameProfile(const QUuid& id, const QString& typed);
    bool addAppearance(const FaceTemplate& appearance, const QUuid& id);
    bool learn(const FaceSignature& probe, const QUuid& id);
    bool vouch(const FaceSignature& probe, const QUuid& id);

    // The first default name from (number of profiles + 1) upwards that no profile bears.
    QString nextDefaultName() const;
    FaceProfile* profile(const QUuid& id);

    bool operator==(const FaceProfileStore&) const = default;
};

} // namespace zarn
