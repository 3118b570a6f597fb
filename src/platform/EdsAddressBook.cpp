/*
 * Answers for the desktop's address books over the connection the calendars own, which must
 * outlive this object. `access` asks that connection first and opens the reading library only when
 * it is authorized; `enumerate` hands the whole reading on.
 */
#include "platform/EdsAddressBook.h"

#include "platform/EdsCalendars.h"
#include "platform/EdsLibrary.h"

namespace zarn {

EdsAddressBook::EdsAddressBook(EdsCalendars& connection) : m_connection(connection) {}

AddressBookAccess EdsAddressBook::access()
{
    if (m_connection.access().status != AccessStatus::Authorized)
        return {AccessStatus::Unavailable, addressBookUnavailableReason()};
    // The books are read by a library of their own, opened here, off the main thread.
    if (const auto read = eds::bookReader(); !read) {
        // Never set back: `bookReader` keeps its first outcome for the whole process, so a failed
        // opening is final.
        m_unreadable.store(true);
        return {AccessStatus::Unavailable, read.error()};
    }
    return {AccessStatus::Authorized, {}};
}

AccessStatus EdsAddressBook::lastAccess() const
{
    if (m_unreadable.load())
        return AccessStatus::Unavailable;
    const AccessStatus last = m_connection.lastAccess();
    return last == AccessStatus::NotDetermined || last == AccessStatus::Authorized ? last : AccessStatus::Unavailable;
}

bool EdsAddressBook::enumerate(ContactFields fields, const std::function<void(AddressBookContact&&)>& visit)
{
    return m_connection.enumerateContacts(fields, visit);
}

} // namespace zarn
