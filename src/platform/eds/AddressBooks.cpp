#include "platform/eds/EdsSources.h"

#include <QFile>
#include <QUrl>

#include <libebook/libebook.h>

namespace zarn::eds {

namespace {

// The texts of a multi-valued field (TEL, EMAIL), in the card's order.
QStringList texts(EContact* contact, EContactField field)
{
    QStringList values;
    auto* list = static_cast<GList*>(e_contact_get(contact, field));
    for (GList* it = list; it; it = it->next) {
        if (it->data)
            values.append(QString::fromUtf8(static_cast<const char*>(it->data)));
    }
    g_list_free_full(list, g_free);
    return values;
}

// The contact's picture: the bytes in the card, or those of the local file the book keeps them in
// (the local books move a card's picture into a file of their own). A picture elsewhere is none.
std::optional<QByteArray> picture(EContact* contact)
{
    // A thumbnail is small; anything larger is not read into memory for a 30-point circle.
    constexpr qint64 kLargestPicture = 8 * 1024 * 1024;
    auto* photo = static_cast<EContactPhoto*>(e_contact_get(contact, E_CONTACT_PHOTO));
    if (!photo)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (photo->type == E_CONTACT_PHOTO_TYPE_INLINED && photo->data.inlined.data && photo->data.inlined.length > 0) {
        bytes = QByteArray(reinterpret_cast<const char*>(photo->data.inlined.data), qsizetype(photo->data.inlined.length));
    } else if (photo->type == E_CONTACT_PHOTO_TYPE_URI && photo->data.uri) {
        const QUrl url(QString::fromUtf8(photo->data.uri));
        QFile file(url.toLocalFile());
        if (url.isLocalFile() && file.size() <= kLargestPicture && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    e_contact_photo_free(photo);
    return bytes;
}

AddressBookContact contactOf(EContact* contact, const QString& book, ContactFields fields)
{
    AddressBookContact made;
    const auto field = [contact](EContactField which) {
        return text(static_cast<const char*>(e_contact_get_const(contact, which)));
    };
    if (fields.testFlag(ContactField::Identifier))
        made.id = book + u'/' + field(E_CONTACT_UID);
    if (fields.testFlag(ContactField::GivenName))
        made.givenName = field(E_CONTACT_GIVEN_NAME);
    if (fields.testFlag(ContactField::FamilyName))
        made.familyName = field(E_CONTACT_FAMILY_NAME);
    if (fields.testFlag(ContactField::FullName))
        made.fullName = field(E_CONTACT_FULL_NAME);
    if (fields.testFlag(ContactField::Nickname))
        made.nickname = field(E_CONTACT_NICKNAME);
    if (fields.testFlag(ContactField::Organization))
        made.organization = field(E_CONTACT_ORG);
    if (fields.testFlag(ContactField::Thumbnail))
        made.thumbnail = picture(contact);
    if (fields.testFlag(ContactField::Phones))
        made.phones = texts(contact, E_CONTACT_TEL);
    if (fields.testFlag(ContactField::Emails))
        made.emails = texts(contact, E_CONTACT_EMAIL);
    return made;
}

// Reads one book whole; false when it could not be opened or read.
bool readBook(ESource* source, ContactFields fields, const std::function<void(AddressBookContact&&)>& visit)
{
    const QString uid = text(e_source_get_uid(source));
    GErrorHolder opening;
    // "Do not wait": local books never report themselves connected.
    GRef<EBookClient> client(
        reinterpret_cast<EBookClient*>(e_book_client_connect_sync(source, guint32(-1), nullptr, opening.out())));
    if (!client) {
        qCWarning(lcEds) << "contacts: could not open address book" << uid << opening.message();
        return false;
    }
    // Every contact: the query that matches any field containing nothing.
    EBookQuery* query = e_book_query_any_field_contains("");
    gchar* sexp = e_book_query_to_string(query);
    e_book_query_unref(query);
    GSList* contacts = nullptr;
    GErrorHolder reading;
    const bool read = e_book_client_get_contacts_sync(client.get(), sexp, &contacts, nullptr, reading.out());
    g_free(sexp);
    if (!read)
        qCWarning(lcEds) << "contacts: could not read address book" << uid << reading.message();
    for (GSList* it = contacts; it; it = it->next)
        visit(contactOf(E_CONTACT(it->data), uid, fields));
    g_slist_free_full(contacts, g_object_unref);
    return read;
}

// The library's reader: every enabled address book of the registry, in the registry's order.
bool readAddressBooks(void* registry, ContactFields fields, const std::function<void(AddressBookContact&&)>& visit)
{
    bool complete = true;
    GList* books = e_source_registry_list_enabled(static_cast<ESourceRegistry*>(registry), E_SOURCE_EXTENSION_ADDRESS_BOOK);
    for (GList* it = books; it; it = it->next)
        complete = readBook(static_cast<ESource*>(it->data), fields, visit) && complete;
    g_list_free_full(books, g_object_unref);
    return complete;
}

} // namespace

} // namespace zarn::eds

// The library's one export: the address books' reader.
extern "C" Q_DECL_EXPORT zarn::eds::BookReader zarnEdsBookReader()
{
    return &zarn::eds::readAddressBooks;
}
