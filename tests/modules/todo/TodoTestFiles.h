#pragma once

#include "modules/todo/TodoPersistence.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>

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
    std::expected<files::FileStamp, QString> writeAtomically(const QString& path,
                                                             const QByteArray& bytes) const override
    {
        if (failWrite)
            return std::unexpected(QStringLiteral("injected write failure"));
        ++writes;
        return TodoFileLayer::writeAtomically(path, bytes);
    }
};

// A temporary "Zarn+" folder with its todo.json path.
struct TodoFolder {
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("Zarn+"));
    QString file = folder + QStringLiteral("/todo.json");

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
    // The bytes of every file in the folder, todo.json and the copies beside it.
    QList<QByteArray> contents() const
    {
        QList<QByteArray> all;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot))
            all << read(name);
        return all;
    }
};

} // namespace zarn::test
