#pragma once

#include "platform/PermissionProbe.h"

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zarn {

// One contact as the desktop's address book holds it. Only the fields asked for are filled.
struct AddressBookContact {
    // Unique across every book: the book's identifier, "/", then the contact's own.
    QString id;
    QString givenName;
    QString familyName;
    // The name as the card writes it whole (its FN), kept for cards without given or family names.
    QString fullName;
    QString nickname;
    QString organization;
    // The picture's bytes as stored (JPEG, PNG…); none when the contact has no picture of its own.
    std::optional<QByteArray> thumbnail;
    // As the user typed them, in the contact's order.
    QStringList phones;
    QStringList emails;

    bool operator==(const AddressBookContact&) const = default;
};

enum class ContactField {
    Identifier = 0x1,
    GivenName = 0x2,
    FamilyName = 0x4,
    Nickname = 0x8,
    Organization = 0x10,
    Thumbnail = 0x20,
    Phones = 0x40,
    Emails = 0x80,
    FullName = 0x100,
};
Q_DECLARE_FLAGS(ContactFields, ContactField)
Q_DECLARE_OPERATORS_FOR_FLAGS(ContactFields)

// What the address book answers about access. Authorized: every enabled book can be read.
// Unavailable: there is no address book to reach on this desktop, and `reason` says why in a short
// French text a view can show.
struct AddressBookAccess {
    AccessStatus status = AccessStatus::NotDetermined;
    QString reason;
    bool operator==(const AddressBookAccess&) const = default;
};

// The desktop's address books. Both calls block and run off the main thread; several threads may
// call them at once.
class AddressBook {
public:
    virtual ~AddressBook() = default;

    // Reaches the address books when they have not answered yet (waiting a few seconds at most) and
    // says whether they may be read.
    virtual AddressBookAccess access() = 0;
    // Hands every contact of every enabled book to `visit`, book after book in the books' order and
    // each book in its own order, with the fields asked for. False when a book could not be read to
    // its end: the contacts handed over before stay handed over. Nothing without access.
    virtual bool enumerate(ContactFields fields, const std::function<void(AddressBookContact&&)>& visit) = 0;
};

// A desktop without an address book: no access, for the reason given, and no contacts.
class UnavailableAddressBook final : public AddressBook {
public:
    explicit UnavailableAddressBook(QString reason = QString());

    AddressBookAccess access() override { return {AccessStatus::Unavailable, m_reason}; }
    bool enumerate(ContactFields, const std::function<void(AddressBookContact&&)>&) override { return true; }

private:
    QString m_reason;
};

// Why no address book is reachable, as the views show it.
QString addressBookUnavailableReason();

} // namespace zarn
