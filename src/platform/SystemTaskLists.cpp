#include "platform/SystemTaskLists.h"

#include <QCoreApplication>

namespace zarn {

QString taskIdentifier(const QString& list, const QString& task) { return list + u'/' + task; }

std::optional<std::pair<QString, QString>> splitTaskIdentifier(const QString& identifier)
{
    const qsizetype slash = identifier.indexOf(u'/');
    if (slash <= 0 || slash == identifier.size() - 1)
        return std::nullopt;
    return std::pair(identifier.left(slash), identifier.mid(slash + 1));
}

QString taskListsUnavailableReason()
{
    return QCoreApplication::translate("PermissionProbe", "Aucune liste de rappels n'est accessible ici.");
}

UnavailableTaskLists::UnavailableTaskLists(QString reason, QObject* parent)
    : SystemTaskLists(parent), m_reason(reason.isEmpty() ? taskListsUnavailableReason() : std::move(reason))
{
}

} // namespace zarn
