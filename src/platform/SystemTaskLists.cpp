/*
 * Settles the reason a desktop without task lists reports: the caller's text, or a translated
 * default when that is empty.
 */
#include "platform/SystemTaskLists.h"

#include <QCoreApplication>

namespace zarn {

QString taskListsUnavailableReason()
{
    return QCoreApplication::translate("PermissionProbe", "Aucune liste de rappels n'est accessible ici.");
}

UnavailableTaskLists::UnavailableTaskLists(QString reason, QObject* parent)
    : SystemTaskLists(parent), m_reason(reason.isEmpty() ? taskListsUnavailableReason() : std::move(reason))
{
}

} // namespace zarn
