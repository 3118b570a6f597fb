/*
 * Checks whether the address book may be read, reads it on worker threads and keeps the lists the
 * page shows. Activation runs refresh, which awaits the access and then starts load; load replaces
 * the full list and ends in applyQuery, which derives the visible list from it, as it also does
 * after a typed query's delay. Both coroutines check after their await that the store still exists
 * and that nothing later has overtaken them. The static helpers turn numbers and addresses into
 * links for the desktop.
 */
#include "modules/contacts/ContactsStore.h"

#include "platform/Logging.h"
#include "platform/TextFolding.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace zarn {

// The clock is kept by reference, so it must outlive the store.
ContactsStore::ContactsStore(Dependencies d, QObject* parent)
    : QObject(parent),
      m_clock(d.clock),
      m_addressBook(std::move(d.addressBook)),
      m_openPrivacySettings(std::move(d.openPrivacySettings))
{
    // refresh and load use the book without a null check; the assertion catches a missing one in
    // debug builds only.
    Q_ASSERT(m_addressBook);
}

ContactsStore::~ContactsStore() = default;

void ContactsStore::activate()
{
    if (m_isActive)
        return;
    setFlag(m_isActive, true, &ContactsStore::isActiveChanged);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    refresh();
}

void ContactsStore::deactivate()
{
    setFlag(m_isActive, false, &ContactsStore::isActiveChanged);
    // An access check still under way would start a load nobody asked for any more.
    ++m_checks;
    m_loadTask.reset();
    m_searchTask.cancel();
}

QCoro::Task<> ContactsStore::refresh()
{
    QPointer<ContactsStore> self(this);
    // Numbers this check. If a second refresh starts while check 1 waits, the counter becomes 2,
    // and check 1 finds the mismatch and stops, whichever answer comes first.
    const quint64 check = ++m_checks;
    // Reaching the books may wait a few seconds: never on the main thread. (The future is made
    // apart from the co_await: GCC 12 mishandles a capturing lambda inside a co_await expression.)
    const std::shared_ptr<AddressBook> book = m_addressBook;
    // Captures the shared pointer and not the store, so the book stays alive for the worker even
    // if the store is destroyed meanwhile.
    QFuture<AddressBookAccess> asking = QtConcurrent::run([book] { return book->access(); });
    const AddressBookAccess access = co_await asking;
    // The order matters: m_checks is a member and may be read only once the store is known to
    // exist.
    if (!self || check != m_checks)
        co_return;
    const bool authorized = access.status == AccessStatus::Authorized;
    setFlag(m_hasChecked, true, &ContactsStore::hasCheckedChanged);
    setFlag(m_isAuthorized, authorized, &ContactsStore::isAuthorizedChanged);
    // Only an unreachable book keeps its reason; any other status clears it, which brings the
    // page's access buttons back.
    const QString reason = access.status == AccessStatus::Unavailable ? access.reason : QString();
    if (m_unavailableReason != reason) {
        m_unavailableReason = reason;
        emit unavailableReasonChanged();
    }
    if (authorized) {
        // The new load replaces the one under way, whose list will not be applied; both lists keep
        // their content until the new one ends.
        m_loadTask = std::make_unique<CancelSource>();
        setFlag(m_isLoading, true, &ContactsStore::isLoadingChanged);
        // Not awaited: refresh, and requestAccess with it, finishes once the access is known,
        // while the contacts are still being read.
        load(m_loadTask->token());
    } else {
        // A load still under way would fill the lists again after access was lost.
        m_loadTask.reset();
        setFlag(m_readFailed, false, &ContactsStore::readFailedChanged);
        setAll({});
        setVisible({});
    }
}

QCoro::Task<> ContactsStore::load(CancelToken token)
{
    QPointer<ContactsStore> self(this);
    const std::shared_ptr<AddressBook> book = m_addressBook;
    struct Reading {
        QList<ContactItem> items;
        bool complete = true;
    };
    // The worker does not see the token, so cancelling discards the result but does not stop the
    // read. A replaced load may still be reading the book while the new one starts.
    QFuture<Reading> reading = QtConcurrent::run([book] {
        Reading read;
        read.items = fetchAll(*book, &read.complete);
        sortContacts(read.items);
        return read;
    });
    Reading read = co_await reading;
    if (!self || token.isCancelled())
        co_return;
    // This load is past its last cancellation check, so the source can go; isLoadPending is
    // already false when the signals below are emitted.
    m_loadTask.reset();
    // Contacts that could not be read are not people who are gone: the last list stands.
    if (!read.complete) {
        qCWarning(lcPlatform) << "contacts: the address book could not be read whole;"
                              << (m_all.isEmpty() ? "showing what was read" : "the last contacts stay");
        // With 120 contacts listed and a read that stops after 30, the 120 stay; with none listed,
        // the 30 are shown.
        if (!m_all.isEmpty())
            read.items = m_all;
    }
    setFlag(m_readFailed, !read.complete, &ContactsStore::readFailedChanged);
    setAll(std::move(read.items));
    setFlag(m_isLoading, false, &ContactsStore::isLoadingChanged);
    // Comes last because it reads m_all. It skips the typing delay, and a search still pending
    // then finds the same rows and emits nothing.
    applyQuery();
}

