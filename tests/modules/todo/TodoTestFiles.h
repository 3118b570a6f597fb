#pragma once

#include "modules/todo/TodoPersistence.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>

namespace zarn::test {

// The real file system, with a count of the document writes and switches that make single
// operations fail (tests run as root, so permissions cannot make them fail).
class TodoTestFiles final : public TodoFileLayer {
public:
    mutable std::atomic<int> writes{0};
    std::atomic<bool> failMove{false};
    std::atomic<bool> failCopy{false};
    std::atomic<bool> failWrite{false};

    std::expected<void, QString> moveNoReplace(const QString& from, const QString& to) const override
    {
        if (failMove)
            return std::unexpected(QStringLiteral("injected move failure"));
        return TodoFileLayer::moveNoReplace(from, to);
    }
    std::expected<void, QString> copyNoReplace(const QString& from, const QString& to) const override
    {
        if (failCopy)
            return std::unexpected(QStringLiteral("injected copy failure"));
        return TodoFileLayer::copyNoReplace(from, to);
    }
    std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes) const override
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

    void write(const QByteArray& bytes, const QString& name = QStringLiteral("todo.json")) const
    {
        QDir().mkpath(folder);
        QFile out(folder + u'/' + name);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
    }
    QByteArray read(const QString& name = QStringLiteral("todo.json")) const
    {
        QFile in(folder + u'/' + name);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QStringList entries() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace zarn::test
