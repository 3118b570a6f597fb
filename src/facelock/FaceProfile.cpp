/*
 * Scores a face signature against an enrolled profile and decides whether the profile may grow
 * from it. The methods of FaceProfile leave their object alone: a change is made on a full copy,
 * which is returned, or nothing is returned when the change is refused. FaceProfileStore finds the
 * profile by id, puts the copy in its place and answers whether that happened. Learned signatures
 * only feed a ratio of their own, while vouched ones count in the main distance and so widen what
 * matches. Changes are made in memory alone.
 */
#include "facelock/FaceProfile.h"

#include "platform/TextFolding.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// Both limits are multiples of the template's threshold. With a threshold of 0.5, a probe is
// learned up to a distance of 0.4 and can be vouched for up to 0.675, which is beyond a plain
// match.
constexpr float kLearnRatio = 0.8f;
constexpr float kVouchRatio = 1.35f;
// A new signature must lie at least this far from every one the profile has.
constexpr float kNovelty = 0.05f;

// A zero threshold never divides.
float usableThreshold(float threshold)
{
    // With the smallest positive float as divisor, a distance of 0 gives a ratio of 0 instead of
    // the NaN of 0 ÷ 0, and any ordinary distance gives a huge ratio that fails the limits.
    return std::max(threshold, std::numeric_limits<float>::denorm_min());
}

// Appends and drops the oldest beyond the cap.
void appendCapped(std::vector<FaceSignature>& list, const FaceSignature& signature, size_t cap)
{
    list.push_back(signature);
    if (list.size() > cap)
        list.erase(list.begin(), list.begin() + std::ptrdiff_t(list.size() - cap));
}

} // namespace

FaceProfileMatch FaceProfile::match(const FaceSignature& probe) const
{
    const float threshold = usableThreshold(faceTemplate.threshold);
    // Infinity leaves the minimum below to the template when nothing was vouched for.
    const float vouchedDistance = vouched ? nearestDistance(probe, *vouched) : kInfinity;
    const float templateDistance = faceTemplate.distance(probe);
    const float learnedDistance = nearestDistance(probe, learned);
    // The learned distance stays out of this minimum, so a probe that is near only to learned
    // signatures still gets a poor main ratio.
    const float distance = std::min(vouchedDistance, templateDistance);
    return FaceProfileMatch{id, name, distance, distance / threshold, learnedDistance / threshold};
}

std::optional<FaceProfile> FaceProfile::addingAppearance(const FaceTemplate& appearance) const
{
    // A profile enrolled with an older kind of print can't be matched any more: a new enrolment
    // takes its template's place, and its learned and vouched prints (of the old kind) go; its
    // identity, name and creation stay.
    if (appearance.revision > faceTemplate.revision && !appearance.signatures.empty()) {
        FaceProfile renewed = *this;
        renewed.faceTemplate = appearance;
        renewed.learned.clear();
        renewed.vouched.reset();
        return renewed;
    }
    // A newer revision that has signatures was handled above, so a differing revision here is
    // refused, an older one included.
    if (appearance.revision != faceTemplate.revision || appearance.signatures.empty()
        || faceTemplate.signatures.empty())
        return std::nullopt;
    const size_t length = faceTemplate.signatures.front().values.size();
    // All lengths are checked before anything is merged; one odd signature refuses the whole
    // appearance.
    for (const FaceSignature& signature : appearance.signatures) {
        if (signature.values.size() != length)
            return std::nullopt;
    }
    FaceProfile merged = *this;
    FaceTemplate& t = merged.faceTemplate;
    t.signatures.insert(t.signatures.end(), appearance.signatures.begin(), appearance.signatures.end());
    // The larger count is kept, not the sum, and at most 8: 5 and 7 angles give 7.
    t.angles = std::min<qint64>(std::max(t.angles, appearance.angles), 8);
    // The threshold is worked out again from the joined signatures, so it must follow the
    // insertion. Every later ratio of this profile divides by the new value.
    t.threshold = FaceTemplate::matchThreshold(t.signatures, t.revision);
    // The eyes of either appearance are the owner's open eyes: a scan is judged against the more
    // lenient of the two. A profile that kept none stays judged by the fixed limits alone.
    if (t.openEyes && appearance.openEyes)
        t.openEyes = FaceEyeReadings::lower(*t.openEyes, *appearance.openEyes);
    else
        t.openEyes.reset();
    return merged;
}

