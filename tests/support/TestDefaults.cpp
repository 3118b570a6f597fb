/*
 * Opens a temporary defaults file, synced before a second instance reads it.
 */
#include "TestDefaults.h"

namespace zarn::test {

// m_folder is declared before m_defaults, so filePath() already works here.
TestDefaults::TestDefaults() : m_defaults(std::make_unique<Defaults>(filePath())) {}

std::unique_ptr<Defaults> TestDefaults::reopen() const
{
    m_defaults->sync();
    return std::make_unique<Defaults>(filePath());
}

} // namespace zarn::test
