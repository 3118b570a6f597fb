#include "platform/SystemCalendars.h"

#include <QCoreApplication>

namespace zarn {

QString calendarsUnavailableReason()
{
    return QCoreApplication::translate("PermissionProbe", "Aucun agenda n'est accessible ici.");
}

UnavailableCalendars::UnavailableCalendars(QString reason, QObject* parent)
    : SystemCalendars(parent), m_reason(reason.isEmpty() ? calendarsUnavailableReason() : std::move(reason))
{
}

} // namespace zarn