std::optional<FaceProfile> FaceProfile::learning(const FaceSignature& probe) const
{
    if (match(probe).ratio > kLearnRatio)
        return std::nullopt;
    const float nearest = std::min(faceTemplate.distance(probe), nearestDistance(probe, learned));
    // Written as a negation so that a NaN is refused too; a plain "less than" test would let it
    // through.
    if (!(nearest >= kNovelty))
        return std::nullopt;
    FaceProfile taught = *this;
    appendCapped(taught.learned, probe, kMaxLearned);
    return taught;
}

std::optional<FaceProfile> FaceProfile::vouching(const FaceSignature& probe) const
{
    // Measured to the template alone, unlike match. Otherwise each vouched signature could bring a
    // slightly farther one within reach, and the profile could drift away from its enrolment step
    // by step.
    const float ratio = faceTemplate.distance(probe) / usableThreshold(faceTemplate.threshold);
    if (ratio > kVouchRatio)
        return std::nullopt;
    float nearest = std::min(faceTemplate.distance(probe), nearestDistance(probe, learned));
    if (vouched)
        nearest = std::min(nearest, nearestDistance(probe, *vouched));
    if (!(nearest >= kNovelty))
        return std::nullopt;
    FaceProfile confirmed = *this;
    if (!confirmed.vouched)
        confirmed.vouched.emplace();
    appendCapped(*confirmed.vouched, probe, kMaxVouched);
    return confirmed;
}

std::optional<QString> FaceProfile::cleanName(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Cutting after trimming keeps leading spaces from using up the 32 characters.
    return text::leadingGraphemes(trimmed, kMaxNameLength);
}

QString FaceProfile::initials(const QString& name)
{
    QString result;
    int words = 0;
    qsizetype at = 0;
    // Each turn skips the breaks, then takes one word: "Jean-Marc Dupont" gives "JM". Trailing
    // breaks leave an empty word, which is not counted, and the loop ends.
    while (at < name.size() && words < 2) {
        const auto isBreak = [](QChar c) { return c.isSpace() || c == u'-'; };
        while (at < name.size() && isBreak(name[at]))
            ++at;
        qsizetype end = at;
        while (end < name.size() && !isBreak(name[end]))
            ++end;
        if (end > at) {
            result += text::leadingGraphemes(name.mid(at, end - at), 1).toUpper();
            ++words;
        }
        at = end;
    }
    return words ? result : QStringLiteral("?");
}

QString FaceProfile::defaultName(qint64 number)
{
    return QCoreApplication::translate("FaceLock", "Visage %n", nullptr, int(number));
}

QString FaceProfile::legacyName() { return QCoreApplication::translate("FaceLock", "Mon visage"); }

// The pointer leads into the vector, so adding or removing profiles can invalidate it. It is null
// when no profile has the id.
FaceProfile* FaceProfileStore::profile(const QUuid& id)
{
    const auto found = std::find_if(profiles.begin(), profiles.end(), [&](const FaceProfile& p) { return p.id == id; });
    return found == profiles.end() ? nullptr : &*found;
}

bool FaceProfileStore::renameProfile(const QUuid& id, const QString& typed)
{
    const auto name = FaceProfile::cleanName(typed);
    FaceProfile* target = profile(id);
    if (!name || !target || target->name == *name)
        return false;
    target->name = *name;
    return true;
}

namespace {

// The profile is overwritten only once the change has produced a complete new one, so an unknown
// id or a refused change leaves the store as it was.
template <typename Change>
bool replaceProfile(FaceProfileStore& store, const QUuid& id, Change change)
{
    FaceProfile* target = store.profile(id);
    if (!target)
        return false;
    auto changed = change(*target);
    if (!changed)
        return false;
    *target = std::move(*changed);
    return true;
}

} // namespace

bool FaceProfileStore::addAppearance(const FaceTemplate& appearance, const QUuid& id)
{
    return replaceProfile(*this, id, [&](const FaceProfile& p) { return p.addingAppearance(appearance); });
}

bool FaceProfileStore::learn(const FaceSignature& probe, const QUuid& id)
{
    return replaceProfile(*this, id, [&](const FaceProfile& p) { return p.learning(probe); });
}

bool FaceProfileStore::vouch(const FaceSignature& probe, const QUuid& id)
{
    return replaceProfile(*this, id, [&](const FaceProfile& p) { return p.vouching(probe); });
}

QString FaceProfileStore::nextDefaultName() const
{
    QSet<QString> names;
    for (const FaceProfile& p : profiles)
        names.insert(p.name);
    // Names are compared as texts in the current language. With two profiles named "Visage 1" and
    // "Visage 3", the search starts at 3, finds it taken and gives "Visage 4".
    qint64 n = qint64(profiles.size()) + 1;
    while (names.contains(FaceProfile::defaultName(n)))
        ++n;
    return FaceProfile::defaultName(n);
}

} // namespace zarn
