#include "platform/EdsAddressBook.h"

#include "platform/EdsCalendars.h"

namespace zarn {

EdsAddressBook::EdsAddressBook(EdsCalendars& connection) : m_connection(connection) {}

AddressBookAccess EdsAddressBook::access()
{
    if (m_connection.access().status == AccessStatus::Authorized)
        return {AccessStatus::Authorized, {}};
    return {AccessStatus::Unavailable, addressBookUnavailableReason()};
}

AccessStatus EdsAddressBook::lastAccess() const
{
    const AccessStatus last = m_connection.lastAccess();
    return last == AccessStatus::NotDetermined || last == AccessStatus::Authorized ? last : AccessStatus::Unavailable;
}

bool EdsAddressBook::enumerate(ContactFields fields, const std::function<void(AddressBookContact&&)>& visit)
{
    return m_connection.enumerateContacts(fields, visit);
}

} // namespace zarn
