#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zarn::test {

// A folder standing in for the machine's root: /proc and /sys files written by the test.
class FixtureTree {
public:
    QString root() const { return m_dir.path(); }

    void write(const QString& relative, const QByteArray& content) const
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the fixture file %s", qPrintable(path));
        file.write(content);
    }
    void remove(const QString& relative) const
    {
        const QString path = m_dir.filePath(relative);
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace zarn::test
