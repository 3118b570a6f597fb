#pragma once

#include "modules/contacts/ContactItem.h"
#include "platform/AddressBook.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zarn {

// The contacts page's data: whether the address book may be read, every contact with a name and a
// number or address (read each time the page becomes active, off the main thread, sorted by first
// name), and the search typed on the page, applied 0.15 s after each change. It saves nothing and
// shares nothing with the contacts directory. Main thread.
class ContactsStore final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The last check found the address book readable.
    Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY isAuthorizedChanged)
    // The access has been read at least once.
    Q_PROPERTY(bool hasChecked READ hasChecked NOTIFY hasCheckedChanged)
    // A load has started and not yet finished.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // Why no address book can be reached here; empty while one can, or before the first check.
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY unavailableReasonChanged)
    // The search text; every write, even of the same text, restarts the 0.15 s wait.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The page is active.
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    // The last load could not read every address book: the contacts listed are those of the load
    // before (or, with none before, what could be read).
    Q_PROPERTY(bool readFailed READ readFailed NOTIFY readFailedChanged)
public:
    static constexpr Duration kSearchDelay = 150ms;
    // Without a search, at most this many contacts are listed.
    static constexpr qsizetype kUnsearchedRows = 8;
    // The fields read of each contact.
    static constexpr ContactFields kFields = ContactField::Identifier | ContactField::GivenName
                                             | ContactField::FamilyName | ContactField::FullName
                                             | ContactField::Organization
                                             | ContactField::Thumbnail | ContactField::Phones | ContactField::Emails;

    struct Dependencies {
        Clock& clock;
        std::shared_ptr<AddressBook> addressBook;
        // Opens the system's privacy settings for contacts; false when there are none.
        std::function<bool()> openPrivacySettings = {};
    };

    explicit ContactsStore(Dependencies dependencies, QObject* parent = nullptr);
    ~ContactsStore() override;

    // The rows the page lists.
    const QList<ContactItem>& visible() const { return m_visible; }
    // Every listed contact, in sort order.
    const QList<ContactItem>& all() const { return m_all; }
    bool isAuthorized() const { return m_isAuthorized; }
    bool hasChecked() const { return m_hasChecked; }
    bool isLoading() const { return m_isLoading; }
    QString unavailableReason() const { return m_unavailableReason; }
    QString query() const { return m_query; }
    bool isActive() const { return m_isActive; }
    bool readFailed() const { return m_readFailed; }
    bool isSearchPending() const { return m_searchTask.isPending(); }
    bool isLoadPending() const { return m_loadTask != nullptr && !m_loadTask->isCancelled(); }

    // The page's start action: the first activation reads the access and loads.
    Q_INVOKABLE void activate();
    // The page's stop action: the check or load under way and the pending search are dropped; the
    // lists, the query and the flags stay as they are.
    Q_INVOKABLE void deactivate();
    // Reads the access (off the main thread); with it, loads every contact again, and without it
    // empties both lists and drops the load under way. The last refresh begun is the one that counts.
    QCoro::Task<> refresh();
    // There is nothing to ask on this desktop: the books answer or they don't. Refreshes.
    QCoro::Task<> requestAccess();
    Q_INVOKABLE void askForAccess();
    Q_INVOKABLE void openPrivacySettings();

    void setQuery(const QString& query);
    void scheduleSearch();
    // `visible` from `all` and `query`: the matches of the query trimmed of horizontal whitespace,
    // or without one the first eight contacts.
    void applyQuery();

    // The items whose display name contains the query (trimmed of horizontal whitespace), ignoring
    // case but not accents, in list order; every item for an empty query.
    static QList<ContactItem> matching(const QString& query, const QList<ContactItem>& items);
    // Every contact with a display name and a number or address, in the book's order, pictures
    // decoded; a failed read keeps what came before it, and `complete` (when given) says whether
    // every book was read. Blocking: runs off the main thread.
    static QList<ContactItem> fetchAll(AddressBook& addressBook, bool* complete = nullptr);
    // What goes into a dialling link: the numeric characters of the number, after a "+" when it
    // starts with one (once trimmed of horizontal whitespace).
    static QString dialString(const QString& phone);

    // The contact actions, each a link for the desktop to open: an address is used as it is, a
    // number as its dial string.
    static void openFaceTime(const QString& handle);
    static void openFaceTimeAudio(const QString& handle);
    static void openMessage(const QString& handle);
    static void openHandle(const QString& scheme, const QString& handle);
    // Opens the text as a link; nothing when it makes no valid link, and a desktop that cannot open
    // it is not reported.
    static void openURL(const QString& text);

signals:
    void visibleChanged();
    void allChanged();
    void isAuthorizedChanged();
    void hasCheckedChanged();
    void isLoadingChanged();
    void unavailableReasonChanged();
    void queryChanged();
    void isActiveChanged();
    void readFailedChanged();

private:
    QCoro::Task<> load(CancelToken token);
    void setVisible(QList<ContactItem> visible);
    void setAll(QList<ContactItem> all);
    void setFlag(bool& field, bool value, void (ContactsStore::*changed)());

    Clock& m_clock;
    std::shared_ptr<AddressBook> m_addressBook;
    std::function<bool()> m_openPrivacySettings;

    QList<ContactItem> m_visible;
    QList<ContactItem> m_all;
    bool m_isAuthorized = false;
    bool m_hasChecked = false;
    bool m_isLoading = false;
    QString m_unavailableReason;
    QString m_query;
    bool m_isActive = false;
    bool m_readFailed = false;
    // The access check under way counts by its number: a later refresh, or a deactivation,
    // makes it stale.
    quint64 m_checks = 0;
    // Set while a load may still apply its list: replacing or resetting it cancels that load.
    std::unique_ptr<CancelSource> m_loadTask;
    Scheduled m_searchTask;
};

} // namespace zarn
