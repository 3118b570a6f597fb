#pragma once

#include "platform/AddressBook.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace zarn {

// Turns the handle of a conversation (a phone number or an e-mail address) into the name of the
// matching person of the address book. Every contact's numbers and addresses are read once, keyed
// by their normalized form, and lookups are answered from memory. The directory never asks for
// access: it loads only once the address book grants it, and a refused load lets a later call try
// again. Contacts changed later are seen at the next start of the application. Main thread.
class ContactsDirectory final : public QObject {
    Q_OBJECT
public:
    // The fields the directory reads of each contact.
    static constexpr ContactFields kFields = ContactField::GivenName | ContactField::FamilyName | ContactField::FullName
                                             | ContactField::Nickname | ContactField::Organization
                                             | ContactField::Phones | ContactField::Emails;
    // A phone number's key keeps at most this many of its last digits.
    static constexpr qsizetype kKeyDigits = 9;

    explicit ContactsDirectory(std::shared_ptr<AddressBook> addressBook, QObject* parent = nullptr);
    ~ContactsDirectory() override;

    // Normalized key → display name of its contact; never holds the empty key.
    const QHash<QString, QString>& namesByKey() const { return m_namesByKey; }
    // A load has read every book: the directory never loads again.
    bool hasLoaded() const { return m_hasLoaded; }
    bool isLoading() const { return m_isLoading; }
    // The last load found the address book readable.
    bool isAuthorized() const { return m_isAuthorized; }
    // The last load could not read every book: the names read before it stay, and the next load
    // reads again.
    bool readFailed() const { return m_readFailed; }

    // Reads the names unless they are read or being read: the access, then every contact, off the
    // main thread; resumes once the outcome is applied.
    QCoro::Task<> load();
    // The display name of the handle's contact; none when no contact has it, and for a handle
    // whose key is empty (neither digits nor an at sign).
    std::optional<QString> nameForHandle(const QString& handle) const;

    // The handle without the spaces and tabs at its ends; with an at sign, all of it lower-cased;
    // otherwise only its numeric characters (any script's), the last nine of them at most. Any
    // thread.
    static QString normalizedKey(const QString& handle);
    // Every contact's keys and names, read from the book on the calling thread. A failed read
    // keeps the names gathered before it, and `complete` (when given) says whether every book was
    // read.
    static QHash<QString, QString> fetchNames(AddressBook& addressBook, bool* complete = nullptr);
    // Files the contact's numbers, then its addresses, under its display name; a later contact
    // replaces an earlier one's key. A contact without a name, and an empty key, add nothing.
    static void addNames(const AddressBookContact& contact, QHash<QString, QString>& names);
    // The nickname; else given and family names joined by a space, without the spaces and tabs at
    // both ends; else the whole name the card writes, likewise trimmed; else the organization,
    // which may be empty.
    static QString displayName(const AddressBookContact& contact);

signals:
    void namesByKeyChanged();
    void hasLoadedChanged();
    void isLoadingChanged();
    void isAuthorizedChanged();

private:
    void setLoading(bool loading);
    void setAuthorized(bool authorized);

    std::shared_ptr<AddressBook> m_addressBook;
    QHash<QString, QString> m_namesByKey;
    bool m_hasLoaded = false;
    bool m_isLoading = false;
    bool m_isAuthorized = false;
    bool m_readFailed = false;
};

} // namespace zarn
