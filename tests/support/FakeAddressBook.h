#pragma once

// The address books as a test scripts them: the access they answer, the contacts they hold, a read
// that fails part way, and reads held until the test lets them go. Any thread may read.
#include "platform/AddressBook.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace zarn::test {

class FakeAddressBook final : public AddressBook {
public:
    void setAccess(AccessStatus status)
    {
        const std::lock_guard lock(m_mutex);
        m_access = {status, status == AccessStatus::Unavailable ? addressBookUnavailableReason() : QString()};
    }
    void setContacts(QList<AddressBookContact> contacts)
    {
        const std::lock_guard lock(m_mutex);
        m_contacts = std::move(contacts);
    }
    // The next reads stop with a failure after this many contacts; negative: they read to the end.
    void failAfter(int count)
    {
        const std::lock_guard lock(m_mutex);
        m_failAfter = count;
    }
    // Reads wait, once they have begun, until release().
    void hold()
    {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_wake.notify_all();
    }

    // Reads begun, and reads that have handed over all they will.
    int reads() const { return m_reads; }
    int finished() const { return m_finished; }
    int waiting() const { return m_waiting; }
    ContactFields lastFields() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lastFields;
    }

    AddressBookAccess access() override
    {
        const std::lock_guard lock(m_mutex);
        return m_access;
    }

    bool enumerate(ContactFields fields, const std::function<void(AddressBookContact&&)>& visit) override
    {
        ++m_reads;
        QList<AddressBookContact> contacts;
        int failAfter = -1;
        {
            std::unique_lock lock(m_mutex);
            ++m_waiting;
            m_wake.wait(lock, [this] { return !m_held; });
            --m_waiting;
            if (m_access.status != AccessStatus::Authorized) {
                ++m_finished;
                return true;
            }
            contacts = m_contacts;
            failAfter = m_failAfter;
            m_lastFields = fields;
        }
        bool complete = true;
        for (qsizetype i = 0; i < contacts.size(); ++i) {
            if (failAfter >= 0 && i == failAfter) {
                complete = false;
                break;
            }
            visit(std::move(contacts[i]));
        }
        ++m_finished;
        return complete;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    AddressBookAccess m_access{AccessStatus::Authorized, {}};
    QList<AddressBookContact> m_contacts;
    int m_failAfter = -1;
    bool m_held = false;
    ContactFields m_lastFields;
    std::atomic<int> m_reads{0};
    std::atomic<int> m_waiting{0};
    std::atomic<int> m_finished{0};
};

// A contact with these names and handles, identified by `id`.
inline AddressBookContact person(const QString& id, const QString& given, const QString& family,
                                 const QStringList& phones = {}, const QStringList& emails = {})
{
    AddressBookContact contact;
    contact.id = id;
    contact.givenName = given;
    contact.familyName = family;
    contact.phones = phones;
    contact.emails = emails;
    return contact;
}

// The bytes of a picture of this size, in this format ("PNG", "JPEG"), as a card stores them.
inline QByteArray pictureBytes(QSize size, const char* format = "PNG")
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace zarn::test