QCoro::Task<> ContactsStore::requestAccess() { co_await refresh(); }

// Returns nothing, so QML can call it without having to handle a task.
void ContactsStore::askForAccess() { requestAccess(); }

void ContactsStore::openPrivacySettings()
{
    // A callback that was not supplied counts the same as one that finds no settings: both are
    // only logged.
    if (!m_openPrivacySettings || !m_openPrivacySettings())
        qCInfo(lcPlatform) << "contacts: this desktop has no privacy settings for contacts";
}

void ContactsStore::setQuery(const QString& query)
{
    if (m_query != query) {
        m_query = query;
        emit queryChanged();
    }
    scheduleSearch();
}

// Four letters typed 50 ms apart lead to one search, 150 ms after the last.
void ContactsStore::scheduleSearch()
{
    // Replacing the handle cancels the pending search.
    m_searchTask = m_clock.schedule(kSearchDelay, [this] { applyQuery(); });
}

// The row limit applies only without a search; a query lists all its matches.
void ContactsStore::applyQuery()
{
    const QString trimmed = text::trimmedHorizontally(m_query);
    if (!trimmed.isEmpty())
        setVisible(matching(trimmed, m_all));
    else
        setVisible(m_all.mid(0, kUnsearchedRows));
}

QList<ContactItem> ContactsStore::matching(const QString& query, const QList<ContactItem>& items)
{
    const QString trimmed = text::trimmedHorizontally(query);
    if (trimmed.isEmpty())
        return items;
    const QString wanted = ContactItem::searchForm(trimmed);
    QList<ContactItem> found;
    for (const ContactItem& item : items) {
        // An item without a stored search form gets one here, so both sides of the comparison are
        // folded alike.
        const QString name = item.searchName.isEmpty() ? ContactItem::searchForm(item.displayName()) : item.searchName;
        if (name.contains(wanted))
            found.append(item);
    }
    return found;
}

QList<ContactItem> ContactsStore::fetchAll(AddressBook& addressBook, bool* complete)
{
    QList<ContactItem> items;
    const bool whole = addressBook.enumerate(kFields, [&items](AddressBookContact&& contact) {
        ContactItem item{
            .id = std::move(contact.id),
            .givenName = std::move(contact.givenName),
            .familyName = std::move(contact.familyName),
            .fullName = std::move(contact.fullName),
            .organization = std::move(contact.organization),
            .thumbnail = std::move(contact.thumbnail),
            .phones = std::move(contact.phones),
            .emails = std::move(contact.emails),
        };
        // Filtered before prepare, so no work is spent on contacts the page cannot list.
        if (item.displayName().isEmpty() || !item.primaryHandle())
            return;
        item.prepare();
        items.append(std::move(item));
    });
    if (complete)
        *complete = whole;
    return items;
}

// Trimmed first, so that a plus behind leading spaces still counts: " +1 (555) 010-0199" gives
// "+15550100199". A plus anywhere else is dropped.
QString ContactsStore::dialString(const QString& phone)
{
    const QString trimmed = text::trimmedHorizontally(phone);
    const QString numbers = text::numericCharacters(trimmed);
    return trimmed.startsWith(u'+') ? QStringLiteral("+") + numbers : numbers;
}

void ContactsStore::openFaceTime(const QString& handle) { openHandle(QStringLiteral("facetime:"), handle); }

void ContactsStore::openFaceTimeAudio(const QString& handle) { openHandle(QStringLiteral("facetime-audio:"), handle); }

void ContactsStore::openMessage(const QString& handle) { openHandle(QStringLiteral("sms:"), handle); }

void ContactsStore::openHandle(const QString& scheme, const QString& handle)
{
    openURL(scheme + (handle.contains(u'@') ? handle : dialString(handle)));
}

void ContactsStore::openURL(const QString& text)
{
    // Strict parsing rejects a malformed text instead of repairing it. A bare word is a valid
    // relative link, hence the separate scheme test. The log names only the scheme, not the number
    // or address.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    // The desktop usually has a handler for "mailto:" alone; the others open nothing.
    if (!QDesktopServices::openUrl(url))
        qCInfo(lcPlatform) << "contacts: nothing opens" << url.scheme() << "links here";
}

void ContactsStore::setVisible(QList<ContactItem> visible)
{
    // An equal list emits nothing, which spares the module from rebuilding its rows after a reload
    // without changes.
    if (m_visible == visible)
        return;
    m_visible = std::move(visible);
    emit visibleChanged();
}

void ContactsStore::setAll(QList<ContactItem> all)
{
    if (m_all == all)
        return;
    m_all = std::move(all);
    emit allChanged();
}

// The new value is stored before the signal goes out, so a slot that reads the flag sees it;
// setting the value it already has emits nothing.
void ContactsStore::setFlag(bool& field, bool value, void (ContactsStore::*changed)())
{
    if (std::exchange(field, value) != value)
        emit(this->*changed)();
}

} // namespace zarn
