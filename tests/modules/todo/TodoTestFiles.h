#pragma once

#include "modules/todo/TodoPersistence.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <functional>
#include <utility>

namespace zarn::test {

// The real file system, with a count of the document writes and switches that make single
// operations fail (tests run as root, so permissions cannot make them fail).
class TodoTestFiles final : public TodoFileLayer {
public:
    mutable std::atomic<int> writes{0};
    std::atomic<bool> failMove{false};
    std::atomic<bool> failCopy{false}; // the making of backup copies
    std::atomic<bool> failWrite{false};
    // Runs on the reading thread before each read, set before the files are used: a test can
    // hold a read there, as a hung network mount would.
    std::function<void(const QString& path)> beforeRead;

    std::expected<files::FileContent, QString> read(const QString& path) const override
    {
        if (beforeRead)
            beforeRead(path);
        return TodoFileLayer::read(path);
    }
    std::expected<void, QString> moveNoReplace(const QString& from, const QString& to) const override
    {
        if (isNewDocument(from))
            landNow();
        if (failMove)
            return std::unexpected(QStringLiteral("injected move failure"));
        return TodoFileLayer::moveNoReplace(from, to);
    }
    std::expected<void, QString> createNoReplace(const QString& path, const QByteArray& bytes) const override
    {
        if (failCopy)
            return std::unexpected(QStringLiteral("injected copy failure"));
        return TodoFileLayer::createNoReplace(path, bytes);
    }
    std::expected<std::pair<QString, files::FileStamp>, QString> writeTemporary(
        const QString& path, const QByteArray& bytes, std::optional<unsigned> mode) const override
    {
        // As a full disk answers.
        if (failWrite)
            return std::unexpected(QString::fromLocal8Bit(std::strerror(ENOSPC)));
        ++writes;
        return TodoFileLayer::writeTemporary(path, bytes, mode);
    }
    std::expected<void, QString> exchange(const QString& a, const QString& b) const override
    {
        if (isNewDocument(a))
            landNow();
        return TodoFileLayer::exchange(a, b);
    }
    // Runs once, during the next document write: its bytes are on disk, the last look at the file's
    // place has been taken, and they are about to take that place.
    mutable std::function<void()> duringWrite;

private:
    static bool isNewDocument(const QString& path) { return QFileInfo(path).fileName().startsWith(u'.'); }
    void landNow() const
    {
        if (auto landing = std::exchange(duringWrite, {}))
            landing();
    }
};

// A temporary "Zarn+" folder with its todo.json path.
struct TodoFolder {
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("Zarn+"));
    QString file = folder + QStringLiteral("/todo.json");
    // Where a document goes that cannot be written at its place, as the user's cache folder.
    QString fallback = root.filePath(QStringLiteral("cache/Zarn+"));

    // Writes a file in place, as another program would (a new inode, like a sync tool's rename).
    void write(const QByteArray& bytes, const QString& name = QStringLiteral("todo.json")) const
    {
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        QFile out(path + QStringLiteral(".incoming"));
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        QFile::remove(path);
        QFile::rename(path + QStringLiteral(".incoming"), path);
    }
    QByteArray read(const QString& name = QStringLiteral("todo.json")) const
    {
        QFile in(folder + u'/' + name);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QStringList entries() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The bytes of every file in the folder, todo.json and the copies beside it, and of the
    // fallback copies in the cache folder.
    QList<QByteArray> contents() const
    {
        QList<QByteArray> all;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot))
            all << read(name);
        for (const QString& name : QDir(fallback).entryList(QDir::Files | QDir::NoDotAndDotDot)) {
            QFile in(fallback + u'/' + name);
            all << (in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray());
        }
        return all;
    }
};

// A small tmpfs mounted at a folder, to fill up or make read-only under a running store. Needs the
// right to mount (root here); `mounted` says whether it could be had.
struct SmallMount {
    QString at;
    bool mounted = false;

    SmallMount(const QString& folder, const QByteArray& size) : at(folder)
    {
        QDir().mkpath(at);
        mounted = ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, ("size=" + size).constData()) == 0;
    }
    ~SmallMount()
    {
        if (mounted)
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
    bool makeReadOnly() const
    {
        return ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills the file system with a file of that name, leaving no room for anything else.
    void fill(const QString& name) const
    {
        QFile filler(at + u'/' + name);
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
};

} // namespace zarn::test
