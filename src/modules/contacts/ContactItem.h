#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarn {

// One listed contact of the contacts page.
struct ContactItem {
    // The contact's identifier in the address book.
    QString id;
    QString givenName;
    QString familyName;
    // The card's whole name, for a card that has no given or family name (many books write only it).
    QString fullName;
    QString organization;
    // The picture's bytes as the address book stores them; none when the contact has none.
    std::optional<QByteArray> thumbnail;
    // Every number and address as stored (as the user typed it), in the address book's order.
    QStringList phones;
    QStringList emails;

    // `thumbnail` decoded off the main thread; null without one or when the bytes make no image.
    QImage picture;
    // `displayName` as the search compares it; filled with the picture, computed when empty.
    QString searchName;

    // The stored fields; what is derived from them does not count.
    bool operator==(const ContactItem& other) const
    {
        return id == other.id && givenName == other.givenName && familyName == other.familyName
               && fullName == other.fullName && organization == other.organization && thumbnail == other.thumbnail && phones == other.phones
               && emails == other.emails;
    }

    // Given and family names joined by a space, without the horizontal whitespace at both ends;
    // else the whole name the card writes; else the organization (which may be empty too).
    QString displayName() const;
    // The first number, else the first address, else none.
    std::optional<QString> primaryHandle() const;
    // The upper-cased first characters of the display name's first two words ("ab cd ef" → "AC");
    // upper-casing may make one letter two ("ß" → "SS"). Empty for an empty display name.
    QString initials() const;

    // Decodes the picture (scaled down to `side` pixels at most) and fills the search form: the
    // work done off the main thread once a contact is read.
    void prepare(int side = 96);

    // The display name as the search compares it: composed, case-folded.
    static QString searchForm(const QString& text);
};

// Orders contacts by given name (or the display name without one), then family name, both compared
// case-insensitively in the current locale. Stable: contacts that compare the same keep their order.
void sortContacts(QList<ContactItem>& items);

} // namespace zarn
