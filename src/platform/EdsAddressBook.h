#pragma once

#include "platform/AddressBook.h"

#include <atomic>

namespace zarn {

class EdsCalendars;

// The desktop's address books through Evolution Data Server: every enabled address book of its
// registry, in the registry's order, each read whole through its own client. EDS asks for no
// permission: the registry answering means full access; EDS missing or silent means none,
// unavailable, as is a missing library of the address books. The registry is the one the calendars
// reach, so the two layers share a connection and a time-out; nothing is asked of EDS before the
// first `access`.
class EdsAddressBook final : public AddressBook {
public:
    explicit EdsAddressBook(EdsCalendars& connection);

    AddressBookAccess access() override;
    bool enumerate(ContactFields fields, const std::function<void(AddressBookContact&&)>& visit) override;
    // The answer of the last `access`, the calendars' included: NotDetermined before the first,
    // Authorized or Unavailable after. Any thread; never waits.
    AccessStatus lastAccess() const;

private:
    EdsCalendars& m_connection;
    // The address books' library could not be opened.
    std::atomic<bool> m_unreadable{false};
};

} // namespace zarn
