#pragma once

#include <QString>
#include <QStringList>

namespace zarn::onlineAccounts {

// The desktop's online-accounts settings, where the user adds a Google account whose calendars
// then come through the desktop's calendar service: the control centre's own entry for the panel,
// else the control centre opened on it.

// Why they can't be opened here; empty when they can. `folders` are where applications' entries are
// looked for, `path` where programs are.
QString unavailableReason(const QStringList& folders, const QString& path);
QString unavailableReason();

// Opens them; false when this desktop has none or they would not start.
bool open();

} // namespace zarn::onlineAccounts
