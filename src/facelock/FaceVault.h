#pragma once

#include "facelock/FaceProfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace zarn {

// The file operations the vault needs. Tests replace single ones to make them fail: they run as
// root, so permissions cannot.
class FaceVaultFiles {
public:
    virtual ~FaceVaultFiles() = default;

    // The bytes of the regular file at path; none when nothing lies there.
    virtual std::expected<std::optional<QByteArray>, QString> read(const QString& path) const;
    // Makes the folder and its missing parents, open to this user alone (0700).
    virtual std::expected<void, QString> makeFolders(const QString& path) const;
    // Replaces the file in one step with a new one open to this user alone (0600).
    virtual std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes) const;
    // Moves the file aside under a free "<name>.<tag>-<time>" beside it; gives the new path.
    virtual std::expected<QString, QString> setAside(const QString& path, const QString& tag) const;
    // Removes the file; nothing at path counts as removed.
    virtual std::expected<void, QString> remove(const QString& path) const;
    // Whether anything lies at path (a link is not followed).
    virtual bool exists(const QString& path) const;
    // What lies beside path under its set-aside names ("<name>.<tag>-…") and the temporaries of
    // writes to it that were cut off, as paths.
    virtual QStringList leftovers(const QString& path, const QString& tag) const;
    // Removes what lies at path, a folder with everything in it.
    virtual std::expected<void, QString> removeTree(const QString& path) const;

    static std::shared_ptr<const FaceVaultFiles> system();
};

// The enrolled faces on this computer, in one binary property list, "profiles.plist", in the
// folder $XDG_DATA_HOME/Zarn+/FaceLock. An older single-face file, "face.plist", is moved into a
// profile named "Mon visage" while no "profiles.plist" exists.
//
// A "profiles.plist" that exists but does not load (unreadable, damaged, of a newer format) is
// never written over: the first save moves it aside as "profiles.plist.unreadable-…", and when it
// cannot be moved every save of the session fails instead.
class FaceVault {
public:
    static inline const QString kStoreFileName = QStringLiteral("profiles.plist");
    static inline const QString kLegacyFileName = QStringLiteral("face.plist");
    static inline const QString kSetAsideTag = QStringLiteral("unreadable");

    // trace receives the lines for the debug trace; empty writes them to the application's trace.
    explicit FaceVault(QString folder, std::shared_ptr<const FaceVaultFiles> files = FaceVaultFiles::system(),
                       std::function<void(const QString&)> trace = {});

    // The vault of $XDG_DATA_HOME/Zarn+/FaceLock; none when there is no data folder. Creates nothing.
    static std::optional<FaceVault> folderURL();

    const QString& folder() const { return m_folder; }
    QString storeFile() const;
    QString legacyFile() const;

    // The stored profiles, without those whose template has no signature. Never fails: a file
    // that does not load gives an empty store (and is kept, see above).
    FaceProfileStore load();
    // Writes the whole store: the folder is made 0700, the file replaced at once by one made 0600.
    std::expected<void, QString> save(const FaceProfileStore& store);
    // Erases every file of faces the vault ever wrote or set aside: both files, their set-aside
    // copies and the temporaries of cut-off writes. Answers whether no face is left on disk; when a
    // copy beside them cannot be removed, the two files are left as they are. A "profiles.plist"
    // that cannot be removed is replaced by an empty store.
    bool deleteAll();
    // Removes the set-aside copies of both files and the temporaries of cut-off writes, which may
    // hold faces the store no longer has; answers whether none is left.
    bool removeLeftovers();
    // Removes "face.plist" when it holds this profile's very template.
    void retireLegacy(const FaceProfile& profile);
    // The template of "face.plist" (format 1, at least one signature); none otherwise.
    std::optional<FaceTemplate> readLegacyTemplate() const;

    // Why saves are refused for this session; none while they are not.
    const std::optional<QString>& refusal() const { return m_refusal; }

    // The file's content: format 2, its profiles, their templates and signatures.
    static QByteArray encode(const FaceProfileStore& store);
    // A store from a property list: "format" must be 2 and every profile whole.
    static std::expected<FaceProfileStore, QString> decode(const QByteArray& bytes);
    // A template from the single-face file's property list: "format" must be 1.
    static std::expected<FaceTemplate, QString> decodeLegacy(const QByteArray& bytes);

private:
    QString m_folder;
    std::shared_ptr<const FaceVaultFiles> m_files;
    std::function<void(const QString&)> m_trace;
    // The store file exists but did not load: it is moved aside before the first write.
    bool m_setAsideOwed = false;
    std::optional<QString> m_refusal;

    void trace(const QString& line) const;
};

} // namespace zarn
