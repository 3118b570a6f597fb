/*
 * Keeps the enrolled faces on disk as a binary property list and reads them back strictly. The
 * encoders build a tree of plist values; the decoders walk such a tree from the root down, and the
 * first bad required key fails the whole file. The vault reaches the disk through its
 * FaceVaultFiles object. load notes in a flag that an existing store file did not load, and save
 * acts on that flag before it writes, so load has to run first. When the old file cannot be moved,
 * a refusal blocks saving until deleteAll lifts it.
 */
#include "facelock/FaceVault.h"

#include "platform/Files.h"
#include "platform/PropertyList.h"
#include "services/DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {

namespace {

using plist::Array;
using plist::Dictionary;
using plist::Entry;
using plist::Value;

constexpr QFileDevice::Permissions kFolderPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr qint64 kReferenceEpochMs = 978307200000; // 1 January 2001 UTC since 1970

// ---------------------------------------------------------------------------------------------
// Encoding

Value dateValue(const QDateTime& moment)
{
    // An invalid date is written as the reference moment, 0 seconds, so that the required key is
    // still there for dateAt. A moment one second later, 978307201000 ms, is written as 1.0.
    const qint64 ms = moment.isValid() ? moment.toMSecsSinceEpoch() : kReferenceEpochMs;
    return Value(plist::Date{double(ms - kReferenceEpochMs) / 1000.0});
}

// A dictionary of the given entries, moved in (an initializer list would copy every vector).
template <typename... Entries>
Value dictionary(Entries&&... entries)
{
    // The fold below pushes from left to right, so the entries keep the order in which the caller
    // lists them.
    Dictionary d;
    d.reserve(sizeof...(entries));
    (d.push_back(std::forward<Entries>(entries)), ...);
    return Value(std::move(d));
}

// Gives each signature a dictionary of its own with a single "values" array, the shape
// signaturesFrom expects. An empty list becomes an empty array, which reads back as a valid list
// rather than as a missing key.
Value signaturesValue(const std::vector<FaceSignature>& signatures)
{
    Array list;
    list.reserve(signatures.size());
    for (const FaceSignature& signature : signatures) {
        Array values;
        values.reserve(signature.values.size());
        for (float v : signature.values)
            values.emplace_back(v);
        list.push_back(dictionary(Entry{QStringLiteral("values"), Value(std::move(values))}));
    }
    return Value(std::move(list));
}

Value templateValue(const FaceTemplate& t)
{
    Value value = dictionary(Entry{QStringLiteral("format"), Value(t.format)},
                             Entry{QStringLiteral("revision"), Value(t.revision)},
                             Entry{QStringLiteral("signatures"), signaturesValue(t.signatures)},
                             Entry{QStringLiteral("threshold"), Value(t.threshold)},
                             Entry{QStringLiteral("createdAt"), dateValue(t.createdAt)},
                             Entry{QStringLiteral("angles"), Value(t.angles)});
    // Only enrolments that kept their open eyes carry them: the record stays as it was for the
    // others, and a version that doesn't know the key reads past it. Readings that would not read
    // back (not finite, below 0) are left out rather than make the whole file unreadable.
    const auto readable = [](double reading) { return std::isfinite(reading) && reading >= 0; };
    // One unusable reading leaves out both, because openEyesFrom demands the pair and a lone one
    // would fail the file.
    if (t.openEyes && readable(t.openEyes->edgeContrast) && readable(t.openEyes->windows))
        std::get<Dictionary>(value.data).push_back(
            Entry{QStringLiteral("openEyes"), dictionary(Entry{QStringLiteral("edgeContrast"), Value(t.openEyes->edgeContrast)},
                                                         Entry{QStringLiteral("windows"), Value(t.openEyes->windows)})});
    return value;
}

Value profileValue(const FaceProfile& p)
{
    // Without braces the id has 36 characters, the length that profileFrom insists on.
    Value profile = dictionary(Entry{QStringLiteral("id"), Value(p.id.toString(QUuid::WithoutBraces).toUpper())},
                               Entry{QStringLiteral("name"), Value(p.name)},
                               Entry{QStringLiteral("createdAt"), dateValue(p.createdAt)},
                               Entry{QStringLiteral("template"), templateValue(p.faceTemplate)},
                               Entry{QStringLiteral("learned"), signaturesValue(p.learned)});
    // Written only once the profile has vouched signatures.
    if (p.vouched)
        std::get<Dictionary>(profile.data).push_back(Entry{QStringLiteral("vouched"), signaturesValue(*p.vouched)});
    return profile;
}

// ---------------------------------------------------------------------------------------------
// Decoding: every required key present and of its type; other keys are ignored.

template <typename T>
using Decoded = std::expected<T, QString>;

// An absent key and a value of the wrong type share this text, for example: template without a
// valid "format".
std::unexpected<QString> missing(QStringView key, QStringView in)
{
    return std::unexpected(QStringLiteral("%1 without a valid \"%2\"").arg(in, key));
}

// Accepts only a value held as an integer. realAt is wider and takes whatever number() can give.
Decoded<qint64> integerAt(const Value& dictionary, QStringView key, QStringView in)
{
    const Value* value = dictionary.find(key);
    if (!value || !value->as<qint64>())
        return missing(key, in);
    return *value->as<qint64>();
}

Decoded<float> realAt(const Value& dictionary, QStringView key, QStringView in)
{
    const Value* value = dictionary.find(key);
    const auto number = value ? value->number() : std::nullopt;
    if (!number)
        return missing(key, in);
    return float(*number);
}

Decoded<QDateTime> dateAt(const Value& dictionary, QStringView key, QStringView in)
{
    const Value* value = dictionary.find(key);
    const auto* date = value ? value->as<plist::Date>() : nullptr;
    // Beyond ±3 × 10¹¹ s (about 10,000 years) no QDateTime holds the moment.
    if (!date || !std::isfinite(date->sinceReference) || std::abs(date->sinceReference) > 3e11)
        return missing(key, in);
    // The limit above keeps the product small: 3e11 s is 3e14 ms, far below the qint64 maximum of
    // about 9.2e18. Rounding matters because a stored 1.001 s may multiply to a hair under 1001,
    // which a plain cast would cut to 1000.
    const qint64 ms = qint64(std::llround(date->sinceReference * 1000.0)) + kReferenceEpochMs;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// Takes the result of find unchecked: a null list, meaning an absent key, fails in the same way as
// a value that is no array. An empty array is no error here; load later drops the profiles whose
// template has no signature.
Decoded<std::vector<FaceSignature>> signaturesFrom(const Value* list, QStringView key, QStringView in)
{
    const auto* array = list ? list->as<Array>() : nullptr;
    if (!array)
        return missing(key, in);
    std::vector<FaceSignature> signatures;
    signatures.reserve(array->size());
    for (const Value& element : *array) {
        const Value* values = element.find(u"values");
        const auto* numbers = values ? values->as<Array>() : nullptr;
        if (!numbers)
            return missing(u"values", u"signature");
        FaceSignature signature;
        signature.values.reserve(numbers->size());
        // A float is taken as it is and another number is narrowed to float. A single element that
        // is neither rejects the whole list, since skipping it would shift the values after it.
        for (const Value& number : *numbers) {
            if (const auto* f = number.as<float>())
                signature.values.push_back(*f);
            else if (const auto n = number.number())
                signature.values.push_back(float(*n));
            else
                return std::unexpected(QStringLiteral("signature with a value that is no number"));
        }
        signatures.push_back(std::move(signature));
    }
    return signatures;
}

// The open eyes an enrolment kept: two finite readings, neither below 0.
Decoded<FaceEyeReadings> openEyesFrom(const Value& value)
{
    const auto in = u"openEyes";
    if (!value.as<Dictionary>())
        return std::unexpected(QStringLiteral("openEyes that is no dictionary"));
    FaceEyeReadings eyes;
    // The member pointers let one loop check and fill both fields. A reading of 0 passes, while
    // -0.1 fails the template, and with it the profile and the file.
    for (const auto& [key, field] : {std::pair{u"edgeContrast", &FaceEyeReadings::edgeContrast},
                                     std::pair{u"windows", &FaceEyeReadings::windows}}) {
        const Value* reading = value.find(key);
        const auto number = reading ? reading->number() : std::nullopt;
        if (!number || !std::isfinite(*number) || *number < 0)
            return missing(key, in);
        eyes.*field = *number;
    }
    return eyes;
}

// Serves both files: profileFrom hands it the dictionary nested in a profile, decodeLegacy the
// root of the single-face file. Each step returns at its first error, so the text names the first
// bad key in the order of the checks.
Decoded<FaceTemplate> templateFrom(const Value& value)
{
    if (!value.as<Dictionary>())
        return std::unexpected(QStringLiteral("template that is no dictionary"));
    const auto in = u"template";
    const auto format = integerAt(value, u"format", in);
    if (!format)
        return std::unexpected(format.error());
    const auto revision = integerAt(value, u"revision", in);
    if (!revision)
        return std::unexpected(revision.error());
    auto signatures = signaturesFrom(value.find(u"signatures"), u"signatures", in);
    if (!signatures)
        return std::unexpected(signatures.error());
    const auto threshold = realAt(value, u"threshold", in);
    if (!threshold)
        return std::unexpected(threshold.error());
    const auto createdAt = dateAt(value, u"createdAt", in);
    if (!createdAt)
        return std::unexpected(createdAt.error());
    const auto angles = integerAt(value, u"angles", in);
    if (!angles)
        return std::unexpected(angles.error());
    // The arguments go by position. format, revision and angles are all integers, so their types
    // would not reveal a swap.
    FaceTemplate result{*format, *revision, std::move(*signatures), *threshold, *createdAt, *angles};
    // An absent key leaves openEyes unset, as enrolments without the readings need. A key that is
    // present but malformed fails the template instead of being ignored.
    if (const Value* eyes = value.find(u"openEyes")) {
        const auto openEyes = openEyesFrom(*eyes);
        if (!openEyes)
            return std::unexpected(openEyes.error());
        result.openEyes = *openEyes;
    }
    return result;
}

Decoded<FaceProfile> profileFrom(const Value& value)
{
    if (!value.as<Dictionary>())
        return std::unexpected(QStringLiteral("profile that is no dictionary"));
    const auto in = u"profile";
    FaceProfile p;
    const Value* id = value.find(u"id");
    const QString* idText = id ? id->as<QString>() : nullptr;
    // The standard 36-character form only; QUuid alone would also take braces.
    if (!idText || idText->size() != 36)
        return missing(u"id", in);
    p.id = QUuid::fromString(*idText);
    // QUuid answers a null id for text it cannot parse, so a null result alone does not tell a
    // parse failure from a null id that was really stored. Comparing with the null id's own text
    // separates the two.
    if (p.id.isNull() && *idText != QUuid().toString(QUuid::WithoutBraces))
        return missing(u"id", in);
    const Value* name = value.find(u"name");
    if (!name || !name->as<QString>())
        return missing(u"name", in);
    p.name = *name->as<QString>();
    const auto createdAt = dateAt(value, u"createdAt", in);
    if (!createdAt)
        return std::unexpected(createdAt.error());
    p.createdAt = *createdAt;
    const Value* t = value.find(u"template");
    if (!t)
        return missing(u"template", in);
    auto faceTemplate = templateFrom(*t);
    if (!faceTemplate)
        return std::unexpected(faceTemplate.error());
    p.faceTemplate = std::move(*faceTemplate);
    // Required even when nothing was learned: profileValue writes the key each time, with an empty
    // array if need be.
    auto learned = signaturesFrom(value.find(u"learned"), u"learned", in);
    if (!learned)
        return std::unexpected(learned.error());
    p.learned = std::move(*learned);
    // Absent and empty stay distinct: without the key the optional has no value, with an empty
    // array it holds an empty list. profileValue keeps the same distinction when it writes.
    if (const Value* vouched = value.find(u"vouched")) {
        auto list = signaturesFrom(vouched, u"vouched", in);
        if (!list)
            return std::unexpected(list.error());
        p.vouched = std::move(*list);
    }
    return p;
}

// The property list's root, once its "format" (read before anything else, to tell the file's
// version) is the one expected.
Decoded<Value> rootOfFormat(const QByteArray& bytes, qint64 expected)
{
    auto root = plist::read(bytes);
    if (!root)
        return root;
    if (!root->as<Dictionary>())
        return std::unexpected(QStringLiteral("property list whose root is no dictionary"));
    const auto format = integerAt(*root, u"format", u"file");
    if (!format)
        return std::unexpected(format.error());
    // Older and newer numbers are refused alike, before any profile is looked at. The text is just
    // the number found, such as "format 3", and load puts it in brackets in its trace line.
    if (*format != expected)
        return std::unexpected(QStringLiteral("format %1").arg(*format));
    return root;
}

// ---------------------------------------------------------------------------------------------
// The system's files

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

// Has three outcomes that callers must keep apart: an error, success with no bytes because nothing
// lies there, and success with the bytes. In load, only the second lets the single-face file in.
std::expected<std::optional<QByteArray>, QString> FaceVaultFiles::read(const QString& path) const
{
    const auto stamp = files::stamp(path);
    if (!stamp)
        return std::unexpected(stamp.error());
    if (!*stamp)
        return std::optional<QByteArray>();
    // A file left open to others (copied in, or written by an older version) is closed first; on a
    // read-only disk it can't be, and is still read.
    (void)files::keepToOwner(path);
    auto content = files::readRegular(path);
    if (!content)
        return std::unexpected(content.error());
    return std::optional<QByteArray>(std::move(content->bytes));
}

std::expected<void, QString> FaceVaultFiles::makeFolders(const QString& path) const
{
    return files::makeFolders(path, kFolderPermissions);
}

std::expected<void, QString> FaceVaultFiles::writeAtomically(const QString& path, const QByteArray& bytes) const
{
    return files::writeAtomically(path, bytes, kFilePermissions);
}

std::expected<QString, QString> FaceVaultFiles::setAside(const QString& path, const QString& tag) const
{
    return files::setAside(path, tag);
}

std::expected<void, QString> FaceVaultFiles::remove(const QString& path) const
{
    // Both error codes mean that nothing lies at path, so removing twice succeeds. unlink acts on
    // a link itself and leaves its target alone.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT || errno == ENOTDIR)
        return {};
    return std::unexpected(errnoText(errno));
}

bool FaceVaultFiles::exists(const QString& path) const
{
    struct stat info{};
    // lstat also finds a link whose target is gone, which stat would report as absent.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QStringList FaceVaultFiles::leftovers(const QString& path, const QString& tag) const
{
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    QStringList found;
    // For profiles.plist and the tag "unreadable" the pattern is "profiles.plist.unreadable-*". On
    // Unix the System filter is what lists broken links and special files. Folders match too,
    // hence removeTree in removeLeftovers.
    for (const QString& name : folder.entryList({info.fileName() + u'.' + tag + QStringLiteral("-*")},
                                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        found << folder.filePath(name);
    return found + files::leftoverTemporaries(path);
}

std::expected<void, QString> FaceVaultFiles::removeTree(const QString& path) const
{
    struct stat info{};
    // lstat keeps a link to a folder away from removeRecursively, so the link goes and the folder
    // it points to stays. A path with nothing there also takes this branch, and remove reports it
    // as success.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return remove(path);
    if (!QDir(path).removeRecursively())
        return std::unexpected(QStringLiteral("dossier non supprimé"));
    return {};
}

std::shared_ptr<const FaceVaultFiles> FaceVaultFiles::system()
{
    // The class has no fields, so one object can serve all vaults that take the default.
    static const auto files = std::make_shared<const FaceVaultFiles>();
    return files;
}

FaceVault::FaceVault(QString folder, std::shared_ptr<const FaceVaultFiles> files,
                     std::function<void(const QString&)> trace)
    : m_folder(std::move(folder)), m_files(std::move(files)), m_trace(std::move(trace))
{
}

std::optional<FaceVault> FaceVault::folderURL()
{
    // The generic location carries no application or organisation name, unlike Qt's application
    // data location, so the folder appended below does not depend on how the application is named
    // at run time.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return std::nullopt;
    return FaceVault(data + QStringLiteral("/Zarn+/FaceLock"));
}

QString FaceVault::storeFile() const { return m_folder + u'/' + kStoreFileName; }

QString FaceVault::legacyFile() const { return m_folder + u'/' + kLegacyFileName; }

void FaceVault::trace(const QString& line) const
{
    const QString text = QStringLiteral("verrou visage : ") + line;
    if (m_trace)
        m_trace(text);
    else
        debugLog(text);
}

FaceProfileStore FaceVault::load()
{
    // Each load judges the file afresh. m_refusal is not touched, so a refusal outlives a reload.
    m_setAsideOwed = false;
    const auto read = m_files->read(storeFile());
    // The outer value says that the reading worked, the inner one that a file was there.
    if (read && !*read) {
        // Only a missing store file lets the single-face file move in.
        FaceProfileStore store;
        // The face moves in only in memory, as load writes nothing. Until a save creates the store
        // file, each load repeats this and gives the profile a new id.
        if (auto legacy = readLegacyTemplate()) {
            const QDateTime createdAt = legacy->createdAt;
            store.profiles.push_back(FaceProfile{QUuid::createUuid(), FaceProfile::legacyName(), createdAt,
                                                 std::move(*legacy), {}, std::nullopt});
        }
        return store;
    }
    // Folds a failed read and a failed decode into one error, so that both lead to the set-aside
    // below.
    auto store = read ? decode(**read) : std::expected<FaceProfileStore, QString>(std::unexpected(read.error()));
    if (!store) {
        // The file stays where it is for now. The caller gets an empty store, and without this
        // flag saving that store would overwrite the file.
        m_setAsideOwed = true;
        trace(QStringLiteral("« %1 » illisible (%2) ; il sera mis de côté avant le prochain enregistrement")
                  .arg(kStoreFileName, store.error()));
        return {};
    }
    // save writes the whole store it is given, so saving this one drops these profiles from the
    // disk as well.
    std::erase_if(store->profiles, [](const FaceProfile& p) { return p.faceTemplate.signatures.empty(); });
    return std::move(*store);
}

std::expected<void, QString> FaceVault::save(const FaceProfileStore& store)
{
    // The move is not tried again: later saves return the same text until deleteAll clears it.
    if (m_refusal)
        return std::unexpected(*m_refusal);
    if (auto made = m_files->makeFolders(m_folder); !made)
        return std::unexpected(made.error());
    if (m_setAsideOwed) {
        const auto aside = m_files->setAside(storeFile(), kSetAsideTag);
        // Three cases follow. If the move worked, the write may go on. If it failed but the file
        // is no longer there, nothing needs keeping and the write goes on too. If it failed and
        // the file is still there, saving is refused.
        if (aside) {
            trace(QStringLiteral("« %1 » illisible mis de côté sous « %2 »").arg(kStoreFileName, *aside));
        } else if (m_files->exists(storeFile())) {
            m_refusal = QStringLiteral("« %1 » illisible n'a pas pu être mis de côté (%2) ; les visages ne sont pas "
                                       "enregistrés pour ne pas l'écraser")
                            .arg(kStoreFileName, aside.error());
            trace(*m_refusal);
            return std::unexpected(*m_refusal);
        }
        // Settled before the write, whose result does not matter here: the old file is already out
        // of the way. Were the flag left set, a later save would move aside a good store file.
        m_setAsideOwed = false;
    }
    return m_files->writeAtomically(storeFile(), encode(store));
}

bool FaceVault::removeLeftovers()
{
    // Stops at the first copy that cannot be removed. Those before it are already gone, and a new
    // call lists what remains.
    for (const QString& file : {storeFile(), legacyFile()}) {
        for (const QString& leftover : m_files->leftovers(file, kSetAsideTag)) {
            if (const auto removed = m_files->removeTree(leftover); !removed) {
                trace(QStringLiteral("« %1 » n'a pas pu être supprimé (%2)").arg(leftover, removed.error()));
                return false;
            }
        }
    }
    return true;
}

bool FaceVault::deleteAll()
{
    // The copies first: while one stays, the live files stay too, so that what the profiles page
    // shows is still what lies on disk.
    if (!removeLeftovers())
        return false;
    // held becomes the answer: the store file is gone or emptied, and the single-face file is
    // gone. storeGone records a real removal only, because an emptied store file still exists and
    // so keeps load from moving the single face in.
    bool held = true;
    bool storeGone = false;
    if (const auto removed = m_files->remove(storeFile())) {
        storeGone = true;
    } else {
        // An empty store in its place erases the faces all the same.
        const auto emptied = m_files->writeAtomically(storeFile(), encode(FaceProfileStore{}));
        trace(QStringLiteral("« %1 » n'a pas pu être supprimé (%2) ; %3")
                  .arg(kStoreFileName, removed.error(),
                       emptied ? QStringLiteral("remplacé par une liste vide")
                               : QStringLiteral("ni remplacé (%1)").arg(emptied.error())));
        held = emptied.has_value();
    }
    if (held) {
        // Nothing is left of an unreadable file to keep.
        m_setAsideOwed = false;
        // Saves refused earlier in the session are accepted again from here.
        m_refusal.reset();
    }
    // Suppose profiles.plist was removed but face.plist stays: the answer is false, and once the
    // empty store is written the next load finds a store file and returns no profile, instead of
    // bringing the old face back.
    if (const auto removed = m_files->remove(legacyFile()); !removed) {
        trace(QStringLiteral("« %1 » n'a pas pu être supprimé (%2)").arg(kLegacyFileName, removed.error()));
        held = false;
        // Without a store file the next load would move the single face back in.
        if (storeGone)
            (void)m_files->writeAtomically(storeFile(), encode(FaceProfileStore{}));
    }
    return held;
}

// Call this only after a save has succeeded. A face moved in by load exists only in memory until
// then, and face.plist would be its one copy under the vault's live names.
void FaceVault::retireLegacy(const FaceProfile& profile)
{
    const auto legacy = readLegacyTemplate();
    // A profile with a different template leaves the file in place. A failed removal is ignored,
    // since load does not look at face.plist while a store file exists.
    if (legacy && *legacy == profile.faceTemplate)
        (void)m_files->remove(legacyFile());
}

// A missing, unreadable or damaged file and one without signatures all give none, with no trace
// line. None of them needs setting aside, because the vault does not write to this path.
std::optional<FaceTemplate> FaceVault::readLegacyTemplate() const
{
    const auto read = m_files->read(legacyFile());
    if (!read || !*read)
        return std::nullopt;
    auto legacy = decodeLegacy(**read);
    if (!legacy || legacy->signatures.empty())
        return std::nullopt;
    // The template sits inside the expected, so a plain return of it would copy the signatures.
    return std::move(*legacy);
}

QByteArray FaceVault::encode(const FaceProfileStore& store)
{
    Array profiles;
    profiles.reserve(store.profiles.size());
    for (const FaceProfile& profile : store.profiles)
        profiles.push_back(profileValue(profile));
    // The number comes from the store itself, and decode takes the bytes back only when it equals
    // kFormat.
    const Value root = dictionary(Entry{QStringLiteral("format"), Value(store.format)},
                                  Entry{QStringLiteral("profiles"), Value(std::move(profiles))});
    return plist::writeBinary(root);
}

std::expected<FaceProfileStore, QString> FaceVault::decode(const QByteArray& bytes)
{
    const auto root = rootOfFormat(bytes, FaceProfileStore::kFormat);
    if (!root)
        return std::unexpected(root.error());
    const Value* list = root->find(u"profiles");
    const auto* profiles = list ? list->as<Array>() : nullptr;
    if (!profiles)
        return missing(u"profiles", u"file");
    // The number read is not copied in, as rootOfFormat has already matched it against kFormat.
    FaceProfileStore store;
    store.profiles.reserve(profiles->size());
    for (const Value& element : *profiles) {
        // One bad profile fails the whole store. If it were skipped, load would succeed without it
        // and the next save would erase it from the disk; as a failure, the file is set aside
        // whole.
        auto profile = profileFrom(element);
        if (!profile)
            return std::unexpected(profile.error());
        store.profiles.push_back(std::move(*profile));
    }
    return store;
}

std::expected<FaceTemplate, QString> FaceVault::decodeLegacy(const QByteArray& bytes)
{
    const auto root = rootOfFormat(bytes, 1);
    if (!root)
        return std::unexpected(root.error());
    // In this file the template's keys lie at the root, so the root is decoded as the template.
    // The "format" checked above is read a second time and becomes the template's own format, 1.
    return templateFrom(*root);
}

} // namespace zarn
