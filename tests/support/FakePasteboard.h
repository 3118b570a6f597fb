#pragma once

#include "platform/Pasteboard.h"

namespace zarn::test {

// A pasteboard in memory: `copy` stands for another application's copy (a new change with its
// types and text, announced); what the code under test writes is recorded and counts as a change too.
class FakePasteboard final : public Pasteboard {
public:
    qint64 count = 0;
    QStringList currentTypes;
    std::optional<QString> text;
    mutable int changeCountReads = 0;
    mutable int contentReads = 0;
    QList<QUrl> writtenFiles;

    void copy(const QString& copied, QStringList extraTypes = {})
    {
        ++count;
        currentTypes = QStringList{QStringLiteral("text/plain")} + extraTypes;
        text = copied;
        emit changed();
    }
    void copyWithoutText(QStringList types)
    {
        ++count;
        currentTypes = std::move(types);
        text.reset();
        emit changed();
    }

    qint64 changeCount() const override
    {
        ++changeCountReads;
        return count;
    }
    QStringList types() const override
    {
        ++contentReads;
        return currentTypes;
    }
    std::optional<QString> string() const override
    {
        ++contentReads;
        return text;
    }
    void writeString(const QString& written) override { copy(written); }
    void writeFile(const QUrl& file) override
    {
        writtenFiles.append(file);
        copy(file.toLocalFile(), {QStringLiteral("text/uri-list")});
    }
};

} // namespace zarn::test
