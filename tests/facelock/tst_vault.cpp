#include "facelock/FaceEnrollmentPlan.h"
#include "facelock/FaceVault.h"
#include "platform/PropertyList.h"

#include "support/PlistOracles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <limits>
#include <QTest>

#include <sys/stat.h>

using namespace zarn;
namespace oracles = zarn::test::plistOracles;

Q_DECLARE_METATYPE(zarn::test::plistOracles::Route)

namespace {

// The real file system, with switches that make single operations fail: the tests run as root,
// so permissions cannot.
class FailingFiles final : public FaceVaultFiles {
public:
    bool failSetAside = false;
    QString failRemoveOf; // the file name whose removal fails
    bool failWrite = false;
    mutable int setAsides = 0;

    std::expected<QString, QString> setAside(const QString& path, const QString& tag) const override
    {
        ++setAsides;
        if (failSetAside)
            return std::unexpected(QStringLiteral("injected set-aside failure"));
        return FaceVaultFiles::setAside(path, tag);
    }
    std::expected<void, QString> remove(const QString& path) const override
    {
        if (!failRemoveOf.isEmpty() && path.endsWith(u'/' + failRemoveOf))
            return std::unexpected(QStringLiteral("injected removal failure"));
        return FaceVaultFiles::remove(path);
    }
    std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes) const override
    {
        if (failWrite)
            return std::unexpected(QStringLiteral("injected write failure"));
        return FaceVaultFiles::writeAtomically(path, bytes);
    }
};

FaceSignature signature(float a, float b, float c) { return FaceSignature{{a, b, c, 0.5f}}; }

QDateTime at(qint64 secondsSince1970) { return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC); }

FaceTemplate faceTemplate(float shift = 0, qint64 angles = 3)
{
    return FaceTemplate{1, 2, {signature(0.1f + shift, 0.2f, 0.3f), signature(-0.4f, 0.5f + shift, 1e-7f)},
                        0.27f, at(1750000000), angles};
}

FaceProfile profile(const QString& name, float shift, bool withVouched)
{
    FaceProfile p;
    p.id = QUuid::createUuid();
    p.name = name;
    p.createdAt = at(1750000100).addMSecs(250);
    p.faceTemplate = faceTemplate(shift);
    p.learned = {signature(0.7f, 0.1f, shift)};
    if (withVouched)
        p.vouched = std::vector<FaceSignature>{signature(0.3f, 0.3f, 0.3f), signature(0.9f, 0, 0)};
    return p;
}

// Léa's enrolment kept its open eyes; Ana's was made before enrolments kept them.
FaceProfileStore twoProfiles()
{
    FaceProfileStore store;
    store.profiles = {profile(QStringLiteral("Léa"), 0, true), profile(QStringLiteral("Ana"), 0.2f, false)};
    store.profiles[0].faceTemplate.openEyes = FaceEyeReadings{0.61, 212.5};
    return store;
}

// A vault in a fresh temporary folder: <temp>/Zarn+/FaceLock, not made yet.
struct VaultFolder {
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("Zarn+/FaceLock"));
    std::shared_ptr<FailingFiles> files = std::make_shared<FailingFiles>();
    QStringList traced;

    FaceVault vault()
    {
        return FaceVault(folder, files, [this](const QString& line) { traced << line; });
    }
    QString path(const QString& name = FaceVault::kStoreFileName) const { return folder + u'/' + name; }
    void write(const QByteArray& bytes, const QString& name = FaceVault::kStoreFileName) const
    {
        QDir().mkpath(folder);
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray read(const QString& name = FaceVault::kStoreFileName) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList entries() const { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    QStringList setAside() const
    {
        return QDir(folder).entryList({FaceVault::kStoreFileName + QStringLiteral(".unreadable-*")}, QDir::Files);
    }
};

// The legacy single-face file: a template dictionary at the root.
QByteArray legacyFile(const FaceTemplate& t)
{
    FaceProfileStore store;
    FaceProfile p;
    p.faceTemplate = t;
    store.profiles = {p};
    const auto root = plist::read(FaceVault::encode(store));
    const plist::Value* templateValue = root->find(u"profiles")->as<plist::Array>()->front().find(u"template");
    return plist::writeBinary(*templateValue);
}

// The stored file with one change made to its first profile's dictionary.
QByteArray withFirstProfileChanged(const FaceProfileStore& store, const std::function<void(plist::Dictionary&)>& change)
{
    auto root = *plist::read(FaceVault::encode(store));
    auto& profiles = std::get<plist::Array>(std::get<plist::Dictionary>(root.data)[1].value.data);
    change(std::get<plist::Dictionary>(profiles[0].data));
    return plist::writeBinary(root);
}

// The store's bytes with the first profile's template changed.
QByteArray withFirstTemplateChanged(const FaceProfileStore& store, const std::function<void(plist::Dictionary&)>& change)
{
    return withFirstProfileChanged(store, [&](plist::Dictionary& profile) {
        for (plist::Entry& entry : profile)
            if (entry.key == u"template")
                change(std::get<plist::Dictionary>(entry.value.data));
    });
}

mode_t modeOf(const QString& path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
}

} // namespace

