#pragma once

#include "platform/Defaults.h"

#include <QTemporaryDir>

#include <memory>

namespace zarn::test {

// Defaults on a file in a fresh temporary folder, removed with the object.
class TestDefaults {
public:
    TestDefaults();
    Defaults& operator*() { return *m_defaults; }
    Defaults* operator->() { return m_defaults.get(); }
    Defaults* get() { return m_defaults.get(); }
    QString filePath() const { return m_folder.filePath(QStringLiteral("defaults.json")); }
    // Opens a second instance on the same file, as the next launch would.
    std::unique_ptr<Defaults> reopen() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Defaults> m_defaults;
};

} // namespace zarn::test
