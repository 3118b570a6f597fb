/*
 * Supplies the reason a desktop has no contacts, putting the translated default in place of an
 * empty one.
 */
#include "platform/AddressBook.h"

#include <QCoreApplication>

namespace zarn {

QString addressBookUnavailableReason()
{
    return QCoreApplication::translate("PermissionProbe", "Aucun carnet de contacts n'est accessible ici.");
}

UnavailableAddressBook::UnavailableAddressBook(QString reason)
    : m_reason(reason.isEmpty() ? addressBookUnavailableReason() : std::move(reason))
{
}

} // namespace zarn
