#pragma once

#include "modules/mail/MailMessage.h"
#include "modules/mail/MailReader.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

// What the Mail card and page show: whether Mail can be read, the inbox's unread count and its
// first messages. It reads Mail at once when the panel is shown and then every 4 s until it is
// hidden, one read at a time, and drops a read that began before a local change. Marking all read
// shows at once, tells Mail in the background and reads again 0.4 s later. Main thread only.
class MailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // From the last applied read; Ready at first.
    Q_PROPERTY(zarn::MailAvailability availability READ availability NOTIFY availabilityChanged)
    // The inbox's unread count as Mail last gave it, or 0 after marking all read.
    Q_PROPERTY(int unread READ unread NOTIFY unreadChanged)
    // True until the first read has been applied.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    // The pause between two reads while the panel is shown (the read's own time comes on top).
    static constexpr Duration kPollInterval = 4s;
    // The read that follows marking all read.
    static constexpr Duration kRefreshAfterMarking = 400ms;
    // The read after the mail client's summary changed, once it has been still this long: a
    // client writes a change in a few bursts.
    static constexpr Duration kWatchSettle = 300ms;

    MailController(Clock& clock, std::unique_ptr<MailReader> reader, QObject* parent = nullptr);
    ~MailController() override;

    MailAvailability availability() const { return m_availability; }
    int unread() const { return m_unread; }
    // At most twelve, in Mail's order.
    const QList<MailMessage>& messages() const { return m_messages; }
    bool isLoading() const { return m_isLoading; }
    // The engine's reason while Unavailable; empty otherwise.
    const QString& unavailableReason() const { return m_reason; }
    bool isPolling() const { return m_poll != nullptr; }
    // The files watched while polling (the reader's); empty otherwise.
    QStringList watchedPaths() const;
    bool isReading() const { return m_isReading; }
    // Counts local changes: a read applies only when it has not moved since the read began.
    int generation() const { return m_generation; }
    // While true the state comes from elsewhere: activation reads nothing.
    bool isInjected() const { return m_isInjected; }
    void setInjected(bool injected) { m_isInjected = injected; }
    MailReader& reader() const { return *m_reader; }

    // The panel was shown: an immediate read, and the poll loop unless it already runs.
    void activate();
    // The panel was hidden: the poll loop stops; a read of the loop in flight is dropped.
    void deactivate();
    // One read, unless one is in flight; a cancelled token drops its result.
    QCoro::Task<> refresh(CancelToken token = {});
    // Every message read now, Mail told in the background, a read 0.4 s later. Nothing when
    // nothing is unread.
    Q_INVOKABLE void markAllRead();

    // Sets what is shown as if a read had given it.
    void apply(const MailReading& reading);

signals:
    void availabilityChanged();
    void unreadChanged();
    void messagesChanged();
    void isLoadingChanged();

private:
    QCoro::Task<> pollLoop(CancelToken token);
    QCoro::Task<> refreshAfterMarking();
    // Watches what the reader names that is not watched yet.
    void watchSummaries();
    void summaryChanged();

    Clock& m_clock;
    std::unique_ptr<MailReader> m_reader;
    MailAvailability m_availability = MailAvailability::Ready;
    QString m_reason;
    int m_unread = 0;
    QList<MailMessage> m_messages;
    bool m_isLoading = true;
    std::unique_ptr<CancelSource> m_poll;
    bool m_isReading = false;
    int m_generation = 0;
    bool m_isInjected = false;
    // Present while polling: a change of the client's summary reads it again before the next turn
    // of the loop.
    std::unique_ptr<QFileSystemWatcher> m_watch;
    Scheduled m_settle;
    // Cancels the sleeps of the tasks that outlive a call when the controller goes.
    CancelSource m_lifetime;
};

} // namespace zarn