class TestFaceVault : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The widest creation mask: the vault's modes must not come from it.
        ::umask(0);
    }

    void theVaultLivesInTheDataFolder()
    {
        QTemporaryDir data;
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        const auto vault = FaceVault::folderURL();
        if (before.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", before);
        QVERIFY(vault);
        QCOMPARE(vault->folder(), data.path() + QStringLiteral("/Zarn+/FaceLock"));
        QCOMPARE(vault->storeFile(), vault->folder() + QStringLiteral("/profiles.plist"));
        QVERIFY(!QFileInfo::exists(data.path() + QStringLiteral("/Zarn+"))); // nothing made yet
    }

    void savedStoresLoadBack()
    {
        VaultFolder f;
        FaceVault vault = f.vault();
        const FaceProfileStore store = twoProfiles();
        QVERIFY(vault.save(store));
        QCOMPARE(f.vault().load(), store);
        QVERIFY(FaceVault(f.folder).load() == store);

        // The profile without vouched signatures has no "vouched" key, nor the template that kept
        // no open eyes an "openEyes" one: its record is as every version wrote it.
        const auto root = plist::read(f.read());
        const auto& profiles = *root->find(u"profiles")->as<plist::Array>();
        QVERIFY(profiles[0].find(u"vouched"));
        QVERIFY(!profiles[1].find(u"vouched"));
        QVERIFY(profiles[0].find(u"template")->find(u"openEyes"));
        QVERIFY(!profiles[1].find(u"template")->find(u"openEyes"));
        QCOMPARE(*profiles[0].find(u"id")->as<QString>(), store.profiles[0].id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(f.traced, QStringList());
    }

    // Open eyes whose readings could not be read back are not written: the profile is kept without
    // them, and the file stays readable.
    void openEyesThatWouldNotReadBackAreLeftOut()
    {
        VaultFolder f;
        FaceProfileStore store = twoProfiles();
        store.profiles[0].faceTemplate.openEyes = FaceEyeReadings{std::numeric_limits<double>::quiet_NaN(), 200};
        QVERIFY(f.vault().save(store));
        store.profiles[0].faceTemplate.openEyes.reset();
        QCOMPARE(f.vault().load(), store);
        QCOMPARE(f.traced, QStringList());
    }

    // A vault of the kind every version wrote before enrolments kept their sitting's variety: a
    // profile of the eleven prints of three frontal samples and eight angles. It opens as it was,
    // takes a new enrolment (its prints and the variety after them) as another appearance, and is
    // written and read back whole.
    void aVaultOfElevenPrintsOpensAndTakesAnEnrolmentWithVariety()
    {
        QFile fixture(QFINDTESTDATA("vaults/eleven-prints.plist"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        VaultFolder f;
        f.write(fixture.readAll());
        FaceProfileStore store = f.vault().load();
        QCOMPARE(f.setAside(), QStringList());
        QCOMPARE(store.profiles.size(), size_t(1));
        const FaceProfile old = store.profiles.front();
        QCOMPARE(old.name, QStringLiteral("Visage 1"));
        QCOMPARE(old.id, QUuid(QStringLiteral("6F1C2B7A-3D4E-4F50-8A1B-2C3D4E5F6A7B")));
        QCOMPARE(old.faceTemplate.signatures.size(), size_t(11));
        QCOMPARE(old.faceTemplate.angles, qint64(8));
        QCOMPARE(old.faceTemplate.revision, qint64(2));
        QCOMPARE(old.faceTemplate.threshold, 0.35f);
        QCOMPARE(old.faceTemplate.createdAt, QDateTime(QDate(2026, 11, 2), QTime(9, 30), Qt::UTC));
        QVERIFY(old.learned.empty() && !old.vouched);

        // A new enrolment of four-number prints: three frontal, eight angles, and two frames near
        // the rest that differ from every print held.
        const auto print = [](double degrees) {
            const double a = degrees * M_PI / 180;
            return FaceSignature{{float(std::cos(a)), float(std::sin(a)), 0, 0}};
        };
        const auto reading = [](FaceVector direction, const FaceSignature& s) {
            return FaceReading{std::nullopt, direction, s, 0};
        };
        FaceEnrollmentPlan plan;
        double t = 0;
        for (int i = 0; i < 3; ++i)
            plan.advance(reading({0, 0}, print(0)), t += 0.3);
        plan.advance(reading({0.01, 0}, print(15)), t += 0.1);
        plan.advance(reading({0, 0.01}, print(30)), t += 0.1);
        for (int k = 0; k < 8; ++k)
            plan.advance(reading({0.24 * std::cos(k * M_PI / 4), 0.132 * std::sin(k * M_PI / 4)}, print(-60)), t += 0.1);
        const auto enrolment = plan.makeTemplate(2, QDateTime::currentDateTimeUtc());
        QVERIFY(enrolment.has_value());
        QCOMPARE(enrolment->signatures.size(), size_t(13));

        QVERIFY(store.addAppearance(*enrolment, old.id));
        QCOMPARE(store.profiles.front().faceTemplate.signatures.size(), size_t(24));
        QVERIFY(f.vault().save(store));
        QCOMPARE(f.vault().load(), store);
    }

    void theFirstSaveMakesPrivateFolderAndFile()
    {
        VaultFolder f;
        FaceVault vault = f.vault();
        QVERIFY(vault.save(twoProfiles()));
        QCOMPARE(modeOf(f.folder), mode_t(0700));
        QCOMPARE(modeOf(f.root.filePath("Zarn+")), mode_t(0700));
        QCOMPARE(modeOf(f.path()), mode_t(0600));
        // A file others could read is replaced by a private one; the folder is left as it is.
        ::chmod(QFile::encodeName(f.path()).constData(), 0644);
        ::chmod(QFile::encodeName(f.folder).constData(), 0755);
        QVERIFY(vault.save(FaceProfileStore{}));
        QCOMPARE(modeOf(f.path()), mode_t(0600));
        QCOMPARE(modeOf(f.folder), mode_t(0755));
        QCOMPARE(f.entries(), QStringList({FaceVault::kStoreFileName}));
    }

    void aFailedSaveLeavesTheFileAsItWas()
    {
        VaultFolder f;
        FaceVault vault = f.vault();
        // A parent that is a regular file: the folder cannot be made.
        QFile blocker(f.root.filePath("Zarn+"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!vault.save(twoProfiles()));
        QVERIFY(QFileInfo(f.root.filePath("Zarn+")).isFile());

        // A store file that is a folder with something inside cannot be replaced: the save
        // fails, and nothing new (no temporary file) is left beside it.
        VaultFolder g;
        QDir().mkpath(g.path() + QStringLiteral("/inside"));
        FaceVault other = g.vault();
        QVERIFY(!other.save(twoProfiles()));
        QCOMPARE(g.entries(), QStringList({FaceVault::kStoreFileName}));
    }

    void migratesTheSingleFaceFileWhileNoStoreExists()
    {
        VaultFolder f;
        const FaceTemplate legacy = faceTemplate();
        f.write(legacyFile(legacy), FaceVault::kLegacyFileName);
        FaceVault vault = f.vault();
        const FaceProfileStore store = vault.load();
        QCOMPARE(store.profiles.size(), size_t(1));
        const FaceProfile& p = store.profiles[0];
        QCOMPARE(p.name, QStringLiteral("Mon visage"));
        QCOMPARE(p.createdAt, legacy.createdAt);
        QCOMPARE(p.faceTemplate, legacy);
        QVERIFY(p.learned.empty());
        QCOMPARE(p.vouched, std::nullopt);
        QVERIFY(!p.id.isNull());
        // Nothing is written by a load; a second load migrates again, with a new identity.
        QVERIFY(!QFile::exists(f.path()));
        QVERIFY(vault.load().profiles[0].id != p.id);

        // Once saved, the profile is retired from the legacy file only when it holds its template.
        QVERIFY(vault.save(store));
        FaceProfile other = p;
        other.faceTemplate.angles = 7;
        vault.retireLegacy(other);
        QVERIFY(QFile::exists(f.path(FaceVault::kLegacyFileName)));
        vault.retireLegacy(p);
        QVERIFY(!QFile::exists(f.path(FaceVault::kLegacyFileName)));
        QCOMPARE(vault.load(), store);
    }

    void unusableSingleFaceFilesAreNotMigrated_data()
    {
        QTest::addColumn<QByteArray>("legacy");
        FaceTemplate empty = faceTemplate();
        empty.signatures.clear();
        FaceTemplate newer = faceTemplate();
        newer.format = 2;
        QTest::newRow("no signature") << legacyFile(empty);
        QTest::newRow("format 2") << legacyFile(newer);
        QTest::newRow("garbage") << QByteArray("not a property list");
    }

    void unusableSingleFaceFilesAreNotMigrated()
    {
        QFETCH(QByteArray, legacy);
        VaultFolder f;
        f.write(legacy, FaceVault::kLegacyFileName);
        QCOMPARE(f.vault().load(), FaceProfileStore{});
    }

    void filesThatDoNotLoadGiveAnEmptyStore_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const FaceProfileStore store = twoProfiles();
        const QByteArray whole = FaceVault::encode(store);
        FaceProfileStore newer = store;
        newer.format = 3;
        QTest::newRow("format 3") << FaceVault::encode(newer);
        QTest::newRow("a profile without learned")
            << withFirstProfileChanged(store, [](plist::Dictionary& d) { std::erase_if(d, [](auto& e) { return e.key == u"learned"; }); });
        QTest::newRow("an id that is no UUID") << withFirstProfileChanged(store, [](plist::Dictionary& d) {
            d[0].value = plist::Value(QStringLiteral("{0F0E0D0C-0B0A-0908-0706-050403020100}"));
        });
        QTest::newRow("a name that is a number")
            << withFirstProfileChanged(store, [](plist::Dictionary& d) { d[1].value = plist::Value(7); });
        const auto withOpenEyes = [&](plist::Value eyes) {
            return withFirstTemplateChanged(store, [&](plist::Dictionary& t) {
                for (plist::Entry& entry : t)
                    if (entry.key == u"openEyes")
                        entry.value = eyes;
            });
        };
        QTest::newRow("open eyes that are a number") << withOpenEyes(plist::Value(0.6));
        QTest::newRow("open eyes without windows") << withOpenEyes(
            plist::Value(plist::Dictionary{plist::Entry{QStringLiteral("edgeContrast"), plist::Value(0.6)}}));
        QTest::newRow("open eyes of negative contrast") << withOpenEyes(plist::Value(
            plist::Dictionary{plist::Entry{QStringLiteral("edgeContrast"), plist::Value(-0.6)},
                              plist::Entry{QStringLiteral("windows"), plist::Value(200.0)}}));
        QTest::newRow("open eyes of infinite windows") << withOpenEyes(plist::Value(
            plist::Dictionary{plist::Entry{QStringLiteral("edgeContrast"), plist::Value(0.6)},
                              plist::Entry{QStringLiteral("windows"), plist::Value(std::numeric_limits<double>::infinity())}}));
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n garbage that is no property list");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a root that is an array") << plist::writeBinary(plist::Value(plist::Array{plist::Value(2)}));
    }

    void filesThatDoNotLoadGiveAnEmptyStore()
    {
        QFETCH(QByteArray, bytes);
        VaultFolder f;
        f.write(bytes);
        // The single-face file moves in only when there is no store file at all.
        f.write(legacyFile(faceTemplate()), FaceVault::kLegacyFileName);
        QCOMPARE(f.vault().load(), FaceProfileStore{});
        QCOMPARE(f.read(), bytes);
        QCOMPARE(f.traced.size(), 1);
    }

    void everyCutOfTheFileLoadsOrGivesEmpty()
    {
        FaceProfileStore store;
        FaceProfile small = profile(QStringLiteral("Léa"), 0, true);
        store.profiles = {small};
        const QByteArray whole = FaceVault::encode(store);
        for (qsizetype cut = 0; cut < whole.size(); ++cut)
            QCOMPARE(FaceVault::decode(whole.left(cut)).has_value(), false);
        QCOMPARE(FaceVault::decode(whole), store);
    }

    void profilesWithoutSignaturesAreDropped()
    {
        VaultFolder f;
        FaceProfileStore store = twoProfiles();
        store.profiles[0].faceTemplate.signatures.clear();
        QVERIFY(f.vault().save(store));
        const FaceProfileStore loaded = f.vault().load();
        QCOMPARE(loaded.profiles.size(), size_t(1));
        QCOMPARE(loaded.profiles[0], store.profiles[1]);
    }

    void moreThanFiveProfilesAllLoad()
    {
        VaultFolder f;
        FaceProfileStore store;
        for (int i = 1; i <= 6; ++i)
            store.profiles.push_back(profile(FaceProfile::defaultName(i), float(i) / 10, i % 2));
        QVERIFY(f.vault().save(store));
        QCOMPARE(f.vault().load(), store);
    }

    // A store file that does not load used to be overwritten by the next save, losing every
    // profile it held; it is now moved aside first, once.
    void anUnreadableStoreIsSetAsideBeforeTheFirstWrite()
    {
        VaultFolder f;
        FaceProfileStore newer = twoProfiles();
        newer.format = 3;
        const QByteArray theirs = FaceVault::encode(newer);
        f.write(theirs);
        FaceVault vault = f.vault();
        QCOMPARE(vault.load(), FaceProfileStore{});

        FaceProfileStore mine;
        mine.profiles = {profile(QStringLiteral("Zoé"), 0.5f, false)};
        QVERIFY(vault.save(mine));
        QVERIFY(vault.save(mine)); // the second save writes over its own file only
        const QStringList aside = f.setAside();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(f.read(aside[0]), theirs);
        QCOMPARE(f.vault().load(), mine);
        QCOMPARE(f.files->setAsides, 1);
        QVERIFY(f.traced.last().contains(aside[0]));
    }

    // A store file that exists but cannot be read at all used to count as missing: the single
    // face moved in, and the next save replaced the file.
    void aStoreThatCannotBeReadIsNeitherMigratedOverNorReplaced()
    {
        VaultFolder f;
        QDir().mkpath(f.path() + QStringLiteral("/inside"));
        f.write(legacyFile(faceTemplate()), FaceVault::kLegacyFileName);
        FaceVault vault = f.vault();
        QCOMPARE(vault.load(), FaceProfileStore{});
        const FaceProfileStore store = twoProfiles();
        QVERIFY(vault.save(store));
        const QStringList aside =
            QDir(f.folder).entryList({FaceVault::kStoreFileName + QStringLiteral(".unreadable-*")}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QFileInfo::exists(f.path(aside[0]) + QStringLiteral("/inside")));
        QCOMPARE(f.vault().load(), store);
    }

    // When it cannot be moved aside, nothing is written over it for the rest of the session.
    void anUnreadableStoreThatCannotMoveIsNeverOverwritten()
    {
        VaultFolder f;
        const QByteArray damaged = "bplist00 damaged";
        f.write(damaged);
        f.files->failSetAside = true;
        FaceVault vault = f.vault();
        QCOMPARE(vault.load(), FaceProfileStore{});
        const auto refused = vault.save(twoProfiles());
        QVERIFY(!refused);
        QCOMPARE(f.read(), damaged);
        QCOMPARE(vault.refusal(), std::optional(refused.error()));
        QVERIFY(f.traced.last().startsWith(QStringLiteral("verrou visage : ")));
        QVERIFY(f.traced.last().contains(QStringLiteral("injected set-aside failure")));

        // Even once a move would work, the session keeps refusing.
        f.files->failSetAside = false;
        QVERIFY(!vault.save(twoProfiles()));
        QCOMPARE(f.read(), damaged);
        QCOMPARE(f.setAside(), QStringList());
    }

    void anUnreadableStoreThatVanishedIsNoObstacle()
    {
        VaultFolder f;
        f.write("garbage");
        FaceVault vault = f.vault();
        QCOMPARE(vault.load(), FaceProfileStore{});
        QFile::remove(f.path());
        const FaceProfileStore store = twoProfiles();
        QVERIFY(vault.save(store));
        QCOMPARE(f.vault().load(), store);
    }

    void deletingAllErasesBothFiles()
    {
        VaultFolder f;
        FaceVault vault = f.vault();
        QVERIFY(vault.deleteAll()); // nothing there: nothing to fail
        QVERIFY(vault.save(twoProfiles()));
        f.write(legacyFile(faceTemplate()), FaceVault::kLegacyFileName);
        QVERIFY(vault.deleteAll());
        QCOMPARE(f.entries(), QStringList());
        QVERIFY(QFileInfo(f.folder).isDir());
        QCOMPARE(f.vault().load(), FaceProfileStore{});
    }

    // The copies set aside and the temporaries of cut-off writes hold faces too: deleteAll used to
    // leave them.
    void deletingAllErasesWhatWasSetAside()
    {
        VaultFolder f;
        f.write("bplist00 damaged");
        FaceVault vault = f.vault();
        QCOMPARE(vault.load(), FaceProfileStore{});
        QVERIFY(vault.save(twoProfiles()));
        QCOMPARE(f.setAside().size(), 1);
        QDir().mkpath(f.path(FaceVault::kStoreFileName + QStringLiteral(".unreadable-20260101-000000/inside")));
        f.write("cut off", QStringLiteral(".profiles.plist.a1B2c3"));
        f.write("cut off", QStringLiteral(".face.plist.Zz9Yy8"));
        f.write("not ours", QStringLiteral("notes.txt"));
        QVERIFY(vault.deleteAll());
        QCOMPARE(f.entries(), QStringList{QStringLiteral("notes.txt")});
    }

    // A copy that stays keeps the live files as they were: the profiles shown are still on disk.
    void aCopyThatCannotBeRemovedKeepsTheProfiles()
    {
        VaultFolder f;
        f.write("bplist00 damaged");
        FaceVault vault = f.vault();
        vault.load();
        const FaceProfileStore store = twoProfiles();
        QVERIFY(vault.save(store));
        const QStringList aside = f.setAside();
        QCOMPARE(aside.size(), 1);
        f.files->failRemoveOf = aside.front();
        QVERIFY(!vault.deleteAll());
        QCOMPARE(f.setAside(), aside);
        QCOMPARE(f.vault().load(), store);
        QVERIFY(f.traced.last().contains(QStringLiteral("injected removal failure")));
    }

    // deleteAll used to ignore every removal error: the faces were reported erased while the
    // file stayed and came back at the next launch.
    void aStoreThatCannotBeRemovedIsEmptied()
    {
        VaultFolder f;
        FaceVault vault = f.vault();
        QVERIFY(vault.save(twoProfiles()));
        f.files->failRemoveOf = FaceVault::kStoreFileName;
        QVERIFY(vault.deleteAll());
        QCOMPARE(f.vault().load(), FaceProfileStore{});
        QCOMPARE(modeOf(f.path()), mode_t(0600));
    }

    void anEraseThatDoesNotHoldSaysSo()
    {
        // Neither removed nor replaced: a folder with something inside stands at the name.
        VaultFolder f;
        QDir().mkpath(f.path() + QStringLiteral("/inside"));
        QVERIFY(!f.vault().deleteAll());

        // The single-face file stays: an empty store keeps it from moving back in.
        VaultFolder g;
        FaceVault vault = g.vault();
        QVERIFY(vault.save(twoProfiles()));
        g.write(legacyFile(faceTemplate()), FaceVault::kLegacyFileName);
        g.files->failRemoveOf = FaceVault::kLegacyFileName;
        QVERIFY(!vault.deleteAll());
        QCOMPARE(g.vault().load(), FaceProfileStore{});
        QCOMPARE(g.traced.size(), 1);
    }

    void deletingAllClearsARefusal()
    {
        VaultFolder f;
        f.write("garbage");
        f.files->failSetAside = true;
        FaceVault vault = f.vault();
        vault.load();
        QVERIFY(!vault.save(twoProfiles()));
        QVERIFY(vault.deleteAll());
        QCOMPARE(vault.refusal(), std::nullopt);
        const FaceProfileStore store = twoProfiles();
        QVERIFY(vault.save(store));
        QCOMPARE(f.vault().load(), store);
    }

    void otherReadersAgreeWithTheFile_data()
    {
        QTest::addColumn<oracles::Route>("route");
        for (oracles::Route route : oracles::kRoutes)
            QTest::newRow(oracles::routeName(route)) << route;
    }

    void otherReadersAgreeWithTheFile()
    {
        QFETCH(oracles::Route, route);
        VaultFolder f;
        FaceProfileStore store = twoProfiles();
        for (FaceProfile& p : store.profiles) // XML dates keep whole seconds only
            p.createdAt = at(1760000000);
        QVERIFY(f.vault().save(store));
        const auto theirs = oracles::rewrite(f.read(), route);
        QVERIFY2(theirs, qPrintable(theirs ? QString() : theirs.error()));
        f.write(*theirs);
        QCOMPARE(f.vault().load(), store);
    }

    void plistlibSeesTheFieldsAsWritten()
    {
        VaultFolder f;
        const FaceProfileStore store = twoProfiles();
        QVERIFY(f.vault().save(store));
        const auto described = oracles::pythonDescribe(f.read());
        QVERIFY2(described, qPrintable(described ? QString() : described.error()));
        const QJsonObject root = described->toObject();
        QCOMPARE(root.value("format"), QJsonValue(QJsonObject{{"int", 2}}));
        const QJsonArray profiles = root.value("profiles").toArray();
        QCOMPARE(profiles.size(), 2);
        const QJsonObject first = profiles[0].toObject();
        QCOMPARE(first.value("id").toString(), store.profiles[0].id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(first.value("name").toString(), QStringLiteral("Léa"));
        // Seconds since 2001, to the millisecond.
        QCOMPARE(first.value("createdAt").toObject().value("date").toDouble(), 1750000100.25 - 978307200);
        QCOMPARE(first.value("vouched").toArray().size(), 2);
        QVERIFY(!profiles[1].toObject().contains("vouched"));
        QCOMPARE(profiles[1].toObject().value("learned").toArray().size(), 1);
        const QJsonObject t = first.value("template").toObject();
        QCOMPARE(t.value("format"), QJsonValue(QJsonObject{{"int", 1}}));
        QCOMPARE(t.value("revision"), QJsonValue(QJsonObject{{"int", 2}}));
        QCOMPARE(t.value("angles"), QJsonValue(QJsonObject{{"int", 3}}));
        QCOMPARE(t.value("threshold").toObject().value("real").toDouble(), double(0.27f));
        const QJsonArray values = t.value("signatures").toArray()[1].toObject().value("values").toArray();
        QCOMPARE(values.size(), 4);
        QCOMPARE(values[2].toObject().value("real").toDouble(), double(1e-7f));
        const QJsonObject eyes = t.value("openEyes").toObject();
        QCOMPARE(eyes.value("edgeContrast").toObject().value("real").toDouble(), 0.61);
        QCOMPARE(eyes.value("windows").toObject().value("real").toDouble(), 212.5);
        QVERIFY(!profiles[1].toObject().value("template").toObject().contains("openEyes"));
    }
};

QTEST_GUILESS_MAIN(TestFaceVault)
#include "tst_vault.moc"
