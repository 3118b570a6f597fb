#include "modules/contacts/ContactsDirectory.h"

#include "platform/Logging.h"
#include "platform/TextFolding.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace zarn {

namespace {

// What one load found off the main thread.
struct DirectoryReading {
    bool authorized = false;
    bool complete = true;
    QHash<QString, QString> names;
};

} // namespace

ContactsDirectory::ContactsDirectory(std::shared_ptr<AddressBook> addressBook, QObject* parent)
    : QObject(parent), m_addressBook(std::move(addressBook))
{
    Q_ASSERT(m_addressBook);
}

ContactsDirectory::~ContactsDirectory() = default;

QCoro::Task<> ContactsDirectory::load()
{
    if (m_hasLoaded || m_isLoading)
        co_return;
    // Loading covers the access check too, so that a second call meanwhile fetches nothing.
    setLoading(true);
    QPointer<ContactsDirectory> self(this);
    // The read owns the book with the directory, so it may end after the directory is gone. (The
    // future is made apart from the co_await: GCC 12 mishandles a capturing lambda inside one.)
    const std::shared_ptr<AddressBook> book = m_addressBook;
    QFuture<DirectoryReading> fetching = QtConcurrent::run([book] {
        DirectoryReading read;
        read.authorized = book->access().status == AccessStatus::Authorized;
        if (read.authorized)
            read.names = fetchNames(*book, &read.complete);
        return read;
    });
    const DirectoryReading reading = co_await fetching;
    if (!self)
        co_return;
    setAuthorized(reading.authorized);
    if (reading.authorized) {
        QHash<QString, QString> names = reading.names;
        // A book that could not be read takes no name away: conversations keep the names read
        // before, and the next load reads again.
        if (!reading.complete) {
            qCWarning(lcPlatform) << "contacts: the address book could not be read whole; the names read before stay";
            for (auto it = m_namesByKey.cbegin(); it != m_namesByKey.cend(); ++it) {
                if (!names.contains(it.key()))
                    names.insert(it.key(), it.value());
            }
        }
        m_readFailed = !reading.complete;
        if (m_namesByKey != names) {
            m_namesByKey = std::move(names);
            emit namesByKeyChanged();
        }
        if (reading.complete) {
            m_hasLoaded = true;
            emit hasLoadedChanged();
        }
    }
    setLoading(false);
}

std::optional<QString> ContactsDirectory::nameForHandle(const QString& handle) const
{
    const QString key = normalizedKey(handle);
    if (key.isEmpty())
        return std::nullopt;
    const auto found = m_namesByKey.constFind(key);
    if (found == m_namesByKey.constEnd())
        return std::nullopt;
    return *found;
}

QString ContactsDirectory::normalizedKey(const QString& handle)
{
    const QString trimmed = text::trimmedHorizontally(handle);
    if (trimmed.contains(u'@'))
        return trimmed.toLower();
    const QString digits = text::numericCharacters(trimmed);
    // The last nine of them, counted in characters (a digit beyond the basic plane takes two units).
    const QList<uint> characters = digits.toUcs4();
    if (characters.size() <= kKeyDigits)
        return digits;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData() + characters.size() - kKeyDigits),
                             kKeyDigits);
}

QHash<QString, QString> ContactsDirectory::fetchNames(AddressBook& addressBook, bool* complete)
{
    QHash<QString, QString> names;
    const bool whole = addressBook.enumerate(kFields, [&names](AddressBookContact&& contact) { addNames(contact, names); });
    if (complete)
        *complete = whole;
    return names;
}

void ContactsDirectory::addNames(const AddressBookContact& contact, QHash<QString, QString>& names)
{
    const QString name = displayName(contact);
    if (name.isEmpty())
        return;
    const auto file = [&](const QStringList& handles) {
        for (const QString& handle : handles) {
            // A number without digits (a partner's name in a chat handle) would title every such
            // handle with this contact.
            const QString key = normalizedKey(handle);
            if (!key.isEmpty())
                names.insert(key, name);
        }
    };
    file(contact.phones);
    file(contact.emails);
}

QString ContactsDirectory::displayName(const AddressBookContact& contact)
{
    if (!contact.nickname.isEmpty())
        return contact.nickname;
    const QString names = text::trimmedHorizontally(QString(contact.givenName + u' ' + contact.familyName));
    if (!names.isEmpty())
        return names;
    // Cards written without a structured name (as many books and servers store them) name the
    // person only in their whole name.
    const QString whole = text::trimmedHorizontally(contact.fullName);
    return whole.isEmpty() ? contact.organization : whole;
}

void ContactsDirectory::setLoading(bool loading)
{
    if (std::exchange(m_isLoading, loading) != loading)
        emit isLoadingChanged();
}

void ContactsDirectory::setAuthorized(bool authorized)
{
    if (std::exchange(m_isAuthorized, authorized) != authorized)
        emit isAuthorizedChanged();
}

} // namespace zarn
