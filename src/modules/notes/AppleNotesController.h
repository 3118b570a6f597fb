#pragma once

#include "modules/notes/AppleNotesBridge.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

// What the Notes page shows: the notes read from Notes, whether Notes can be read, whether a read
// is under way and the user's filter. While the page is on screen in the revealed panel it reads
// Notes at once and then every 10 s (at each announced change, for an application that announces
// them), or every second while Notes is closed or refuses automation;
// where no script can run at all it stops asking until it is started again. It also creates notes
// from the page's composer. Main thread only.
class AppleNotesController : public QObject {
    Q_OBJECT
public:
    static constexpr int kNoteLimit = 30;
    static constexpr Duration kReadyPause = 10s;
    static constexpr Duration kWaitingPause = 1s;
    // Between reads of an application that announces its changes: only a safety net, for a change
    // it did not announce.
    static constexpr Duration kAnnouncedPause = 60s;

    AppleNotesController(Clock& clock, std::unique_ptr<AppleNotesBridge> bridge, QObject* parent = nullptr);
    ~AppleNotesController() override;

    // Newest first, at most 30.
    const QList<AppleNote>& notes() const { return m_notes; }
    AppleNotesAvailability availability() const { return m_availability; }
    // Why no script can run, while the availability is Unavailable; empty otherwise.
    const QString& unavailableReason() const { return m_reason; }
    bool isLoading() const { return m_isLoading; }
    // A read has landed; never goes back.
    bool hasLoaded() const { return m_hasLoaded; }
    const QString& filter() const { return m_filter; }
    void setFilter(const QString& filter);
    // Whether the polling loop is running.
    bool isPolling() const { return m_isPolling; }
    AppleNotesBridge& bridge() const { return *m_bridge; }

    // The notes whose title, or else preview, holds the filter trimmed of spaces and tabs, without
    // regard to case or accents; every note while that is empty.
    QList<AppleNote> filteredNotes() const;
    static QList<AppleNote> filtered(const QList<AppleNote>& notes, const QString& filter);

    // One read of Notes into the fields. A cancelled token drops what it read, though isLoading
    // still returns to false.
    QCoro::Task<> refresh(CancelToken token = {});
    // (Re)starts the loop: Notes is asked to start hidden, and the first read comes at once.
    void startPolling();
    // Stops the loop; its read in flight stores nothing.
    void stopPolling();
    // Creates a note titled with the text, trimmed, then reads Notes again outside the loop. Nothing
    // for a blank text. The outcome comes through `created`.
    void create(const QString& text);

signals:
    void notesChanged();
    void availabilityChanged();
    void isLoadingChanged();
    void hasLoadedChanged();
    void filterChanged();
    void isPollingChanged();
    // The outcome of creating the note titled `title` (the trimmed text).
    void created(const QString& title, const zarn::ScriptOutcome& result);

private:
    QCoro::Task<> pollLoop(CancelToken token);
    QCoro::Task<> createAndRefresh(QString title);
    void setLoading(bool loading);
    void setPolling(bool polling);

    Clock& m_clock;
    std::unique_ptr<AppleNotesBridge> m_bridge;
    QList<AppleNote> m_notes;
    AppleNotesAvailability m_availability = AppleNotesAvailability::NotRunning;
    QString m_reason;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    QString m_filter;
    std::unique_ptr<CancelSource> m_polling;
    bool m_isPolling = false;
    // Ends the loop's pause early when the notes change; a change during a read asks for another.
    std::unique_ptr<CancelSource> m_wake;
    bool m_changedDuringRead = false;
};

} // namespace zarn
